// Runs program code on a headless PC driven by a script, for tests: the end of the program
// (a used-up script, an exit) comes back as a ProgramEnded exception with its exit status.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/snapshot.h"
#include "platform/system.h"

namespace testing_pc {

struct ProgramEnded {
    int status;
};

[[noreturn]] inline void throwProgramEnded(int status) {
    throw ProgramEnded{status};
}

// Powers on a fresh headless PC with `script`, a blank text screen and the clock at `clock`.
inline void powerOn(std::string_view script, std::string_view clock = "1990-01-01 00:00:00") {
    pc::setExitHook(throwProgramEnded);
    pc::setTextMode();
    if (!pc::powerOnScripted(script, clock)) throw ProgramEnded{-1000};
}

// Runs `body` on a PC driven by `script`. Returns the exit status the program ended with, or
// nothing when `body` returned by itself.
inline std::optional<int> run(std::string_view script, const std::function<void()>& body,
                              std::string_view clock = "1990-01-01 00:00:00") {
    powerOn(script, clock);
    try {
        body();
    } catch (const ProgramEnded& ended) {
        return ended.status;
    }
    return std::nullopt;
}

// The text screen's row (1..25) as UTF-8.
inline std::string row(int number) {
    return pc::textRow(number);
}

}  // namespace testing_pc
