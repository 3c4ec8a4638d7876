#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menus/main_menu.h"
#include "menus/menu_window.h"
#include "menus/program_info.h"
#include "platform/video.h"
#include "screen/math_errors.h"
#include "screen/screen_info.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "tests/menus/main_menu_run.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

// The page's window: frame from column 8 to 55, rows 6 to 23; its interior starts at 9, 7.
constexpr int kInteriorLeft = 9;
constexpr int kInteriorTop = 7;

// Row `row` of the window's interior from its column 2 on, without trailing blanks.
std::string pageLine(int row) {
    std::string line;
    for (int column = kInteriorLeft + 1; column <= 54; ++column) {
        line += static_cast<char>(
            pc::cellCharacter(pc::video().text.at(column, kInteriorTop + row - 1)));
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

class ProgramInfoTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.mousePresent = 1;
        screenInfo.modeName = "640 x 480 VGA";
        screenInfo.colourCount = 16;
        shellState.mouseButtonCount = 2;
        coprocessorType = 3;
    }

    // The page on the script: nothing when it closed, else the exit status (3: still open).
    static std::optional<int> showPage(const std::string& script) {
        return testing_pc::run(script, [] {
            std::unique_ptr<SavedWindow> window = openMenuWindow(8, 6, 56, 23, "");
            programInfoScreen();
            closeMenuWindow(std::move(window));
        });
    }
};

TEST_F(ProgramInfoTest, ThePageTellsWhatWasFoundAndLoaded) {
    shellState.cometsLoaded = 12;
    shellState.starsLoaded = 1234;
    shellState.brightestStar = -1.46f;
    shellState.dimmestStar = 6.5f;
    EXPECT_EQ(showPage(""), 3);
    const char* const expected[] = {
        "          Program Information",
        "",
        "Zentar Version        :15.06",
        "Graphics Resolution   :640 x 480 VGA",
        "Graphics Colors       :16",
        "Math Processor        :80387",
        "Mouse                 :2 Button",
        "Daylight Savings Time :U.S.A.",
        "",
        "",
        "Comets Loaded         :12",
        "Stars Loaded          :1234",
        "Brightest Star Loaded :-1.46",
        "Dimmest Star Loaded   :+6.50",
        "",
        "           Press ESC to Exit",
    };
    for (int row = 1; row <= 16; ++row) {
        EXPECT_EQ(pageLine(row), expected[row - 1]) << "row " << row;
    }
}

TEST_F(ProgramInfoTest, WithoutAStarFileNothingIsLoaded) {
    showPage("");
    EXPECT_EQ(pageLine(11), "Comets Loaded         :0");
    EXPECT_EQ(pageLine(12), "Stars Loaded          :0");
    EXPECT_EQ(pageLine(13), "Brightest Star Loaded :Nothing Loaded");
    EXPECT_EQ(pageLine(14), "Dimmest Star Loaded   :Nothing Loaded");
}

TEST_F(ProgramInfoTest, DaylightRuleCoprocessorAndMouseLines) {
    struct Daylight {
        int16_t correction, european, australian;
        const char* shown;
    };
    const Daylight rules[] = {
        {1, 0, 0, "U.S.A."},   {0, 0, 0, "DISABLED"},   {0, 1, 0, "DISABLED"},
        {1, 1, 0, "European"}, {1, 0, 1, "Australian"},
    };
    for (const Daylight& rule : rules) {
        menuSettings.dstCorrection = rule.correction;
        menuSettings.dstEuropean = rule.european;
        menuSettings.dstAustralian = rule.australian;
        showPage("");
        EXPECT_EQ(pageLine(8), std::string("Daylight Savings Time :") + rule.shown);
    }
    menuSettings.zoneName = "America/St_Johns";  // a named zone keeps its own
    showPage("");
    EXPECT_EQ(pageLine(8), "Daylight Savings Time :America/St_Johns");
    menuSettings.zoneName.clear();

    const char* const coprocessors[] = {"NONE", "8087", "80287", "80387"};
    for (int type = 0; type <= 3; ++type) {
        coprocessorType = type;
        showPage("");
        EXPECT_EQ(pageLine(6), std::string("Math Processor        :") + coprocessors[type]);
    }

    shellState.mouseButtonCount = 3;
    showPage("");
    EXPECT_EQ(pageLine(7), "Mouse                 :3 Button");
    screenInfo.mousePresent = 0;
    showPage("");
    EXPECT_EQ(pageLine(7), "Mouse                 :NONE");
}

TEST_F(ProgramInfoTest, OnlyEscOrBothButtonsCloseThePage) {
    EXPECT_EQ(showPage("type \"x\"\nkey Enter\nkey Tab\nclick L\nclick R\n"), 3);
    EXPECT_EQ(showPage("type \"x\"\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(showPage("click LR\n"), std::nullopt);
}

TEST_F(ProgramInfoTest, TheMainMenuOpensThePageWithIOrPgUp) {
    for (const char* key : {"type \"I\"\n", "type \"i\"\n", "key PgUp\n"}) {
        EXPECT_EQ(testing_pc::run(key, [] { runMainMenu(); }), 3) << key;
        EXPECT_EQ(pageLine(1), "          Program Information") << key;
    }
    // Esc closes the page and gives the menu back as it was.
    testing_pc::run("type \"i\"\nkey Esc\n", [] { runMainMenu(); });
    EXPECT_EQ(testing_pc::row(7),
              " ║                 Press one of these keys to Select a Displays               ║ ");
}

}  // namespace
