// The precise sky reads and points at what it draws: the pick panel, the searches of pick and
// find, the symbol pick mode draws again, the outlines and the catalogue as the clock runs, all
// at the places the display drew, run in script mode on the display loop itself.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "catalog/constellations.h"
#include "catalog/object_code.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/screen_info.h"
#include "sky/outlines.h"
#include "sky/projections.h"
#include "sky/sky_display.h"
#include "tables/formatting.h"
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
const Ephemeris kPrecise{EphemerisTheory::Precise};

struct Pixel {
    int16_t x = -1;
    int16_t y = -1;
    bool operator==(const Pixel&) const = default;
};

// A precise display of the test's observer and moment, the clock standing, with stars of the
// test's own written to a star file.
class PreciseDisplayTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.forcedMode = ForcedGraphicsMode::vga;
        screenInfo.mousePresent = 1;
        screenInfo.maxX = 639;
        screenInfo.maxY = 479;
        request.observer.ephemeris = kPrecise;
        request.mode = SkyDisplayMode::Horizon;
        request.sky.stars = &head;
        request.sky.showBody = &showBody;
        request.viewAzimuth = &view;
        request.window = &window;
        request.clock.zone = wholeHourZone(0, DstRule::USA);
        request.clock.updateMode = 1;
        request.clock.updateRate = 0;
        request.zenithViewAngle = &zenithAngle;
    }

    void placeObserver(double latitude, double longitude, const CivilTime& gmt) {
        request.observer.latitude = latitude;
        request.observer.longitude = longitude;
        request.clock.gmt = gmt;
    }
    Observation observation() const {
        const CivilTime& c = request.clock.gmt;
        return Observation{request.observer,
                           dayNumber(c.month, c.day, c.year, c.hour, c.minute, c.second),
                           decimalHours(c.hour, c.minute, c.second)};
    }

    void addStar(const std::string& name, double ra, double dec) {
        records.push_back(Record{.rightAscension = static_cast<float>(ra),
                                 .declination = static_cast<float>(dec),
                                 .magnitude = 1.0f,
                                 .constellation = "Canis Major",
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

    // A star whose place on the sky of the display's date is `ofDate`: its catalogue place is
    // found by taking the date's shift off once more.
    void addStarOfDate(const std::string& name, const EquatorialPlace& ofDate) {
        const CatalogueFrame frame = kPrecise.catalogueFrame(observation().dayNumber);
        EquatorialPlace shifted;
        catalogueToDate(frame, ofDate.rightAscension, ofDate.declination, shifted.rightAscension,
                        shifted.declination);
        addStar(name, 2.0 * ofDate.rightAscension - shifted.rightAscension,
                2.0 * ofDate.declination - shifted.declination);
    }

    // Where the Horizon display shows the point at `place`.
    Pixel onHorizon(const HorizontalPlace& place) const {
        Pixel p;
        plotHorizon(place.altitude, place.azimuth, view, -1, 0, p.x, p.y, 0, 0, 0.0);
        return p;
    }

    std::optional<int> run(const std::string& script) {
        request.sky.starFilePath = testing_catalogue::writeFile(
            "starfile", testing_catalogue::starFileBytes(5.3f, records));
        return testing_pc::run(script, [&] {
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            ASSERT_EQ(enterGraphics(), 0);
            ASSERT_EQ(pointerInit(), 0);
            EXPECT_EQ(runSkyDisplay(request), 0);
        });
    }

    static Pixel pointer() {
        Pixel p;
        pointerPosition(p.x, p.y);
        return p;
    }
    static std::string moveTo(const Pixel& p) {
        return "mouse " + std::to_string(p.x) + " " + std::to_string(p.y) + "\ntext wait.txt\n";
    }

    // The pixels of the box `half` pixels round `centre`.
    static std::vector<int> pixelsAround(const Pixel& centre, int half) {
        std::vector<int> colours;
        for (int y = centre.y - half; y <= centre.y + half; ++y) {
            for (int x = centre.x - half; x <= centre.x + half; ++x) colours.push_back(pixel(x, y));
        }
        return colours;
    }

    SkyObject head;
    std::deque<SkyObject> stars;
    std::vector<Record> records;
    std::array<int16_t, 11> showBody{};
    double view = 0.0;
    double zenithAngle = 45.0;
    MapWindow window{6.0, 0.0, 30.0, -30.0};
    SkyDisplayRequest request;
};

constexpr const char* kStartPick = "pass 1\nkey \"p\"\ntext wait.txt\n";

TEST_F(PreciseDisplayTest, ThePickedMoonReadsItsPlaceSeenFromTheGroundAndLeavesNoSecondMoon) {
    // Lisbon before dawn: the Moon a degree and a half up, where its parallax is nearly all of
    // its degree.
    placeObserver(38.722, 9.139, CivilTime{3, 20, 2031, 5, 0, 0});
    showBody[kMoon] = 1;
    const BodySighting moon = sightBody(observation(), kMoon);
    EXPECT_NEAR(moon.horizon.altitude, 1.69, 0.01);  // the reference ephemeris's
    view = moon.horizon.azimuth;
    const Pixel drawn = onHorizon(moon.horizon);
    ASSERT_NE(drawn.x, -1);
    // A star a third of the way from where the Moon is drawn to its place seen from the Earth's
    // centre: a search that measured the Moon there would take the star.
    const auto third = [](double seen, double centre) { return seen + (centre - seen) / 3.0; };
    addStarOfDate("Decoy", {third(moon.sky.rightAscension, moon.state.rightAscension),
                            third(moon.sky.declination, moon.state.declination)});

    // Picked next to it, the Moon is found where it is drawn, and the panel reads its place of
    // date, its altitude and azimuth seen from Lisbon and its own phase.
    const Pixel beside{static_cast<int16_t>(drawn.x + 2), static_cast<int16_t>(drawn.y - 1)};
    EXPECT_EQ(run(kStartPick + moveTo(beside) + "key \"s\"\n"), 3);
    EXPECT_EQ(pointer(), drawn);
    EXPECT_TRUE(findTextOnScreen(
        formatted("Alt:%6.2lf\370 Az:%6.2lf\370", moon.horizon.altitude, moon.horizon.azimuth),
        kLightCyan));
    EXPECT_TRUE(findTextOnScreen("Ra:" + formatHoursMinutes(moon.state.rightAscension) +
                                     "   Dec:" + formatSignedDegrees(moon.state.declination),
                                 kLightCyan));
    EXPECT_TRUE(
        findTextOnScreen(formatted("Phase: %5.2lf\370", moon.state.phaseAngle), kLightCyan));

    // After the panel and pick mode, the sky round the Moon is as a display that never picked
    // shows it.
    EXPECT_EQ(run("pass 3\n"), 3);
    const std::vector<int> untouched = pixelsAround(drawn, 20);
    EXPECT_EQ(run(kStartPick + moveTo(beside) + "key \"s\"\nkey \" \"\nkey Esc\npass 2\n"), 3);
    EXPECT_EQ(pixelsAround(drawn, 20), untouched);
}

TEST_F(PreciseDisplayTest, AStarIsPickedOnItsDrawnPixelAndReadAtItsPlaceOfDate) {
    // Sirius from Santiago in 2088: precession has carried it most of a degree from its
    // catalogue place.
    placeObserver(-33.45, 70.67, CivilTime{12, 1, 2088, 5, 0, 0});
    addStar("Sirius", 6.7525, -16.7161);
    EquatorialPlace ofDate;
    catalogueToDate(kPrecise.catalogueFrame(observation().dayNumber), stars[0].rightAscension,
                    stars[0].declination, ofDate.rightAscension, ofDate.declination);
    // A star whose catalogue place is Sirius's place of date: a search among the catalogue's
    // places would take it.
    addStar("Decoy", ofDate.rightAscension, ofDate.declination);
    const HorizontalPlace seen = toHorizontal(observation(), ofDate);
    EXPECT_NEAR(seen.altitude, 60.66, 0.01);
    EXPECT_NEAR(seen.azimuth, 62.13, 0.01);
    view = 45.0;

    EXPECT_EQ(run("pass 1\n"), 3);
    const Pixel drawn{stars[0].screenX, stars[0].screenY};
    EXPECT_EQ(drawn, onHorizon(seen));
    EXPECT_EQ(run(kStartPick + moveTo(drawn) + "key \"s\"\n"), 3);
    EXPECT_EQ(pointer(), drawn);
    EXPECT_EQ((Pixel{stars[0].screenX, stars[0].screenY}), drawn);
    EXPECT_TRUE(findTextOnScreen("Name: Sirius", kLightCyan));
    EXPECT_TRUE(findTextOnScreen(
        formatted("Alt:%6.2lf\370 Az:%6.2lf\370", seen.altitude, seen.azimuth), kLightCyan));
    EXPECT_TRUE(findTextOnScreen("Ra:" + formatHoursMinutes(ofDate.rightAscension) +
                                     "   Dec:" + formatSignedDegrees(ofDate.declination),
                                 kLightCyan));
    EXPECT_FALSE(findTextOnScreen("Dec:-16\370 43'", kLightCyan));

    // Find puts the pointer on the same pixel.
    EXPECT_EQ(run("pass 1\nkey \"f\"\ntype \"sirius\"\nkey Enter\ntext wait.txt\nkey \"y\"\n"), 3);
    EXPECT_EQ(pointer(), drawn);
}

TEST_F(PreciseDisplayTest, FindPutsThePointerOnTheMoonAsItIsDrawn) {
    placeObserver(38.722, 9.139, CivilTime{3, 20, 2031, 5, 0, 0});
    showBody[kMoon] = 1;
    const BodySighting moon = sightBody(observation(), kMoon);
    view = moon.horizon.azimuth;
    EXPECT_EQ(run("pass 1\nkey \"f\"\ntype \"moon\"\nkey Enter\ntext wait.txt\nkey \"y\"\n"), 3);
    EXPECT_EQ(pointer(), onHorizon(moon.horizon));
}

TEST_F(PreciseDisplayTest, TheOutlinesMeetTheStarsBroughtToTheDate) {
    // A small map in 2100, where a century of precession moves a place by tens of pixels.
    request.mode = SkyDisplayMode::SkyMap;
    const CivilTime gmt{1, 1, 2100, 0, 0, 0};
    placeObserver(45.0, 93.0, gmt);
    // The figure's first segment, brought to the date, on a map a little larger than it.
    const OutlineFigure& figure = kOutlineFigures.front();
    const OutlinePoint& end = figure.points[0];
    const OutlinePoint& other = figure.points[1];
    const CatalogueFrame frame = kPrecise.catalogueFrame(observation().dayNumber);
    EquatorialPlace ofDate;
    catalogueToDate(frame, end.rightAscension, end.declination, ofDate.rightAscension,
                    ofDate.declination);
    EquatorialPlace otherOfDate;
    catalogueToDate(frame, other.rightAscension, other.declination, otherOfDate.rightAscension,
                    otherOfDate.declination);
    const double raMargin = std::fabs(ofDate.rightAscension - otherOfDate.rightAscension) + 0.2;
    const double decMargin = std::fabs(ofDate.declination - otherOfDate.declination) + 2.0;
    window = MapWindow{ofDate.rightAscension + raMargin, ofDate.rightAscension - raMargin,
                       ofDate.declination + decMargin, ofDate.declination - decMargin};
    SkyScene scene;
    scene.mode = SkyDisplayMode::SkyMap;
    scene.window = window;
    scene.observation = observation();
    scene.catalogueDay = scene.observation.dayNumber;
    Pixel star;
    plotSkyMap(ofDate.rightAscension, ofDate.declination, window, -1, 0, star.x, star.y, 0, 0, 0.0);
    Pixel catalogue;
    plotSkyMap(end.rightAscension, end.declination, window, -1, 0, catalogue.x, catalogue.y, 0, 0,
               0.0);
    ASSERT_GT(std::abs(star.x - catalogue.x) + std::abs(star.y - catalogue.y), 10);

    const auto greenNear = [](const Pixel& p) {
        int count = 0;
        for (const int colour : pixelsAround(p, 1)) count += colour == kLightGreen ? 1 : 0;
        return count;
    };
    testing_pc::run("", [&] {
        ASSERT_EQ(registerGraphicsDrivers(), 0);
        ASSERT_EQ(enterGraphics(), 0);
        OutlineUnderlay under;
        drawOutline(scene, figure.name, under);
        EXPECT_GT(greenNear(star), 0);
        EXPECT_EQ(greenNear(catalogue), 0);
    });
}

TEST_F(PreciseDisplayTest, TheStarsAreBroughtToTheDateAgainAsTheClockRuns) {
    // Sixty years a pass on a small map: each pass draws the star where it stands on its date.
    request.mode = SkyDisplayMode::SkyMap;
    placeObserver(45.0, 93.0, CivilTime{1, 1, 2000, 0, 0, 0});
    request.clock.updateMode = 6;  // years
    request.clock.updateRate = 60;
    addStar("Vega", 18.6156, 38.7837);
    window = MapWindow{19.2, 18.0, 42.0, 35.0};
    EXPECT_EQ(run("pass 2\n"), 3);
    EquatorialPlace ofDate;
    catalogueToDate(kPrecise.catalogueFrame(dayNumber(1, 1, 2060, 0, 0, 0)),
                    stars[0].rightAscension, stars[0].declination, ofDate.rightAscension,
                    ofDate.declination);
    Pixel expected;
    plotSkyMap(ofDate.rightAscension, ofDate.declination, window, -1, 0, expected.x, expected.y, 0,
               0, 0.0);
    Pixel first;
    plotSkyMap(stars[0].rightAscension, stars[0].declination, window, -1, 0, first.x, first.y, 0, 0,
               0.0);
    ASSERT_NE(expected, first);
    EXPECT_EQ((Pixel{stars[0].screenX, stars[0].screenY}), expected);
}

TEST_F(PreciseDisplayTest, TheClassicSkyKeepsTheCatalogueAsItStands) {
    request.observer.ephemeris = Ephemeris{};
    request.mode = SkyDisplayMode::SkyMap;
    placeObserver(45.0, 93.0, CivilTime{1, 1, 2000, 0, 0, 0});
    request.clock.updateMode = 6;
    request.clock.updateRate = 60;
    addStar("Vega", 18.6156, 38.7837);
    window = MapWindow{19.2, 18.0, 42.0, 35.0};
    EXPECT_EQ(run("pass 2\n"), 3);
    Pixel catalogue;
    plotSkyMap(stars[0].rightAscension, stars[0].declination, window, -1, 0, catalogue.x,
               catalogue.y, 0, 0, 0.0);
    EXPECT_EQ((Pixel{stars[0].screenX, stars[0].screenY}), catalogue);
}

}  // namespace
