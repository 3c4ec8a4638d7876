#include "shell/main_loop.h"

#include <array>
#include <string_view>

#include "astro/ephemeris.h"
#include "help/help_screens.h"
#include "menus/main_menu.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "shell/menu_save_file.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/shutdown.h"
#include "shell/sky_map_window.h"
#include "shell/star_classes.h"
#include "shell/startup.h"
#include "shell/validate_settings.h"
#include "sky/sky_display.h"
#include "solar/orbit_display.h"
#include "solar/size_display.h"
#include "tables/distances_table.h"
#include "tables/positions_table.h"
#include "tables/rise_set_table.h"
#include "time/simulated_clock.h"

namespace {

// The setup items that save and restore the settings open the shell's dialogues.
constexpr MenuFileDialogues kMenuFileDialogues{saveMenuSettings, [] { restoreMenuSettings(0); }};

// The names of the displays by their selection code, as the main menu lists them, for the title
// of the program's window while each runs.
constexpr std::array<std::string_view, 10> kDisplayTitles{
    "Help Displays",    "Horizon",      "Zenith",    "Sky Map",        "Orbit (zenith)",
    "Orbit (ecliptic)", "Object Sizes", "Distances", "Rise/Set Times", "Positions"};

// The working clock a display or a table starts from: the settings' moment, the observer's time
// zone and the update mode and rate, by value, so that no display changes the settings' clock.
WorkingClock workingClockOf(const MenuSettings& settings) {
    return WorkingClock{settings.gmt, observerTimeZone(settings), settings.updateMode,
                        settings.updateRate};
}

// The observer of the settings, with the theory chosen at start-up.
Observer observerOf(const MenuSettings& settings) {
    return Observer{shellState.ephemeris, settings.latitude, settings.longitude};
}

// Enters graphics once and shows a dot before a sky display enters it for good.
void graphicsWarmUp() {
    enterGraphics();
    drawText(screenInfo.maxX / 2, (screenInfo.maxY / 4) * 3, ".", 1, 1, 1, 0, 3, 2, 14);
    leaveGraphics();
}

// Runs sky display `mode` in graphics mode with the settings; `window` is the Sky Map's.
void showSkyDisplay(SkyDisplayMode mode, MapWindow* window) {
    MenuSettings& settings = menuSettings;
    graphicsWarmUp();
    enterGraphics();
    SkyDisplayRequest request;
    request.mode = mode;
    request.observer = observerOf(settings);
    request.sky.stars = shellState.starList;
    request.sky.showBody = &settings.showBody;
    request.viewAzimuth = &settings.viewAzimuth;
    request.trails = static_cast<int16_t>(settings.trails);
    request.clock = workingClockOf(settings);
    request.enlargedStars = settings.enlargedStars;
    request.window = window;
    request.sky.comets = shellState.cometList;
    request.sky.showComets = settings.showComets;
    request.printerPasses = settings.printerPasses;
    request.view =
        SkyView{settings.zenithViewAngle, shellState.brightestStar, settings.magnitudeCutoff3};
    request.sky.starFilePath = shellState.starFilePath;
    request.sky.displayStars = settings.displayStars;
    request.zenithViewAngle = &settings.zenithViewAngle;
    runSkyDisplay(request);
    leaveGraphics();
}

// Runs orbit display `display` (the top or the edge-on view) in graphics mode with the settings.
void showOrbitDisplay(int16_t (*display)(OrbitDisplayRequest)) {
    const MenuSettings& settings = menuSettings;
    enterGraphics();
    OrbitDisplayRequest request;
    request.ephemeris = shellState.ephemeris;
    request.sky.showBody = &settings.showBody;
    request.trails = static_cast<int16_t>(settings.trails);
    request.clock = workingClockOf(settings);
    request.sky.comets = shellState.cometList;
    request.sky.showComets = settings.showComets;
    request.printerPasses = settings.printerPasses;
    request.pickMode = pickOnTopView;
    display(request);
    leaveGraphics();
}

}  // namespace

void runZentar(int argc, const char* const* argv, const char* const* environment) {
    startUp(argc, argv, environment);
    for (;;) {
        const int16_t selection = mainMenu(kMenuFileDialogues);
        if (selection == -1) confirmedExit();
        if (validateSettings() != 0) continue;
        if (selection >= 0 && selection < static_cast<int16_t>(kDisplayTitles.size())) {
            pc::setApplicationTitle(kDisplayTitles[static_cast<size_t>(selection)]);
        }
        switch (selection) {
            case 0:
                showHelpDisplays();
                break;
            case 1:
            case 2:
            case 3:
                classifyStars(shellState.starList, menuSettings.magnitudeCutoff1,
                              menuSettings.magnitudeCutoff2, menuSettings.magnitudeCutoff3,
                              menuSettings.displayStars);
                if (selection == 3) {
                    MapWindow window = mapWindowFromSettings(menuSettings, screenInfo.aspectRatio);
                    showSkyDisplay(SkyDisplayMode::SkyMap, &window);
                    storeMapWindow(window, menuSettings);
                } else {
                    const SkyDisplayMode mode =
                        selection == 1 ? SkyDisplayMode::Horizon : SkyDisplayMode::Zenith;
                    showSkyDisplay(mode, nullptr);
                }
                break;
            case 4:
                showOrbitDisplay(runOrbitTopView);
                break;
            case 5:
                showOrbitDisplay(runOrbitEdgeView);
                break;
            case 6:
                enterGraphics();
                runSizeDisplay(menuSettings.sizeObjectA, menuSettings.sizeObjectB);
                leaveGraphics();
                break;
            case 7:
                textClear();
                showDistancesTable(menuSettings.showBody, workingClockOf(menuSettings),
                                   shellState.ephemeris);
                break;
            case 8:
                textClear();
                showRiseSetTable(menuSettings.showBody, workingClockOf(menuSettings),
                                 observerOf(menuSettings));
                break;
            case 9:
                textClear();
                showPositionsTable(menuSettings.showBody, workingClockOf(menuSettings),
                                   observerOf(menuSettings));
                break;
            default:
                break;  // a code without a display: the menu comes back
        }
        pc::setApplicationTitle("");
    }
}
