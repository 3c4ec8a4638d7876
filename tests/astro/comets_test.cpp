#include "astro/comets.h"
#include "tests/astro/math_error_counting_test.h"

#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/sky_object.h"
#include "platform/checked_math.h"
#include "time/calendar.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kJulianDayOfEpoch = 2444238.5;

using CometsTest = MathErrorCountingTest;

// "P 1986.11 170.0 58.1 76.1 17.9 0.967 162.2 Halley"
CometRecord halley() {
    CometRecord c;
    c.kind = 16;
    c.perihelionYear = 1986.11;
    c.perihelionLongitude = 170.0;
    c.nodeLongitude = 58.1;
    c.periodYears = 76.1;
    c.semiMajorAxis = 17.9;
    c.eccentricity = 0.967;
    c.inclination = 162.2;
    c.name = "Halley";
    return c;
}

// "C 1990.5 1.2 30.0 40.0 50.0 Test"
CometRecord parabolic() {
    CometRecord c;
    c.kind = 17;
    c.perihelionYear = 1990.5;
    c.perihelionDistance = 1.2;
    c.perihelionLongitude = 70.0;
    c.nodeLongitude = 40.0;
    c.inclination = 50.0;
    c.name = "Test";
    return c;
}

// A parabolic comet at its perihelion on day number `day` (a day of 1990), at heliocentric
// longitude `longitude`, latitude `latitude` (degrees) and distance `q` (AU).
CometRecord parabolicAt(double day, double longitude, double latitude, double q) {
    CometRecord c;
    c.kind = 17;
    c.perihelionYear = 1990.0 + (day - dayNumber(1, 1, 1990, 0, 0, 0)) / 365.0;
    c.perihelionDistance = q;
    c.nodeLongitude = longitude - 90.0;
    c.perihelionLongitude = longitude;  // argument of latitude 90 at perihelion
    c.inclination = latitude;
    c.name = "Made";
    return c;
}

double perihelionDay(const CometRecord& c) {
    const int year = static_cast<int>(std::floor(c.perihelionYear));
    return dayNumber(1, 1, year, 0, 0, 0) +
           (c.perihelionYear - year) * (isLeapYear(year) ? 366.0 : 365.0);
}

double distanceFromSun(const CometPlace& p) {
    return std::hypot(p.projectedRadius, p.height);
}

TEST_F(CometsTest, AtPerihelion) {
    const CometRecord h = halley();
    // 1986.11 is 0.11 * 365 = 40.15 days into 1986.
    const double day = dayNumber(1, 1, 1986, 0, 0, 0) + 40.15;
    EXPECT_NEAR(perihelionDay(h), day, 1e-9);
    const CometPlace atPerihelion = cometHeliocentric(h, day);
    EXPECT_NEAR(distanceFromSun(atPerihelion), 17.9 * (1.0 - 0.967), 1e-6);
    EXPECT_GT(distanceFromSun(cometHeliocentric(h, day - 10.0)), distanceFromSun(atPerihelion));
    EXPECT_GT(distanceFromSun(cometHeliocentric(h, day + 10.0)), distanceFromSun(atPerihelion));
    // At perihelion the argument of latitude is varpi - Omega.
    const double u = (170.0 - 58.1) * kDegreesToRadians;
    const double i = 162.2 * kDegreesToRadians;
    EXPECT_NEAR(atPerihelion.latitude, std::asin(std::sin(i) * std::sin(u)) * kRadiansToDegrees,
                1e-6);

    const CometRecord p = parabolic();
    const double parabolicDay = dayNumber(1, 1, 1990, 0, 0, 0) + 0.5 * 365.0;
    EXPECT_NEAR(distanceFromSun(cometHeliocentric(p, parabolicDay)), 1.2, 1e-9);
}

// The heliocentric places agree with libnova's Keplerian and parabolic motion from the same
// elements, over years on either side of perihelion. libnova gives equatorial coordinates,
// turned from the ecliptic with the obliquity of J2000; they are turned back here.
TEST_F(CometsTest, HeliocentricPlacesAgreeWithAnIndependentSolution) {
    const CometRecord h = halley();
    ln_ell_orbit ellipse{17.9,
                         0.967,
                         162.2,
                         170.0 - 58.1,
                         58.1,
                         360.0 / (76.1 * 365.2422),
                         perihelionDay(h) + kJulianDayOfEpoch};
    const CometRecord p = parabolic();
    ln_par_orbit parabola{1.2, 50.0, 30.0, 40.0, perihelionDay(p) + kJulianDayOfEpoch};

    for (double t = -9000.0; t <= 9000.0; t += 97.3) {
        for (int which = 0; which < 2; ++which) {
            const CometRecord& comet = (which == 0) ? h : p;
            const double day = perihelionDay(comet) + t;
            ln_rect_posn ref{};
            if (which == 0) {
                ln_get_ell_helio_rect_posn(&ellipse, day + kJulianDayOfEpoch, &ref);
            } else {
                ln_get_par_helio_rect_posn(&parabola, day + kJulianDayOfEpoch, &ref);
            }
            const double eps = 23.4392911 * kDegreesToRadians;
            const double equatorialY = ref.Y;
            ref.Y = equatorialY * std::cos(eps) + ref.Z * std::sin(eps);
            ref.Z = -equatorialY * std::sin(eps) + ref.Z * std::cos(eps);
            const CometPlace place = cometHeliocentric(comet, day);
            const double x = place.projectedRadius * std::cos(place.longitude * kDegreesToRadians);
            const double y = place.projectedRadius * std::sin(place.longitude * kDegreesToRadians);
            const double r = std::sqrt(ref.X * ref.X + ref.Y * ref.Y + ref.Z * ref.Z);
            const double miss = std::sqrt((x - ref.X) * (x - ref.X) + (y - ref.Y) * (y - ref.Y) +
                                          (place.height - ref.Z) * (place.height - ref.Z));
            EXPECT_LT(miss, 1e-6 * r) << comet.name << " " << t << " days from perihelion";
            EXPECT_TRUE(place.longitude >= 0.0 && place.longitude <= 360.0);
        }
    }
}

// The geocentric position points from the Earth to the comet.
TEST_F(CometsTest, GeocentricPosition) {
    const CometRecord h = halley();
    for (double day = 1500.0; day <= 2700.0; day += 50.0) {
        BodyState state;
        ASSERT_EQ(cometPosition(h, day, state), 0);
        const CometPlace place = cometHeliocentric(h, day);
        BodyState earth;
        planetHeliocentric(3, day, earth);
        const double L = earth.heliocentricLongitude * kDegreesToRadians;
        const double l = place.longitude * kDegreesToRadians;
        const double dx = place.projectedRadius * std::cos(l) - earth.radiusVector * std::cos(L);
        const double dy = place.projectedRadius * std::sin(l) - earth.radiusVector * std::sin(L);
        const double lambda = std::atan2(dy, dx) * kRadiansToDegrees;
        const double beta = std::atan2(place.height, std::hypot(dx, dy)) * kRadiansToDegrees;
        // The comet positions take the Earth on a slightly different theory, so allow for it
        // (magnified when the comet is near).
        const double near = 0.3 / std::hypot(dx, dy);
        EXPECT_LT(std::fabs(std::remainder(state.eclipticLongitude - lambda, 360.0)), 0.3 + near)
            << day;
        EXPECT_LT(std::fabs(state.eclipticLatitude - beta), 0.3 + near) << day;
        EXPECT_TRUE(state.phaseAngle >= 0.0 && state.phaseAngle <= 359.999);
        EXPECT_GE(state.eclipticLongitude, 0.0);
    }

    // A comet in the plane of the ecliptic stays in it.
    CometRecord flat = halley();
    flat.inclination = 0.0;
    BodyState state;
    cometPosition(flat, 2000.0, state);
    EXPECT_EQ(state.eclipticLatitude, 0.0);

    // Inclination 90 at argument of latitude 90: straight above the Sun's pole.
    const CometRecord polar = parabolicAt(3800.0, 10.0, 90.0, 1.0);
    EXPECT_NEAR(cometHeliocentric(polar, 3800.0).latitude, 90.0, 1e-9);
}

TEST_F(CometsTest, Distances) {
    const CometRecord h = halley();
    const double day = 2300.0;
    BodyState state;
    cometDistances(h, day, state);
    const CometPlace place = cometHeliocentric(h, day);
    BodyState earth;
    planetHeliocentric(3, day, earth);
    EXPECT_DOUBLE_EQ(state.distanceFromSun, place.projectedRadius);
    const double expected = std::sqrt(
        place.projectedRadius * place.projectedRadius + earth.radiusVector * earth.radiusVector -
        2.0 * place.projectedRadius * earth.radiusVector *
            std::cos((place.longitude - earth.heliocentricLongitude) * kDegreesToRadians));
    EXPECT_NEAR(state.distanceFromEarth, expected, 1e-9);
    EXPECT_NEAR(cometMagnitude(h, day),
                5.0 + 5.0 * std::log10(expected) + 10.55 * std::log10(place.projectedRadius), 1e-9);
}

// A comet on the Earth's place, or straight above the Sun (no distance in the ecliptic plane),
// has a bright but finite magnitude and no maths error.
TEST_F(CometsTest, MagnitudeAtDistanceZero) {
    const double day = 3800.0;
    BodyState earth;
    planetHeliocentric(3, day, earth);
    const CometRecord onEarth =
        parabolicAt(day, earth.heliocentricLongitude, 0.0, earth.radiusVector);
    BodyState distances;
    cometDistances(onEarth, day, distances);
    EXPECT_LT(distances.distanceFromEarth, 1e-9);
    const double m = cometMagnitude(onEarth, day);
    EXPECT_TRUE(std::isfinite(m));
    EXPECT_NEAR(m, 5.0 + 5.0 * std::log10(0.001) + 10.55 * std::log10(earth.radiusVector), 1e-6);

    const CometRecord overSun = parabolicAt(day, 10.0, 90.0, 1.0);
    cometDistances(overSun, day, distances);
    EXPECT_LT(distances.distanceFromSun, 1e-9);
    EXPECT_TRUE(std::isfinite(cometMagnitude(overSun, day)));
}

TEST(Solvers, Kepler) {
    const double pi = std::acos(-1.0);
    EXPECT_EQ(solveKepler(0.0, 0.0), 0.0) << "perihelion";
    EXPECT_EQ(solveKepler(0.0, 1.234), 1.234) << "a circle";
    EXPECT_NEAR(solveKepler(0.5, pi), pi, 1e-12) << "aphelion";
    for (double e = 0.0; e < 1.0; e += 0.0333) {
        for (double m = 0.0; m < 2.0 * pi; m += 0.05) {
            const double E = solveKepler(e, m);
            ASSERT_LE(std::fabs(E - e * std::sin(E) - m), 1e-10) << "e " << e << " M " << m;
        }
    }
    const double E = solveKepler(0.967, 0.1);
    EXPECT_LE(std::fabs(E - 0.967 * std::sin(E) - 0.1), 1e-10);
}

// Elements that cannot come from a valid comet file still give an answer at once.
TEST(Solvers, KeplerNeverHangs) {
    const struct {
        double e, m;
    } roots[] = {{0.9999999, 1e-9}, {1.0, 0.001}, {1.0, 3.0}, {1.5, 1.0}, {25.0, 0.3}, {-0.5, 2.0}};
    for (const auto& c : roots) {
        const double E = solveKepler(c.e, c.m);
        ASSERT_TRUE(std::isfinite(E)) << c.e << " " << c.m;
        EXPECT_LE(std::fabs(E - c.e * std::sin(E) - c.m), 1e-9) << c.e << " " << c.m;
    }
    EXPECT_TRUE(std::isnan(solveKepler(kNaN, 1.0)));
    EXPECT_TRUE(std::isnan(solveKepler(0.5, kNaN)));
    EXPECT_TRUE(std::isnan(solveKepler(kInfinity, 1.0)));
    EXPECT_TRUE(std::isnan(solveKepler(0.5, -kInfinity)));
}

TEST(Solvers, Barker) {
    EXPECT_NEAR(solveBarker(30.0), 2.7867, 1e-4);
    EXPECT_EQ(solveBarker(-30.0), -solveBarker(30.0)) << "odd in W";
    EXPECT_EQ(solveBarker(0.0), 0.0) << "perihelion";
    for (double w = -1e4; w <= 1e4; w += 3.7) {
        const double s = solveBarker(w);
        ASSERT_LE(std::fabs(s * s * s + 3.0 * s - w), 1e-10) << w;
    }
    // Far from perihelion the tolerance is below the rounding of s^3; the steps still end,
    // at the root to rounding.
    for (double w : {1e7, -3.3e9, 1e30, 1e300, -1e300}) {
        const double s = solveBarker(w);
        ASSERT_TRUE(std::isfinite(s)) << w;
        EXPECT_NEAR((s * s * s + 3.0 * s) / w, 1.0, 1e-12) << w;
    }
    EXPECT_TRUE(std::isnan(solveBarker(kNaN)));
    EXPECT_TRUE(std::isnan(solveBarker(kInfinity)));
}

// Comets whose elements give no position are NaN, return -1, have no magnitude, and cause no
// maths error.
TEST_F(CometsTest, ElementsThatGiveNoPosition) {
    CometRecord bad[6] = {halley(), halley(), halley(), halley(), parabolic(), parabolic()};
    bad[0].eccentricity = 1.0;
    bad[1].eccentricity = 1.5;
    bad[2].perihelionYear = kNaN;
    bad[3].periodYears = 0.0;
    bad[4].perihelionDistance = 0.0;
    bad[5].inclination = kInfinity;
    for (const CometRecord& c : bad) {
        BodyState state;
        EXPECT_EQ(cometPosition(c, 3000.0, state), -1);
        EXPECT_TRUE(std::isnan(state.eclipticLongitude));
        EXPECT_EQ(cometMagnitude(c, 3000.0), 999.0);
    }
    // A search over them finds the one good comet.
    for (int k = 0; k < 5; ++k) bad[k].next = &bad[k + 1];
    CometRecord good = halley();
    bad[5].next = &good;
    BodyState state;
    cometPosition(good, 2200.0, state);
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
    EXPECT_EQ(nearestCometInSky(&bad[0], 1, ra, dec, 2200.0).comet, &good);
    const CometPlace place = cometHeliocentric(good, 2200.0);
    EXPECT_EQ(
        nearestCometInOrbitPlane(&bad[0], 1, 10.0, place.longitude, place.projectedRadius, 2200.0)
            .comet,
        &good);
}

class CometSearchTest : public CometsTest {
  protected:
    void SetUp() override {
        CometsTest::SetUp();
        first_ = halley();
        second_ = parabolic();
        twin_ = halley();
        twin_.name = "Twin";
        first_.next = &second_;
        second_.next = &twin_;
        cometPosition(first_, kDay, state_);
        eclipticToEquatorial(state_.eclipticLongitude, state_.eclipticLatitude, ra_, dec_);
    }
    static constexpr double kDay = 2200.0;
    CometRecord first_, second_, twin_;
    BodyState state_;
    double ra_ = 0.0;
    double dec_ = 0.0;
};

TEST_F(CometSearchTest, InTheSky) {
    const CometPick pick = nearestCometInSky(&first_, 1, ra_ + 0.01, dec_ - 0.5, kDay);
    EXPECT_EQ(pick.comet, &first_) << "the earlier of two comets at the same place";
    EXPECT_NEAR(pick.distance, 7.5 * 0.01 + 0.5, 1e-9);
    EXPECT_EQ(pick.kind, 16);
    EXPECT_DOUBLE_EQ(pick.rightAscension, ra_);
    EXPECT_DOUBLE_EQ(pick.declination, dec_);
    EXPECT_DOUBLE_EQ(pick.phaseAngle, state_.phaseAngle);

    const CometPick none = nearestCometInSky(&first_, 0, ra_, dec_, kDay);
    EXPECT_EQ(none.comet, nullptr) << "comets switched off";
    EXPECT_EQ(none.distance, 999999.99);
    EXPECT_EQ(nearestCometInSky(nullptr, 1, ra_, dec_, kDay).comet, nullptr);
}

// A comet exactly 3 away by the pick distance is not found; one a hair nearer is.
TEST_F(CometSearchTest, ThreeIsTooFar) {
    double dec0 = dec_ + 3.0;
    while (std::fabs(dec0 - dec_) > 3.0) dec0 = std::nextafter(dec0, -kInfinity);
    while (std::fabs(dec0 - dec_) < 3.0) dec0 = std::nextafter(dec0, kInfinity);
    ASSERT_EQ(std::fabs(dec0 - dec_), 3.0);
    ASSERT_LE(dec0, 85.0);
    EXPECT_EQ(nearestCometInSky(&first_, 1, ra_, dec0, kDay).comet, nullptr);
    double nearer = dec0;
    while (std::fabs(nearer - dec_) >= 3.0) nearer = std::nextafter(nearer, dec_);
    const CometPick pick = nearestCometInSky(&first_, 1, ra_, nearer, kDay);
    EXPECT_EQ(pick.comet, &first_);
    EXPECT_LT(pick.distance, 3.0);
}

// Near the celestial pole right ascension counts for less.
TEST_F(CometSearchTest, NearThePole) {
    // Far out in the direction of the celestial north pole, seen nearly there from the Earth.
    CometRecord polar = parabolicAt(3800.0, 90.0, 90.0 - 23.4419, 50.0);
    BodyState state;
    cometPosition(polar, 3800.0, state);
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
    ASSERT_GT(dec, 86.0);
    const CometPick pick = nearestCometInSky(&polar, 1, ra + 1.0, 87.0, 3800.0);
    ASSERT_EQ(pick.comet, &polar);
    EXPECT_NEAR(pick.distance, (1.0 + std::fabs(87.0 - dec)) / 3.0, 1e-9);
}

TEST_F(CometSearchTest, InTheOrbitPlane) {
    const CometPlace place = cometHeliocentric(second_, kDay);
    // With a scale of 120 AU one AU of radius counts 1.
    const CometPick pick = nearestCometInOrbitPlane(&first_, 1, 120.0, place.longitude,
                                                    place.projectedRadius + 2.9, kDay);
    ASSERT_EQ(pick.comet, &second_);
    EXPECT_NEAR(pick.distance, 2.9, 1e-9);
    EXPECT_EQ(pick.kind, 17);
    EXPECT_DOUBLE_EQ(pick.orbitAngle, place.longitude);
    EXPECT_DOUBLE_EQ(pick.orbitRadius, place.projectedRadius);
    BodyState state;
    cometPosition(second_, kDay, state);
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
    EXPECT_DOUBLE_EQ(pick.rightAscension, ra);
    EXPECT_DOUBLE_EQ(pick.declination, dec);
    EXPECT_DOUBLE_EQ(pick.phaseAngle, state.phaseAngle);

    EXPECT_EQ(nearestCometInOrbitPlane(&first_, 1, 120.0, place.longitude,
                                       place.projectedRadius + 9.1, kDay)
                  .comet,
              nullptr);
    EXPECT_EQ(
        nearestCometInOrbitPlane(&first_, 0, 120.0, place.longitude, place.projectedRadius, kDay)
            .distance,
        999999.99);
}

}  // namespace
