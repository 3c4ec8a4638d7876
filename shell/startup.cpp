#include "shell/startup.h"

#include "help/title_screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/math_errors.h"
#include "screen/mouse.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"
#include "screen/waits_and_signal.h"
#include "shell/catalogue_loading.h"
#include "shell/command_line.h"
#include "shell/ephemeris_choice.h"
#include "shell/menu_save_file.h"
#include "shell/place_choice.h"
#include "shell/program_directory.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/shutdown.h"
#include "time/time_zone.h"

void startUp(int argc, const char* const* argv, const char* const* environment) {
    installMathErrorHandler();
    shellState.multitaskerPresent = detectMultitasker();
    pc::setBreakHandler(breakHandler);
    pc::setCloseHandler(closeHandler);
    const ProgramDirectories directories = findProgramDirectory(environment);
    shellState.programDirectory = directories.programDirectory;
    EphemerisTheory theory = EphemerisTheory::Classic;
    if (!ephemerisFromEnvironment(environment, theory)) {
        pc::writeErrorOutput("ZENTAR_EPHEMERIS must be classic or precise\n");
        exitProgram(-1);
    }
    shellState.ephemeris = Ephemeris(theory);
    shellState.programDirectoryMadeOnFirstSave = directories.madeOnFirstSave;
    shellState.starFilePath = directories.catalogueDirectory + "starfile";
    shellState.cometFilePath = directories.catalogueDirectory + "cometfil";

    // The default save file holds the user's own defaults; the command line overrides them.
    restoreMenuSettings(1);
    if (!placeFromEnvironment(environment, menuSettings)) {
        pc::writeErrorOutput(
            "ZENTAR_PLACE must be a place's name or LAT,LON in degrees, north and east positive\n");
        exitProgram(-1);
    }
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
    showTitleScreen(menuSettings.skipStartupPauses, dstRule(menuSettings));
    endCritical();
    // The catalogues load under the title, still in graphics mode.
    shellState.starList =
        loadCatalogues(shellState.cometFilePath, shellState.starFilePath, shellState.starsLoaded,
                       menuSettings.skipStartupPauses, menuSettings.starMagnitudeLimit,
                       menuSettings.starCountLimit);

    leaveGraphics();
    if (shellState.multitaskerPresent == 0) pc::setTextMode();

    MenuSettings& settings = menuSettings;
    readSystemClock(settings.gmt, observerTimeZone(settings));
    takeLocalTime(settings);
    if (settings.starMagnitudeLimit > 0) {
        settings.magnitudeCutoff1 += settings.starMagnitudeLimit;
        settings.magnitudeCutoff2 += settings.starMagnitudeLimit;
        settings.magnitudeCutoff3 += settings.starMagnitudeLimit;
    }
}
