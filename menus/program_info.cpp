#include "menus/program_info.h"

#include <array>

#include "menus/field_editors.h"
#include "platform/console.h"
#include "screen/math_errors.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

constexpr const char* kVersion = "15.06";

// By the coprocessor type: 0 none, 1 8087, 2 80287, 3 80387 or later.
constexpr std::array<const char*, 4> kCoprocessorNames{"NONE", "8087", "80287", "80387"};

// Magnitudes the loader leaves when it kept no star.
constexpr float kNoBrightestStar = 99.0f;
constexpr float kNoDimmestStar = -99.0f;

const char* coprocessorName() {
    const bool known =
        coprocessorType >= 0 && coprocessorType < static_cast<int>(kCoprocessorNames.size());
    return kCoprocessorNames[known ? static_cast<size_t>(coprocessorType) : 0];
}

// The rule of a whole-hour zone; a named zone keeps its own daylight time, and shows its name.
const char* daylightRuleName(const MenuSettings& settings) {
    if (!settings.zoneName.empty()) return settings.zoneName.c_str();
    if (settings.dstCorrection == 0) return "DISABLED";
    if (settings.dstEuropean != 0) return "European";
    if (settings.dstAustralian != 0) return "Australian";
    return "U.S.A.";
}

}  // namespace

void programInfoScreen() {
    const auto at = [](int row) { textGotoXY(2, row); };
    at(1);
    pc::consoleWrite("          Program Information");
    at(3);
    pc::consolePrint("Zentar Version        :%s", kVersion);
    at(4);
    pc::consolePrint("Graphics Resolution   :%s", screenInfo.modeName.c_str());
    at(5);
    pc::consolePrint("Graphics Colors       :%d ", screenInfo.colourCount);
    at(6);
    pc::consolePrint("Math Processor        :%s", coprocessorName());
    at(7);
    if (screenInfo.mousePresent == 1) {
        pc::consolePrint("Mouse                 :%d Button", shellState.mouseButtonCount);
    } else {
        pc::consoleWrite("Mouse                 :NONE");
    }
    at(8);
    // A long zone name is cut at the window's edge.
    pc::consolePrint("Daylight Savings Time :%.22s", daylightRuleName(menuSettings));
    at(11);
    pc::consolePrint("Comets Loaded         :%d", shellState.cometsLoaded);
    at(12);
    pc::consolePrint("Stars Loaded          :%d", shellState.starsLoaded);
    at(13);
    if (shellState.brightestStar < kNoBrightestStar) {
        pc::consolePrint("Brightest Star Loaded :%+1.2f",
                         static_cast<double>(shellState.brightestStar));
    } else {
        pc::consoleWrite("Brightest Star Loaded :Nothing Loaded");
    }
    at(14);
    if (shellState.dimmestStar > kNoDimmestStar) {
        pc::consolePrint("Dimmest Star Loaded   :%+1.2f",
                         static_cast<double>(shellState.dimmestStar));
    } else {
        pc::consoleWrite("Dimmest Star Loaded   :Nothing Loaded");
    }
    at(16);
    pc::consoleWrite("           Press ESC to Exit");
    while (readMenuKey() != kKeyEsc) {
    }
}
