#include <gtest/gtest.h>

#include <array>
#include <string>

#include "menus/main_menu.h"
#include "menus/menu_window.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "shell/settings.h"
#include "tests/menus/main_menu_run.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

// The main menu as the user first sees it, with the default settings.
constexpr std::array<const char*, 25> kMainMenuScreen{
    " ╔════════════════════════════════════════════════════════════════════════════╗ ",
    " ║                                                                            ║ ",
    " ║                                 Z E N T A R                                ║ ",
    " ║                            Planetarium Simulator                           ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║                 Press one of these keys to Select a Displays               ║ ",
    " ║  ┌─────────────────────────────────────────────────────────────────────┐   ║ ",
    " ║  │     1 - Horizon           2 - Zenith             3 - Sky Map        │   ║ ",
    " ║  │                                                                     │   ║ ",
    " ║  │     4 - Orbit (zenith)    5 - Orbit (ecliptic)   6 - Object Sizes   │   ║ ",
    " ║  │                                                                     │   ║ ",
    " ║  │     7 - Distances         8 - Rise/Set Times     9 - Positions      │   ║ ",
    " ║  │                                                                     │   ║ ",
    " ║  │     0 - Help Displays     I - Program Info       Esc to Exit        │   ║ ",
    " ║  └─────────────────────────────────────────────────────────────────────┘   ║ ",
    " ║                                      OR                                    ║ ",
    " ║                                                                            ║ ",
    " ║                                                                            ║ ",
    " ║              Use Arrow Keys to Select a Setup Menu Listed Below            ║ ",
    " ╟═══════════════╤═══════════════╤═══════════════╤═══════════════╤════════════╢ ",
    " ║      Time     │     Stars     │    Planets    │   Location    │ Trails Off ║ ",
    " ╟═══════════════╪═══════════════╪═══════════════╪═══════════════╪════════════╢ ",
    " ║  View Dir - S │View Angle 45.0│  Map Bounds   │   Menu Save   │   Restore  ║ ",
    " ╚═══════════════╧═══════════════╧═══════════════╧═══════════════╧════════════╝ ",
};

// Where each setup item's label starts, and its row.
struct LabelPlace {
    int column;
    int row;
};
constexpr std::array<LabelPlace, 10> kLabelPlaces{{
    {8, 22},
    {23, 22},
    {38, 22},
    {53, 22},
    {68, 22},
    {5, 24},
    {18, 24},
    {37, 24},
    {53, 24},
    {70, 24},
}};

constexpr uint8_t kHighlight = 0x9C;  // blinking light red on blue

uint8_t attributeAt(int column, int row) {
    return pc::cellAttribute(pc::video().text.at(column, row));
}

// The column where `text` (plain ASCII) starts on `row`, or 0.
int columnOf(const std::string& text, int row) {
    std::string characters;
    for (int column = 1; column <= 80; ++column) {
        characters += static_cast<char>(pc::cellCharacter(pc::video().text.at(column, row)));
    }
    const size_t at = characters.find(text);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

std::string repeat(const std::string& line, int times) {
    std::string script;
    for (int count = 0; count < times; ++count) script += line;
    return script;
}

// The setup item drawn highlighted, or -1.
int highlightedItem() {
    int found = -1;
    for (int item = 0; item < 10; ++item) {
        const auto [column, row] = kLabelPlaces[static_cast<size_t>(item)];
        if (attributeAt(column + 1, row) == kHighlight) {
            EXPECT_EQ(found, -1) << "two items highlighted";
            found = item;
        }
    }
    return found;
}

class MainMenuTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.mousePresent = 1;
    }

    // Runs the main menu on the script; the selection it returned, or 100 + the exit status
    // when the script ended first.
    int runMenu(const std::string& script) {
        int selection = 0;
        const std::optional<int> status =
            testing_pc::run(script, [&] { selection = runMainMenu(); });
        return status ? 100 + *status : selection;
    }
};

TEST_F(MainMenuTest, TheScreenHasEveryTextFrameAndColourInPlace) {
    EXPECT_EQ(runMenu(""), 103);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(testing_pc::row(row), kMainMenuScreen[static_cast<size_t>(row - 1)])
            << "row " << row;
        for (int column = 1; column <= 80; ++column) {
            ASSERT_EQ(attributeAt(column, row), 0x1F) << "column " << column << " row " << row;
        }
    }
    EXPECT_EQ(highlightedItem(), -1);
}

TEST_F(MainMenuTest, TheSetupBarIsWalkedWithTabArrowsAndTheirLetters) {
    const std::string tab = "key Tab\n";
    struct Case {
        std::string keys;
        int item;
    };
    const Case cases[] = {
        {tab, 0},
        {repeat(tab, 10), 9},
        {repeat(tab, 11), 0},
        {"key Left\n", 9},
        {"key Right\nkey Right\n", 1},
        {"key Down\n", 0},
        {repeat(tab, 4) + "key Down\n", 8},
        {repeat(tab, 9) + "key Up\n", 3},
        {"type \"M\"\n", 0},
        {"type \"K\"\n", 9},
        {"type \"P\"\n", 0},
        {"type \"HH\"\n", 5},
        {"click R\nclick R\n", 1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(runMenu(test.keys), 103) << test.keys;
        EXPECT_EQ(highlightedItem(), test.item) << test.keys;
        EXPECT_EQ(columnOf("Setup Selections", 19), 34) << test.keys;
    }
    runMenu(repeat(tab, 4));
    EXPECT_NE(testing_pc::row(20).find("Press Retrn to Change Observers Location on Earth"),
              std::string::npos);
}

TEST_F(MainMenuTest, TrailsAndViewDirectionToggleInPlace) {
    const std::string trailsItem = repeat("key Tab\n", 5);
    runMenu(trailsItem + "key Enter\n");
    EXPECT_EQ(menuSettings.trails, 1);
    EXPECT_EQ(columnOf("Trails On ", 22), 68);
    runMenu(trailsItem + "key Enter\n");
    EXPECT_EQ(menuSettings.trails, 0);
    EXPECT_EQ(columnOf("Trails Off", 22), 68);

    // View Dir from S: one press gives SW, eight come back to S.
    const std::string viewItem = "key Down\nkey Down\n";
    runMenu(viewItem + "key Enter\n");
    EXPECT_EQ(menuSettings.viewAzimuth, 225.0);
    EXPECT_EQ(columnOf("View Dir -SW", 24), 5);
    runMenu(viewItem + repeat("key Enter\n", 7));
    EXPECT_EQ(menuSettings.viewAzimuth, 180.0);
    EXPECT_EQ(columnOf("View Dir - S", 24), 5);
}

// A view azimuth from a save file, however far round the circle or below 0, names the point of
// the eighth it lies in once brought into 0..360.
TEST_F(MainMenuTest, AViewAzimuthFarRoundTheCircleNamesItsPoint) {
    const struct {
        double azimuth;
        const char* label;
    } cases[] = {
        {1500000.0, "View Dir -SW"},  // 240 degrees, beyond the 16-bit directions
        {1e12, "View Dir - W"},       // 280 degrees
        {-10.0, "View Dir -NW"},      // 350 degrees
        {-1e12, "View Dir -NE"},      // 80 degrees
        {405.0, "View Dir -NE"},
    };
    for (const auto& test : cases) {
        menuSettings.viewAzimuth = test.azimuth;
        runMenu("");
        EXPECT_EQ(columnOf(test.label, 24), 5) << test.azimuth;
        EXPECT_GE(menuSettings.viewDirection, 0);
        EXPECT_LE(menuSettings.viewDirection, 7);
    }
}

TEST_F(MainMenuTest, DisplayKeysAndClicksOnTheListReturnTheirCode) {
    struct Case {
        std::string script;
        int result;
    };
    const Case cases[] = {
        {"type \"7\"\n", 7},
        {"type \"6\"\nkey Esc\n", 6},  // the size objects sub-menu first
        {"mouse 40 64\nclick L\n", 1},
        {"mouse 231 64\nclick L\n", 1},
        {"mouse 232 64\nclick L\n", 2},
        {"mouse 408 80\nclick L\nkey Esc\n", 6},
        {"mouse 300 96\nclick L\n", 8},
        {"mouse 100 112\nclick L\n", 0},
        {"mouse 300 72\nclick L\n", 103},              // between two lines: nothing
        {"mouse 416 112\nclick L\ntype \"y\"\n", -1},  // Esc, then the exit confirmed
        {"type \"I\"\n", 103},
        {"click M\n", 103},  // Return with no item selected
    };
    for (const Case& test : cases) {
        EXPECT_EQ(runMenu(test.script), test.result) << test.script;
    }
    // A selection leaves the screen cleared to black.
    runMenu("type \"9\"\n");
    EXPECT_EQ(testing_pc::row(1), std::string(80, ' '));
    EXPECT_EQ(attributeAt(40, 12), 0x0F);
}

TEST_F(MainMenuTest, TheExitIsConfirmedWithYOrBothButtons) {
    EXPECT_EQ(runMenu("key Esc\ntype \"y\"\n"), -1);
    EXPECT_EQ(runMenu("key Esc\ntype \"Y\"\n"), -1);
    EXPECT_EQ(runMenu("key Esc\nclick LR\n"), -1);
    // Any other answer closes the window and leaves the menu as it was.
    EXPECT_EQ(runMenu("key Tab\nkey Esc\ntype \"n\"\n"), 103);
    for (int row = 1; row <= 18; ++row) {
        EXPECT_EQ(testing_pc::row(row), kMainMenuScreen[static_cast<size_t>(row - 1)]) << row;
    }
    EXPECT_EQ(highlightedItem(), 0);
}

TEST_F(MainMenuTest, TheExitWindowShowsItsQuestionOverAShadow) {
    testing_pc::run("key Esc\n", [] { runMainMenu(); });
    // Frame from column 10 to 34, rows 10 to 16; text inside at column 2 of the window.
    EXPECT_EQ(columnOf("\xDA" + std::string(23, '\xC4') + "\xBF", 10), 10);
    EXPECT_EQ(columnOf("\xB3   Exit Zentar? (Y/N)", 12), 10);
    EXPECT_EQ(columnOf("\xB3 Left-Right Button = Y", 14), 10);
    EXPECT_EQ(columnOf("\xC0" + std::string(23, '\xC4') + "\xD9", 16), 10);
    EXPECT_EQ(attributeAt(11, 11), 0x71);  // reversed: blue on light grey
    EXPECT_EQ(attributeAt(8, 12), 0x08);   // the shadow left of the window
    EXPECT_EQ(attributeAt(20, 17), 0x08);  // and below it
}

}  // namespace
