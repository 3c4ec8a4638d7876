#include "astro/sun_planets.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/moon.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "platform/checked_math.h"

namespace {

// 360 / pi: twice the eccentricity's equation of centre in degrees per unit of e.
constexpr double kTwoRadiansInDegrees = 114.59155902616465;
// The planet theory reduces its mean and heliocentric longitudes with this modulus.
constexpr double kOrbitModulus = 359.99;
// And the planets' phase angles with this one.
constexpr double kPhaseModulus = 359.999;

// The full Moon is 2.0 - 14.73 = -12.73; the new Moon 2.0.
constexpr double kMoonDarkMagnitude = 2.0;
constexpr double kMoonMagnitudeRange = 14.73;
constexpr double kPlanetMagnitudeZero = -26.7;
// Mars and the planets beyond it are this much brighter again.
constexpr double kOuterPlanetBrightening = 0.8;
// The least lit fraction used for a planet's magnitude, so that a planet exactly at inferior
// conjunction gets a faint finite magnitude instead of a division by zero.
constexpr double kLeastLitFraction = 1e-10;

// The Earth's heliocentric longitude and distance, kept for the day number they were computed
// for, because every planet of a pass needs them.
struct EarthPlace {
    bool valid = false;
    double dayNumber = 0.0;
    double longitude = 0.0;
    double radius = 0.0;
};
EarthPlace gEarthPlace;

bool isPlanet(int body) {
    return body >= kMercury && body <= kPluto;
}

// Heliocentric longitude (degrees) and radius (AU) of planet `body`, which must be 1..9.
void heliocentric(int body, double dayNumber, double& longitude, double& radius) {
    const PlanetElements& p = kPlanetElements[body];
    const double meanLongitude =
        wrapAngle(kDegreesPerDay * dayNumber / p.periodYears + 360.0, kOrbitModulus);
    const double meanAnomaly = meanLongitude + p.longitudeAtEpoch - p.perihelionLongitude;
    const double trueAnomaly = meanAnomaly + kTwoRadiansInDegrees * p.eccentricity *
                                                 std::sin(meanAnomaly * kDegreesToRadians);
    longitude = wrapAngle(p.perihelionLongitude + trueAnomaly + 360.0, kOrbitModulus);
    radius = p.semiMajorAxis * (1.0 - p.eccentricity * p.eccentricity) /
             (1.0 + p.eccentricity * std::cos(trueAnomaly * kDegreesToRadians));
}

}  // namespace

void sunPosition(double dayNumber, BodyState& state) {
    const double meanLongitude = wrapAngle(kDegreesPerDay * dayNumber, 360.0);
    const double meanAnomaly = meanLongitude + kSunEpochMinusPerigee;
    state.eclipticLongitude = meanAnomaly +
                              kEarthCentreAmplitude * std::sin(meanAnomaly * kDegreesToRadians) +
                              kSunPerigeeLongitude;
    state.eclipticLatitude = 0.0;
}

void planetHeliocentric(int body, double dayNumber, BodyState& state) {
    if (!isPlanet(body)) return;
    heliocentric(body, dayNumber, state.heliocentricLongitude, state.radiusVector);
}

void planetPosition(int body, double dayNumber, BodyState& state) {
    if (!isPlanet(body) || body == kEarth) return;
    const PlanetElements& p = kPlanetElements[body];

    double l = 0.0;
    double r = 0.0;
    heliocentric(body, dayNumber, l, r);
    if (!gEarthPlace.valid || dayNumber != gEarthPlace.dayNumber) {
        heliocentric(kEarth, dayNumber, gEarthPlace.longitude, gEarthPlace.radius);
        gEarthPlace.dayNumber = dayNumber;
        gEarthPlace.valid = true;
    }
    const double earthL = gEarthPlace.longitude;
    const double earthR = gEarthPlace.radius;

    const double sinInclination = std::sin(p.inclination * kDegreesToRadians);
    const double cosInclination = std::cos(p.inclination * kDegreesToRadians);
    const double fromNode = (l - p.nodeLongitude) * kDegreesToRadians;
    // Heliocentric latitude, and longitude and radius projected on the ecliptic.
    const double psi = arcSinDegrees(std::sin(fromNode) * sinInclination);
    const double projectedL =
        pc::atan2(std::sin(fromNode) * cosInclination, std::cos(fromNode)) * kRadiansToDegrees +
        p.nodeLongitude;
    const double projectedR = r * std::cos(psi * kDegreesToRadians);

    const GeocentricEcliptic place =
        heliocentricToGeocentric(projectedL, psi, projectedR, earthL, earthR, body < kEarth);
    const double lambda = place.longitude;
    const double beta = place.latitude;
    const double tanPsi = std::tan(psi * kDegreesToRadians);

    double phase = lambda - l;
    // The angle is finite here; one turn is added until it is not negative.
    if (std::isfinite(phase)) {
        while (phase < 0.0) phase += 360.0;
    }

    state.eclipticLongitude = lambda;
    state.eclipticLatitude = beta;
    state.phaseAngle = wrapAngle(phase, kPhaseModulus);
    state.heightAboveEcliptic = r * tanPsi;
    state.heliocentricLongitude = l;
    state.radiusVector = r;
}

void bodyDistances(int body, double dayNumber, BodyState& state) {
    if (body < kSun || body > kPluto) return;
    double earthL = 0.0;
    double earthR = 0.0;
    heliocentric(kEarth, dayNumber, earthL, earthR);
    if (body == kEarth) {
        state.distanceFromSun = earthR;
        state.distanceFromEarth = 0.0;
        return;
    }
    double l = 0.0;
    double r = 0.0;
    if (body != kSun) heliocentric(body, dayNumber, l, r);

    double earthX = 0.0;
    double earthY = 0.0;
    double x = 0.0;
    double y = 0.0;
    polarToRect(earthL, earthR, earthX, earthY);
    polarToRect(l, r, x, y);
    state.distanceFromEarth = pc::sqrt((x - earthX) * (x - earthX) + (y - earthY) * (y - earthY));
    state.distanceFromSun = r;
}

double illuminatedFraction(int body, double phaseAngle) {
    const double c = std::cos(phaseAngle * kDegreesToRadians);
    return (body == kMoon) ? (1.0 - c) / 2.0 : (1.0 + c) / 2.0;
}

double moonMagnitude(double phaseAngle) {
    return kMoonDarkMagnitude - kMoonMagnitudeRange * illuminatedFraction(kMoon, phaseAngle);
}

double planetMagnitude(int body, double distanceFromSun, double distanceFromEarth,
                       double phaseAngle) {
    double lit = illuminatedFraction(body, phaseAngle);
    if (lit < kLeastLitFraction) lit = kLeastLitFraction;
    double magnitude = 5.0 * pc::log10(distanceFromSun * distanceFromEarth /
                                       (pc::sqrt(lit) * kMagnitudeConstants[body])) +
                       kPlanetMagnitudeZero;
    if (body > kEarth) magnitude -= kOuterPlanetBrightening;
    return magnitude;
}

double bodyMagnitude(int body, double dayNumber) {
    if (body == kSun) return kSunMagnitude;
    if (body == kMoon) {
        BodyState moon;
        moonPosition(dayNumber, moon);
        return moonMagnitude(moon.phaseAngle);
    }
    if (!isPlanet(body) || body == kEarth) return kNoMagnitude;

    BodyState planet;
    bodyDistances(body, dayNumber, planet);
    planetPosition(body, dayNumber, planet);
    return planetMagnitude(body, planet.distanceFromSun, planet.distanceFromEarth,
                           planet.phaseAngle);
}
