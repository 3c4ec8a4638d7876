#include "screen/math_errors.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "sky/backgrounds.h"
#include "sky/map_window.h"
#include "sky/sky_display.h"
#include "sky/sky_view.h"
#include "sky/status_lines.h"
#include "sky/symbols.h"
#include "solar/orbit_display.h"
#include "tests/support/program_test.h"

namespace testing_pc {

void resetProgramRecords() {
    menuSettings = MenuSettings{};
    shellState = ShellState{};
    screenInfo = ScreenInfo{};
    coprocessorType = 0;
    mousePresses = MousePressInfo{};
    mouseMotionCounts = MouseMotion{};
    skyRunState = SkyRunState{};
    fullMapState = FullMapState{};
    dateLineState = DateLineState{};
    skyMapLabels = SkyMapLabels{};
    starShadeCache = StarShadeCache{};
    skyView = SkyView{};
    orbitRunState = OrbitRunState{};
}

}  // namespace testing_pc
