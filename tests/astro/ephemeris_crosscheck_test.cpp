// The engine's low-precision theory against an independent accurate ephemeris (libnova's
// VSOP87 planets and ELP 2000 Moon), over a century of dates. A transcription error in an
// element or a coefficient shows as an error far beyond what the theory itself makes.
#include <gtest/gtest.h>
#include <libnova/libnova.h>

#include <algorithm>
#include <cmath>

#include "astro/angles.h"
#include "astro/body_state.h"
#include "astro/moon.h"
#include "astro/sun_planets.h"
#include "catalog/object_code.h"
#include "time/calendar.h"

namespace {

// Julian day of day number 0 (31 December 1979, 0 h), and of the reference's equinox J2000.
constexpr double kJulianDayOfEpoch = 2444238.5;
constexpr double kJulianDayJ2000 = 2451545.0;

// Angle between two points given by ecliptic longitude and latitude, degrees.
double separation(double lon1, double lat1, double lon2, double lat2) {
    const double d = kDegreesToRadians;
    const double c = std::sin(lat1 * d) * std::sin(lat2 * d) +
                     std::cos(lat1 * d) * std::cos(lat2 * d) * std::cos((lon1 - lon2) * d);
    return std::acos(std::clamp(c, -1.0, 1.0)) * kRadiansToDegrees;
}

// The reference's geocentric ecliptic position of `body`, degrees, referred like the engine's
// to the equinox of date (the reference gives it for the equinox of J2000).
ln_lnlat_posn referencePosition(int body, double jd) {
    ln_equ_posn equ{};
    switch (body) {
        case kSun:
            ln_get_solar_equ_coords(jd, &equ);
            break;
        case kMoon:
            ln_get_lunar_equ_coords(jd, &equ);
            break;
        case kMercury:
            ln_get_mercury_equ_coords(jd, &equ);
            break;
        case kVenus:
            ln_get_venus_equ_coords(jd, &equ);
            break;
        case kMars:
            ln_get_mars_equ_coords(jd, &equ);
            break;
        case kJupiter:
            ln_get_jupiter_equ_coords(jd, &equ);
            break;
        case kSaturn:
            ln_get_saturn_equ_coords(jd, &equ);
            break;
        case kUranus:
            ln_get_uranus_equ_coords(jd, &equ);
            break;
        case kNeptune:
            ln_get_neptune_equ_coords(jd, &equ);
            break;
        case kPluto:
            ln_get_pluto_equ_coords(jd, &equ);
            break;
        default:
            break;
    }
    ln_equ_posn ofDate{};
    ln_get_equ_prec2(&equ, kJulianDayJ2000, jd, &ofDate);
    ln_lnlat_posn ecl{};
    ln_get_ecl_from_equ(&ofDate, jd, &ecl);
    return ecl;
}

double referenceSolarDistance(int body, double jd) {
    switch (body) {
        case kMercury:
            return ln_get_mercury_solar_dist(jd);
        case kVenus:
            return ln_get_venus_solar_dist(jd);
        case kEarth:
            return ln_get_earth_solar_dist(jd);
        case kMars:
            return ln_get_mars_solar_dist(jd);
        case kJupiter:
            return ln_get_jupiter_solar_dist(jd);
        case kSaturn:
            return ln_get_saturn_solar_dist(jd);
        case kUranus:
            return ln_get_uranus_solar_dist(jd);
        case kNeptune:
            return ln_get_neptune_solar_dist(jd);
        case kPluto:
            return ln_get_pluto_solar_dist(jd);
        default:
            return 0.0;
    }
}

// Dates from 1 January 1950 to the end of 2050, about every 36.5 days at changing hours.
template <typename Visit>
void forEachDate(Visit visit) {
    const double first = dayNumber(1, 1, 1950, 0, 0, 0);
    const double last = dayNumber(12, 31, 2050, 0, 0, 0);
    for (double d = first; d <= last; d += 36.5317) visit(d);
}

// What this theory can give for each body over 1950..2050: the largest error on the sky
// (degrees, ecliptic of date) and of the distance from the Sun (relative). Each is about 1.25
// times the largest error found when the century was sampled every 1.9 days (every 0.2 days
// for the Moon): Sun 0.060, Moon 0.243, Mercury 4.05 (first-order equation of centre of an
// orbit with e = 0.21), Venus 1.62, Mars 2.81, Jupiter 1.20, Saturn 1.51, Uranus 1.48,
// Neptune 1.62, Pluto 6.04 (e = 0.25) degrees; distances Mercury 0.0243, Venus 0.00018, Earth
// 0.00032, Mars 0.00184, Jupiter 0.00152, Saturn 0.00456, Uranus 0.00315, Neptune 0.00206,
// Pluto 0.0181. The planets' mean motions are nearly sidereal and their longitudes are reduced
// by 359.99, so their errors grow away from 1980.
struct Tolerance {
    int body;
    double degrees;
    double distance;  // 0: no distance from the Sun (the Sun, the Moon)
};
constexpr Tolerance kTolerances[] = {
    {kSun, 0.08, 0.0},     {kMoon, 0.3, 0.0},      {kMercury, 5.0, 0.03},  {kVenus, 2.0, 0.0003},
    {kEarth, 0.0, 0.0005}, {kMars, 3.5, 0.0025},   {kJupiter, 1.5, 0.002}, {kSaturn, 2.0, 0.006},
    {kUranus, 2.0, 0.004}, {kNeptune, 2.0, 0.003}, {kPluto, 7.5, 0.025},
};

TEST(EphemerisCrossCheck, GeocentricPositions) {
    for (const Tolerance& t : kTolerances) {
        if (t.body == kEarth) continue;
        double worst = 0.0;
        double worstDay = 0.0;
        forEachDate([&](double d) {
            BodyState state;
            if (t.body == kSun) {
                sunPosition(d, state);
            } else if (t.body == kMoon) {
                moonPosition(d, state);
            } else {
                planetPosition(t.body, d, state);
            }
            const ln_lnlat_posn ref = referencePosition(t.body, d + kJulianDayOfEpoch);
            const double error =
                separation(state.eclipticLongitude, state.eclipticLatitude, ref.lng, ref.lat);
            if (error > worst) {
                worst = error;
                worstDay = d;
            }
        });
        EXPECT_LE(worst, t.degrees) << kObjectLongNames[t.body] << " at day number " << worstDay;
    }
}

TEST(EphemerisCrossCheck, DistancesFromTheSun) {
    for (const Tolerance& t : kTolerances) {
        if (t.distance == 0.0) continue;
        double worst = 0.0;
        double worstDay = 0.0;
        forEachDate([&](double d) {
            BodyState state;
            planetHeliocentric(t.body, d, state);
            const double ref = referenceSolarDistance(t.body, d + kJulianDayOfEpoch);
            const double error = std::fabs(state.radiusVector - ref) / ref;
            if (error > worst) {
                worst = error;
                worstDay = d;
            }
        });
        EXPECT_LE(worst, t.distance) << kObjectLongNames[t.body] << " at day number " << worstDay;
    }
}

}  // namespace
