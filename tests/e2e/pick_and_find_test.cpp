// Pick mode and find in the whole program, run in script mode on the bundled catalogue.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "astro/body_position.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "catalog/star_file.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "tests/e2e/zentar_run.h"
#include "tests/support/png_picture.h"
#include "tests/support/screen_text.h"
#include "time/calendar.h"

namespace {

using e2e::runZentar;
using testing_pc::Picture;
using testing_pc::readPicture;

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightCyan = 0x55FFFF;
constexpr uint32_t kLightRed = 0xFF5555;
constexpr uint32_t kRed = 0xAA0000;

// The default observer, at local midnight and noon of 1 January 1990 (GMT 6 h and 18 h).
constexpr const char* kMidnight = "1990-01-01 00:00:00";
constexpr const char* kNoon = "1990-01-01 12:00:00";
constexpr double kLatitude = 45.05;
constexpr double kLongitude = 93.21;

// Where the mouse driver stands after start-up: the centre of the text screen's grid.
constexpr int kMouseX = 320;
constexpr int kMouseY = 100;

bool shows(const Picture& picture, const std::string& text, uint32_t colour) {
    return testing_pc::findText(picture.width, picture.height, text,
                                [&](int x, int y) { return picture.at(x, y) == colour; })
        .has_value();
}

struct Pixel {
    int16_t x = -1;
    int16_t y = -1;
};

// The pixel of the Horizon display facing south for right ascension `ra` and declination `dec`
// at `gmtHours` on 1 January 1990, on the 640 x 480 screen.
Pixel onHorizon(double ra, double dec, double gmtHours) {
    const double day = dayNumber(1, 1, 1990, static_cast<int>(gmtHours), 0, 0);
    double altitude = 0.0;
    double azimuth = 0.0;
    equatorialToHorizontal(ra, dec, kLatitude, kLongitude, day, gmtHours, altitude, azimuth);
    screenInfo.maxX = 639;
    screenInfo.maxY = 479;
    Pixel p;
    plotHorizon(altitude, azimuth, 180.0, -1, 0, p.x, p.y, 0, 0, 0.0);
    return p;
}

TEST(ProgramPickAndFindTest, PickingNearSiriusPutsThePointerOnItAndThePanelNamesIt) {
    StarRecord sirius;
    ASSERT_EQ(readStarRecord(e2e::dataFile("starfile"), 0, sirius), 0);
    ASSERT_EQ(sirius.name, "Sirius");
    const Pixel star = onHorizon(sirius.rightAscension, sirius.declination, 6.0);
    ASSERT_NE(star.x, -1);
    // The pointer starts at the top left; the mouse takes it a few pixels beside the star.
    const std::string mouse = "mouse " + std::to_string(kMouseX + star.x + 4) + " " +
                              std::to_string(kMouseY + star.y - 3) + "\n";
    const e2e::Run run = runZentar(
        "type \"1\"\npass 2\nkey \"p\"\nsnap start.png\n" + mouse + "key \"s\"\nsnap panel.png\n",
        "-s", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("pick-sirius"), kMidnight);
    EXPECT_EQ(run.status, 3) << run.errorOutput;

    const Picture panel = readPicture(run.directory / "panel.png");
    ASSERT_EQ(panel.width, 640);
    EXPECT_EQ(panel.at(star.x, star.y), kWhite);          // the arrow's tip on the star
    EXPECT_EQ(panel.at(star.x + 5, star.y + 5), kWhite);  // the end of its tail
    EXPECT_EQ(panel.at(star.x + 6, star.y + 6), 0);
    EXPECT_TRUE(shows(panel, "Name: Sirius", kLightCyan));
    EXPECT_TRUE(shows(panel, "Const: Canis Major", kLightCyan));
    EXPECT_TRUE(shows(panel, "Object: Star", kLightCyan));
    EXPECT_TRUE(shows(panel, "Press Any Key", kRed));
    // Before the pick the pointer stood at the top left with the prompts beneath.
    const Picture start = readPicture(run.directory / "start.png");
    EXPECT_EQ(start.at(0, 0), kWhite);
    EXPECT_TRUE(shows(start, "Esc to Exit Pick Mode", kRed));
}

TEST(ProgramPickAndFindTest, PickModeStartedWithAClickHasTheArrowWhereTheUserClicked) {
    // The Horizon display and the orbit top view, clicked at 300, 200 (the driver counts pixels
    // in graphics): the arrow's tip is there, its tail beside it, the top left bare.
    for (const char* display : {"1", "4"}) {
        const e2e::Run run = runZentar(std::string("type \"") + display +
                                           "\"\npass 2\nmouse 300 200\nclick L\nsnap pick.png\n",
                                       "-s", "ZENTAR_VIDEO=headless", kMidnight);
        EXPECT_EQ(run.status, 3) << run.errorOutput;
        const Picture pick = readPicture(run.directory / "pick.png");
        ASSERT_EQ(pick.width, 640) << display;
        EXPECT_TRUE(shows(pick, "Esc to Exit Pick Mode", kRed)) << display;
        EXPECT_EQ(pick.at(300, 200), kWhite) << display;
        EXPECT_EQ(pick.at(305, 205), kWhite) << display;
        EXPECT_NE(pick.at(1, 1), kWhite) << display;
    }
}

TEST(ProgramPickAndFindTest, FindOffersMarsAndPutsThePointerOnIt) {
    const double day = dayNumber(1, 1, 1990, 18, 0, 0);
    BodyState mars;
    bodyPosition(kMars, day, mars);
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(mars.eclipticLongitude, mars.eclipticLatitude, ra, dec);
    const Pixel planet = onHorizon(ra, dec, 18.0);
    ASSERT_NE(planet.x, -1);
    const e2e::Run run = runZentar(
        "type \"1\"\npass 2\nkey \"f\"\ntype \"mars\"\nkey Enter\nsnap ask.png\nkey \"y\"\n"
        "snap pick.png\n",
        "-s", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("find-mars"), kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;

    const Picture ask = readPicture(run.directory / "ask.png");
    EXPECT_TRUE(shows(ask, "Is this it?", kLightCyan));
    EXPECT_TRUE(shows(ask, "Mars", kLightCyan));
    EXPECT_TRUE(shows(ask, "(Y / N / Q)", kLightCyan));
    // Pick mode runs with the arrow's tip on the middle of Mars's symbol.
    const Picture pick = readPicture(run.directory / "pick.png");
    EXPECT_EQ(pick.at(planet.x, planet.y), kWhite);
    EXPECT_EQ(pick.at(planet.x - 1, planet.y), kLightRed);
    EXPECT_TRUE(shows(pick, "Esc to Exit Pick Mode", kRed));
}

TEST(ProgramPickAndFindTest, SelectingAfterFindShowsTheObjectFound) {
    // The Moon of 15 March 1986 at noon stands near the side of the dome, below the Pleiades,
    // where one pixel spans degrees: the place of its pixel lies nearer to Electra, 8 degrees
    // from the Moon, than to the Moon.
    const e2e::Run run = runZentar(
        "type \"1\"\npass 2\nkey \"f\"\ntype \"moon\"\nkey Enter\nsnap ask.png\nkey \"y\"\n"
        "snap pick.png\nkey \"s\"\nsnap panel.png\n",
        "-s", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("find-moon"),
        "1986-03-15 12:00:00");
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const Picture panel = readPicture(run.directory / "panel.png");
    EXPECT_TRUE(shows(panel, "Name: Moon", kLightCyan));
    EXPECT_TRUE(shows(panel, "Object: Satellite", kLightCyan));
}

TEST(ProgramPickAndFindTest, TheBundledCatalogueAnswersNamesAsUsersTypeThem) {
    struct Case {
        const char* typed;
        const char* offered;
    };
    const Case cases[] = {
        {"sirius", "Sirius in Canis Major"},
        {"m31*", "M31 Andromeda in Andromeda"},
        {"*andromeda*", "M31 Andromeda in Andromeda"},
        {"halley*", "Comet Halley"},
    };
    // Each search up to its first offer ("text" waits until the question is asked), then Q and
    // the key that closes "Nothing found".
    std::string script = "type \"1\"\npass 2\n";
    for (int i = 0; i < 4; ++i) {
        script += std::string("key \"f\"\ntype \"") + cases[i].typed + "\"\nkey Enter\n" +
                  "text wait.txt\nsnap offer" + std::to_string(i) + ".png\nkey \"q\"\n" +
                  "snap nothing" + std::to_string(i) + ".png\nkey \" \"\n";
    }
    const e2e::Run run =
        runZentar(script, "-s", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("find-names"),
                  kMidnight);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_TRUE(shows(readPicture(run.directory / ("offer" + n + ".png")), cases[i].offered,
                          kLightCyan))
            << cases[i].typed;
        EXPECT_TRUE(shows(readPicture(run.directory / ("nothing" + n + ".png")), "Nothing found",
                          kLightCyan))
            << cases[i].typed;
    }
}

TEST(ProgramPickAndFindTest, TheRepeatedRecordIsOfferedOnceAndTheFaintStarRefused) {
    // The catalogue lists Eps Ari twice in a row; at magnitude 4.63 it is fainter than the
    // default cut-off of 4.2.
    const std::string search = "key \"f\"\ntype \"eps?ari\"\nkey Enter\ntext wait.txt\n";
    const e2e::Run run = runZentar(
        "type \"1\"\npass 2\n" + search + "snap offer.png\nkey \"n\"\ntext wait.txt\n" +
            "snap after.png\nkey \" \"\n" + search + "key \"y\"\nsnap refused.png\n",
        "-s", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("eps-ari"), kMidnight);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    EXPECT_TRUE(shows(readPicture(run.directory / "offer.png"), "Eps Ari in Aries", kLightCyan));
    const Picture after = readPicture(run.directory / "after.png");
    EXPECT_TRUE(shows(after, "Nothing found", kLightCyan));
    EXPECT_FALSE(shows(after, "Eps Ari in Aries", kLightCyan));
    const Picture refused = readPicture(run.directory / "refused.png");
    EXPECT_TRUE(shows(refused, "Objects of magnitude 4.63", kLightCyan));
    EXPECT_TRUE(shows(refused, "are currently turned OFF", kLightCyan));
}

}  // namespace
