#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "astro/body_state.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "tests/e2e/zentar_run.h"
#include "tests/support/png_picture.h"
#include "time/calendar.h"

namespace {

using e2e::runZentar;
using testing_pc::Picture;
using testing_pc::readPicture;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kDarkGrey = 0x555555;

// Whether a 3 x 3 block of `colour` is centred within one pixel of (x, y).
bool blockNear(const Picture& picture, int x, int y, uint32_t colour) {
    for (int cy = y - 1; cy <= y + 1; ++cy) {
        for (int cx = x - 1; cx <= x + 1; ++cx) {
            bool all = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    all = all && picture.at(cx + dx, cy + dy) == colour;
            }
            if (all) return true;
        }
    }
    return false;
}

// Noon on midsummer day, local daylight time (GMT 17:00), at the default observer facing south.
constexpr const char* kNoon = "1990-06-21 12:00:00";

TEST(SkyDisplaysTest, EachDisplayShowsItsFrameLegendAndTheSun) {
    const e2e::Run run = runZentar(
        "type \"1\"\npass 2\nsnap horizon.png\nkey Esc\n"
        "type \"2\"\npass 2\nsnap zenith.png\nkey Esc\n"
        "type \"3\"\npass 2\nsnap map.png\nkey Esc\n",
        "-s", "ZENTAR_VIDEO=headless", kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;

    const Picture horizon = readPicture(run.directory / "horizon.png");
    ASSERT_EQ(horizon.width, 640);
    ASSERT_EQ(horizon.height, 480);
    for (const int x : {10, 200, 450, 629}) EXPECT_EQ(horizon.at(x, 449), kDarkGrey) << x;
    // The legend: the Sun's disc at (10, 10), the full Moon at (10, 30).
    EXPECT_TRUE(blockNear(horizon, 10, 10, kWhite));
    EXPECT_TRUE(blockNear(horizon, 10, 30, kYellow));
    // The Sun where the Horizon projection puts it for that moment.
    BodyState sun;
    const double day = dayNumber(6, 21, 1990, 17, 0, 0);
    sunPosition(day, sun);
    double ra = 0, dec = 0, altitude = 0, azimuth = 0;
    eclipticToEquatorial(sun.eclipticLongitude, sun.eclipticLatitude, ra, dec);
    equatorialToHorizontal(ra, dec, 45.05, 93.21, day, 17.0, altitude, azimuth);
    screenInfo.maxX = 639;
    screenInfo.maxY = 479;
    int16_t x = 0, y = 0;
    plotHorizon(altitude, azimuth, 180.0, -1, 0, x, y, 0, 0, 0.0);
    ASSERT_NE(x, -1);
    EXPECT_TRUE(blockNear(horizon, x, y, kWhite)) << x << ", " << y;

    const Picture zenith = readPicture(run.directory / "zenith.png");
    ASSERT_EQ(zenith.width, 640);
    EXPECT_TRUE(blockNear(zenith, 10, 10, kWhite));
    EXPECT_EQ(zenith.at(319 - 219, 239), kDarkGrey);  // the view-angle circle, radius 219
    plotZenith(altitude, azimuth, -1, 0, x, y, 0, 0, 0.0);
    ASSERT_NE(x, -1);
    EXPECT_TRUE(blockNear(zenith, x, y, kWhite)) << x << ", " << y;

    const Picture map = readPicture(run.directory / "map.png");
    ASSERT_EQ(map.width, 640);
    EXPECT_EQ(map.at(76, 200), kDarkGrey);  // the frame's left edge
    EXPECT_EQ(map.at(300, 10), kDarkGrey);  // and its top
}

TEST(SkyDisplaysTest, TheSkyMapWindowIsWrittenBackAfterAPan) {
    // Centre 5h 00m, width 6h 30m; a pan right moves the centre a fifth of the width west.
    std::string script = "type \"3\"\npass 2\nkey Right\npass 2\nkey Esc\n";
    for (int item = 0; item <= 7; ++item) script += "key Tab\n";
    script += "key Enter\ntext bounds.txt\n";
    const e2e::Run run = runZentar(script, "-s", "ZENTAR_VIDEO=headless", kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const std::string bounds = run.file("bounds.txt");
    EXPECT_NE(bounds.find("Center Right Asc   :03h 4"), std::string::npos) << bounds;
    EXPECT_NE(bounds.find("Window Width       :06h 30m"), std::string::npos) << bounds;
}

}  // namespace
