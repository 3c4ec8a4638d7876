// What the fuzz targets share: the program's real start-of-run records, and its end coming back
// to the target as an exception, so that one input after another runs in one process.
#pragma once

#include <string_view>

#include "platform/system.h"
#include "screen/screen_info.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace fuzzing {

// The exit status of a program that ended while an input ran.
struct ProgramEnded {
    int status;
};

[[noreturn]] inline void throwProgramEnded(int status) {
    throw ProgramEnded{status};
}

// A freshly powered-on headless PC whose only input is `script`, and the records a run starts
// with. False when the PC could not be powered on.
inline bool freshProgram(std::string_view script) {
    pc::setExitHook(throwProgramEnded);
    menuSettings = MenuSettings{};
    shellState = ShellState{};
    screenInfo = ScreenInfo{};
    return pc::powerOnScripted(script, "1990-01-01 00:00:00");
}

}  // namespace fuzzing
