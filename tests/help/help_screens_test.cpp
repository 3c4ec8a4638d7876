#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "help/help_screens.h"
#include "platform/snapshot.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using HelpScreensTest = ProgramTest;

constexpr const char* kPrompt = "   Any key ( L ) Continues or ESC ( L-R ) to Exit ...";

// The help run on `script`: nothing when it returned, else the status the program ended with
// (3 when the script was used up while a page waited).
std::optional<int> runHelp(const std::string& script, int mousePresent = 1) {
    screenInfo.mousePresent = static_cast<int16_t>(mousePresent);
    return testing_pc::run(script, [] { showHelpDisplays(); });
}

std::string repeat(const std::string& line, int times) {
    std::string script;
    for (int count = 0; count < times; ++count) script += line;
    return script;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

uint8_t attributeAt(int column, int row) {
    return pc::cellAttribute(pc::video().text.at(column, row));
}

TEST_F(HelpScreensTest, EachKeyShowsTheNextPageWithItsHeadingAndThePrompt) {
    struct Page {
        int row;  // of the heading
        const char* heading;
        int promptRow;
    };
    const std::array<Page, 7> pages{{
        {3, "                          Mouse Button Notation", 25},
        {1, "                             Horizon Display", 25},
        {1, "                             Zenith  Display", 25},
        {1, "                             Sky Map Display", 25},
        {3, "                             Orbital (zenith) Display", 25},
        {3, "                        Orbital (ecliptic) Display", 23},
        {3, "                               Size Display", 25},
    }};
    for (int page = 0; page < 7; ++page) {
        // Keys and the left button both turn the page.
        const std::string turns =
            repeat("type \"x\"\n", page / 2) + repeat("click L\n", page - page / 2);
        EXPECT_EQ(runHelp(turns), 3) << "page " << page + 1;
        const Page& expected = pages[static_cast<size_t>(page)];
        EXPECT_EQ(trimmed(testing_pc::row(expected.row)), expected.heading) << "page " << page + 1;
        EXPECT_EQ(trimmed(testing_pc::row(expected.promptRow)), kPrompt) << "page " << page + 1;
        EXPECT_EQ(attributeAt(1, expected.row), page == 0 ? 0x0A : 0x0B) << "page " << page + 1;
    }
}

TEST_F(HelpScreensTest, TheHorizonPageListsItsKeysInTheirColours) {
    runHelp("key Enter\n");
    const std::array<const char*, 17> rows{
        "                             Horizon Display",
        "",
        "      This display represents the quarter sphere you would see by looking at",
        "        the horizon.  The top of the arc would be over your head, the sides",
        "        of the arc would be over your shoulders.",
        "",
        "                CONTROL KEYS for this display are:",
        "                  p: Pause the Updating of the Display",
        "                      and Enter Pick mode.  ( L )",
        "              Enter: Select Object at Cursor (In Pick Mode)  ( L )",
        "                  o: Toggle Outlines of the Constellations (Pick Mode)  ( C )",
        "                  t: Toggles whether objects leave a trail as they move",
        "                  f: Find an object by name and point to it",
        "                  s: Toggles between Sidereal time and Local time",
        "                  l: Print Current Display to Print Device",
        "Left / Right Arrows: Scroll View Direction left/right  ( L-C ) ( C-R )",
        "                ESC: Exit  Pick Mode / Horizon Display  ( L-R )",
    };
    for (int row = 1; row <= 17; ++row) {
        EXPECT_EQ(trimmed(testing_pc::row(row)), rows[static_cast<size_t>(row - 1)]) << row;
    }
    EXPECT_EQ(attributeAt(7, 3), 0x03);    // description
    EXPECT_EQ(attributeAt(17, 7), 0x0B);   // the key table's heading
    EXPECT_EQ(attributeAt(1, 16), 0x0C);   // key name
    EXPECT_EQ(attributeAt(20, 16), 0x03);  // what the key does
    EXPECT_EQ(attributeAt(57, 16), 0x0A);  // the chord "( L-C )"
    EXPECT_EQ(attributeAt(4, 25), 0x07);   // the prompt, its chords in green
    EXPECT_EQ(attributeAt(12, 25), 0x0A);
}

TEST_F(HelpScreensTest, EscOrBothButtonsLeaveAtOnceAndAnyKeyAfterTheLastPage) {
    struct Case {
        std::string script;
        int mousePresent;
        std::optional<int> ended;  // nothing when the help returned
    };
    const Case cases[] = {
        {"key Esc\n", 1, std::nullopt},
        {"click LR\n", 1, std::nullopt},
        {"key Enter\nkey Enter\nclick LR\n", 1, std::nullopt},
        {"key Esc\n", 0, std::nullopt},
        {repeat("key Enter\n", 7), 1, std::nullopt},
        {repeat("key Enter\n", 6), 1, 3},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(runHelp(test.script, test.mousePresent), test.ended) << test.script;
    }
    // Without a mouse its buttons turn no page: only keys do.
    EXPECT_EQ(runHelp("click L\nclick LR\n", 0), 3);
    EXPECT_EQ(trimmed(testing_pc::row(3)), "                          Mouse Button Notation");
}

}  // namespace
