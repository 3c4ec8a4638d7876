#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "platform/checked_math.h"
#include "platform/mouse.h"
#include "platform/snapshot.h"
#include "screen/math_errors.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "screen/waits_and_signal.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using WaitKeyOrButtonTest = ProgramTest;

TEST_F(WaitKeyOrButtonTest, ReturnsTheChordOfEveryButtonHeldOrTheKey) {
    screenInfo.mousePresent = 1;
    struct Case {
        const char* script;
        int result;
    };
    const Case cases[] = {
        {"press L\npress R\nrelease L\nrelease R\n", 3},  // one chord after the last release
        {"click LR\n", 3},
        {"click M\n", 4},
        {"click R\n", 2},
        {"key \"q\"\n", 'q'},
        {"key Up\n", 0},
    };
    for (const Case& test : cases) {
        int result = -1;
        testing_pc::run(test.script, [&] { result = waitKeyOrButton(); });
        EXPECT_EQ(result, test.result) << test.script;
    }
    // With no button down the chord is 0 at once.
    int chord = -1;
    testing_pc::run("", [&] { chord = mouseChord(); });
    EXPECT_EQ(chord, 0);
    // Without a mouse the buttons are not looked at.
    screenInfo.mousePresent = 0;
    int key = -1;
    testing_pc::run("click L\nkey \"k\"\n", [&] { key = waitKeyOrButton(); });
    EXPECT_EQ(key, 'k');
}

// A key typed while a button is held waits in the buffer behind the chord: the release that
// follows it in a script still arrives, and the key is read next.
TEST_F(WaitKeyOrButtonTest, AKeyTypedWhileAButtonIsHeldWaitsForTheChordToEnd) {
    screenInfo.mousePresent = 1;
    int chord = -1;
    int key = -1;
    testing_pc::run("press L\nkey \"x\"\nrelease L\n", [&] {
        chord = waitKeyOrButton();
        key = waitKeyOrButton();
    });
    EXPECT_EQ(chord, 1);
    EXPECT_EQ(key, 'x');
}

TEST_F(WaitKeyOrButtonTest, AClickGivenAndTakenBackBetweenTwoLooksIsNotLost) {
    // A window delivers a quick click's press and release in one look at its events: the driver
    // counts the press, and every reader of the buttons sees it once.
    const auto quickClick = [](int buttons) {
        pc::detail::mouseButtons(buttons);
        pc::detail::mouseButtons(0);
    };
    struct Case {
        int buttons;
        int (*reader)();
        int seen;
        int chordAfter;  // what a chord read next still finds
        const char* why;
    };
    const Case cases[] = {
        {1, mouseChord, 1, 0, "left, seen once"},
        {3, mouseChord, 3, 0, "left and right together"},
        {4, mouseChord, 4, 0, "middle"},
        {1, mouseLeftHeld, 1, 0, "the left held test"},
        {2, mouseRightHeld, 1, 0, "the right held test"},
        {2, mouseLeftHeld, 0, 2, "a right click is no left one, and stays for its reader"},
    };
    for (const Case& c : cases) {
        int seen = -1;
        int after = -1;
        testing_pc::run("", [&] {
            quickClick(c.buttons);
            seen = c.reader();
            after = mouseChord();
        });
        EXPECT_EQ(seen, c.seen) << c.why;
        EXPECT_EQ(after, c.chordAfter) << c.why;
    }
    // The driver's release information counts it too.
    testing_pc::run("", [&] {
        quickClick(1);
        pc::MouseRegisters registers{6, 0, 0, 0};
        pc::mouseInterrupt(registers);
        EXPECT_EQ(registers.bx, 1) << "one release of the left button";
    });
}

class MathErrorTest : public ::testing::Test {
  protected:
    void SetUp() override { installMathErrorHandler(); }
};

TEST_F(MathErrorTest, ArcCosinesJustPastTheLimitsAreRepairedSilently) {
    std::optional<int> status = testing_pc::run("", [] {
        const double below = std::nextafter(-1.0, -2.0);
        const double above = std::nextafter(1.0, 2.0);
        EXPECT_EQ(pc::acos(below), std::numbers::pi);
        EXPECT_EQ(pc::acos(above), 0.0);
        EXPECT_EQ(pc::acos(-1.0), std::numbers::pi);
    });
    EXPECT_FALSE(status);
    std::string blank;
    for (int row = 0; row < 25; ++row) blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(pc::textDump(), blank);
    EXPECT_EQ(coprocessorType, 3);
}

TEST_F(MathErrorTest, OtherErrorsShowTheMessageWaitForAKeyAndGoOn) {
    double result = 0;
    errno = 0;
    const std::optional<int> status =
        testing_pc::run("key \"x\"\n", [&] { result = pc::sqrt(-4.0); });
    EXPECT_FALSE(status);  // the key let the computation go on
    EXPECT_TRUE(std::isnan(result));
    EXPECT_EQ(errno, EDOM);
    const auto startsWith = [](int row, const std::string& text) {
        return pc::textRow(row).rfind(text, 0) == 0;
    };
    EXPECT_TRUE(startsWith(11, " ZENTAR has encountered an internal Math error. "));
    EXPECT_TRUE(startsWith(12, " If problem is reproducable, please send me the details. "));
    EXPECT_TRUE(startsWith(15, "Press a key "));
    EXPECT_TRUE(startsWith(16, "sqrt: DOMAIN error "));

    // Without the key the program stays at the message.
    EXPECT_EQ(testing_pc::run("", [] { pc::log(-1.0); }), 3);
}

}  // namespace
