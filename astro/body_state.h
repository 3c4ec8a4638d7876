// BodyState: the computed state of one solar-system body (or comet) at one day number. Each
// operation of the engine fills the fields its comment names; the others keep what they held.
#pragma once

// The magnitude of a body that has none (the Earth, a comet without a place).
inline constexpr double kNoMagnitude = 999.0;

struct BodyState {
    double eclipticLongitude = 0.0;  // geocentric, degrees; not reduced to 0..360
    double eclipticLatitude = 0.0;   // geocentric, degrees
    double rightAscension = 0.0;     // hours, from eclipticToEquatorial
    double declination = 0.0;        // degrees, from eclipticToEquatorial
    double phaseAngle = 0.0;         // degrees; planets 0 full .. 180 new, Moon 0 new .. 180 full
    double heliocentricLongitude = 0.0;  // degrees 0..359.99, orbit taken in the ecliptic
    double radiusVector = 0.0;           // distance from the Sun, AU
    double heightAboveEcliptic = 0.0;    // r tan(heliocentric latitude), AU
    double distanceFromSun = 0.0;        // AU, in the ecliptic plane
    double distanceFromEarth = 0.0;      // AU, in the ecliptic plane
    double magnitude = 0.0;              // apparent visual magnitude; 999.0 means none
};
