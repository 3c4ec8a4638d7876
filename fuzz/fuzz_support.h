// What the fuzz targets share: a fresh PC and the program's start-of-run records for every input,
// with the program's end coming back as the tests' ProgramEnded exception, so that one input
// after another runs in one process.
#pragma once

#include <string_view>

#include "screen/screen_info.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "tests/support/scripted_pc.h"

namespace fuzzing {

using testing_pc::ProgramEnded;

// A freshly powered-on headless PC whose only input is `script`, and the records a run starts
// with.
inline void freshProgram(std::string_view script) {
    testing_pc::powerOn(script);
    menuSettings = MenuSettings{};
    shellState = ShellState{};
    screenInfo = ScreenInfo{};
}

}  // namespace fuzzing
