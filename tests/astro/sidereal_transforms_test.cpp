/*
 * Checks the sidereal time functions and the changes between ecliptic, equatorial and horizontal
 * coordinates, by known values, by round trips and against a second computation written out here.
 * Times and right ascensions are in hours, other angles in degrees, and west longitudes are
 * positive. The horizontal cases turn a Greenwich hour and a day number into sidereal time and
 * then place each object by its hour angle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "astro/angles.h"
#include "astro/sidereal_time.h"
#include "astro/transforms.h"
#include "platform/checked_math.h"
#include "tests/astro/math_error_counting_test.h"

namespace {

using TransformsTest = MathErrorCountingTest;

// Hours apart on the 24-hour circle.
double hoursApart(double a, double b) {
    // The remainder is taken to the nearest multiple of 24, so it lies between -12 and 12: 23.9
    // and 0.1 come out 0.2 apart, not 23.8.
    return std::fabs(std::remainder(a - b, 24.0));
}

TEST(SiderealTime, KnownValues) {
    EXPECT_NEAR(greenwichSiderealTime(0.0, 3654.0), 6.717, 0.001) << "1 January 1990, 0 h";
    // The hour term runs at exactly 1.0 beside the day number's fraction.
    EXPECT_NEAR(greenwichSiderealTime(6.0, 3654.25), 6.717 + 6.0 + 0.0657098 * 0.25, 0.001);
    // Negative and large day numbers carry the raw sum many turns away from one day. The upper
    // bound lets 24 itself through.
    for (double d : {-3000.0, -3000.5, -40000.0, 45000.0}) {
        const double gst = greenwichSiderealTime(12.0, d);
        EXPECT_TRUE(gst >= 0.0 && gst <= 24.0) << d;
    }
    // 93 degrees are 6.2 hours, so 2.0 - 6.2 = -4.2, which wraps to 19.8.
    EXPECT_NEAR(observerSiderealTime(2.0, 93.0), 19.8, 1e-12) << "93 degrees west";
    // East is negative, so three hours are added: 22 + 3 = 25 wraps to 1.
    EXPECT_NEAR(observerSiderealTime(22.0, -45.0), 1.0, 1e-12) << "45 degrees east";
    EXPECT_NEAR(greenwichFromLocalSidereal(19.8, 93.0), 2.0, 1e-12);
    EXPECT_NEAR(greenwichFromLocalSidereal(1.0, -45.0), 22.0, 1e-12);
}

TEST(SiderealTime, HourAngleAndBack) {
    const double d = 4000.3;
    const double h = 7.2;
    const double local = observerSiderealTime(greenwichSiderealTime(h, d), 93.21);
    // An object whose right ascension equals the local sidereal time is on the meridian. The plain
    // difference is used here, so a result wrapped to just under 24 would fail.
    EXPECT_NEAR(hourAngle(local, 93.21, h, d), 0.0, 1e-12);
    EXPECT_NEAR(hoursApart(hourAngle(local - 6.0, 93.21, h, d), 6.0), 0.0, 1e-12);
    for (double ra = 0.0; ra < 24.0; ra += 0.7) {
        const double ha = hourAngle(ra, 93.21, h, d);
        EXPECT_TRUE(ha >= 0.0 && ha < 24.0);
        const double back = rightAscensionFromHourAngle(ha, 93.21, h, d);
        // Both directions must give a value in the half-open day, with 24 itself excluded.
        EXPECT_TRUE(back >= 0.0 && back < 24.0);
        EXPECT_NEAR(hoursApart(back, ra), 0.0, 1e-9) << ra;
    }
}

// GMT from sidereal time undoes Greenwich sidereal time to within the rounding of the two
// sidereal rates (a fraction of a second).
TEST(SiderealTime, GmtFromSiderealTime) {
    const double midnight = 3654.0;
    // Starting at 0.1 and stopping before 23.9 avoids the few minutes at each end of the day that
    // share their sidereal times, so each hour tried has one answer.
    for (double h = 0.1; h < 23.9; h += 0.37) {
        // The forward function takes the day number with its fraction, the inverse takes that of 0
        // h.
        const double gst = greenwichSiderealTime(h, midnight + h / 24.0);
        EXPECT_NEAR(gmtFromGreenwichSidereal(gst, midnight), h, 1e-4) << h;
    }
    // The sidereal time of 0 h comes round again 23.93 hours later, within the same day; the
    // reduction keeps a whole day, so that later moment is the one given.
    EXPECT_NEAR(gmtFromGreenwichSidereal(greenwichSiderealTime(0.0, midnight), midnight),
                24.0 * 0.99727, 1e-9);
}

TEST_F(TransformsTest, EclipticPoints) {
    const struct {
        double longitude, latitude, ra, dec;
        const char* why;
    } cases[] = {
        {0, 0, 0, 0, "spring equinox"},
        {90, 0, 6, 23.4419, "summer solstice"},
        {180, 0, 12, 0, "autumn equinox"},
        {270, 0, 18, -23.4419, "winter solstice"},
        {0, 90, 18, 90 - 23.4419, "ecliptic pole"},
    };
    for (const auto& c : cases) {
        // No case expects -1, so an output left unwritten is caught.
        double ra = -1.0;
        double dec = -1.0;
        eclipticToEquatorial(c.longitude, c.latitude, ra, dec);
        EXPECT_NEAR(hoursApart(ra, c.ra), 0.0, 1e-9) << c.why;
        // The tolerance is wider than for right ascension because the table gives the obliquity to
        // four decimals only.
        EXPECT_NEAR(dec, c.dec, 1e-4) << c.why;
    }
}

TEST_F(TransformsTest, MeridianAndHourAngleCases) {
    const double d = 3654.0;
    const double h = 3.0;
    const double latitude = 45.05;
    const double longitude = 93.21;
    const double local = observerSiderealTime(greenwichSiderealTime(h, d), longitude);
    const struct {
        double hourAngle, declination;
        // On the meridian the altitude is 90 less the gap between latitude and declination: 45.05
        // - 10 leaves 35.05, and 80 - 45.05 leaves 34.95.
        double altitude;  // negative: not checked
        // Equal bounds ask for one direction. The zenith row takes -1 to 361, since no azimuth is
        // defined there.
        double azimuthLow, azimuthHigh;
        const char* why;
    } cases[] = {
        {0, latitude, 90, -1, 361, "in the zenith"},
        {0, 10, 90 - 35.05, 180, 180, "on the meridian south of the zenith"},
        {0, 80, 90 - 34.95, 0, 0, "on the meridian north of the zenith"},
        {6, 10, -1, 180.0001, 360, "hour angle 6 h: west"},
        {18, 10, -1, 0, 179.9999, "hour angle 18 h: east"},
        {12, -80, -1, 0, 360, "below the pole, no maths error"},
    };
    for (const auto& c : cases) {
        double altitude = 0.0;
        double azimuth = 0.0;
        // Hour angle is local sidereal time less right ascension, so this inverts it; a negative
        // result is brought back into the day.
        double ra = local - c.hourAngle;
        if (ra < 0.0) ra += 24.0;
        equatorialToHorizontal(ra, c.declination, latitude, longitude, d, h, altitude, azimuth);
        if (c.altitude >= 0) {
            EXPECT_NEAR(altitude, c.altitude, 1e-6) << c.why;
        }
        // Due north may come out as 360 as well as 0, and fmod folds the first onto the second.
        // Other rows keep the azimuth as returned, because their bounds may reach 360.
        const double az =
            (c.azimuthLow == 0 && c.azimuthHigh == 0) ? std::fmod(azimuth, 360.0) : azimuth;
        EXPECT_GE(az, c.azimuthLow - 1e-6) << c.why;
        EXPECT_LE(az, c.azimuthHigh + 1e-6) << c.why;
    }
}

// Horizontal coordinates lead back to the equatorial ones everywhere but within a hair of the
// poles and the zenith, where azimuth carries no information.
TEST_F(TransformsTest, HorizontalRoundTrip) {
    const double d = 4321.0;
    const double h = 17.25;
    for (double latitude : {-60.0, -20.0, 0.0, 45.05, 70.0}) {
        for (double dec = -75.0; dec <= 75.0; dec += 15.0) {
            for (double ra = 0.1; ra < 24.0; ra += 1.3) {
                double altitude = 0.0;
                double azimuth = 0.0;
                equatorialToHorizontal(ra, dec, latitude, 93.21, d, h, altitude, azimuth);
                // The absolute value leaves out the nadir as well, where azimuth is just as
                // undefined.
                if (std::fabs(altitude) > 89.9) continue;
                double backRa = 0.0;
                double backDec = 0.0;
                horizontalToEquatorial(altitude, azimuth, latitude, 93.21, d, h, backRa, backDec);
                EXPECT_NEAR(backDec, dec, 1e-7) << ra << " " << dec << " at " << latitude;
                EXPECT_NEAR(hoursApart(backRa, ra), 0.0, 1e-7)
                    << ra << " " << dec << " at " << latitude;
            }
        }
    }
}

// The transform as the engine always computed it, one object at a time from its hour angle;
// a frame taken once for many objects must give exactly the same bits, so that no star moves by
// a pixel because its pass shares the frame.
void hourAngleTransform(double ra, double dec, double latitude, double longitude, double day,
                        double gmt, double& altitude, double& azimuth) {
    // Hours become degrees and then radians: 6 h is 90 degrees, a quarter turn.
    const double h = hourAngle(ra, longitude, gmt, day) * kDegreesPerHour * kDegreesToRadians;
    const double delta = dec * kDegreesToRadians;
    const double phi = latitude * kDegreesToRadians;
    const double sinAltitude =
        std::cos(h) * std::cos(delta) * std::cos(phi) + std::sin(delta) * std::sin(phi);
    altitude = arcSinDegrees(sinAltitude);
    // The altitude goes back to radians from its value in degrees. Using the arcsine directly
    // could change the last bits, and the comparison below is exact.
    const double a = altitude * kDegreesToRadians;
    const double fromNorth = arcCosDegrees((std::sin(delta) - std::sin(a) * std::sin(phi)) /
                                           (std::cos(a) * std::cos(phi)));
    // The arc cosine covers only 0 to 180 degrees, so the sine of the hour angle picks the side:
    // at 6 h it is positive and the object is west, beyond 180. At hour angle 0 due south stays
    // 360 - 180 = 180.
    azimuth = (std::sin(h) >= 0.0) ? 360.0 - fromNorth : fromNorth;
}

TEST(HorizonFrameTest, GivesExactlyWhatTheHourAngleGivesEachObject) {
    // The fixed seed repeats the same draws on every run, so a failure can be reproduced.
    std::mt19937 random(1990);
    std::uniform_real_distribution<double> hours(0.0, 24.0);
    std::uniform_real_distribution<double> degrees(-90.0, 90.0);
    for (const double latitude : {45.05, -33.9, 0.0, 89.9}) {
        const double longitude = 93.21;
        const double day = 3654.0 + hours(random) / 24.0;
        const double gmt = hours(random);
        const HorizonFrame frame = horizonFrame(latitude, longitude, day, gmt);
        for (int index = 0; index < 2000; ++index) {
            // Narrowing to float happens before either computation, so both start from the same
            // widened value.
            const float ra = static_cast<float>(hours(random));
            const float dec = static_cast<float>(degrees(random));
            double altitude = 0, azimuth = 0, expectedAltitude = 0, expectedAzimuth = 0;
            frameToHorizontal(frame, ra, declinationTerms(dec), altitude, azimuth);
            hourAngleTransform(ra, dec, latitude, longitude, day, gmt, expectedAltitude,
                               expectedAzimuth);
            // Equality is meant to the last bit; a tolerance would hide the differences this test
            // looks for.
            ASSERT_EQ(altitude, expectedAltitude) << ra << " " << dec;
            ASSERT_EQ(azimuth, expectedAzimuth) << ra << " " << dec;
            // The single-object call overwrites both results and is held to the same bits as the
            // shared frame.
            equatorialToHorizontal(ra, dec, latitude, longitude, day, gmt, altitude, azimuth);
            ASSERT_EQ(altitude, expectedAltitude) << ra << " " << dec;
            ASSERT_EQ(azimuth, expectedAzimuth) << ra << " " << dec;
        }
    }
}

}  // namespace
