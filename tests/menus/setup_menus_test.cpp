#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "menus/main_menu.h"
#include "menus/menu_window.h"
#include "menus/setup_menus.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/validate_settings.h"
#include "tests/menus/main_menu_run.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

// A sub-menu's window as the main menu opens it.
struct Window {
    int left;
    int top;
    int right;
    int bottom;
};
constexpr Window kTimeWindow{7, 4, 77, 23};
constexpr Window kStarWindow{7, 5, 77, 23};
constexpr Window kBodiesWindow{9, 5, 55, 22};
constexpr Window kLocationWindow{9, 5, 57, 23};
constexpr Window kZenithWindow{9, 7, 61, 15};
constexpr Window kMapWindow{9, 7, 56, 16};
constexpr Window kSizeWindow{9, 5, 63, 23};

// The characters at column, row of the window's interior (which starts one cell inside the
// frame), as many as `expected` has; compared so that a failure shows both.
std::string shownAt(const Window& window, int column, int row, const std::string& expected) {
    std::string shown;
    for (size_t index = 0; index < expected.size(); ++index) {
        const int screenColumn = window.left + column + static_cast<int>(index);
        shown += static_cast<char>(
            pc::cellCharacter(pc::video().text.at(screenColumn, window.top + row)));
    }
    return shown;
}

struct Place {
    int column;
    int row;
    std::string text;
};

void expectTexts(const Window& window, std::initializer_list<Place> places) {
    for (const Place& place : places) {
        EXPECT_EQ(shownAt(window, place.column, place.row, place.text), place.text)
            << "column " << place.column << " row " << place.row;
    }
}

// The cursor's place in the window's interior.
std::pair<int, int> cursorInWindow(const Window& window) {
    const pc::TextScreen& screen = pc::video().text;
    return {screen.cursorColumn - window.left, screen.cursorRow - window.top};
}

class SetupMenusTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.mousePresent = 1;
    }

    // Runs `menu` in its window on the script: nothing when it returned (the window closed), else
    // the exit status, 3 when the script was used up with the menu still open.
    static std::optional<int> runMenu(const std::string& script, const Window& window,
                                      const std::function<void()>& menu) {
        return testing_pc::run(script, [&] {
            std::unique_ptr<SavedWindow> saved =
                openMenuWindow(window.left, window.top, window.right, window.bottom, "");
            menu();
            closeMenuWindow(std::move(saved));
        });
    }
};

TEST_F(SetupMenusTest, TimeMenuShowsItsValuesAndKeepsTheCursorOnTheModeUntilItIsSet) {
    menuSettings.updateRate = 5;
    menuSettings.localHour = 7;
    menuSettings.localMonth = 3;
    menuSettings.localDay = 9;
    menuSettings.localYear = 1995;
    menuSettings.gmt.minute = 4;
    menuSettings.gmt.second = 59;
    const auto timeMenuHere = [] { timeMenu(7, 77); };

    EXPECT_EQ(runMenu("key Enter\nkey Tab\nclick R\n", kTimeWindow, timeMenuHere), 3);
    EXPECT_EQ(cursorInWindow(kTimeWindow), std::make_pair(17, 2));
    expectTexts(kTimeWindow,
                {
                    {4, 2, "Update Mode :0   (Value must be non-Zero to access lower fields)"},
                    {4, 4, "0 - System Clock Mode (Use System Clock)"},
                    {4, 7, "7 -Increment by Sidereal Day          8 -Increment by Lunar Day"},
                    {9, 10, "Following Values used ONLY for Non 'System Clock' Mode"},
                    {4, 12, "Update Rate :+5      ( -60 to 60 )"},
                    {4, 14, "Hours   :07                 Month :03"},
                    {4, 15, "Minutes :04                 Day   :09"},
                    {4, 16, "Seconds :59                 Year  :1995"},
                });
    EXPECT_EQ(pc::video().text.cursorStartLine & 0x20, 0) << "the cursor shows while editing";

    // A mode of 4 opens the other fields: the next entry goes to the rate.
    EXPECT_EQ(runMenu("type \"4\"\nkey Enter\ntype \"-9\"\nkey Esc\n", kTimeWindow, timeMenuHere),
              std::nullopt);
    EXPECT_EQ(menuSettings.updateMode, 4);
    EXPECT_EQ(menuSettings.updateRate, -9);
    EXPECT_NE(pc::video().text.cursorStartLine & 0x20, 0) << "the cursor is hidden again";
}

TEST_F(SetupMenusTest, TimeMenuClampsTheRateAndTurnsTheLocalDateIntoGmt) {
    struct Case {
        const char* rate;
        int16_t expected;
    };
    const Case rates[] = {{"75", 60}, {"-75", -60}, {"60", 60}, {"-60", -60}, {"7", 7}};
    for (const Case& test : rates) {
        menuSettings.updateMode = 1;
        runMenu(std::string("key Tab\ntype \"") + test.rate + "\"\nkey Esc\n", kTimeWindow,
                [] { timeMenu(7, 77); });
        EXPECT_EQ(menuSettings.updateRate, test.expected) << test.rate;
    }

    // Local 23:30 on 31 December in zone 6 (no daylight time then) is 05:30 GMT on 1 January.
    menuSettings.timeZone = 6;
    EXPECT_EQ(runMenu("type \"1\"\nkey Enter\nkey Tab\n"
                      "type \"23\"\nkey Enter\ntype \"30\"\nkey Enter\ntype \"0\"\nkey Enter\n"
                      "type \"12\"\nkey Enter\ntype \"31\"\nkey Enter\ntype \"1990\"\nkey Esc\n",
                      kTimeWindow, [] { timeMenu(7, 77); }),
              std::nullopt);
    const CivilTime& gmt = menuSettings.gmt;
    EXPECT_EQ(gmt.month, 1);
    EXPECT_EQ(gmt.day, 1);
    EXPECT_EQ(gmt.year, 1991);
    EXPECT_EQ(gmt.hour, 5);
    EXPECT_EQ(gmt.minute, 30);
    EXPECT_EQ(gmt.second, 0);
    EXPECT_EQ(menuSettings.localHour, 23);  // the local values stay as typed
}

// In a named zone the minutes and seconds are local too: 10:00 in Kolkata (GMT+5:30) on
// 15 January 2026 is 04:30 GMT; in Kathmandu (GMT+5:45) it is 04:15.
TEST_F(SetupMenusTest, TimeMenuTurnsTheLocalTimeOfANamedZoneIntoGmt) {
    const struct {
        const char* zone;
        int16_t gmtHour;
        int16_t gmtMinute;
    } cases[] = {{"Asia/Kolkata", 4, 30}, {"Asia/Kathmandu", 4, 15}};
    for (const auto& c : cases) {
        menuSettings.zoneName = c.zone;
        menuSettings.updateMode = 1;
        runMenu(
            "key Enter\nkey Tab\n"
            "type \"10\"\nkey Enter\ntype \"0\"\nkey Enter\ntype \"0\"\nkey Enter\n"
            "type \"1\"\nkey Enter\ntype \"15\"\nkey Enter\ntype \"2026\"\nkey Esc\n",
            kTimeWindow, [] { timeMenu(7, 77); });
        const CivilTime& gmt = menuSettings.gmt;
        EXPECT_EQ(gmt.day, 15) << c.zone;
        EXPECT_EQ(gmt.hour, c.gmtHour) << c.zone;
        EXPECT_EQ(gmt.minute, c.gmtMinute) << c.zone;
        EXPECT_EQ(gmt.second, 0) << c.zone;
    }
}

TEST_F(SetupMenusTest, StarMenuKeepsTheCutoffsInOrderAtClose) {
    struct Case {
        float dimmestLoaded;
        double cutoffs[3];
        double expected[3];
    };
    const Case cases[] = {
        {6.5f, {1, 2, 9}, {1, 2, 6.51}},
        {6.5f, {5, 4, 3}, {-1, 1, 3}},  // the second first becomes 3 - 2, then the first 1 - 2
        {-99.0f, {1.75, 3.1, 4.2}, {-9, -9, -9}},  // no star loaded
        {300.0f, {1, 2, 150}, {1, 2, 99.9}},
        {6.5f, {-20, 2, 3}, {-9, 2, 3}},
    };
    for (const Case& test : cases) {
        shellState.dimmestStar = test.dimmestLoaded;
        menuSettings.magnitudeCutoff1 = test.cutoffs[0];
        menuSettings.magnitudeCutoff2 = test.cutoffs[1];
        menuSettings.magnitudeCutoff3 = test.cutoffs[2];
        runMenu("key Esc\n", kStarWindow, starMenu);
        EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff1, test.expected[0]) << test.cutoffs[0];
        EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff2, test.expected[1]) << test.cutoffs[1];
        EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff3, test.expected[2]) << test.cutoffs[2];
    }
}

TEST_F(SetupMenusTest, StarMenuEditsItsFieldsInOrder) {
    shellState.dimmestStar = 6.5f;
    EXPECT_EQ(runMenu("", kStarWindow, starMenu), 3);
    expectTexts(kStarWindow, {
                                 {4, 2, "Display Stars  :Yes"},
                                 {4, 4, "Enlarged Stars :No"},
                                 {11, 6, "The following values defines star Brightness/Size"},
                                 {4, 8, "Maximum Magnitude       :-INFINITY"},
                                 {4, 10, "First Magnitude Cutoff  : +1.75"},
                                 {36, 11, "<--- This Range is Medium/Medium"},
                                 {4, 12, "Second Magnitude Cutoff : +3.10"},
                                 {4, 14, "Third Magnitude Cutoff  : +4.20"},
                                 {4, 16, "Minimum Magnitude       :+INFINITY"},
                             });
    runMenu(
        "type \"n\"\nkey Enter\ntype \"y\"\nkey Enter\ntype \"2.5\"\nkey Enter\nkey Tab\n"
        "type \"5\"\nkey Esc\n",
        kStarWindow, starMenu);
    EXPECT_EQ(menuSettings.displayStars, 0);
    EXPECT_EQ(menuSettings.enlargedStars, 1);
    EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff1, 2.5);
    EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff2, 3.1);
    EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff3, 5.0);
}

TEST_F(SetupMenusTest, BodiesMenuAsksForEachBodyInTurn) {
    menuSettings.showBody[10] = 0;
    EXPECT_EQ(runMenu("", kBodiesWindow, [] { bodiesMenu(9, 55); }), 3);
    expectTexts(kBodiesWindow, {
                                   {9, 2, "Mark the Bodies to be Displayed"},
                                   {13, 3, "Sun     :Yes"},
                                   {13, 4, "Moon    :No"},
                                   {13, 5, "Comets  :Yes"},
                                   {13, 7, "Mercury :Yes"},
                                   {13, 15, "Pluto   :Yes"},
                               });
    // Sun, Moon, Comets, Mercury ... Pluto, then the Sun again.
    std::string script = "type \"n\"\nkey Enter\ntype \"y\"\nkey Enter\ntype \"n\"\nkey Enter\n";
    for (int body = 1; body <= 8; ++body) script += "key Tab\n";
    script += "type \"n\"\nkey Enter\ntype \"y\"\nkey Esc\n";  // Pluto, then the Sun
    runMenu(script, kBodiesWindow, [] { bodiesMenu(9, 55); });
    EXPECT_EQ(menuSettings.showBody[0], 1);
    EXPECT_EQ(menuSettings.showBody[10], 1);
    EXPECT_EQ(menuSettings.showComets, 0);
    EXPECT_EQ(menuSettings.showBody[8], 1);
    EXPECT_EQ(menuSettings.showBody[9], 0);
}

TEST_F(SetupMenusTest, LocationMenuTurnsAPlaceOutOfRangeIntoAReportedError) {
    EXPECT_EQ(runMenu("", kLocationWindow, locationMenu), 3);
    expectTexts(kLocationWindow, {
                                     {9, 2, "Observers Longitude : +93.2"},
                                     {10, 3, "+West -East  ( +180 to -180 )"},
                                     {9, 5, "Observers Latitude  : +45.0"},
                                     {9, 8, "Observers Time Zone :+6"},
                                     {3, 11, "TZ Examples, Dublin Ireland   =   0"},
                                     {16, 16, "Melbourne Austrl = -10"},
                                 });

    struct Case {
        const char* longitude;
        const char* latitude;
        const char* zone;
        double expectedLongitude;
        double expectedLatitude;
        int16_t expectedZone;
    };
    const Case cases[] = {
        {"200", "89.9", "11", 999.0, 89.9, 11},
        {"-200", "89.95", "-12", -999.0, 99.9, -12},
        {"180", "-89.95", "12", 180.0, -99.9, 99},
        {"-180", "-89.9", "-13", -180.0, -89.9, -99},
    };
    for (const Case& test : cases) {
        runMenu(std::string("type \"") + test.longitude + "\"\nkey Enter\ntype \"" + test.latitude +
                    "\"\nkey Enter\ntype \"" + test.zone + "\"\nkey Esc\n",
                kLocationWindow, locationMenu);
        EXPECT_DOUBLE_EQ(menuSettings.longitude, test.expectedLongitude) << test.longitude;
        EXPECT_DOUBLE_EQ(menuSettings.latitude, test.expectedLatitude) << test.latitude;
        EXPECT_EQ(menuSettings.timeZone, test.expectedZone) << test.zone;
    }

    // The next display is refused with the longitude's message.
    menuSettings = MenuSettings{};
    runMenu("type \"200\"\nkey Esc\n", kLocationWindow, locationMenu);
    int result = 0;
    testing_pc::run("key Enter\n", [&] { result = validateSettings(); });
    EXPECT_EQ(result, -1);
    EXPECT_EQ(testing_pc::row(1).substr(0, 41), "Observers Longitude value is out of range");
}

TEST_F(SetupMenusTest, ZenithAngleIsPulledIntoRangeAndTheMenuLabelFollows) {
    EXPECT_EQ(runMenu("", kZenithWindow, zenithAngleMenu), 3);
    expectTexts(kZenithWindow, {
                                   {4, 2, "Only bodies whose altitude is above this"},
                                   {4, 3, "value will be seen on the Zenith Display"},
                                   {4, 5, "Zenith View Angle :45.0"},
                               });
    struct Case {
        const char* typed;
        double expected;
    };
    const Case cases[] = {{"95", 89.0}, {"89.9", 89.9}, {"-5", 0.0}, {"12.5", 12.5}};
    for (const Case& test : cases) {
        runMenu(std::string("type \"") + test.typed + "\"\nkey Esc\n", kZenithWindow,
                zenithAngleMenu);
        EXPECT_DOUBLE_EQ(menuSettings.zenithViewAngle, test.expected) << test.typed;
    }

    // From the main menu: item 6, Return, 95 and Esc; the label shows the clamped angle.
    menuSettings = MenuSettings{};
    std::string script;
    for (int item = 0; item <= 6; ++item) script += "key Tab\n";
    testing_pc::run(script + "key Enter\ntype \"95\"\nkey Esc\n", [] { runMainMenu(); });
    EXPECT_NE(testing_pc::row(24).find("View Angle 89.0"), std::string::npos);
}

TEST_F(SetupMenusTest, MapBoundsKeepTheDeclinationWithoutSign) {
    menuSettings.mapCenterDecSign = '-';
    menuSettings.mapCenterDecDegrees = 5;
    EXPECT_EQ(runMenu("", kMapWindow, mapBoundsMenu), 3);
    expectTexts(kMapWindow, {
                                {4, 2, "Center Right Asc   :05h 00m"},
                                {4, 4, "Center Declination :-05d 00m"},
                                {4, 7, "Window Width       :06h 30m"},
                            });
    menuSettings = MenuSettings{};
    runMenu(
        "type \"12\"\nkey Enter\ntype \"30\"\nkey Enter\ntype \"-\"\nkey Enter\n"
        "type \"-4\"\nkey Enter\ntype \"-7\"\nkey Enter\ntype \"3\"\nkey Enter\n"
        "type \"15\"\nkey Esc\n",
        kMapWindow, mapBoundsMenu);
    EXPECT_EQ(menuSettings.mapCenterRaHours, 12);
    EXPECT_EQ(menuSettings.mapCenterRaMinutes, 30);
    EXPECT_EQ(menuSettings.mapCenterDecSign, '-');
    EXPECT_EQ(menuSettings.mapCenterDecDegrees, 4);
    EXPECT_EQ(menuSettings.mapCenterDecMinutes, 7);
    EXPECT_EQ(menuSettings.mapWidthHours, 3);
    EXPECT_EQ(menuSettings.mapWidthMinutes, 15);

    // Degrees typed with a minus leave the sign as it was; the field is two wide, so -45 is
    // taken as -4.
    menuSettings = MenuSettings{};
    runMenu("key Tab\nkey Tab\nkey Tab\ntype \"-45\"\nkey Esc\n", kMapWindow, mapBoundsMenu);
    EXPECT_EQ(menuSettings.mapCenterDecSign, '+');
    EXPECT_EQ(menuSettings.mapCenterDecDegrees, 4);
    runMenu("key Tab\nkey Tab\nkey Tab\ntype \"45\"\nkey Esc\n", kMapWindow, mapBoundsMenu);
    EXPECT_EQ(menuSettings.mapCenterDecDegrees, 45);
}

TEST_F(SetupMenusTest, SizeObjectsMenuComesBeforeTheSizeDisplay) {
    EXPECT_EQ(runMenu("", kSizeWindow, [] { sizeObjectsMenu(9, 63); }), 3);
    expectTexts(kSizeWindow, {
                                 {14, 1, "SELECT TWO OBJECTS TO COMPARE"},
                                 {14, 3, "Object A : 3     Object B :10"},
                                 {4, 5, "0-Sun      1-Mercury    2-Venus      3-Earth"},
                                 {22, 9, "Distant Stars"},
                                 {4, 10, "11-Auriga Beta                   12-Betelgeuse"},
                                 {17, 12, "Moons of other Planets"},
                                 {4, 16, "25-Tritan  26-Nereid   27-1989 N1   28-Charon"},
                             });
    runMenu("type \"5\"\nkey Enter\ntype \"28\"\nkey Esc\n", kSizeWindow,
            [] { sizeObjectsMenu(9, 63); });
    EXPECT_EQ(menuSettings.sizeObjectA, 5);
    EXPECT_EQ(menuSettings.sizeObjectB, 28);

    // The main menu's '6' asks for the two objects, then returns the Object Sizes display.
    int16_t selection = -5;
    EXPECT_EQ(
        testing_pc::run("type \"6\"\ntype \"12\"\nkey Esc\n", [&] { selection = runMainMenu(); }),
        std::nullopt);
    EXPECT_EQ(selection, 6);
    EXPECT_EQ(menuSettings.sizeObjectA, 12);
    EXPECT_EQ(testing_pc::row(1), std::string(80, ' '));
}

TEST_F(SetupMenusTest, EverySetupItemOpensItsSubMenuInItsWindow) {
    struct Case {
        int item;
        Window window;
        Place text;
    };
    const Case cases[] = {
        {0, kTimeWindow, {4, 4, "0 - System Clock Mode"}},
        {1, kStarWindow, {4, 2, "Display Stars  :"}},
        {2, kBodiesWindow, {13, 3, "Sun     :"}},
        {3, kLocationWindow, {9, 2, "Observers Longitude :"}},
        {6, kZenithWindow, {4, 5, "Zenith View Angle :"}},
        {7, kMapWindow, {4, 2, "Center Right Asc   :"}},
        {8, {5, 8, 76, 14}, {20, 3, "Name of Save File: <zentar  >"}},
        {9, {5, 7, 76, 14}, {20, 3, "Name of Save File: <zentar  >"}},
    };
    for (const Case& test : cases) {
        std::string script;
        for (int item = 0; item <= test.item; ++item) script += "key Tab\n";
        EXPECT_EQ(testing_pc::run(script + "key Enter\n", [] { runMainMenu(); }), 3);
        expectTexts(test.window, {test.text});
        // The frame's top left corner.
        EXPECT_EQ(pc::cellCharacter(pc::video().text.at(test.window.left, test.window.top)), 0xDA)
            << "item " << test.item;
    }
}

}  // namespace
