// The precise theory against an independent modern ephemeris (the reference table of
// tests/astro/data, from astronomy-engine): every body at 200 moments from 1901 to 2100, its
// place of date seen from the Earth's centre and its altitude and azimuth seen from four places
// north and south, east and west; distances and phases; three stars brought to three dates;
// and rise and set times that put the body on the horizon.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/body_state.h"
#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "astro/rise_set.h"
#include "astro/sun_planets.h"
#include "catalog/object_code.h"
#include "math_error_counting_test.h"
#include "time/calendar.h"

namespace {

constexpr double kArcminute = 1.0 / 60.0;

struct Place {
    double latitude;
    double longitude;  // positive west
    std::string name;
};

struct Horizontal {
    double altitude;
    double azimuth;
};

struct BodyLine {
    int body;
    double dayNumber;
    double rightAscension;  // hours
    double declination;
    double fromEarth;              // AU
    double fromSun;                // AU
    double phaseAngle;             // degrees 0..180, at the body between the Sun and the Earth
    std::vector<Horizontal> seen;  // one for each place
};

// A place of date at one of a run of moments close together.
struct RunLine {
    int body;
    double dayNumber;
    double rightAscension;
    double declination;
};

struct StarLine {
    std::string name;
    double catalogueRightAscension;
    double catalogueDeclination;
    double dayNumber;
    double rightAscension;
    double declination;
};

struct Reference {
    std::vector<Place> places;
    std::vector<BodyLine> bodies;
    std::vector<RunLine> runs;
    std::vector<StarLine> stars;
};

const Reference& reference() {
    static const Reference table = [] {
        Reference result;
        std::ifstream file(ZENTAR_ASTRO_TEST_DATA "/ephemeris_reference.txt");
        std::string line;
        while (std::getline(file, line)) {
            std::istringstream fields(line);
            std::string kind;
            fields >> kind;
            if (kind == "place") {
                int index = 0;
                Place place;
                fields >> index >> place.latitude >> place.longitude >> place.name;
                result.places.push_back(place);
            } else if (kind == "body") {
                BodyLine body{};
                fields >> body.body >> body.dayNumber >> body.rightAscension >> body.declination >>
                    body.fromEarth >> body.fromSun >> body.phaseAngle;
                Horizontal seen{};
                while (fields >> seen.altitude >> seen.azimuth) body.seen.push_back(seen);
                result.bodies.push_back(body);
            } else if (kind == "run") {
                RunLine run{};
                fields >> run.body >> run.dayNumber >> run.rightAscension >> run.declination;
                result.runs.push_back(run);
            } else if (kind == "star") {
                StarLine star;
                fields >> star.name >> star.catalogueRightAscension >> star.catalogueDeclination >>
                    star.dayNumber >> star.rightAscension >> star.declination;
                result.stars.push_back(star);
            }
        }
        return result;
    }();
    return table;
}

// Angle between two points of the sphere given by longitude and latitude, degrees.
double separation(double lon1, double lat1, double lon2, double lat2) {
    const double d = kDegreesToRadians;
    const double c = std::sin(lat1 * d) * std::sin(lat2 * d) +
                     std::cos(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d);
    const double s =
        std::hypot(std::cos(lat2 * d) * std::sin((lon1 - lon2) * d),
                   std::cos(lat1 * d) * std::sin(lat2 * d) -
                       std::sin(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d));
    return std::atan2(s, c) * kRadiansToDegrees;
}

double gmtHoursOf(double dayNumber) {
    return (dayNumber - std::floor(dayNumber)) * 24.0;
}

// The angle at the body between the Sun and the Earth, from the phase angle of the state.
double sunEarthAngle(int body, double phaseAngle) {
    const double folded = phaseAngle <= 180.0 ? phaseAngle : 360.0 - phaseAngle;
    return body == kMoon ? 180.0 - folded : folded;
}

class PreciseSkyTest : public MathErrorCountingTest {
  protected:
    void SetUp() override {
        MathErrorCountingTest::SetUp();
        ASSERT_EQ(reference().bodies.size(), 2000u) << "the reference table was not read";
        ASSERT_EQ(reference().places.size(), 4u);
    }

    // Altitude and azimuth of the body whose place `state` holds, seen from the ground.
    void bodyHorizontal(const BodyState& state, double latitude, double longitude, double dayNumber,
                        double gmtHours, double& altitude, double& azimuth) const {
        const Observation observation{precise, latitude, longitude, dayNumber, gmtHours};
        const HorizontalPlace place =
            toHorizontal(observation, precise.seenFrom(state, observation));
        altitude = place.altitude;
        azimuth = place.azimuth;
    }

    const Ephemeris precise{EphemerisTheory::Precise};
};

// The largest errors found for one body, degrees, and where.
struct Worst {
    double equatorial = 0.0;
    double equatorialDay = 0.0;
    double horizontal = 0.0;
    double horizontalDay = 0.0;
    std::string horizontalPlace;
};

TEST_F(PreciseSkyTest, EveryBodyWithinAnArcminuteOfTheReference) {
    std::array<Worst, 11> worst{};
    const Reference& table = reference();
    for (const BodyLine& line : table.bodies) {
        ASSERT_EQ(line.seen.size(), table.places.size());
        Worst& w = worst[static_cast<size_t>(line.body)];
        BodyState state;
        precise.bodyPosition(line.body, line.dayNumber, state);
        const double equatorial = separation(state.rightAscension * 15.0, state.declination,
                                             line.rightAscension * 15.0, line.declination);
        if (equatorial > w.equatorial) {
            w.equatorial = equatorial;
            w.equatorialDay = line.dayNumber;
        }
        for (size_t p = 0; p < table.places.size(); ++p) {
            const Place& place = table.places[p];
            double altitude = 0.0;
            double azimuth = 0.0;
            bodyHorizontal(state, place.latitude, place.longitude, line.dayNumber,
                           gmtHoursOf(line.dayNumber), altitude, azimuth);
            const double horizontal =
                separation(azimuth, altitude, line.seen[p].azimuth, line.seen[p].altitude);
            if (horizontal > w.horizontal) {
                w.horizontal = horizontal;
                w.horizontalDay = line.dayNumber;
                w.horizontalPlace = place.name;
            }
        }
    }
    std::printf("Worst error against the reference, arc seconds (RA/Dec of date, alt/az):\n");
    for (int body = kSun; body <= kMoon; ++body) {
        if (body == kEarth) continue;
        const Worst& w = worst[static_cast<size_t>(body)];
        std::printf("  %-8s %6.1f  %6.1f\n", kObjectLongNames[body], w.equatorial * 3600.0,
                    w.horizontal * 3600.0);
        EXPECT_LE(w.equatorial, kArcminute)
            << kObjectLongNames[body] << " right ascension and declination at day number "
            << w.equatorialDay;
        EXPECT_LE(w.horizontal, kArcminute)
            << kObjectLongNames[body] << " altitude and azimuth at " << w.horizontalPlace
            << ", day number " << w.horizontalDay;
    }
}

// A clock that runs by hours or days reaches each moment a little after the one before, as the
// displays' clocks do; the places must be as good as those of moments far apart.
TEST_F(PreciseSkyTest, ARunningClockSeesTheBodiesWithinAnArcminute) {
    ASSERT_EQ(reference().runs.size(), 1200u);
    std::array<double, 11> worst{};
    for (const RunLine& run : reference().runs) {
        BodyState state;
        precise.bodyPosition(run.body, run.dayNumber, state);
        const double error = separation(state.rightAscension * 15.0, state.declination,
                                        run.rightAscension * 15.0, run.declination);
        double& w = worst[static_cast<size_t>(run.body)];
        w = std::max(w, error);
        EXPECT_LE(error, kArcminute)
            << kObjectLongNames[run.body] << " at day number " << run.dayNumber;
    }
    std::printf("Worst error of a running clock, arc seconds:");
    for (int body = kSun; body <= kMoon; ++body) {
        if (body != kEarth) std::printf(" %s %.1f", kObjectShortNames[body], worst[body] * 3600.0);
    }
    std::printf("\n");
}

TEST_F(PreciseSkyTest, DistancesPhasesAndMagnitudesFollowThePlaces) {
    for (const BodyLine& line : reference().bodies) {
        BodyState state;
        precise.bodyPosition(line.body, line.dayNumber, state);
        EXPECT_NEAR(state.distanceFromEarth / line.fromEarth, 1.0, 1e-4)
            << kObjectLongNames[line.body] << " at day number " << line.dayNumber;
        if (line.body != kSun) {
            EXPECT_NEAR(sunEarthAngle(line.body, state.phaseAngle), line.phaseAngle, 0.02)
                << kObjectLongNames[line.body] << " at day number " << line.dayNumber;
        }
        if (line.body == kSun || line.body == kMoon) continue;
        BodyState distances;
        precise.bodyDistances(line.body, line.dayNumber, distances);
        EXPECT_NEAR(distances.distanceFromEarth / line.fromEarth, 1.0, 1e-4)
            << kObjectLongNames[line.body] << " at day number " << line.dayNumber;
        EXPECT_NEAR(distances.distanceFromSun / line.fromSun, 1.0, 1e-4)
            << kObjectLongNames[line.body] << " at day number " << line.dayNumber;
        BodyState heliocentric;
        precise.planetHeliocentric(line.body, line.dayNumber, heliocentric);
        EXPECT_NEAR(heliocentric.radiusVector / line.fromSun, 1.0, 1e-4);
        // The magnitude is the program's formula over the precise distances and phase.
        EXPECT_DOUBLE_EQ(precise.bodyMagnitude(line.body, line.dayNumber),
                         planetMagnitude(line.body, distances.distanceFromSun,
                                         distances.distanceFromEarth, state.phaseAngle));
    }
}

TEST_F(PreciseSkyTest, CatalogueStarsBroughtToTheDate) {
    ASSERT_EQ(reference().stars.size(), 9u);
    for (const StarLine& star : reference().stars) {
        const CatalogueFrame frame = precise.catalogueFrame(star.dayNumber);
        double rightAscension = 0.0;
        double declination = 0.0;
        catalogueToDate(frame, star.catalogueRightAscension, star.catalogueDeclination,
                        rightAscension, declination);
        const double error = separation(rightAscension * 15.0, declination,
                                        star.rightAscension * 15.0, star.declination);
        std::printf("  %-8s day %8.1f: %5.2f arc seconds\n", star.name.c_str(), star.dayNumber,
                    error * 3600.0);
        EXPECT_LE(error, kArcminute) << star.name << " at day number " << star.dayNumber;
    }
}

// The rise and set times put the body's centre on the horizon as seen from the observer's
// place. They are refined, as in the classic theory, with the body's place at the whole hour
// before each event, which the Moon leaves by up to half a degree.
TEST_F(PreciseSkyTest, RiseAndSetPutTheBodyOnTheHorizon) {
    struct Case {
        int body;
        CivilTime gmt;  // the moment of the table; its local date is the day of the events
        int zone;       // hours, positive west; no daylight time in January
        double latitude;
        double longitude;
        double tolerance;  // degrees of altitude
    };
    const Case cases[] = {
        {kSun, {1, 10, 2024, 18, 0, 0}, 6, 45.05, 93.21, 0.05},
        {kVenus, {1, 10, 2024, 18, 0, 0}, 6, 45.05, 93.21, 0.05},
        {kJupiter, {1, 10, 2024, 18, 0, 0}, 6, 45.05, 93.21, 0.05},
        {kMoon, {1, 20, 2024, 18, 0, 0}, 6, 45.05, 93.21, 0.5},
        {kSun, {1, 10, 1950, 2, 0, 0}, -10, -33.87, -151.21, 0.05},
        {kMars, {1, 10, 2090, 2, 0, 0}, -10, -33.87, -151.21, 0.05},
        {kMoon, {1, 25, 1950, 2, 0, 0}, -10, -33.87, -151.21, 0.5},
    };
    for (const Case& c : cases) {
        const RiseSetResult times = riseSetTimes(
            precise, c.body, c.gmt, wholeHourZone(c.zone, DstRule::USA), c.latitude, c.longitude);
        ASSERT_EQ(times.status, RiseSetStatus::Rises) << kObjectLongNames[c.body];
        int16_t month = 0;
        int16_t day = 0;
        int16_t year = 0;
        int16_t hour = 0;
        gmtToLocal(c.gmt, c.zone, DstRule::USA, month, day, year, hour);
        const double localMidnight = dayNumber(month, day, year, 0, 0, 0);
        // The Sun's times are two minutes wider than those of its centre.
        const double widening = c.body == kSun ? 2.0 / 60.0 : 0.0;
        for (const double local : {times.rise + widening, times.set - widening}) {
            const double days = localMidnight + (local + c.zone) / 24.0;
            BodyState state;
            precise.bodyPosition(c.body, days, state);
            double altitude = 0.0;
            double azimuth = 0.0;
            bodyHorizontal(state, c.latitude, c.longitude, days, gmtHoursOf(days), altitude,
                           azimuth);
            EXPECT_NEAR(altitude, 0.0, c.tolerance)
                << kObjectLongNames[c.body] << " at local hour " << local << " of " << month << "/"
                << day << "/" << year;
        }
    }
}

}  // namespace
