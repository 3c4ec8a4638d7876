#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "sky/sky_display.h"
#include "sky/status_lines.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"
#include "time/calendar.h"
#include "time/simulated_clock.h"

namespace {

TEST(MapWindowTest, PanAndZoomAsTheKeysAsk) {
    struct Case {
        const char* what;
        bool (*operation)(MapWindow&);
        MapWindow before;
        MapWindow after;
        bool changed;
    };
    const Case cases[] = {
        {"pan left across 0 h", panLeft, {2, 22, 30, -30}, {2.8, 22.8, 30, -30}, true},
        {"pan right across 0 h", panRight, {2, 22, 30, -30}, {1.2, 21.2, 30, -30}, true},
        {"pan left wraps past 24 h", panLeft, {23.5, 18.5, 30, -30}, {0.5, 19.5, 30, -30}, true},
        {"pan right wraps below 0 h", panRight, {4.5, 0.5, 30, -30}, {3.7, 23.7, 30, -30}, true},
        {"pan up past the pole", panUp, {6, 0, 88, 40}, {6, 0, 90.6, 42.6}, true},
        {"pan down past the pole", panDown, {6, 0, 10, -88}, {6, 0, 7.4, -90.6}, true},
        {"pan up clear of the pole", panUp, {6, 0, 30, -30}, {6, 0, 42, -18}, true},
        {"zoom in", zoomIn, {6, 0, 30, -30}, {5.4, 0.6, 24, -24}, true},
        {"zoom in on 0.5 degrees", zoomIn, {6, 5, 10.25, 9.75}, {6, 5, 10.25, 9.75}, false},
        {"zoom out", zoomOut, {6, 0, 30, -30}, {6.6, 23.4, 36, -36}, true},
        {"zoom out near a pole", zoomOut, {6, 0, 85, -15}, {6, 0, 85, -15}, false},
        {"zoom out of the whole sky", zoomOut, {23.99, 0, 180, -180}, {23.99, 0, 180, -180}, false},
    };
    for (const Case& test : cases) {
        MapWindow window = test.before;
        EXPECT_EQ(test.operation(window), test.changed) << test.what;
        EXPECT_NEAR(window.raLeft, test.after.raLeft, 1e-9) << test.what;
        EXPECT_NEAR(window.raRight, test.after.raRight, 1e-9) << test.what;
        EXPECT_NEAR(window.decTop, test.after.decTop, 1e-9) << test.what;
        EXPECT_NEAR(window.decBottom, test.after.decBottom, 1e-9) << test.what;
    }
    EXPECT_DOUBLE_EQ(mapWidth({5, 5, 1, 0}), 24.0);  // meeting edges: the whole day
}

// A sky display run in-process on a VGA screen, with its own star list and settings.
class SkyDisplayTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.forcedMode = ForcedGraphicsMode::vga;
        screenInfo.svgaMode = 0;
        screenInfo.mousePresent = 1;
        showBody.fill(0);
        request.sky.stars = &head;
        request.sky.showBody = &showBody;
        request.observer.longitude = 93.21;
        request.observer.latitude = 45.05;
        request.viewAzimuth = &view;
        request.window = &window;
        request.clock.gmt = CivilTime{1, 1, 1990, 0, 0, 0};
        request.clock.zone.hoursWest = 0;
        request.clock.updateMode = 1;  // seconds
        request.clock.updateRate = 5;
    }

    void addStar(float ra, float dec, float magnitude = 2.0f) {
        SkyObject& star = stars.emplace_back();
        star.rightAscension = ra;
        star.declination = dec;
        star.magnitude = magnitude;
        star.displayClass = 11;
        SkyObject* last = &head;
        while (last->next != nullptr) last = last->next;
        last->next = &star;
    }
    int drawnStars() const {
        int count = 0;
        for (const SkyObject& star : stars) count += star.screenX != -1 ? 1 : 0;
        return count;
    }

    // Runs the display under `script`; the status the program ended with, none after Esc.
    std::optional<int> run(const std::string& script) {
        return testing_pc::run(script, [this] {
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            ASSERT_EQ(enterGraphics(), 0);
            EXPECT_EQ(runSkyDisplay(request), 0);
        });
    }
    static int litPixels(int left, int top, int right, int bottom) {
        const auto& g = pc::video().graphics;
        int count = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) count += g.pixels[y * g.width + x] != 0 ? 1 : 0;
        }
        return count;
    }

    SkyObject head;
    std::deque<SkyObject> stars;
    std::array<int16_t, 11> showBody{};
    double view = 180.0;
    MapWindow window{6.0, 0.0, 30.0, -30.0};
    SkyDisplayRequest request;
};

TEST_F(SkyDisplayTest, EscLeavesWithAClearedScreen) {
    addStar(3.0f, 0.0f);
    request.mode = SkyDisplayMode::SkyMap;
    EXPECT_EQ(run("pass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(litPixels(0, 0, 639, 479), 0);
    // Both buttons together leave as Esc does.
    EXPECT_EQ(run("pass 1\nclick LR\n"), std::nullopt);
}

TEST_F(SkyDisplayTest, HorizonArrowsTurnTheViewAndTheChangeOutlivesTheDisplay) {
    request.mode = SkyDisplayMode::Horizon;
    view = 0.0;
    EXPECT_EQ(run("pass 1\nkey Left\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(view, 315.0);
    EXPECT_EQ(run("pass 1\nkey Right\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(view, 0.0);
    // The (L-C) chord turns left; the (L-C-R) chord does nothing here; "H" and "K" are the arrows'
    // codes and act as they do on the Sky Map only.
    EXPECT_EQ(run("pass 1\nclick LMR\npass 1\nclick LM\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(view, 315.0);
    request.mode = SkyDisplayMode::Zenith;  // the arrows do nothing on the Zenith display
    EXPECT_EQ(run("pass 1\nkey Left\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(view, 315.0);
}

// A view azimuth read from a save file may lie far round the circle: the display brings it
// into 0..360 and shows what that view shows, with the labels of that view; one that is no
// number faces north.
TEST_F(SkyDisplayTest, HorizonViewFarRoundTheCircleIsBroughtIntoOneTurn) {
    request.mode = SkyDisplayMode::Horizon;
    addStar(2.0f, 85.0f);   // near the pole: north, behind a view to the south
    addStar(0.5f, -10.0f);  // on the meridian to the south at the moment shown
    addStar(22.0f, 0.0f);
    view = 180.0;
    run("pass 1\n");
    std::vector<std::pair<int16_t, int16_t>> south;
    for (const SkyObject& star : stars) south.emplace_back(star.screenX, star.screenY);
    ASSERT_EQ(south[0].first, -1);
    ASSERT_NE(south[1].first, -1);
    ASSERT_NE(south[2].first, -1);

    view = 360.0 * 5000 + 180.0;
    run("pass 1\n");
    EXPECT_EQ(view, 180.0);
    for (size_t index = 0; index < stars.size(); ++index) {
        EXPECT_EQ(stars[index].screenX, south[index].first) << index;
        EXPECT_EQ(stars[index].screenY, south[index].second) << index;
    }

    view = std::numeric_limits<double>::infinity();
    run("pass 1\n");
    EXPECT_EQ(view, 0.0);
}

TEST_F(SkyDisplayTest, SkyMapKeysAndChordsMoveTheShellsWindow) {
    request.mode = SkyDisplayMode::SkyMap;
    // Capital P is the down arrow's code: it pans down and does not pick.
    EXPECT_EQ(run("pass 1\nkey \"P\"\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_NEAR(window.decTop, 18.0, 1e-9);
    EXPECT_NEAR(window.decBottom, -42.0, 1e-9);
    // After (L-C-R) the (L-C) chord pans up instead of left.
    window = MapWindow{6.0, 0.0, 30.0, -30.0};
    EXPECT_EQ(run("pass 1\nclick LMR\npass 1\nclick LM\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_NEAR(window.decTop, 42.0, 1e-9);
    EXPECT_NEAR(window.raLeft, 6.0, 1e-9);
    // "+" zooms in, "-" out again.
    window = MapWindow{6.0, 0.0, 30.0, -30.0};
    EXPECT_EQ(run("pass 1\nkey \"+\"\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_NEAR(window.decTop, 24.0, 1e-9);
}

TEST_F(SkyDisplayTest, FullMapToggleIsKeptFromOneVisitToTheNext) {
    request.mode = SkyDisplayMode::SkyMap;
    const MapWindow mine{6.0, 0.0, 30.0, -30.0};
    window = mine;
    EXPECT_EQ(run("pass 1\nkey \"m\"\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(window.raLeft, 23.99);
    EXPECT_EQ(window.decTop, 180.0);  // aspect ratio 1: empty bands beyond the poles
    EXPECT_EQ(window.decBottom, -180.0);
    // The next visit starts from whatever window the shell hands it; "m" brings back the saved.
    window = MapWindow{12.0, 0.0, 90.0, -90.0};
    EXPECT_EQ(run("pass 1\nkey \"m\"\npass 2\nkey Esc\n"), std::nullopt);
    EXPECT_EQ(window.raLeft, mine.raLeft);
    EXPECT_EQ(window.raRight, mine.raRight);
    EXPECT_EQ(window.decTop, mine.decTop);
    EXPECT_EQ(window.decBottom, mine.decBottom);
}

TEST_F(SkyDisplayTest, DateLineStaysAtFiveSixteenthsWithTrailsWhileLaterOnesReplaceEachOther) {
    request.mode = SkyDisplayMode::SkyMap;
    request.trails = 1;
    run("pass 4\n");
    EXPECT_EQ(dateLineState.placement, 3);
    // The first line after the redraw still stands at 5/16 of the width (x 199), the last at
    // 11/16 (x 439); removing the last leaves nothing there, so it replaced the earlier ones.
    EXPECT_GT(litPixels(100, 0, 300, 8), 0);
    const std::string last = dateLineState.text;
    EXPECT_NE(last.find(" 0:00:"), std::string::npos);
    drawText(dateLineState.x, 0, last, pc::kCentreText, pc::kTopText, pc::kBitmapFont,
             pc::kHorizontalText, 1, 2, 0);
    EXPECT_EQ(dateLineState.x, 439);
    EXPECT_EQ(litPixels(336, 0, 542, 8), 0);

    // Without trails every pass replaces the centred line.
    request.trails = 0;
    dateLineState = DateLineState{};
    run("pass 3\n");
    EXPECT_EQ(dateLineState.placement, 2);
    EXPECT_EQ(litPixels(100, 0, 210, 8), 0);  // nothing left at 5/16 but the centred line's start
}

// A clock stepping past the first supported moment stops there: the signal sounds once, and the
// date line goes on showing 1 January 1901.
TEST_F(SkyDisplayTest, TheClockStopsAtTheStartOf1901WithOneSignal) {
    const std::string log =
        (std::filesystem::path(::testing::TempDir()) / "sky-clock-edge.log").string();
    std::filesystem::remove(log);
    request.mode = SkyDisplayMode::Zenith;
    request.clock.gmt = CivilTime{6, 1, 1930, 12, 0, 0};
    request.clock.updateMode = 6;
    request.clock.updateRate = -20;
    run("log " + log + "\npass 4\n");
    EXPECT_NE(dateLineState.text.find(" 1/01/1901   0:00:00"), std::string::npos)
        << dateLineState.text;
    EXPECT_EQ(testing_pc::readWholeFile(log), "beep 1\nexit 3\n");
}

// Symbols just inside the Sky Map's frame keep to its inside: the frame line stays whole and
// nothing is left outside it, while the stars are shown, and after a pan clears the inside.
TEST_F(SkyDisplayTest, SkyMapSymbolsAtTheFrameKeepInsideIt) {
    request.mode = SkyDisplayMode::SkyMap;
    request.enlargedStars = 1;  // bright stars as 13-pixel discs, two pixels either way
    // One pixel inside the frame (76, 10)..(562, 448) of the 6 h by 60 degree window on VGA:
    // at x 77, x 561, y 11 and y 447.
    addStar(5.9815f, 0.0f);
    addStar(0.0185f, 0.0f);
    addStar(3.0f, 29.795f);
    addStar(3.0f, -29.795f);
    const auto frameIsWholeAndAlone = [] {
        const auto& g = pc::video().graphics;
        const auto at = [&g](int x, int y) { return g.pixels[y * g.width + x]; };
        for (int x = 76; x <= 562; ++x) {
            for (const int y : {10, 448}) EXPECT_EQ(at(x, y), 8) << x << ", " << y;
            for (const int y : {8, 9, 449, 450}) EXPECT_EQ(at(x, y), 0) << x << ", " << y;
        }
        for (int y = 10; y <= 448; ++y) {
            for (const int x : {76, 562}) EXPECT_EQ(at(x, y), 8) << x << ", " << y;
            // Beside the frame, below the legend's names (which come close to it).
            if (y < 100) continue;
            for (const int x : {74, 75, 563, 564}) EXPECT_EQ(at(x, y), 0) << x << ", " << y;
        }
    };
    run("pass 2\n");
    EXPECT_EQ(drawnStars(), 4);
    EXPECT_EQ(stars[0].screenX, 77);
    EXPECT_EQ(stars[1].screenX, 561);
    EXPECT_EQ(stars[2].screenY, 11);
    EXPECT_EQ(stars[3].screenY, 447);
    frameIsWholeAndAlone();
    run("pass 2\nkey \"+\"\npass 2\n");
    frameIsWholeAndAlone();
}

// With trails on, the line of the moment the trails began and the line of the moment shown now
// stand apart in every mode: the first stays whole while the later ones replace each other, and
// taking the last one away leaves the screen as it was after the first pass.
TEST_F(SkyDisplayTest, WithTrailsTheTwoDateLinesStandApartInEveryMode) {
    using F = ForcedGraphicsMode;
    const struct {
        F forced;
        int16_t svga;
    } modes[] = {{F::cga, 0},  {F::cgaMono, 0},  {F::ega, 0},        {F::egaMono, 0},
                 {F::vga, 0},  {F::hercules, 0}, {F::ibm8514Low, 0}, {F::ibm8514High, 0},
                 {F::none, 1}, {F::none, 2},     {F::none, 3},       {F::none, 4}};
    for (const auto& mode : modes) {
        for (const SkyDisplayMode display :
             {SkyDisplayMode::Horizon, SkyDisplayMode::Zenith, SkyDisplayMode::SkyMap}) {
            screenInfo.forcedMode = mode.forced;
            screenInfo.svgaMode = mode.svga;
            request.mode = display;
            request.trails = 1;
            request.clock.updateMode = 3;  // hours: the line changes its width with the DST marker
            request.clock.gmt = CivilTime{4, 1, 1990, 4, 30, 0};
            request.clock.zone.dstRule = DstRule::USA;
            dateLineState = DateLineState{};
            run("pass 1\n");
            const std::vector<uint8_t> first = pc::video().graphics.pixels;
            dateLineState = DateLineState{};
            run("pass 4\n");
            ASSERT_EQ(dateLineState.placement, 3);
            drawText(dateLineState.x, dateLineState.y, dateLineState.text, pc::kCentreText,
                     pc::kTopText, pc::kBitmapFont, pc::kHorizontalText, 1, 2, 0);
            EXPECT_TRUE(pc::video().graphics.pixels == first)
                << screenInfo.modeName << ", display " << static_cast<int>(display);
        }
    }
}

TEST_F(SkyDisplayTest, ARedrawKeyAmongTheStarsSkipsTheRestButTheClockStillSteps) {
    // Circumpolar stars north of the observer, which move on as the clock steps by hours.
    request.mode = SkyDisplayMode::Horizon;
    view = 0.0;
    request.clock.updateMode = 3;
    request.clock.updateRate = 1;
    for (int index = 0; index < 20; ++index) addStar(1.2f * index, 80.0f);
    struct Place {
        int16_t x, y;
        bool operator==(const Place&) const = default;
    };
    const auto places = [this] {
        std::vector<Place> result;
        for (const SkyObject& star : stars) result.push_back({star.screenX, star.screenY});
        return result;
    };
    // A key without a meaning in the second pass: every star moves on.
    run("pass 1\nkey \"x\"\n");
    const std::vector<Place> moved = places();
    ASSERT_EQ(drawnStars(), 20);
    // "t" read before the first star of the second pass: that star still moves, the others are
    // skipped and stay where the first pass drew them.
    run("pass 1\nkey \"t\"\n");
    const std::vector<Place> cut = places();
    EXPECT_EQ(cut[0], moved[0]);
    for (size_t index = 1; index < cut.size(); ++index) {
        EXPECT_NE(cut[index], moved[index]) << index;
    }

    // The pass cut short stepped the clock: the third pass shows twice 5 seconds.
    request.clock.updateMode = 1;
    request.clock.updateRate = 5;
    run("pass 1\nkey \"t\"\npass 2\n");
    EXPECT_NE(dateLineState.text.find(" 0:00:10"), std::string::npos) << dateLineState.text;
}

// Every star the Horizon and Zenith displays leave drawn stands on the pixel that its own
// transform and projection give its place of date, in both theories, with the clock stepping
// and after the view has turned in the middle of a pass.
TEST_F(SkyDisplayTest, EveryStarDrawnStandsOnThePixelOfItsOwnTransform) {
    std::mt19937 random(1991);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    for (int index = 0; index < 3000; ++index) {
        addStar(static_cast<float>(24.0 * uniform(random)),
                static_cast<float>(std::asin(2.0 * uniform(random) - 1.0) * 57.29577951308232));
    }
    request.clock.updateMode = 3;  // hours
    request.clock.updateRate = 7;
    const auto dayOf = [](const CivilTime& t) {
        return dayNumber(t.month, t.day, t.year, t.hour, t.minute, t.second);
    };
    const auto frameAt = [this, &dayOf](int steps) {
        CivilTime moment = request.clock.gmt;
        for (int step = 0; step < steps; ++step) stepClock(moment, 3, 7);
        return horizonFrame(Observation{request.observer, dayOf(moment),
                                        decimalHours(moment.hour, moment.minute, moment.second)});
    };

    // The key read before the second star of the third pass turns the view: that star is still
    // drawn, for the view it turned to, the rest are left as the second pass drew them.
    request.mode = SkyDisplayMode::Horizon;
    view = 200.5;
    double ra = 0, dec = 0;
    frameToEquatorial(frameAt(2), 60.0, 180.0, ra, dec);
    stars[1].rightAscension = static_cast<float>(ra);
    stars[1].declination = static_cast<float>(dec);
    run("pass 2\nkey Left\n");
    ASSERT_EQ(view, 155.5);
    double altitude = 0, azimuth = 0;
    frameToHorizontal(frameAt(2), stars[1].rightAscension, declinationTerms(stars[1].declination),
                      altitude, azimuth);
    int16_t x = 0, y = 0;
    plotHorizon(altitude, azimuth, 155.5, -1, 0, x, y, 0, 0, 0.0);
    EXPECT_EQ(stars[1].screenX, x);
    EXPECT_EQ(stars[1].screenY, y);

    for (const EphemerisTheory theory : {EphemerisTheory::Classic, EphemerisTheory::Precise}) {
        for (const SkyDisplayMode mode : {SkyDisplayMode::Horizon, SkyDisplayMode::Zenith}) {
            request.observer.ephemeris = Ephemeris(theory);
            request.mode = mode;
            view = 200.5;
            // Left turns the Horizon view early in the third pass, which counts towards the
            // three more passes: the fifth is the last, four steps on.
            run("pass 2\nkey Left\npass 3\n");
            const CatalogueFrame toDate =
                request.observer.ephemeris.catalogueFrame(dayOf(request.clock.gmt));
            const HorizonFrame frame = frameAt(4);
            int drawn = 0;
            for (const SkyObject& star : stars) {
                if (star.screenX == -1) continue;
                ++drawn;
                catalogueToDate(toDate, star.rightAscension, star.declination, ra, dec);
                frameToHorizontal(frame, ra, declinationTerms(dec), altitude, azimuth);
                if (mode == SkyDisplayMode::Horizon) {
                    plotHorizon(altitude, azimuth, view, -1, 0, x, y, 0, 0, 0.0);
                } else {
                    plotZenith(altitude, azimuth, -1, 0, x, y, 0, 0, 0.0);
                }
                EXPECT_EQ(star.screenX, x) << ra << " h, " << dec << " deg";
                EXPECT_EQ(star.screenY, y) << ra << " h, " << dec << " deg";
            }
            EXPECT_GT(drawn, 300) << static_cast<int>(mode);
        }
    }
}

TEST_F(SkyDisplayTest, ThePreciseSkyDrawsTheCatalogueWhereItStandsOnTheDate) {
    // A century after the catalogue's equinox, precession has moved a star by over a degree,
    // some ten pixels of this Sky Map.
    request.mode = SkyDisplayMode::SkyMap;
    request.clock.gmt = CivilTime{1, 1, 2100, 0, 0, 0};
    request.clock.updateRate = 0;
    addStar(3.0f, 10.0f);
    run("pass 2\nkey Esc\n");
    const SkyObject classic = stars.front();
    request.observer.ephemeris = Ephemeris(EphemerisTheory::Precise);
    run("pass 2\nkey Esc\n");
    const SkyObject precise = stars.front();
    double rightAscension = 0.0;
    double declination = 0.0;
    catalogueToDate(request.observer.ephemeris.catalogueFrame(dayNumber(1, 1, 2100, 0, 0, 0)), 3.0,
                    10.0, rightAscension, declination);
    int16_t x = 0;
    int16_t y = 0;
    plotSkyMap(rightAscension, declination, window, -1, 0, x, y, 0, 0, 0.0);
    EXPECT_EQ(precise.screenX, x);
    EXPECT_EQ(precise.screenY, y);
    plotSkyMap(3.0, 10.0, window, -1, 0, x, y, 0, 0, 0.0);
    EXPECT_EQ(classic.screenX, x);
    EXPECT_EQ(classic.screenY, y);
    EXPECT_GT(
        std::abs(precise.screenX - classic.screenX) + std::abs(precise.screenY - classic.screenY),
        8);
}

}  // namespace
