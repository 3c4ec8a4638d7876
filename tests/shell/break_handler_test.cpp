#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/snapshot.h"
#include "platform/system.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "shell/shell.h"
#include "shell/shutdown.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using BreakHandlerTest = ProgramTest;

constexpr const char* kMessage = "Ctrl-Break Terminated Program at Your Request.";

struct BreakOutcome {
    std::optional<int> status;
    int64_t milliseconds;  // the time the program spent after the break
};

BreakOutcome breakWhileWaiting(const std::string& script) {
    shellState.breakCount = 0;
    BreakOutcome outcome{};
    const pc::DateTime start{1990, 1, 1, 0, 0, 0, 0};
    const auto seconds = [](const pc::DateTime& t) {
        return (t.minute * 60 + t.second) * 1000 + t.hundredths * 10;
    };
    outcome.status = testing_pc::run(script, [] {
        pc::setBreakHandler(breakHandler);
        pc::readKey();
    });
    outcome.milliseconds = seconds(pc::readDateTime()) - seconds(start);
    return outcome;
}

TEST_F(BreakHandlerTest, OneBreakShowsTheMessageForThreeSecondsAndEndsTheProgram) {
    const BreakOutcome outcome = breakWhileWaiting("key CtrlBreak\n");
    EXPECT_EQ(outcome.status, pc::kBreakExitStatus);
    EXPECT_EQ(shellState.breakCount, 1);
    EXPECT_EQ(outcome.milliseconds, 3000);
    // Centred on row 12, steady light red on black at the end; the cursor on row 23.
    const std::string row = pc::textRow(12);
    EXPECT_EQ(row.find(kMessage), 18u);
    EXPECT_EQ(pc::cellAttribute(pc::video().text.at(20, 12)), 0x0C);
    EXPECT_EQ(pc::video().text.cursorRow, 23);
    EXPECT_EQ(pc::video().text.cursorColumn, 1);
}

TEST_F(BreakHandlerTest, ASecondBreakDuringTheMessageEndsWithoutAFurtherWait) {
    const BreakOutcome outcome = breakWhileWaiting("key CtrlBreak\nkey CtrlBreak\n");
    EXPECT_EQ(outcome.status, pc::kBreakExitStatus);
    EXPECT_EQ(shellState.breakCount, 2);
    EXPECT_EQ(outcome.milliseconds, 3000);  // only the first break waited
}

TEST_F(BreakHandlerTest, ClosingTheWindowEndsAsAConfirmedExitFromAnyScreen) {
    for (const bool inGraphics : {false, true}) {
        std::string transcript;
        const std::optional<int> status = testing_pc::run("close\n", [&] {
            pc::setCloseHandler(closeHandler);
            if (inGraphics) {
                registerGraphicsDrivers();
                enterGraphics();
            }
            pc::readKey();
        });
        EXPECT_EQ(status, 0) << "graphics " << inGraphics;
        EXPECT_EQ(pc::video().mode, pc::VideoMode::text);
        EXPECT_NE(pc::textRow(2).find("ZENTAR Planetarium Simulator"), std::string::npos);
        EXPECT_EQ(shellState.breakCount, 0) << "no break message";
    }
}

TEST_F(BreakHandlerTest, WithoutACloseHandlerClosingIsACtrlBreak) {
    const std::optional<int> status = testing_pc::run("close\n", [] {
        pc::setBreakHandler(breakHandler);
        pc::readKey();
    });
    EXPECT_EQ(status, pc::kBreakExitStatus);
    EXPECT_EQ(shellState.breakCount, 1);
}

}  // namespace
