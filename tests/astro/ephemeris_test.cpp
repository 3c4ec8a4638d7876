// The seam between the theories: the classic Ephemeris gives the classic functions' values digit
// for digit, the precise one its own, and both can be used side by side in one process.
#include "astro/ephemeris.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/body_position.h"
#include "astro/sidereal_time.h"
#include "astro/sun_planets.h"
#include "catalog/object_code.h"
#include "time/calendar.h"

namespace {

const Ephemeris kClassic{EphemerisTheory::Classic};
const Ephemeris kPrecise{EphemerisTheory::Precise};
const double kDay = dayNumber(1, 1, 2024, 0, 0, 0);

TEST(EphemerisTest, TheClassicSeamGivesTheClassicFunctionsValues) {
    for (const int body : {kSun, kMercury, kJupiter, kPluto, kMoon}) {
        BodyState seam;
        BodyState direct;
        kClassic.bodyPosition(body, kDay, seam);
        bodyPosition(body, kDay, direct);
        EXPECT_EQ(seam.rightAscension, direct.rightAscension) << body;
        EXPECT_EQ(seam.declination, direct.declination) << body;
        EXPECT_EQ(kClassic.bodyMagnitude(body, kDay), bodyMagnitude(body, kDay)) << body;
        const Observation observation{kClassic, 38.7, 9.1, kDay, 0.0};
        const EquatorialPlace seen = kClassic.seenFrom(seam, observation);
        EXPECT_EQ(seen.rightAscension, direct.rightAscension) << body;
        EXPECT_EQ(seen.declination, direct.declination) << body;
        double altitude = 0.0;
        double azimuth = 0.0;
        equatorialToHorizontal(direct.rightAscension, direct.declination, 38.7, 9.1, kDay, 0.0,
                               altitude, azimuth);
        const HorizontalPlace horizontal = toHorizontal(observation, seen);
        EXPECT_EQ(horizontal.altitude, altitude) << body;
        EXPECT_EQ(horizontal.azimuth, azimuth) << body;
    }
    EXPECT_EQ(kClassic.greenwichSiderealTime(5.5, kDay + 0.23),
              greenwichSiderealTime(5.5, kDay + 0.23));
    double ra = 0.0;
    double dec = 0.0;
    horizontalToEquatorial(30.0, 200.0, 45.0, 93.0, kDay, 7.0, ra, dec);
    const EquatorialPlace back =
        toEquatorial(Observation{kClassic, 45.0, 93.0, kDay, 7.0}, HorizontalPlace{30.0, 200.0});
    EXPECT_EQ(back.rightAscension, ra);
    EXPECT_EQ(back.declination, dec);
}

TEST(EphemerisTest, BothTheoriesSideBySideInOneProcess) {
    BodyState classicFirst;
    kClassic.bodyPosition(kJupiter, kDay, classicFirst);
    BodyState precise;
    kPrecise.bodyPosition(kJupiter, kDay, precise);
    BodyState classicAgain;
    kClassic.bodyPosition(kJupiter, kDay, classicAgain);
    // The theories differ (the classic Jupiter is some minutes of arc off) and neither moves
    // the other.
    EXPECT_EQ(classicAgain.rightAscension, classicFirst.rightAscension);
    EXPECT_GT(std::fabs(precise.rightAscension - classicFirst.rightAscension) * 15.0, 1.0 / 60.0);
    EXPECT_LT(std::fabs(precise.rightAscension - classicFirst.rightAscension) * 15.0, 1.0);
    EXPECT_NE(kPrecise.greenwichSiderealTime(0.0, kDay), kClassic.greenwichSiderealTime(0.0, kDay));
}

TEST(EphemerisTest, TheHorizonTransformsGoBothWaysInEachTheory) {
    for (const Ephemeris& ephemeris : {kClassic, kPrecise}) {
        const Observation observation{ephemeris, -33.4, 70.6, kDay + 0.21, 5.04};
        const HorizontalPlace there = toHorizontal(observation, {6.75, -16.7});
        const EquatorialPlace back = toEquatorial(observation, there);
        EXPECT_NEAR(back.rightAscension, 6.75, 1e-9);
        EXPECT_NEAR(back.declination, -16.7, 1e-9);
    }
}

TEST(EphemerisTest, ThePreciseMoonSeenFromTheGroundIsDisplacedByItsParallax) {
    const Observation lisbon{kPrecise, 38.722, 9.139, dayNumber(3, 20, 2031, 5, 0, 0), 5.0};
    const BodySighting moon = sightBody(lisbon, kMoon);
    const double shift = std::hypot((moon.sky.rightAscension - moon.state.rightAscension) * 15.0 *
                                        std::cos(moon.state.declination * kDegreesToRadians),
                                    moon.sky.declination - moon.state.declination);
    EXPECT_GT(shift, 0.8);  // near the horizon the parallax is nearly its whole degree
    EXPECT_LT(shift, 1.0);
}

}  // namespace
