#include "sky/star_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include "astro/angles.h"
#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "astro/sidereal_time.h"
#include "astro/transforms.h"
#include "catalog/star_file.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "sky/sky_view.h"
#include "tests/support/catalogue_files.h"
#include "time/calendar.h"

namespace {

// The screens of the graphics modes: maxX, maxY and the aspect ratio.
struct Screen {
    int16_t maxX;
    int16_t maxY;
    double aspectRatio;
};
constexpr Screen kScreens[] = {
    {639, 479, 1.0},    // VGA
    {639, 349, 0.775},  // EGA
    {319, 199, 0.833},  // CGA
    {719, 347, 0.69},   // Hercules
    {1023, 767, 1.0},   // IBM 8514 and SuperVGA
    {639, 199, 0.417},  // 640 x 200
};

void useScreen(const Screen& screen) {
    screenInfo.maxX = screen.maxX;
    screenInfo.maxY = screen.maxY;
    screenInfo.aspectRatio = screen.aspectRatio;
}

struct Catalogue {
    std::vector<EquatorialPlace> places;
};

const Catalogue& bundledCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue loaded;
        std::ifstream file(testing_catalogue::bundled("starfile"), std::ios::binary);
        readStarFileRevision(file);
        const StarList list = readStarRecords(file, kNoMagnitudeLimit, 32767);
        if (list.head == nullptr) return loaded;
        for (SkyObject* star = list.head->next; star != nullptr;) {
            loaded.places.push_back({star->rightAscension, star->declination});
            SkyObject* const next = star->next;
            delete star;
            star = next;
        }
        delete list.head;
        return loaded;
    }();
    return catalogue;
}

// One display at one moment and place, with the per-object way to its pixels.
struct Scene {
    bool zenith = false;
    double view = 0;  // the Horizon's view azimuth or the Zenith's view angle
    HorizonFrame frame;

    StarProjection projection() const {
        return zenith ? zenithProjection(frame, view) : horizonProjection(frame, view);
    }
    // The pixel of the object at `place` by its own transform and projection; x -1 off the
    // display.
    void perObject(const EquatorialPlace& place, int16_t& x, int16_t& y) const {
        double altitude = 0;
        double azimuth = 0;
        frameToHorizontal(frame, place.rightAscension, declinationTerms(place.declination),
                          altitude, azimuth);
        if (zenith) {
            skyView.zenithViewAngle = view;
            plotZenith(altitude, azimuth, -1, 0, x, y, 0, 0, 0.0);
        } else {
            plotHorizon(altitude, azimuth, view, -1, 0, x, y, 0, 0, 0.0);
        }
    }
};

struct Tally {
    long compared = 0;   // objects the quick way decided
    long undecided = 0;  // objects left to the per-object way
    long onPixel = 0;
    long wrong = 0;
};

// Compares the quick way with the per-object way for `place` in `scene`.
void compare(const Scene& scene, const StarProjection& projection, const EquatorialPlace& place,
             Tally& tally) {
    const ProjectedStar quick =
        projectStar(projection, skyDirection(place.rightAscension, place.declination));
    if (quick.verdict == StarVerdict::undecided) {
        ++tally.undecided;
        return;
    }
    ++tally.compared;
    int16_t x = 0;
    int16_t y = 0;
    scene.perObject(place, x, y);
    const bool on = quick.verdict == StarVerdict::onPixel;
    tally.onPixel += on ? 1 : 0;
    const bool same = on ? (x == quick.x && y == quick.y) : x == -1;
    if (!same && tally.wrong++ < 10) {
        ADD_FAILURE() << (scene.zenith ? "Zenith" : "Horizon") << " view " << scene.view
                      << ", sidereal " << scene.frame.localSidereal << ", latitude sine "
                      << scene.frame.sinLatitude << ": object at " << place.rightAscension << " h, "
                      << place.declination << " deg quick (" << quick.x << ", " << quick.y
                      << ") against (" << x << ", " << y << ")";
    }
}

// Over 12,000 moments from 1901 to 2100, each at its own place, in its own display, view, screen
// and theory, a share of the bundled catalogue and the points where the quick way is least sure
// of itself (the zenith, the horizon, the edges of the view, the poles) land on the pixel the
// per-object way gives them, and the quick way leaves few catalogue objects undecided.
TEST(StarProjectionTest, EveryObjectLandsOnThePixelOfItsOwnTransform) {
    const std::vector<EquatorialPlace>& catalogue = bundledCatalogue().places;
    ASSERT_GT(catalogue.size(), 9000u);
    const double firstDay = dayNumber(1, 1, 1901, 0, 0, 0);
    const double lastDay = dayNumber(12, 31, 2100, 23, 59, 59);
    std::mt19937_64 random(1901);
    const auto uniform = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    constexpr int kMoments = 12'000;
    constexpr size_t kObjectsPerMoment = 250;
    const double extremeLatitudes[] = {89.9, -89.9, 89.99, 0.0, 66.56, -45.05};
    Tally catalogueTally;
    Tally edgeTally;
    size_t next = 0;
    for (int moment = 0; moment < kMoments; ++moment) {
        const Ephemeris ephemeris(moment % 2 == 0 ? EphemerisTheory::Classic
                                                  : EphemerisTheory::Precise);
        const double day = std::floor(uniform(firstDay, lastDay));
        const double hours = uniform(0.0, 24.0);
        const double latitude =
            moment % 10 == 0 ? extremeLatitudes[moment / 10 % 6] : uniform(-89.9, 89.9);
        const double longitude = uniform(-180.0, 180.0);
        useScreen(kScreens[moment % 6]);
        Scene scene;
        scene.zenith = moment % 3 == 2;
        if (scene.zenith) {
            scene.view = moment % 4 == 0 ? std::floor(uniform(0.0, 90.0)) : uniform(0.0, 89.0);
        } else {
            scene.view = moment % 4 == 0 ? 45.0 * (moment / 4 % 8) : uniform(0.0, 360.0);
        }
        scene.frame = horizonFrameAt(
            observerSiderealTime(ephemeris.greenwichSiderealTime(hours, day + hours / 24.0),
                                 longitude),
            latitude);
        const StarProjection projection = scene.projection();

        // The catalogue's places of this date, as the display takes them.
        const CatalogueFrame toDate = ephemeris.catalogueFrame(day + hours / 24.0);
        for (size_t count = 0; count < kObjectsPerMoment; ++count, ++next) {
            const EquatorialPlace& listed = catalogue[next % catalogue.size()];
            EquatorialPlace place;
            catalogueToDate(toDate, listed.rightAscension, listed.declination, place.rightAscension,
                            place.declination);
            compare(scene, projection, place, catalogueTally);
        }

        // Points on and beside the edges where the two ways are closest to disagreeing.
        const double edge = scene.zenith ? scene.view : 0.0;
        const double azimuths[] = {scene.view - 90.0, scene.view + 90.0, 0.0, 180.0,
                                   uniform(0.0, 360.0)};
        for (const double azimuth : azimuths) {
            for (const double altitude : {edge, edge + 1e-7, edge - 1e-7, uniform(edge, 90.0), 90.0,
                                          90.0 - 1e-6, 89.9999}) {
                EquatorialPlace place;
                frameToEquatorial(scene.frame, altitude, wrapAngle(azimuth, 360.0),
                                  place.rightAscension, place.declination);
                compare(scene, projection, place, edgeTally);
            }
        }
        for (const double pole : {90.0, -90.0}) compare(scene, projection, {0.0, pole}, edgeTally);
    }
    EXPECT_EQ(catalogueTally.wrong + edgeTally.wrong, 0);
    // Not a check that cannot fail: about half the catalogue is below the horizon, and most of
    // the rest is in view of one display or another.
    EXPECT_GT(catalogueTally.onPixel, catalogueTally.compared / 5);
    EXPECT_GT(edgeTally.compared, 0);
    const double undecidedShare =
        static_cast<double>(catalogueTally.undecided) /
        static_cast<double>(catalogueTally.compared + catalogueTally.undecided);
    std::printf(
        "catalogue objects: %ld decided (%ld on a pixel), %ld left to their own transform "
        "(%.4f %%); edge points: %ld decided, %ld left\n",
        catalogueTally.compared, catalogueTally.onPixel, catalogueTally.undecided,
        100.0 * undecidedShare, edgeTally.compared, edgeTally.undecided);
    EXPECT_LT(undecidedShare, 0.005);
}

// Where the quick way cannot be sure at all it decides nothing, and every object takes its own
// transform: a latitude at a pole, a view azimuth outside one turn, a Zenith view angle of 90.
TEST(StarProjectionTest, ScenesItCannotJudgeAreLeftWhole) {
    useScreen(kScreens[0]);
    const SkyDirection south = skyDirection(1.3, -10.0);
    const auto decided = [&south](const StarProjection& projection) {
        return projectStar(projection, south).verdict != StarVerdict::undecided;
    };
    EXPECT_TRUE(decided(horizonProjection(horizonFrameAt(0.0, 45.0), 180.0)));
    EXPECT_FALSE(decided(StarProjection{}));
    EXPECT_FALSE(decided(horizonProjection(horizonFrameAt(0.0, 90.0), 180.0)));
    EXPECT_FALSE(decided(horizonProjection(horizonFrameAt(0.0, 45.0), 540.0)));
    EXPECT_FALSE(decided(horizonProjection(horizonFrameAt(0.0, 45.0), std::nan(""))));
    EXPECT_FALSE(decided(horizonProjection(horizonFrameAt(std::nan(""), 45.0), 180.0)));
    EXPECT_TRUE(decided(zenithProjection(horizonFrameAt(0.0, 45.0), 45.0)));
    EXPECT_FALSE(decided(zenithProjection(horizonFrameAt(0.0, 45.0), 90.0)));
}

}  // namespace
