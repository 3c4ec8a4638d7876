#include <gtest/gtest.h>

#include <cmath>

#include "astro/angles.h"
#include "astro/body_state.h"
#include "astro/moon.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "platform/checked_math.h"
#include "tests/astro/math_error_counting_test.h"
#include "time/calendar.h"

namespace {

using BodiesTest = MathErrorCountingTest;

double degreesApart(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST_F(BodiesTest, SunAtDayNumbers0And182) {
    BodyState sun;
    sunPosition(0.0, sun);
    EXPECT_NEAR(sun.eclipticLongitude, 278.708, 0.001) << "near the December solstice";
    EXPECT_EQ(sun.eclipticLatitude, 0.0);
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(sun.eclipticLongitude, 0.0, ra, dec);
    EXPECT_NEAR(ra, 18.0 + 38.0 / 60.0, 0.01);
    EXPECT_NEAR(dec, -23.2, 0.1);

    sunPosition(182.0, sun);
    EXPECT_NEAR(sun.eclipticLongitude, 458.367, 0.001) << "not reduced";
    double reducedRa = 0.0;
    double reducedDec = 0.0;
    eclipticToEquatorial(sun.eclipticLongitude, 0.0, ra, dec);
    eclipticToEquatorial(sun.eclipticLongitude - 360.0, 0.0, reducedRa, reducedDec);
    EXPECT_NEAR(ra, reducedRa, 1e-9);
    EXPECT_NEAR(dec, reducedDec, 1e-9);
}

TEST_F(BodiesTest, EarthAtDayNumber0) {
    BodyState earth;
    planetHeliocentric(kEarth, 0.0, earth);
    EXPECT_NEAR(earth.heliocentricLongitude, 98.728, 0.001);
    EXPECT_NEAR(earth.radiusVector, 0.98332, 0.00001) << "near perihelion";
    BodyState sun;
    sunPosition(0.0, sun);
    // The Earth's theory (modulus 359.99, near-sidereal period) differs from the Sun's a little.
    EXPECT_NEAR(degreesApart(earth.heliocentricLongitude + 180.0, sun.eclipticLongitude), 0.0,
                0.03);
}

// The geocentric position equals the difference of the heliocentric vectors of the planet
// (in its inclined orbit) and of the Earth, for every planet at dates over a century.
TEST_F(BodiesTest, PlanetPositionIsTheGeocentricVector) {
    for (int body = kMercury; body <= kPluto; ++body) {
        if (body == kEarth) continue;
        const PlanetElements& p = kPlanetElements[body];
        for (double d = -10957.0; d < 25567.0; d += 731.3) {
            BodyState planet;
            BodyState earth;
            planetPosition(body, d, planet);
            planetHeliocentric(kEarth, d, earth);
            const double r = planet.radiusVector;
            const double u = (planet.heliocentricLongitude - p.nodeLongitude) * kDegreesToRadians;
            const double node = p.nodeLongitude * kDegreesToRadians;
            const double i = p.inclination * kDegreesToRadians;
            const double x =
                r * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(i));
            const double y =
                r * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(i));
            const double z = r * std::sin(u) * std::sin(i);
            const double L = earth.heliocentricLongitude * kDegreesToRadians;
            const double dx = x - earth.radiusVector * std::cos(L);
            const double dy = y - earth.radiusVector * std::sin(L);
            const double lambda = std::atan2(dy, dx) * kRadiansToDegrees;
            const double beta = std::atan2(z, std::hypot(dx, dy)) * kRadiansToDegrees;

            EXPECT_NEAR(degreesApart(planet.eclipticLongitude, lambda), 0.0, 1e-9)
                << kObjectLongNames[body] << " at " << d;
            EXPECT_NEAR(planet.eclipticLatitude, beta, 1e-9)
                << kObjectLongNames[body] << " at " << d;
            // The phase angle is reduced by 359.999, which may leave it a thousandth off.
            const double phase = planet.eclipticLongitude - planet.heliocentricLongitude;
            EXPECT_NEAR(degreesApart(planet.phaseAngle, phase), 0.0, 0.0011);
            EXPECT_TRUE(planet.phaseAngle >= 0.0 && planet.phaseAngle <= 359.999);
            const double psi = std::asin(z / r);
            EXPECT_NEAR(planet.heightAboveEcliptic, r * std::tan(psi), 1e-12);
        }
    }
}

// The Earth's place is kept between calls with the same day number and never reused for
// another.
TEST_F(BodiesTest, EarthCacheGivesTheFreshResult) {
    const double first = 4000.25;
    const double second = 4000.75;
    BodyState fresh;
    planetPosition(kMars, second, fresh);  // the Earth computed for `second`

    BodyState afterOther;
    planetPosition(kVenus, first, afterOther);
    planetPosition(kMars, second, afterOther);  // must not reuse the Earth of `first`
    EXPECT_EQ(afterOther.eclipticLongitude, fresh.eclipticLongitude);
    EXPECT_EQ(afterOther.eclipticLatitude, fresh.eclipticLatitude);

    BodyState cached;
    planetPosition(kJupiter, second, cached);
    planetPosition(kMars, second, cached);  // the Earth of `second` kept from Jupiter's call
    EXPECT_EQ(cached.eclipticLongitude, fresh.eclipticLongitude);
    EXPECT_EQ(cached.phaseAngle, fresh.phaseAngle);
}

TEST_F(BodiesTest, Distances) {
    const double d = 5000.0;
    BodyState earth;
    planetHeliocentric(kEarth, d, earth);

    BodyState state;
    bodyDistances(kEarth, d, state);
    EXPECT_EQ(state.distanceFromEarth, 0.0);
    EXPECT_DOUBLE_EQ(state.distanceFromSun, earth.radiusVector);

    bodyDistances(kSun, d, state);
    EXPECT_EQ(state.distanceFromSun, 0.0);
    EXPECT_DOUBLE_EQ(state.distanceFromEarth, earth.radiusVector);

    // In the ecliptic plane: the law of cosines between the two heliocentric points.
    for (int body : {kMercury, kVenus, kMars, kJupiter, kPluto}) {
        BodyState planet;
        planetHeliocentric(body, d, planet);
        bodyDistances(body, d, state);
        const double r = planet.radiusVector;
        const double R = earth.radiusVector;
        const double expected =
            std::sqrt(r * r + R * R -
                      2.0 * r * R *
                          std::cos((planet.heliocentricLongitude - earth.heliocentricLongitude) *
                                   kDegreesToRadians));
        EXPECT_NEAR(state.distanceFromEarth, expected, 1e-9) << kObjectLongNames[body];
        EXPECT_DOUBLE_EQ(state.distanceFromSun, r);
    }
}

// New moon at the annular eclipse of 26 January 1990 (19:30 GMT), full moon at the total
// eclipse of 9 February 1990 (19:11 GMT).
TEST_F(BodiesTest, MoonAtNewAndFull) {
    BodyState moon;
    const double newMoon = dayNumber(1, 26, 1990, 19, 30, 0);
    moonPosition(newMoon, moon);
    EXPECT_LT(degreesApart(moon.phaseAngle, 0.0), 1.5);
    EXPECT_TRUE(moon.phaseAngle >= 0.0 && moon.phaseAngle <= 360.0);
    EXPECT_LT(std::fabs(moon.eclipticLatitude), 1.0) << "an eclipse happens near a node";
    EXPECT_NEAR(bodyMagnitude(kMoon, newMoon), 2.0, 0.01);

    const double fullMoon = dayNumber(2, 9, 1990, 19, 11, 0);
    moonPosition(fullMoon, moon);
    EXPECT_LT(degreesApart(moon.phaseAngle, 180.0), 1.5);
    EXPECT_LT(std::fabs(moon.eclipticLatitude), 0.6) << "a total lunar eclipse";
    EXPECT_NEAR(bodyMagnitude(kMoon, fullMoon), -12.73, 0.01);

    // Between the two, at first quarter, the Moon stands 90 degrees east of the Sun.
    const double firstQuarter = dayNumber(2, 2, 1990, 18, 32, 0);
    moonPosition(firstQuarter, moon);
    EXPECT_LT(degreesApart(moon.phaseAngle, 270.0), 3.0);
}

TEST_F(BodiesTest, FixedMagnitudes) {
    EXPECT_EQ(bodyMagnitude(kSun, 4000.0), -26.74);
    EXPECT_EQ(bodyMagnitude(kEarth, 4000.0), 999.0);
    EXPECT_EQ(bodyMagnitude(11, 4000.0), 999.0) << "not a body";
    EXPECT_EQ(illuminatedFraction(kVenus, 0.0), 1.0);
    EXPECT_EQ(illuminatedFraction(kVenus, 180.0), 0.0);
    EXPECT_EQ(illuminatedFraction(kMoon, 0.0), 0.0);
    EXPECT_EQ(illuminatedFraction(kMoon, 180.0), 1.0);
}

// At inferior conjunction the lit fraction goes to 0: the magnitude stays finite, very faint,
// and gets no maths error.
TEST_F(BodiesTest, PlanetMagnitudeAtInferiorConjunction) {
    // Venus passed between the Sun and the Earth in the middle of January 1990; find the
    // moment its phase angle is 180 degrees.
    double low = dayNumber(1, 10, 1990, 0, 0, 0);
    double high = dayNumber(1, 25, 1990, 0, 0, 0);
    BodyState venus;
    planetPosition(kVenus, low, venus);
    const bool belowAtStart = venus.phaseAngle < 180.0;
    for (int step = 0; step < 200; ++step) {
        const double middle = 0.5 * (low + high);
        planetPosition(kVenus, middle, venus);
        if ((venus.phaseAngle < 180.0) == belowAtStart) {
            low = middle;
        } else {
            high = middle;
        }
    }
    planetPosition(kVenus, low, venus);
    ASSERT_NEAR(venus.phaseAngle, 180.0, 1e-6);
    EXPECT_LT(illuminatedFraction(kVenus, venus.phaseAngle), 1e-10);

    const double atConjunction = bodyMagnitude(kVenus, low);
    EXPECT_TRUE(std::isfinite(atConjunction));
    EXPECT_GT(atConjunction, bodyMagnitude(kVenus, low - 1.0));
    EXPECT_GT(atConjunction, 10.0) << "an unlit planet is far too faint to see";
}

}  // namespace
