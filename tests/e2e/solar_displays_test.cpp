#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "astro/body_state.h"
#include "astro/comets.h"
#include "astro/sun_planets.h"
#include "catalog/comet_file.h"
#include "catalog/object_code.h"
#include "catalog/sky_object.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "solar/orbit_display.h"
#include "tests/e2e/zentar_run.h"
#include "tests/support/png_picture.h"
#include "time/calendar.h"

namespace {

using e2e::runZentar;
using testing_pc::Picture;
using testing_pc::readPicture;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightBlue = 0x5555FF;
constexpr uint32_t kLightCyan = 0x55FFFF;
constexpr uint32_t kLightRed = 0xFF5555;
constexpr uint32_t kYellow = 0xFFFF55;
constexpr uint32_t kDarkGrey = 0x555555;
constexpr uint32_t kRed = 0xAA0000;

// Noon on midsummer day, local daylight time at the default place: GMT 17:00.
constexpr const char* kNoon = "1990-06-21 12:00:00";
// Noon at the spring equinox, local standard time: GMT 18:00. The Earth then stands at
// longitude 180 from the Sun, well to the side of it in the edge-on view.
constexpr const char* kEquinoxNoon = "1990-03-21 12:00:00";

// Whether the 5-pixel plus of a planet in `colour` is centred within one pixel of (x, y): the
// clock runs in real time, and a second or two may pass before the snapshot.
bool plusNear(const Picture& picture, int x, int y, uint32_t colour) {
    for (int cy = y - 1; cy <= y + 1; ++cy) {
        for (int cx = x - 1; cx <= x + 1; ++cx) {
            if (picture.at(cx, cy) == colour && picture.at(cx - 1, cy) == colour &&
                picture.at(cx + 1, cy) == colour && picture.at(cx, cy - 1) == colour &&
                picture.at(cx, cy + 1) == colour) {
                return true;
            }
        }
    }
    return false;
}

// The Sun's 5 x 5 disc without its corners, exactly in the centre of a 640 x 480 screen.
bool sunInTheCentre(const Picture& picture) {
    bool disc = true;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const bool corner = (dx == -2 || dx == 2) && (dy == -2 || dy == 2);
            disc = disc && (picture.at(319 + dx, 239 + dy) == kWhite) != corner;
        }
    }
    return disc;
}

// Dark grey pixels of the scale label in the top left corner.
int labelPixels(const Picture& picture) {
    int count = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 60; ++x) count += picture.at(x, y) == kDarkGrey ? 1 : 0;
    }
    return count;
}

// A 640 x 480 screen, for the projections the test checks the snapshots with.
void vgaScreen() {
    screenInfo.maxX = 639;
    screenInfo.maxY = 479;
}

struct Place {
    int16_t x = -1;
    int16_t y = -1;
};

// Where the top view of `scale` draws planet `body` at day number `day`.
Place topView(int body, double day, double scale) {
    BodyState state;
    planetHeliocentric(body, day, state);
    Place place;
    plotOrbitBody(state.heliocentricLongitude, state.radiusVector, -1, scale, 0, place.x, place.y);
    return place;
}

// Where the edge-on view of `scale` draws planet `body` at day number `day`.
Place edgeView(int body, double day, double scale) {
    BodyState state;
    planetHeliocentric(body, day, state);
    const double longitude = state.heliocentricLongitude;
    const double radius = state.radiusVector;
    double height = 0.0;
    if (body != kEarth) {
        planetPosition(body, day, state);
        height = state.heightAboveEcliptic;
    }
    Place place;
    plotEdgeOnBody(longitude, radius, height, -1, scale, 0, place.x, place.y);
    return place;
}

// The comet `name` of the comet file that comes with the program.
CometRecord bundledComet(const std::string& name) {
    std::ifstream file(std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() /
                       "data" / "cometfil");
    CometRecord found;
    for (CometRecord* comet = readCometFile(file).first; comet != nullptr;) {
        CometRecord* next = comet->next;
        if (comet->name == name) found = *comet;
        delete comet;
        comet = next;
    }
    found.next = nullptr;
    EXPECT_EQ(found.name, name) << "not in the comet file";
    return found;
}

TEST(SolarDisplaysTest, BothOrbitViewsShowTheBodiesAndCometsWhereTheViewsPutThem) {
    const e2e::Run run = runZentar(
        "type \"4\"\npass 2\nsnap top.png\nkey Esc\n"
        "type \"5\"\npass 2\nsnap edge.png\nkey Esc\n",
        "-s", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("orbits"), kEquinoxNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    vgaScreen();
    const double day = dayNumber(3, 21, 1990, 18, 0, 0);

    const Picture top = readPicture(run.directory / "top.png");
    ASSERT_EQ(top.width, 640);
    EXPECT_TRUE(sunInTheCentre(top));
    EXPECT_GT(labelPixels(top), 10);
    const struct {
        int body;
        uint32_t colour;
    } planets[] = {{kMercury, kLightCyan}, {kEarth, kLightBlue}, {kMars, kLightRed}};
    for (const auto& planet : planets) {
        const Place place = topView(planet.body, day, 21.0);
        EXPECT_TRUE(plusNear(top, place.x, place.y, planet.colour))
            << planet.body << " at " << place.x << ", " << place.y;
    }
    // Halley's comet from the bundled comet file: one light red pixel.
    const CometRecord halley = bundledComet("Halley");
    const CometPlace comet = cometHeliocentric(halley, day);
    Place place;
    plotOrbitBody(comet.longitude, comet.projectedRadius, -1, 21.0, 0, place.x, place.y);
    EXPECT_EQ(top.at(place.x, place.y), kLightRed) << place.x << ", " << place.y;

    const Picture edge = readPicture(run.directory / "edge.png");
    ASSERT_EQ(edge.width, 640);
    EXPECT_TRUE(sunInTheCentre(edge));
    EXPECT_GT(labelPixels(edge), 10);
    const Place earth = edgeView(kEarth, day, 4.0);
    EXPECT_EQ(earth.y, 239);  // on the centre line: the Earth's orbit is the ecliptic
    EXPECT_LT(earth.x, 170);
    EXPECT_TRUE(plusNear(edge, earth.x, earth.y, kLightBlue)) << earth.x;
    const Place mars = edgeView(kMars, day, 4.0);
    EXPECT_TRUE(plusNear(edge, mars.x, mars.y, kLightRed)) << mars.x << ", " << mars.y;
}

TEST(SolarDisplaysTest, AZoomOutlivesTheVisitAndTrailsToggledThereStayOffInTheMenu) {
    const e2e::Run run = runZentar(
        "log log.txt\ntype \"4\"\npass 1\nkey \"*\"\npass 1\nkey \"t\"\npass 2\nkey Esc\ntext "
        "menu.txt\n"
        "type \"4\"\npass 2\nsnap top.png\nkey \"l\"\npass 2\nkey Esc\n",
        "-s", "ZENTAR_VIDEO=headless ZENTAR_PRINTER=orbit.png", kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    EXPECT_EQ(run.row("menu.txt", 22),
              " ║      Time     │     Stars     │    Planets    │   Location    │ Trails Off ║ ");
    vgaScreen();
    const Picture top = readPicture(run.directory / "top.png");
    ASSERT_EQ(top.width, 640);
    const Place earth = topView(kEarth, dayNumber(6, 21, 1990, 17, 0, 0), 31.0);
    EXPECT_TRUE(plusNear(top, earth.x, earth.y, kLightBlue)) << earth.x << ", " << earth.y;
    // "l" printed the view.
    const std::string log = run.file("log.txt");
    EXPECT_TRUE(std::regex_search(log, std::regex("beep 5\nprint [0-9]+ orbit-1.png\n"))) << log;
}

TEST(SolarDisplaysTest, TheSizeDisplayDrawsEarthAndMoonUntilAKey) {
    const e2e::Run run = runZentar("type \"6\"\nkey Esc\nsnap size.png\nkey \"x\"\ntext menu.txt\n",
                                   "-s", "ZENTAR_VIDEO=headless", kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const Picture size = readPicture(run.directory / "size.png");
    ASSERT_EQ(size.width, 640);
    // The Earth's disc of radius 149 at (159, 239), the Moon's of 40 at (479, 239).
    EXPECT_EQ(size.at(159, 239), kLightBlue);
    EXPECT_EQ(size.at(159 + 149, 239), kLightBlue);
    EXPECT_EQ(size.at(159 + 150, 239), 0u);
    EXPECT_EQ(size.at(479, 239), kYellow);
    EXPECT_EQ(size.at(479 - 40, 239), kYellow);
    EXPECT_EQ(size.at(479 - 41, 239), 0u);
    // The ratio in dark grey at 7/8 of the height, not red.
    int grey = 0;
    int red = 0;
    for (int y = 419; y < 427; ++y) {
        for (int x = 280; x < 360; ++x) {
            grey += size.at(x, y) == kDarkGrey ? 1 : 0;
            red += size.at(x, y) == kRed ? 1 : 0;
        }
    }
    EXPECT_GT(grey, 20);
    EXPECT_EQ(red, 0);
    EXPECT_EQ(run.row("menu.txt", 3),
              " ║                                 Z E N T A R                                ║ ");
}

}  // namespace
