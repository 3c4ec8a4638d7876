#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sky/projections.h"
#include "sky/sky_view.h"
#include "tests/screen/graphics_screen.h"

namespace {

struct Pixel {
    int16_t x;
    int16_t y;
};

class ProjectionTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        enter(ForcedGraphicsMode::vga);  // 640 x 480, aspect ratio 1
        skyView.zenithViewAngle = 45.0;
    }
};

TEST_F(ProjectionTest, HorizonPositionsAndViewEdges) {
    struct Case {
        double altitude, azimuth, view;
        Pixel expected;
        const char* why;
    };
    const Case cases[] = {
        {0.0, 180.0, 180.0, {319, 449}, "straight ahead on the horizon"},
        {90.0, 180.0, 180.0, {319, 10}, "the zenith"},
        {0.0, 90.0, 180.0, {9, 449}, "the left edge, 90 degrees to the east"},
        {0.0, 270.0, 180.0, {628, 449}, "the right edge"},
        {-0.1, 180.0, 180.0, {-1, -1}, "below the horizon"},
    };
    for (const Case& test : cases) {
        Pixel got{};
        plotHorizon(test.altitude, test.azimuth, test.view, -1, 0, got.x, got.y, 0, 0, 0);
        EXPECT_EQ(got.x, test.expected.x) << test.why;
        EXPECT_EQ(got.y, test.expected.y) << test.why;
    }
    // Which azimuths lie inside the view: the edges wrap at 0 / 360.
    struct Inside {
        double view, azimuth;
        bool inside;
    };
    const Inside edges[] = {
        {0.0, 300.0, true},  {0.0, 100.0, false},  {0.0, 270.0, true},   {0.0, 90.0, true},
        {315.0, 30.0, true}, {315.0, 50.0, false}, {315.0, 225.0, true}, {315.0, 200.0, false},
        {180.0, 90.0, true}, {180.0, 89.0, false},
    };
    for (const Inside& test : edges) {
        Pixel got{};
        plotHorizon(20.0, test.azimuth, test.view, -1, 0, got.x, got.y, 0, 0, 0);
        EXPECT_EQ(got.x != -1, test.inside) << "view " << test.view << " azimuth " << test.azimuth;
    }
}

TEST_F(ProjectionTest, ZenithPositions) {
    Pixel got{};
    plotZenith(90.0, 0.0, -1, 0, got.x, got.y, 0, 0, 0);
    EXPECT_EQ(got.x, 319);
    EXPECT_EQ(got.y, 239);
    plotZenith(60.0, 90.0, -1, 0, got.x, got.y, 0, 0, 0);  // east, to the left
    EXPECT_EQ(got.x, 164);
    EXPECT_EQ(got.y, 239);
    plotZenith(45.0, 0.0, -1, 0, got.x, got.y, 0, 0, 0);  // north on the circle, up
    EXPECT_EQ(got.x, 319);
    EXPECT_EQ(got.y, 20);
    plotZenith(44.9, 0.0, -1, 0, got.x, got.y, 0, 0, 0);
    EXPECT_EQ(got.x, -1);
    EXPECT_EQ(got.y, -1);
}

TEST_F(ProjectionTest, SkyMapPositionsStrictEdgesAndWindowsAcrossZeroHours) {
    const MapWindow plain{6.0, 0.0, 30.0, -30.0};
    const MapWindow acrossZero{2.0, 22.0, 30.0, -30.0};
    const MapWindow wholeDay{5.0, 5.0, 30.0, -30.0};  // a width of 24 h: the edges meet
    struct Case {
        const MapWindow* window;
        double ra, dec;
        bool inside;
        const char* why;
    };
    const Case cases[] = {
        {&plain, 3.0, 0.0, true, "the centre"},
        {&plain, 6.0, 0.0, false, "on the left edge"},
        {&plain, 0.0, 0.0, false, "on the right edge"},
        {&plain, 3.0, 30.0, false, "on the top edge"},
        {&plain, 3.0, -30.0, false, "on the bottom edge"},
        {&acrossZero, 23.0, 0.0, true, "22 < 23 < 26"},
        {&acrossZero, 1.0, 0.0, true, "1 h taken as 25 h"},
        {&acrossZero, 21.0, 0.0, false, "west of the window"},
        {&acrossZero, 3.0, 0.0, false, "east of the window"},
        {&wholeDay, 17.0, 0.0, true, "a whole day shows every right ascension"},
        {&wholeDay, 4.9, 0.0, true, "just east of the meeting edges"},
    };
    for (const Case& test : cases) {
        Pixel got{};
        plotSkyMap(test.ra, test.dec, *test.window, -1, 0, got.x, got.y, 0, 0, 0);
        EXPECT_EQ(got.x != -1, test.inside) << test.why;
        EXPECT_EQ(got.y != -1, test.inside) << test.why;
    }
    Pixel centre{};
    plotSkyMap(3.0, 0.0, plain, -1, 0, centre.x, centre.y, 0, 0, 0);
    EXPECT_EQ(centre.x, 319);
    EXPECT_EQ(centre.y, 229);
    Pixel day{};
    plotSkyMap(17.0, 0.0, wholeDay, -1, 0, day.x, day.y, 0, 0, 0);
    EXPECT_EQ(day.x, 319);  // 12 h west of the left edge: the middle
}

TEST_F(ProjectionTest, InverseProjectionsGiveBackTheSky) {
    // Pointer positions off the sky area.
    double a = 0, b = 0;
    const MapWindow window{6.0, 0.0, 30.0, -30.0};
    EXPECT_EQ(skyMapToSky(300, 10, window, a, b), -1);
    EXPECT_EQ(skyMapToSky(76, 200, window, a, b), -1);
    EXPECT_EQ(horizonToSky(319, 460, 180.0, a, b), -1);  // below the horizon line
    EXPECT_EQ(horizonToSky(5, 449, 180.0, a, b), -1);    // beside the view
    EXPECT_EQ(zenithToSky(10, 10, a, b), -1);            // outside the circle

    // Just inside the Sky Map's margin: the left edge's right ascension, or barely below it.
    ASSERT_EQ(skyMapToSky(77, 200, window, a, b), 0);
    EXPECT_LE(a, 6.0);
    EXPECT_GT(a, 6.0 - 6.0 / 487);

    // A pixel the forward projection gave leads back to within a pixel of the object.
    struct Sky {
        double altitude, azimuth;
    };
    for (const Sky& sky : {Sky{30.0, 200.0}, Sky{60.0, 150.0}, Sky{5.0, 260.0}}) {
        Pixel p{};
        plotHorizon(sky.altitude, sky.azimuth, 180.0, -1, 0, p.x, p.y, 0, 0, 0);
        ASSERT_EQ(horizonToSky(p.x, p.y, 180.0, a, b), 0);
        EXPECT_NEAR(a, sky.altitude, 0.3);
        EXPECT_NEAR(b, sky.azimuth, 1.5);
    }
    for (const Sky& sky : {Sky{60.0, 90.0}, Sky{50.0, 10.0}, Sky{70.0, 300.0}, Sky{80.0, 200.0}}) {
        Pixel p{};
        plotZenith(sky.altitude, sky.azimuth, -1, 0, p.x, p.y, 0, 0, 0);
        ASSERT_EQ(zenithToSky(p.x, p.y, a, b), 0);
        EXPECT_NEAR(a, sky.altitude, 0.5);
        EXPECT_NEAR(b, sky.azimuth, 2.0);
    }
    Pixel p{};
    plotSkyMap(1.5, 12.0, window, -1, 0, p.x, p.y, 0, 0, 0);
    ASSERT_EQ(skyMapToSky(p.x, p.y, window, a, b), 0);
    EXPECT_NEAR(a, 1.5, 0.02);
    EXPECT_NEAR(b, 12.0, 0.2);

    // The orbit plane: the point the orbit projection plots there, angle in 0..360.
    plotOrbitBody(250.0, 3.0, 4, 10.0, 0, p.x, p.y);
    ASSERT_EQ(orbitToPlane(p.x, p.y, 10.0, a, b), 0);
    EXPECT_NEAR(a, 250.0, 1.0);
    EXPECT_NEAR(b, 3.0, 0.03);
}

TEST_F(ProjectionTest, PlaneProjectionKeepsFarPointsOffTheScreen) {
    Pixel p{};
    plotOrbitBody(0.0, 1.0e9, 4, 1.0, 0, p.x, p.y);  // far beyond the 16-bit range
    EXPECT_EQ(p.x, 32767);
    EXPECT_EQ(litPixels(), 0);
}

}  // namespace
