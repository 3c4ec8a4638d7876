#include "solar/orbit_display.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "astro/body_state.h"
#include "astro/comets.h"
#include "astro/sun_planets.h"
#include "catalog/object_code.h"
#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/graphics_text.h"
#include "sky/projections.h"
#include "sky/status_lines.h"
#include "tables/formatting.h"
#include "tests/screen/graphics_screen.h"
#include "tests/solar/screen_text.h"
#include "tests/support/files.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_pc.h"
#include "time/calendar.h"

namespace {

using testing_pc::pixel;

// How many pixels of the screen have colour `colour`.
int pixelsOf(int colour) {
    int count = 0;
    for (const uint8_t p : pc::video().graphics.pixels) count += p == colour ? 1 : 0;
    return count;
}

class OrbitProjectionTest : public GraphicsScreenTest {};

TEST_F(OrbitProjectionTest, BodiesLandWhereTheViewsPutThemAndComeOffAgain) {
    struct Case {
        const char* what;
        ForcedGraphicsMode mode;
        bool edgeOn;
        double longitude, radius, height, scale;
        int x, y;
    };
    const Case cases[] = {
        // The top view, maxY / scale pixels an AU, longitudes anticlockwise from the right.
        {"1 AU out at longitude 0", ForcedGraphicsMode::vga, false, 0, 1, 0, 21, 342, 239},
        {"longitude 90 is above the Sun", ForcedGraphicsMode::vga, false, 90, 1, 0, 21, 319, 216},
        {"longitude 180 is left of it", ForcedGraphicsMode::vga, false, 180, 1, 0, 21, 296, 239},
        {"longitude 270 is below it", ForcedGraphicsMode::vga, false, 270, 1, 0, 21, 319, 262},
        {"the Sun in the centre", ForcedGraphicsMode::vga, false, 0, 0, 0, 1, 319, 239},
        {"a CGA screen", ForcedGraphicsMode::cga, false, 0, 1, 0, 21, 168, 99},
        // Edge on, maxX / scale pixels an AU across and up; the longitude counts only across.
        {"edge on at longitude 0", ForcedGraphicsMode::vga, true, 0, 1, 0, 4, 479, 239},
        {"edge on above the ecliptic", ForcedGraphicsMode::vga, true, 90, 1, 0.5, 4, 319, 159},
        {"edge on below it, far left", ForcedGraphicsMode::vga, true, 180, 2, -0.25, 4, 0, 279},
    };
    for (const Case& test : cases) {
        enter(test.mode);
        int16_t x = 0;
        int16_t y = 0;
        if (test.edgeOn) {
            plotEdgeOnBody(test.longitude, test.radius, test.height, kEarth, test.scale, 0, x, y);
        } else {
            plotOrbitBody(test.longitude, test.radius, kEarth, test.scale, 0, x, y);
        }
        EXPECT_EQ(x, test.x) << test.what;
        EXPECT_EQ(y, test.y) << test.what;
        EXPECT_EQ(pixel(x, y), mapColour(9)) << test.what;    // the Earth's light blue
        EXPECT_EQ(litPixels(), x == 0 ? 4 : 5) << test.what;  // the plus, clipped at the edge
        replotSymbol(x, y, kEarth, 0, 0, 0, 0.0);
        EXPECT_EQ(litPixels(), 0) << test.what << ": drawn by exclusive or";
    }
}

TEST_F(OrbitProjectionTest, WithTrailsTheSymbolIsDrawnPlainly) {
    enter(ForcedGraphicsMode::vga);
    int16_t x = 0;
    int16_t y = 0;
    plotEdgeOnBody(0.0, 1.0, 0.0, kMars, 4.0, 1, x, y);
    plotEdgeOnBody(0.0, 1.0, 0.0, kMars, 4.0, 1, x, y);
    EXPECT_EQ(pixel(x, y), 12);
    EXPECT_EQ(litPixels(), 5);
}

// An orbit display run in-process on a VGA screen with a mouse, the working clock stepping by
// days from 1 January 1990 0 h GMT.
class OrbitDisplayTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        screenInfo.forcedMode = ForcedGraphicsMode::vga;
        screenInfo.mousePresent = 1;
        showBody.fill(0);
        request.sky.showBody = &showBody;
        request.clock.gmt = CivilTime{1, 1, 1990, 0, 0, 0};
        request.clock.zone.hoursWest = 0;
        request.clock.updateMode = 4;  // days
        request.clock.updateRate = 10;
        picks.clear();
    }

    enum class View { top, edgeOn };

    // Runs the view under `script`; the status the program ended with, none after Esc.
    std::optional<int> run(View view, const std::string& script) {
        return testing_pc::run(script, [this, view] {
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            ASSERT_EQ(enterGraphics(), 0);
            ASSERT_EQ(pointerInit(), 0);  // the pointer at 0, 0, as start-up leaves it
            EXPECT_EQ(view == View::top ? runOrbitTopView(request) : runOrbitEdgeView(request), 0);
        });
    }

    // What pick mode was handed, and whether the screen showed each body where the request says.
    struct Pick {
        double dayNumber;
        double scale;
        std::array<OrbitTrack, 10> bodies;
        bool bodiesOnScreen;
    };
    static inline std::vector<Pick> picks;
    static void recordPick(const OrbitPickMoment& pick) {
        bool onScreen = true;
        for (size_t body = 0; body < pick.bodies->size(); ++body) {
            const OrbitTrack& track = (*pick.bodies)[body];
            if (track.x != -1) {
                onScreen = onScreen && pixel(track.x, track.y) == kObjectColours[body];
            }
        }
        picks.push_back(Pick{pick.dayNumber, pick.scale, *pick.bodies, onScreen});
    }

    std::array<int16_t, 11> showBody{};
    OrbitDisplayRequest request;
};

TEST_F(OrbitDisplayTest, FirstVisitsLabelTheScalesAndAZoomIsKeptForTheNextVisit) {
    using testing_solar::showsText;
    // The label in dark grey at (1, 1), left and top justified, the bitmap font at half size.
    const auto label = [](const char* text) {
        return [text] {
            drawText(1, 1, text, pc::kLeftText, pc::kTopText, pc::kBitmapFont, pc::kHorizontalText,
                     1, 2, 8);
        };
    };
    const testing_solar::Area corner{0, 0, 100, 12};
    EXPECT_EQ(run(View::top, "pass 1\n"), 3);
    EXPECT_TRUE(showsText(corner, label(" 21 AU")));
    EXPECT_EQ(run(View::edgeOn, "pass 1\n"), 3);
    EXPECT_TRUE(showsText(corner, label("  4 AU")));

    EXPECT_EQ(run(View::top, "pass 1\nkey \"-\"\npass 1\nkey \"-\"\npass 2\nkey Esc\n"),
              std::nullopt);
    EXPECT_EQ(run(View::top, "pass 1\n"), 3);
    EXPECT_TRUE(showsText(corner, label(" 23 AU")));
    EXPECT_EQ(orbitRunState.topScale, 23);
    EXPECT_EQ(orbitRunState.edgeScale, 4);  // each view keeps its own
}

// The working clock stops at the last supported moment: the signal sounds once, when it gets
// there, and both views go on showing 31 December 2100.
TEST_F(OrbitDisplayTest, TheClockStopsAtTheEndOf2100WithOneSignal) {
    for (const View view : {View::top, View::edgeOn}) {
        const std::string log = (std::filesystem::path(::testing::TempDir()) /
                                 (view == View::top ? "orbit-top-edge.log" : "orbit-edge-edge.log"))
                                    .string();
        std::filesystem::remove(log);
        request.clock.gmt = CivilTime{12, 1, 2100, 12, 0, 0};
        EXPECT_EQ(run(view, "log " + log + "\npass 6\n"), 3);
        EXPECT_NE(dateLineState.text.find("12/31/2100"), std::string::npos) << dateLineState.text;
        EXPECT_EQ(testing_pc::readWholeFile(log), "beep 1\nexit 3\n");
    }
}

TEST_F(OrbitDisplayTest, ZoomKeysAndChordsStopAtTheScaleLimits) {
    struct Case {
        View view;
        int16_t start;
        const char* input;
        int16_t after;
    };
    const Case cases[] = {
        {View::top, 1, "key \"+\"", 1},       {View::top, 2, "key \"+\"", 1},
        {View::top, 1500, "key \"-\"", 1500}, {View::top, 1499, "key \"-\"", 1500},
        {View::top, 1495, "key \"*\"", 1505}, {View::top, 1500, "key \"*\"", 1500},
        {View::top, 1505, "key \"-\"", 1505}, {View::top, 1505, "key \"+\"", 1504},
        {View::top, 300, "key \"r\"", 21},    {View::edgeOn, 300, "key \"R\"", 4},
        {View::top, 10, "click LM", 9},       {View::edgeOn, 10, "click MR", 11},
        {View::edgeOn, 10, "click LMR", 4},   {View::edgeOn, 10, "click R", 10},
    };
    for (const Case& test : cases) {
        int16_t& scale = test.view == View::top ? orbitRunState.topScale : orbitRunState.edgeScale;
        scale = test.start;
        EXPECT_EQ(run(test.view, std::string("pass 1\n") + test.input + "\npass 2\nkey Esc\n"),
                  std::nullopt);
        EXPECT_EQ(scale, test.after) << test.start << " " << test.input;
    }
}

TEST_F(OrbitDisplayTest, WithoutTrailsEachSymbolMovesWithTrailsEachLeavesATrack) {
    showBody[kMercury] = 1;
    orbitRunState.topScale = 2;  // Mercury about 90 pixels from the Sun, 40 degrees a pass
    EXPECT_EQ(run(View::top, "pass 5\n"), 3);
    EXPECT_EQ(pixelsOf(11), 5);  // one plus of Mercury's light cyan: the others erased
    EXPECT_EQ(dateLineState.placement, 2);

    request.trails = 1;
    EXPECT_EQ(run(View::top, "pass 5\n"), 3);
    EXPECT_GE(pixelsOf(11), 25);
    // The first date line of the trails stands at 5/16 of the width, the later ones at 11/16.
    EXPECT_EQ(dateLineState.placement, 3);
    EXPECT_GT(testing_pc::litBox(150, 0, 250, 8).right, 0);

    // "t" (and the centre button) toggles the display's own copy: on, then off again, which
    // clears the tracks.
    request.trails = 0;
    EXPECT_EQ(run(View::top, "pass 2\nkey \"t\"\npass 4\n"), 3);
    EXPECT_GE(pixelsOf(11), 20);
    EXPECT_EQ(run(View::top, "pass 2\nclick M\npass 3\nkey \"T\"\npass 3\n"), 3);
    EXPECT_EQ(pixelsOf(11), 5);
    EXPECT_EQ(request.trails, 0);
}

TEST_F(OrbitDisplayTest, TheEarthMovesAlongTheCentreLineOfTheEdgeOnView) {
    showBody[kEarth] = 1;
    showBody[kMars] = 1;
    request.trails = 1;
    request.clock.updateRate = 20;
    EXPECT_EQ(run(View::edgeOn, "pass 12\n"), 3);
    const testing_pc::Box earth = [] {
        testing_pc::Box box;
        const auto& g = pc::video().graphics;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                if (pixel(x, y) != 9) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }();
    EXPECT_EQ(earth.top, 238);  // the plus around row 239
    EXPECT_EQ(earth.bottom, 240);
    EXPECT_GT(earth.right - earth.left, 100);  // 240 days of its orbit
    // Mars' orbit is tilted to the ecliptic: it leaves the line.
    int marsOffTheLine = 0;
    for (int y = 10; y < 470; ++y) {
        for (int x = 0; x < 640; ++x) marsOffTheLine += pixel(x, y) == 12 && (y < 238 || y > 240);
    }
    EXPECT_GT(marsOffTheLine, 0);
}

TEST_F(OrbitDisplayTest, PickModeRunsAtTheEndOfThePassForTheClockAsDrawn) {
    showBody[kSun] = 1;
    showBody[kMercury] = 1;
    showBody[kEarth] = 1;
    request.pickMode = recordPick;
    const double start = dayNumber(1, 1, 1990, 0, 0, 0);
    for (const int rate : {10, -10}) {
        request.clock.updateRate = static_cast<int16_t>(rate);
        picks.clear();
        // Passes 1 and 2 step the clock; the third reads "p" and picks before it steps.
        EXPECT_EQ(run(View::top, "pass 2\nkey \"p\"\npass 2\nclick L\npass 2\nkey Esc\n"),
                  std::nullopt);
        ASSERT_EQ(picks.size(), 2u) << rate;
        EXPECT_DOUBLE_EQ(picks[0].dayNumber, start + 2 * rate);
        EXPECT_EQ(picks[0].scale, 21.0);
        EXPECT_TRUE(picks[0].bodiesOnScreen) << rate;
        EXPECT_EQ(picks[0].bodies[kSun].x, 319);
        EXPECT_EQ(picks[0].bodies[kVenus].x, -1);  // not shown
        BodyState mercury;
        planetHeliocentric(kMercury, start + 2 * rate, mercury);
        EXPECT_DOUBLE_EQ(picks[0].bodies[kMercury].longitude, mercury.heliocentricLongitude);
        EXPECT_DOUBLE_EQ(picks[0].bodies[kMercury].radius, mercury.radiusVector);
        // The click after two more passes is read in the fifth.
        EXPECT_DOUBLE_EQ(picks[1].dayNumber, start + 4 * rate);
        EXPECT_TRUE(picks[1].bodiesOnScreen) << rate;
    }
    // Edge on, "p" pauses and the left button does nothing: no pick.
    picks.clear();
    EXPECT_EQ(run(View::edgeOn, "pass 1\nclick L\npass 1\nkey \"p\"\nkey \"x\"\npass 1\nkey Esc\n"),
              std::nullopt);
    EXPECT_TRUE(picks.empty());
}

// The top view's own pick mode: the Earth has no right ascension, phase or magnitude, and with
// nothing in reach the panel gives the pointer's angle and radius on the orbit plane.
TEST_F(OrbitDisplayTest, PickOnTheTopViewReadsTheEarthOrThePointersPlace) {
    using testing_pc::findTextOnScreen;
    constexpr int kLightCyan = 11;
    showBody[kEarth] = 1;
    request.clock.updateRate = 0;  // the clock stands at 1 January 1990 0 h
    request.pickMode = pickOnTopView;
    BodyState earth;
    planetHeliocentric(kEarth, dayNumber(1, 1, 1990, 0, 0, 0), earth);
    int16_t x = 0;
    int16_t y = 0;
    enter(ForcedGraphicsMode::vga);  // the screen the display will run on, for the Earth's pixel
    plotOrbitBody(earth.heliocentricLongitude, earth.radiusVector, -1, 21.0, 0, x, y);
    const auto moveTo = [](int toX, int toY) {
        return "mouse " + std::to_string(toX) + " " + std::to_string(toY) + "\ntext wait.txt\n";
    };
    const std::string startPick = "pass 1\nkey \"p\"\ntext wait.txt\n";

    EXPECT_EQ(run(View::top, startPick + moveTo(x + 2, y + 1) + "key \"s\"\n"), 3);
    for (const char* line : {"Ra: --   Dec: --", "Phase: --", "Magnitude: --",
                             "Object: Terrestrial Planet", "Name: Earth"}) {
        EXPECT_TRUE(findTextOnScreen(line, kLightCyan)) << line;
    }
    EXPECT_TRUE(findTextOnScreen("Dist to Sun: 0.98 (AU)", kLightCyan));

    // Far from every body: the pointer's place, and no right ascension line.
    EXPECT_EQ(run(View::top, startPick + moveTo(600, 40) + "key \"s\"\n"), 3);
    EXPECT_FALSE(findTextOnScreen("Ra: --   Dec: --", kLightCyan));
    EXPECT_FALSE(findTextOnScreen("Name: Earth", kLightCyan));
    double angle = 0.0;
    double radius = 0.0;
    orbitToPlane(600, 40, 21.0, angle, radius);
    EXPECT_TRUE(findTextOnScreen(formatted("Angle: %1.2lf\370", angle), kLightCyan));
    EXPECT_TRUE(findTextOnScreen(formatted("Radius: %1.2lf (AU)", radius), kLightCyan));
}

TEST_F(OrbitDisplayTest, APointerOnTheSunsSymbolPicksTheSunInEveryMode) {
    using testing_pc::findTextOnScreen;
    showBody[kSun] = 1;
    request.clock.updateRate = 0;
    request.pickMode = pickOnTopView;
    // The keys that take the pointer from 0, 0 to (x, y): 8 pixels a cursor key, then 1 a digit.
    const auto keysTo = [](int x, int y) {
        std::string keys;
        for (int step = 0; step < x / 8; ++step) keys += "key Right\n";
        for (int step = 0; step < x % 8; ++step) keys += "key \"6\"\n";
        for (int step = 0; step < y / 8; ++step) keys += "key Down\n";
        for (int step = 0; step < y % 8; ++step) keys += "key \"2\"\n";
        return keys;
    };
    struct Offset {
        int dx, dy;
    };
    for (const ForcedGraphicsMode mode : {ForcedGraphicsMode::vga, ForcedGraphicsMode::ega,
                                          ForcedGraphicsMode::cga, ForcedGraphicsMode::hercules}) {
        screenInfo.forcedMode = mode;
        enter(mode);  // the screen the display will run on, for the Sun's pixel
        int16_t x = 0;
        int16_t y = 0;
        plotOrbitBody(0.0, 0.0, -1, 21.0, 0, x, y);
        const int kindColour = mapColour(11) & pc::getMaxColour();
        for (const Offset offset : {Offset{0, 0}, Offset{2, 0}, Offset{-1, 1}, Offset{1, -2}}) {
            const std::string pick = "pass 1\nkey \"p\"\ntext wait.txt\n" +
                                     keysTo(x + offset.dx, y + offset.dy) + "key \"s\"\n";
            EXPECT_EQ(run(View::top, pick), 3);
            EXPECT_TRUE(findTextOnScreen("Object: Star", kindColour))
                << static_cast<int>(mode) << ": " << offset.dx << ", " << offset.dy;
        }
    }
}

TEST_F(OrbitDisplayTest, WithoutAPickModeTheTopViewIgnoresPAndTheLeftButton) {
    showBody[kMercury] = 1;
    EXPECT_EQ(run(View::top, "pass 1\nkey \"p\"\npass 1\nclick L\npass 2\n"), 3);
    EXPECT_EQ(pixelsOf(11), 5);  // the display ran on as before
}

TEST_F(OrbitDisplayTest, PInTheEdgeOnViewPausesUntilTheNextKey) {
    // The key after "p" ends the pause and does nothing else: "+" does not zoom.
    EXPECT_EQ(run(View::edgeOn, "pass 1\nkey \"p\"\nkey \"+\"\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(orbitRunState.edgeScale, 4);
}

TEST_F(OrbitDisplayTest, CometsMoveWithThePlanetsAndEscClearsTheScreen) {
    // "P 1986.098343 169.7526 58.4201 75.3159 17.834144 0.967143 162.2627 Halley"
    CometRecord halley;
    halley.kind = kPeriodicComet;
    halley.perihelionYear = 1986.098343;
    halley.perihelionLongitude = 169.7526;
    halley.nodeLongitude = 58.4201;
    halley.periodYears = 75.3159;
    halley.semiMajorAxis = 17.834144;
    halley.eccentricity = 0.967143;
    halley.inclination = 162.2627;
    CometRecord broken = halley;  // no ellipse: never drawn
    broken.eccentricity = 1.5;
    halley.next = &broken;
    request.sky.comets = &halley;
    request.clock.updateMode = 6;  // years: Halley well out and moving
    request.clock.updateRate = 1;
    orbitRunState.topScale = 60;
    orbitRunState.edgeScale = 60;

    for (const View view : {View::top, View::edgeOn}) {
        EXPECT_EQ(run(view, "pass 3\n"), 3);
        // Drawn for the clock of the third pass, after the steps of the first two.
        const double day = dayNumber(1, 1, 1992, 0, 0, 0);
        const CometPlace place = cometHeliocentric(halley, day);
        int16_t x = 0;
        int16_t y = 0;
        if (view == View::top) {
            plotOrbitBody(place.longitude, place.projectedRadius, -1, 60.0, 0, x, y);
        } else {
            plotEdgeOnBody(place.longitude, place.projectedRadius, place.height, -1, 60.0, 0, x, y);
        }
        EXPECT_EQ(halley.screenX, x);
        EXPECT_EQ(halley.screenY, y);
        EXPECT_EQ(pixel(halley.screenX, halley.screenY), 12);  // light red
        EXPECT_EQ(pixelsOf(12), 1);
        EXPECT_EQ(broken.screenX, -1);
    }

    // Esc, and both buttons together, clear the screen and forget the comets' places.
    EXPECT_EQ(run(View::top, "pass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(litPixels(), 0);
    EXPECT_EQ(halley.screenX, -1);
    EXPECT_EQ(run(View::edgeOn, "pass 2\nclick LR\n"), std::nullopt);
    EXPECT_EQ(litPixels(), 0);
}

}  // namespace
