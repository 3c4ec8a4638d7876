#include "shell/zentar.h"

#include <array>
#include <string>
#include <string_view>

#include "catalog/star_file.h"
#include "help/help_screens.h"
#include "help/title_screen.h"
#include "menus/main_menu.h"
#include "menus/menu_window.h"
#include "menus/mouse.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/graphics_text.h"
#include "screen/math_errors.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"
#include "screen/signals.h"
#include "screen/text_console.h"
#include "shell/command_line.h"
#include "shell/ephemeris_choice.h"
#include "shell/menu_save_file.h"
#include "shell/precision_timer.h"
#include "shell/program_directory.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/sky_map_window.h"
#include "shell/star_classes.h"
#include "shell/validate_settings.h"
#include "sky/sky_display.h"
#include "tables/distances_table.h"
#include "tables/positions_table.h"
#include "tables/rise_set_table.h"
#include "time/calendar.h"

namespace {

// The closing screen's lines are kept scrambled in the program and unscrambled as they are
// printed.
constexpr char kScrambleKey = 0x5A;

template <size_t N>
struct ScrambledText {
    std::array<char, N> bytes{};
    consteval explicit ScrambledText(const char (&text)[N]) {
        for (size_t index = 0; index < N; ++index) bytes[index] = static_cast<char>(text[index] ^ kScrambleKey);
    }
};

template <size_t N>
void printScrambled(const ScrambledText<N>& text) {
    std::string plain;
    for (size_t index = 0; index + 1 < N; ++index) {
        plain += static_cast<char>(text.bytes[index] ^ kScrambleKey);
    }
    pc::writeStandardOutput(plain);
}

void showClosingScreen() {
    static constexpr ScrambledText kTitle("\n  ZENTAR Planetarium Simulator, version 15.06\n\n");
    static constexpr ScrambledText kThanks("  Thank you for watching the sky with ZENTAR.\n");
    static constexpr ScrambledText kFarewell("  Clear skies!\n\n");
    textClear();
    printScrambled(kTitle);
    printScrambled(kThanks);
    printScrambled(kFarewell);
}

// The message of a Ctrl-Break, centred on row 12.
constexpr std::string_view kBreakMessage = "Ctrl-Break Terminated Program at Your Request.";

void startUp(int argc, const char* const* argv, const char* const* environment) {
    installMathErrorHandler();
    shellState.multitaskerPresent = detectMultitasker();
    pc::setBreakHandler(breakHandler);
    shellState.programDirectory = findProgramDirectory(environment);
    if (!ephemerisFromEnvironment(environment, ephemerisTheory)) {
        pc::writeErrorOutput("ZENTAR_EPHEMERIS must be classic or precise\n");
        exitProgram(-1);
    }
    shellState.starFilePath = shellState.programDirectory + "starfile";
    shellState.cometFilePath = shellState.programDirectory + "cometfil";
    pc::setDefaultPrinterFile(shellState.programDirectory + "zentar.prn");

    // The default save file holds the user's own defaults; the command line overrides them.
    restoreMenuSettings(1);
    parseCommandLine(argc, argv);

    if (mouseReset()) {
        screenInfo.mousePresent = 1;
        shellState.mouseButtonCount = static_cast<uint8_t>(mouseButtonCount());
    } else {
        screenInfo.mousePresent = 0;
    }
    if (registerGraphicsDrivers() != 0) exitProgram(-1);
    enterGraphics();
    pointerInit();

    beginCritical();
    showTitleScreen(menuSettings.skipStartupPauses);
    endCritical();
    // The catalogues load under the title, still in graphics mode.
    shellState.starList =
        loadCatalogues(shellState.cometFilePath, shellState.starFilePath, shellState.starsLoaded,
                       menuSettings.skipStartupPauses, menuSettings.starMagnitudeLimit,
                       menuSettings.starCountLimit);

    leaveGraphics();
    if (shellState.multitaskerPresent == 0) pc::setTextMode();

    MenuSettings& settings = menuSettings;
    readSystemClock(settings.gmt, settings.timeZone);
    gmtToLocal(settings.gmt, settings.timeZone, settings.localMonth, settings.localDay,
               settings.localYear, settings.localHour);
    if (settings.starMagnitudeLimit > 0) {
        settings.magnitudeCutoff1 += settings.starMagnitudeLimit;
        settings.magnitudeCutoff2 += settings.starMagnitudeLimit;
        settings.magnitudeCutoff3 += settings.starMagnitudeLimit;
    }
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
    request.stars = shellState.starList;
    request.showBody = &settings.showBody;
    request.longitude = settings.longitude;
    request.latitude = settings.latitude;
    request.viewAzimuth = &settings.viewAzimuth;
    request.trails = static_cast<int16_t>(settings.trails);
    request.zone = settings.timeZone;
    request.clock = settings.gmt;
    request.updateMode = settings.updateMode;
    request.updateRate = settings.updateRate;
    request.enlargedStars = settings.enlargedStars;
    request.window = window;
    request.comets = shellState.cometList;
    runSkyDisplay(request);
    leaveGraphics();
}

}  // namespace

int breakHandler() {
    ++shellState.breakCount;
    enterGraphics();
    leaveGraphics();
    textCursor(0);
    pc::textBackground(0);
    pc::textColour(140);
    textClear();
    stopPrecisionTimer();
    centreText(1, 80, kBreakMessage, 12);
    if (shellState.breakCount == 1) pc::delay(3000);
    pc::textColour(12);
    centreText(1, 80, kBreakMessage, 12);
    textGotoXY(1, 23);
    return 0;
}

void exitProgram(int code) {
    if (code != 0) beep(5);
    pc::terminate(code);
}

void runZentar(int argc, const char* const* argv, const char* const* environment) {
    startUp(argc, argv, environment);
    for (;;) {
        const int16_t selection = mainMenu();
        if (selection == -1) {
            textCursor(1);
            textClear();
            showClosingScreen();
            exitProgram(0);
        }
        if (validateSettings() != 0) continue;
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
            case 7:
                textClear();
                showDistancesTable(menuSettings.showBody, menuSettings.gmt, menuSettings.timeZone,
                                   menuSettings.updateMode, menuSettings.updateRate);
                break;
            case 8:
                textClear();
                showRiseSetTable(menuSettings.showBody, menuSettings.gmt, menuSettings.timeZone,
                                 menuSettings.updateMode, menuSettings.updateRate,
                                 menuSettings.latitude, menuSettings.longitude);
                break;
            case 9:
                textClear();
                showPositionsTable(menuSettings.showBody, menuSettings.gmt, menuSettings.timeZone,
                                   menuSettings.updateMode, menuSettings.updateRate,
                                   menuSettings.latitude, menuSettings.longitude);
                break;
            default:
                break;  // a code without a display: the menu comes back
        }
    }
}
