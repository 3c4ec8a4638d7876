// Pick mode and find on the sky displays, run in script mode on the loop itself.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "sky/sky_display.h"
#include "sky/sky_view.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/graphics_pixels.h"
#include "tests/support/program_test.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_pc.h"
#include "time/calendar.h"

namespace {

using testing_catalogue::Record;
using testing_pc::findTextOnScreen;
using testing_pc::pixel;

constexpr int kLightCyan = 11;
constexpr int kLightGreen = 10;
constexpr int kWhite = 15;
constexpr double kLatitude = 45.05;
constexpr double kLongitude = 93.21;

struct Pixel {
    int16_t x = -1;
    int16_t y = -1;
};

// A display whose clock stands still at 1 January 1990 0 h GMT, with stars of the test's own
// placed in the observer's sky and written to a star file.
class PickAndFindTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.forcedMode = ForcedGraphicsMode::vga;
        screenInfo.mousePresent = 1;
        request.mode = SkyDisplayMode::Horizon;
        request.sky.stars = &head;
        request.sky.showBody = &showBody;
        request.observer.longitude = kLongitude;
        request.observer.latitude = kLatitude;
        request.viewAzimuth = &view;
        request.window = &window;
        request.clock.zone.hoursWest = 0;
        request.clock.gmt = CivilTime{1, 1, 1990, 0, 0, 0};
        request.clock.updateMode = 1;
        request.clock.updateRate = 0;
        request.zenithViewAngle = &zenithAngle;
        // The VGA screen the display runs on, for the places computed before it starts.
        screenInfo.maxX = 639;
        screenInfo.maxY = 479;
    }

    // A star at `altitude` and `azimuth` at the display's moment.
    void addStar(const std::string& name, double altitude, double azimuth) {
        double ra = 0.0;
        double dec = 0.0;
        horizontalToEquatorial(altitude, azimuth, kLatitude, kLongitude, day(), 0.0, ra, dec);
        addStarAt(name, ra, dec);
    }
    void addStarAt(const std::string& name, double ra, double dec,
                   const std::string& constellation = "Lyra") {
        records.push_back(Record{.rightAscension = static_cast<float>(ra),
                                 .declination = static_cast<float>(dec),
                                 .magnitude = 1.0f,
                                 .constellation = constellation,
                                 .name = name});
        SkyObject& star = stars.emplace_back();
        star.recordIndex = static_cast<int16_t>(records.size() - 1);
        star.displayClass = kBrightLarge;
        star.rightAscension = records.back().rightAscension;
        star.declination = records.back().declination;
        star.magnitude = 1.0f;
        SkyObject* last = &head;
        while (last->next != nullptr) last = last->next;
        last->next = &star;
    }
    static double day() { return dayNumber(1, 1, 1990, 0, 0, 0); }

    // Where the Horizon display facing `facing` shows the first star.
    Pixel onHorizon(double facing) const {
        Pixel p;
        double altitude = 0.0;
        double azimuth = 0.0;
        equatorialToHorizontal(stars[0].rightAscension, stars[0].declination, kLatitude, kLongitude,
                               day(), 0.0, altitude, azimuth);
        plotHorizon(altitude, azimuth, facing, -1, 0, p.x, p.y, 0, 0, 0.0);
        return p;
    }
    static Pixel pointer() {
        Pixel p;
        pointerPosition(p.x, p.y);
        return p;
    }

    // Runs the display under `script` on a freshly started screen; the status the program ended
    // with when the script ran out first, the screen then showing where it waited.
    std::optional<int> run(const std::string& script, bool menuRanges = false) {
        request.sky.starFilePath = testing_catalogue::writeFile(
            "starfile", testing_catalogue::starFileBytes(5.3f, records));
        request.view.zenithViewAngle = zenithAngle;
        return testing_pc::run(script, [&] {
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            ASSERT_EQ(enterGraphics(), 0);
            ASSERT_EQ(pointerInit(), 0);
            // The ranges the main menu leaves set on the text screen's grid.
            if (menuRanges) {
                mouseSetHorizontalRange(40, 584);
                mouseSetVerticalRange(64, 112);
            }
            EXPECT_EQ(runSkyDisplay(request), 0);
        });
    }

    SkyObject head;
    std::deque<SkyObject> stars;
    std::vector<Record> records;
    std::array<int16_t, 11> showBody{};
    double view = 180.0;
    double zenithAngle = 45.0;
    MapWindow window{6.0, 0.0, 30.0, -30.0};
    SkyDisplayRequest request;
};

// "p" waits for the end of the pass; the "text" line waits until pick mode reads its input.
constexpr const char* kStartPick = "pass 1\nkey \"p\"\ntext wait.txt\n";

TEST_F(PickAndFindTest, TheMouseSteersThePointerOneToOneAndSelectLandsOnTheStar) {
    addStar("Vega", 30.0, 170.0);
    const Pixel star = onHorizon(180.0);
    ASSERT_NE(star.x, -1);
    // The pointer starts at 0, 0: the mouse moves it by its own motion, although the driver
    // holds its position to the menu's ranges.
    const std::string move = "mouse " + std::to_string(star.x + 5) + " " +
                             std::to_string(star.y - 3) + "\ntext wait.txt\n";
    EXPECT_EQ(run(kStartPick + move, true), 3);
    EXPECT_EQ(pointer().x, star.x + 5);
    EXPECT_EQ(pointer().y, star.y - 3);

    // "s" picks the star: the pointer moves onto its pixel and the panel names it.
    EXPECT_EQ(run(kStartPick + move + "key \"s\"\n", true), 3);
    EXPECT_EQ(pointer().x, star.x);
    EXPECT_EQ(pointer().y, star.y);
    EXPECT_EQ(stars[0].screenX, star.x);
    EXPECT_EQ(stars[0].screenY, star.y);
    EXPECT_EQ(pixel(star.x, star.y), kWhite);
    EXPECT_EQ(pixel(star.x + 5, star.y + 5), kWhite);  // the arrow, its tip on the star
    EXPECT_TRUE(findTextOnScreen("Name: Vega", kLightCyan));
    EXPECT_TRUE(findTextOnScreen("Const: Lyra", kLightCyan));
    EXPECT_TRUE(findTextOnScreen("       The Lyre (Harp)", kLightCyan));
    // The panel opened on the side away from the pointer, at the top right.
    EXPECT_GT(findTextOnScreen("Name: Vega", kLightCyan)->x, 639 - 240);

    // The left button picks too; a key closes the panel and Esc leaves pick mode.
    EXPECT_EQ(run(kStartPick + move + "click L\nkey \" \"\nkey Esc\npass 1\nkey Esc\n", true),
              std::nullopt);
    EXPECT_EQ(pointer().x, star.x);
}

TEST_F(PickAndFindTest, AStarIsPickedOnItsOwnPixelWhereAPixelSpansSeveralDegrees) {
    // Near the side of the dome, facing south, one pixel spans degrees: the place of the star's
    // pixel, taken back to the sky, falls outside the dome.
    addStar("Edge", 5.0, 268.0);
    const Pixel star = onHorizon(180.0);
    ASSERT_NE(star.x, -1);
    const std::string onIt = "mouse " + std::to_string(star.x) + " " + std::to_string(star.y) +
                             "\ntext wait.txt\nkey \"s\"\n";
    EXPECT_EQ(run(kStartPick + onIt, true), 3);
    EXPECT_TRUE(findTextOnScreen("Name: Edge", kLightCyan));
    EXPECT_EQ(pointer().x, star.x);
    EXPECT_EQ(pointer().y, star.y);
}

TEST_F(PickAndFindTest, KeysMoveThePointerEightPixelsAndTheDigitsOne) {
    // From 0, 0: right twice, "6" three times, down once, "2" once, then "K", the left arrow's
    // code. Then, from 0, 0 again, left wraps to the right edge and "3" one right and down.
    EXPECT_EQ(run(std::string(kStartPick) +
                  "key Right\nkey Right\ntype \"666\"\nkey Down\ntype \"2\"\nkey \"K\"\n"
                  "key Esc\npass 1\nkey Esc\n"),
              std::nullopt);
    EXPECT_EQ(pointer().x, 11);
    EXPECT_EQ(pointer().y, 9);
    EXPECT_EQ(run(std::string(kStartPick) + "key Left\ntype \"3\"\nkey Esc\npass 1\nkey Esc\n"),
              std::nullopt);
    EXPECT_EQ(pointer().x, 0);  // wrapped to maxX - 7, then one more right wraps again
    EXPECT_EQ(pointer().y, 1);
}

TEST_F(PickAndFindTest, ACursorKeyClosesThePanelWithoutMovingThePointerOrSelectingAgain) {
    addStar("Vega", 30.0, 170.0);
    const Pixel star = onHorizon(180.0);
    ASSERT_NE(star.x, -1);
    const std::string pick = std::string(kStartPick) + "mouse " + std::to_string(star.x + 2) + " " +
                             std::to_string(star.y) + "\ntext wait.txt\nkey \"s\"\n";
    // Up and Home close the panel; the pointer stays on the star.
    for (const char* closing : {"Up", "Home"}) {
        EXPECT_EQ(run(pick + "key " + closing + "\ntext wait.txt\n"), 3) << closing;
        EXPECT_EQ(pointer().x, star.x) << closing;
        EXPECT_EQ(pointer().y, star.y) << closing;
        EXPECT_FALSE(findTextOnScreen("Press Any Key", 4)) << closing;
    }
    // Del (its scan code 83 is "S") closes it too, without opening it again.
    EXPECT_EQ(run(pick + "key Del\ntext wait.txt\n"), 3);
    EXPECT_FALSE(findTextOnScreen("Name: Vega", kLightCyan));
    EXPECT_TRUE(findTextOnScreen("Esc to Exit Pick Mode", 4));
}

TEST_F(PickAndFindTest, APrintAndAPickAskedForInOnePassLeaveThePromptsWhole) {
    // Stars below the horizon: the display reads the keyboard before each, drawing none.
    for (int k = 0; k < 40; ++k) addStar("Deep", -30.0, 9.0 * k);
    EXPECT_EQ(run("pass 1\nkey \"l\"\nkey \"p\"\ntext wait.txt\n"), 3);
    EXPECT_TRUE(findTextOnScreen("Esc to Exit Pick Mode", 4));
    EXPECT_TRUE(findTextOnScreen("s-Select  o-Outline", 4));
}

TEST_F(PickAndFindTest, OnTheNarrowScreenThePromptsThePanelAndTheOffersFit) {
    screenInfo.forcedMode = ForcedGraphicsMode::cga;
    screenInfo.maxX = 319;
    screenInfo.maxY = 199;
    // A star in the middle of the screen, where a panel of 240 x 126 would cover it whichever
    // side it took.
    addStar("Vega", 45.0, 180.0);
    addStarAt("Andromeda Galaxy Lon", 0.7, 41.3, "Triangulum Austr");
    const Pixel star = onHorizon(180.0);
    ASSERT_NE(star.x, -1);
    // The four-colour screen's numbers of red and light cyan.
    constexpr int red = 4 % 3 + 1;
    constexpr int cyan = 11 % 3 + 1;
    const std::string onIt =
        "mouse " + std::to_string(star.x) + " " + std::to_string(star.y) + "\ntext wait.txt\n";
    EXPECT_EQ(run(kStartPick + onIt, true), 3);
    EXPECT_TRUE(findTextOnScreen("Esc to Exit", red));
    EXPECT_TRUE(findTextOnScreen("s-Select o-Outline", red));
    EXPECT_EQ(pointer().x, star.x);

    EXPECT_EQ(run(kStartPick + onIt + "key \"s\"\n", true), 3);
    EXPECT_TRUE(findTextOnScreen("Name: Vega", cyan));
    EXPECT_TRUE(findTextOnScreen("Press Any Key", red));
    EXPECT_EQ(pixel(star.x, star.y), 3) << "the arrow's tip on the star, clear of the panel";

    // An offer too long for one line is shown on two.
    EXPECT_EQ(run("pass 1\nkey \"f\"\ntype \"andro*\"\nkey Enter\ntext wait.txt\n"), 3);
    EXPECT_TRUE(findTextOnScreen("Andromeda Galaxy Lon", cyan));
    EXPECT_TRUE(findTextOnScreen("in Triangulum Austr", cyan));
}

TEST_F(PickAndFindTest, SelectingOffTheSkyOnlyBringsThePromptsBack) {
    // The pointer at the top left is above the Horizon display's zenith.
    EXPECT_EQ(run(std::string(kStartPick) + "key \"s\"\n"), 3);
    EXPECT_TRUE(findTextOnScreen("Esc to Exit Pick Mode", 4));
    EXPECT_TRUE(findTextOnScreen("s-Select  o-Outline", 4));
    EXPECT_FALSE(findTextOnScreen("Press Any Key", 4));
}

TEST_F(PickAndFindTest, OutlinesComeAndGoAndLeavingPickModeErasesThem) {
    request.mode = SkyDisplayMode::SkyMap;
    window = MapWindow{9.0, 6.0, 20.0, -10.0};  // Canis Minor and Gemini's south
    // Light green inside the map's frame (the legend's Saturn is light green too).
    const auto green = [] {
        int count = 0;
        for (int y = 11; y < 449; ++y) {
            for (int x = 77; x < 563; ++x) count += pixel(x, y) == kLightGreen ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(run(std::string(kStartPick) + "key \"o\"\n"), 3);
    EXPECT_GT(green(), 20);
    EXPECT_EQ(run(std::string(kStartPick) + "key \"o\"\nkey \"h\"\n"), 3);
    EXPECT_EQ(green(), 0);

    EXPECT_EQ(run(std::string(kStartPick) + "click M\nkey Esc\npass 1\n"), 3);
    EXPECT_EQ(green(), 0);
}

// The find dialogue for the test's star "vega", up to its "Is this it?" answered Y.
constexpr const char* kFindVega =
    "pass 1\nkey \"f\"\ntype \"vega\"\nkey Enter\ntext wait.txt\n"
    "key \"y\"\n";

TEST_F(PickAndFindTest, FindTurnsTheHorizonViewBy45DegreeStepsUntilItFacesTheObject) {
    // From 180 the view turns 225, 270, 315 and stops at 0, 10 degrees from the star.
    addStar("Vega", 20.0, 10.0);
    // The pass that found it ends; the next one draws the display again and ends in pick mode,
    // where the script runs out (the "x" means nothing to the display or to pick mode).
    EXPECT_EQ(run(std::string(kFindVega) + "key \"y\"\ntext wait.txt\nkey \"x\"\n"), 3);
    EXPECT_EQ(view, 0.0);
    // The pointer on the star.
    EXPECT_EQ(pointer().x, onHorizon(0.0).x);
    EXPECT_EQ(pointer().y, onHorizon(0.0).y);
    EXPECT_TRUE(findTextOnScreen("Esc to Exit Pick Mode", 4));

    // At azimuth 350 the turning stops at 315, the first view within 46 degrees.
    records.clear();
    stars.clear();
    head.next = nullptr;
    addStar("Vega", 20.0, 350.0);
    view = 180.0;
    EXPECT_EQ(run(std::string(kFindVega) + "key \"y\"\n"), 3);
    EXPECT_EQ(view, 315.0);

    // "N" (either case) declines: the view stays.
    for (const char* no : {"n", "N"}) {
        view = 180.0;
        EXPECT_EQ(run(std::string(kFindVega) + "key \"" + no + "\"\npass 2\n"), 3) << no;
        EXPECT_EQ(view, 180.0) << no;
    }
}

TEST_F(PickAndFindTest, AfterFindTurnedTheViewASnapshotWaitsForPickModeAndSSelectsTheObject) {
    addStar("Vega", 20.0, 10.0);
    // The answer to "Adjust?", then a dump that waits until pick mode reads its input, where
    // "s" opens the panel of what was found.
    EXPECT_EQ(run(std::string(kFindVega) + "key \"y\"\ntext wait.txt\nkey \"s\"\ntext wait.txt\n"),
              3);
    EXPECT_EQ(view, 0.0);
    EXPECT_TRUE(findTextOnScreen("Name: Vega", kLightCyan));
    EXPECT_TRUE(findTextOnScreen("Press Any Key", 4));
}

TEST_F(PickAndFindTest, SelectingWhereFindPutThePointerPicksTheObjectFound) {
    // A cluster whose pixel a star of it already lit: the display does not draw it, and the
    // search from that pixel would give the star.
    addStar("Maia", 40.0, 190.0);
    addStarAt("Vega", stars[0].rightAscension, stars[0].declination);
    EXPECT_EQ(run(std::string(kFindVega) + "text wait.txt\nkey \"s\"\n"), 3);
    EXPECT_EQ(stars[1].screenX, onHorizon(180.0).x);  // drawn for the pick
    EXPECT_TRUE(findTextOnScreen("Name: Vega", kLightCyan));
    // Moved away and back onto that pixel, the pointer stands on what find found again.
    EXPECT_EQ(run(std::string(kFindVega) +
                  "text wait.txt\nkey Right\nkey Left\nkey \"s\"\ntext wait.txt\n"),
              3);
    EXPECT_TRUE(findTextOnScreen("Name: Vega", kLightCyan));
}

TEST_F(PickAndFindTest, AnObjectInViewGetsThePointerWithoutARedraw) {
    addStar("Vega", 30.0, 200.0);
    EXPECT_EQ(run(kFindVega), 3);
    EXPECT_EQ(view, 180.0);
    EXPECT_EQ(pointer().x, onHorizon(180.0).x);
    EXPECT_EQ(pointer().y, onHorizon(180.0).y);
    EXPECT_TRUE(findTextOnScreen("Esc to Exit Pick Mode", 4));
}

TEST_F(PickAndFindTest, FindLowersTheZenithViewAngleToFiveDegreesUnderTheObject) {
    request.mode = SkyDisplayMode::Zenith;
    addStar("Vega", 30.0, 90.0);
    EXPECT_EQ(run(std::string(kFindVega) + "key \"y\"\n"), 3);
    EXPECT_NEAR(zenithAngle, 25.0, 1e-4);  // the star's place is stored as floats
    EXPECT_EQ(skyView.zenithViewAngle, zenithAngle);
    Pixel star;
    plotZenith(30.0, 90.0, -1, 0, star.x, star.y, 0, 0, 0.0);
    ASSERT_NE(star.x, -1);
    EXPECT_NEAR(pointer().x, star.x, 1);
    EXPECT_NEAR(pointer().y, star.y, 1);
}

TEST_F(PickAndFindTest, FindCentresTheSkyMapWindowOnTheObjectAtItsSize) {
    // A window from 2 h to 8 h and an object at 23 h 30 m: 20 h 30 m to 2 h 30 m, across 0 h.
    request.mode = SkyDisplayMode::SkyMap;
    window = MapWindow{8.0, 2.0, 30.0, -30.0};
    addStarAt("Vega", 23.5, 0.0);
    EXPECT_EQ(run(std::string(kFindVega) + "key \"y\"\n"), 3);
    EXPECT_NEAR(window.raLeft, 2.5, 1e-9);
    EXPECT_NEAR(window.raRight, 20.5, 1e-9);
    EXPECT_EQ(window.decTop, 30.0);
    EXPECT_EQ(window.decBottom, -30.0);
    Pixel star;
    plotSkyMap(23.5, 0.0, window, -1, 0, star.x, star.y, 0, 0, 0.0);
    EXPECT_EQ(pointer().x, star.x);
    EXPECT_EQ(pointer().y, star.y);
}

TEST_F(PickAndFindTest, AnObjectBelowTheHorizonIsRefusedWithItsDepth) {
    addStar("Vega", -10.0, 180.0);
    EXPECT_EQ(run(kFindVega), 3);
    EXPECT_TRUE(findTextOnScreen("Object is 10.0\370", kLightCyan));
    EXPECT_TRUE(findTextOnScreen("below the horizon.", kLightCyan));
}

}  // namespace
