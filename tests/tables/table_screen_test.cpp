#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "tables/table_screen.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"
#include "time/calendar.h"
#include "time/simulated_clock.h"

namespace {

constexpr TableLayout kLayout{2, 4};
// With no rows the header ends on row 8, so the prompt stands four lines lower.
constexpr int kPromptRow = 12;

// What the loop handed to each pass, and what the screen showed when the pass began.
struct Pass {
    CivilTime gmt;
    double dayNumber;
    double gmtHours;
    std::string promptRowBefore;
    bool cursorHidden;
};

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

uint8_t attributeAt(int column, int row) {
    return pc::cellAttribute(pc::video().text.at(column, row));
}

class TableScreenTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.mousePresent = 1;
    }

    // Runs a table screen without rows on `script`; the exit status when the script ran out
    // before the screen was left.
    std::optional<int> runScreen(const std::string& script, WorkingClock clock = {},
                                 const char* pcClock = "1990-01-01 00:00:00") {
        passes.clear();
        return testing_pc::run(
            script,
            [&] {
                pc::setCursorShape({3, 7});
                runTableScreen(clock, kLayout, [this](const TablePass& pass) {
                    const bool hidden = (pc::video().text.cursorStartLine & 0x20) != 0;
                    passes.push_back({pass.gmt, pass.dayNumber, pass.gmtHours,
                                      trimmed(testing_pc::row(kPromptRow)), hidden});
                });
                cursorAfter = pc::cursorShape();
            },
            pcClock);
    }

    std::vector<Pass> passes;
    pc::CursorShape cursorAfter{};
};

TEST_F(TableScreenTest, KeysAndButtonsUpdateOnceStartAutoUpdateOrLeave) {
    struct Case {
        const char* script;
        size_t passes;  // passes shown before the screen was left
        const char* why;
    };
    const Case cases[] = {
        {"key Esc\n", 1, "Esc leaves"},
        {"click LR\n", 1, "both buttons leave"},
        {"key Enter\nkey \" \"\nkey Esc\n", 3, "any other key updates once"},
        {"click L\nkey Esc\n", 2, "the left button updates once"},
        {"click M\nkey Esc\n", 2, "the middle button updates once"},
        {"key F7\nkey Esc\n", 2, "an extended key is one key, whatever its scan code"},
        // Auto-update runs until the key or click at the end of a pass is seen in the next;
        // the prompt then waits again.
        {"type \"a\"\npass 3\nkey \"x\"\nkey Esc\n", 5, "a starts auto-update"},
        {"type \"A\"\npass 3\nkey F7\nkey Esc\n", 5, "A starts it, an extended key stops it"},
        {"click R\npass 3\nclick L\nkey Esc\n", 5, "the right button starts it, a click stops it"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(runScreen(test.script), std::nullopt) << test.why;
        EXPECT_EQ(passes.size(), test.passes) << test.why;
    }
}

TEST_F(TableScreenTest, ThePromptSaysWhatTheKeysDoAndTheHeaderShowsTheMoment) {
    // Zone 6, July: local daylight time 19:30:15 on 4 July is 00:30:15 GMT on 5 July.
    WorkingClock clock;
    clock.gmt = {7, 5, 1990, 0, 30, 15};
    clock.zone.hoursWest = 6;
    clock.updateMode = 3;
    clock.updateRate = 2;
    // The script ends while the prompt waits after the key that stopped auto-update.
    EXPECT_EQ(runScreen("type \"a\"\npass 2\nkey Esc\n", clock), 3);
    ASSERT_EQ(passes.size(), 4u);
    const std::string update =
        "Press any Key (L) to Update  ( A-Auto Update (R), Escape-Quit (L-R) ) ...";
    const std::string stop = "Press any Key (ANY) to STOP Auto Updating";
    EXPECT_EQ(passes[1].promptRowBefore, "") << "the update prompt is cleared after the key";
    EXPECT_EQ(passes[2].promptRowBefore, stop);
    EXPECT_EQ(passes[3].promptRowBefore, stop);
    EXPECT_EQ(trimmed(testing_pc::row(kPromptRow)), update);

    // Passes shown: 00:30:15, 02:30:15, 04:30:15, 06:30:15 GMT; the clock stepped once more.
    EXPECT_EQ(trimmed(testing_pc::row(3)), "The following are for   07/05/1990   01:30:15 DST");
    EXPECT_EQ(trimmed(testing_pc::row(4)), "                        07/05/1990   06:30:15 GMT");
    EXPECT_EQ(trimmed(testing_pc::row(6)),
              "Days since Jan 0 1980:   3,839.27101          Updating: 2 Hours");
    for (int row : {1, 2, 5, 7}) EXPECT_EQ(trimmed(testing_pc::row(row)), "") << row;
    EXPECT_EQ(attributeAt(1, 3), 0x07);
    EXPECT_EQ(attributeAt(1, kPromptRow), 0x0E);   // "Press any Key " yellow
    EXPECT_EQ(attributeAt(15, kPromptRow), 0x0A);  // "(L)" light green
    EXPECT_EQ(attributeAt(18, kPromptRow), 0x0E);
    EXPECT_EQ(attributeAt(46, kPromptRow), 0x0A);  // "(R)"
    EXPECT_EQ(attributeAt(63, kPromptRow), 0x0A);  // "(L-R)"
    EXPECT_EQ(attributeAt(68, kPromptRow), 0x0E);
}

TEST_F(TableScreenTest, TheWorkingClockStepsEachPassOrFollowsTheSystemClock) {
    WorkingClock days;
    days.gmt = {12, 30, 1989, 6, 0, 0};
    days.updateMode = 4;
    days.updateRate = 1;
    EXPECT_EQ(runScreen("type \"a\"\npass 2\nkey Esc\nkey Esc\n", days), std::nullopt);
    ASSERT_EQ(passes.size(), 4u);
    const int expectedDays[][3] = {{12, 30, 1989}, {12, 31, 1989}, {1, 1, 1990}, {1, 2, 1990}};
    for (size_t index = 0; index < passes.size(); ++index) {
        const CivilTime& gmt = passes[index].gmt;
        EXPECT_EQ(gmt.month, expectedDays[index][0]) << index;
        EXPECT_EQ(gmt.day, expectedDays[index][1]) << index;
        EXPECT_EQ(gmt.year, expectedDays[index][2]) << index;
        EXPECT_EQ(gmt.hour, 6) << index;
        EXPECT_DOUBLE_EQ(passes[index].dayNumber, 3652.25 + static_cast<double>(index)) << index;
        EXPECT_DOUBLE_EQ(passes[index].gmtHours, 6.0) << index;
    }

    // Mode 0 reads the PC's clock (local time, zone 6) afresh at every pass.
    WorkingClock system;
    system.gmt = {3, 3, 1993, 3, 3, 3};
    system.zone.hoursWest = 6;
    EXPECT_EQ(runScreen("key Enter\nsleep 61000\nkey Enter\nkey Esc\n", system), std::nullopt);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].gmt.day, 1);
    EXPECT_EQ(passes[0].gmt.year, 1990);
    EXPECT_DOUBLE_EQ(passes[0].gmtHours, 6.0);
    EXPECT_DOUBLE_EQ(passes[2].gmtHours, 6.0 + 61.0 / 3600);
}

// A clock stepping past the last supported moment stops there; the signal sounds once, when it
// gets there, and the later passes show the same moment.
TEST_F(TableScreenTest, TheWorkingClockStopsAtTheEndOf2100WithOneSignal) {
    const std::string log =
        (std::filesystem::path(::testing::TempDir()) / "table-clock-edge.log").string();
    std::filesystem::remove(log);
    WorkingClock days;
    days.gmt = {12, 30, 2100, 6, 0, 0};
    days.updateMode = 4;
    days.updateRate = 1;
    EXPECT_EQ(runScreen("log " + log + "\ntype \"a\"\npass 4\nkey Esc\nkey Esc\n", days),
              std::nullopt);
    ASSERT_EQ(passes.size(), 6u);
    EXPECT_EQ(passes[1].gmt.day, 31);
    EXPECT_EQ(passes[1].gmt.hour, 6);
    for (size_t index = 2; index < passes.size(); ++index) {
        const CivilTime& gmt = passes[index].gmt;
        EXPECT_TRUE(gmt.month == 12 && gmt.day == 31 && gmt.year == 2100 && gmt.hour == 23 &&
                    gmt.minute == 59 && gmt.second == 59)
            << index;
    }
    EXPECT_EQ(testing_pc::readWholeFile(log), "beep 1\n");
}

TEST_F(TableScreenTest, TheCursorIsHiddenWhileTheScreenRunsAndGetsItsShapeBack) {
    EXPECT_EQ(runScreen("key Enter\nkey Esc\n"), std::nullopt);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].cursorHidden);
    EXPECT_TRUE(passes[1].cursorHidden);
    EXPECT_EQ(cursorAfter.startLine, 3);
    EXPECT_EQ(cursorAfter.endLine, 7);
}

TEST_F(TableScreenTest, WithoutAMouseOnlyKeysCount) {
    screenInfo.mousePresent = 0;
    EXPECT_EQ(runScreen("click LR\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(passes.size(), 1u);
}

}  // namespace
