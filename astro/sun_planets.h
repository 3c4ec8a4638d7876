// The Sun and the planets: a low-precision theory of mean elements at the epoch Jan 0 1980
// (day number 0), each planet on a fixed ellipse whose equation of centre is taken to first
// order in the eccentricity. Positions, distances, phase and magnitude for a day number (days
// since Jan 0 1980). Body indices are the ObjectCodes 0 Sun, 1 Mercury .. 9 Pluto, 10 Moon.
#pragma once

#include <array>

#include "astro/body_state.h"

// Mean orbital elements of one planet at the epoch.
struct PlanetElements {
    double periodYears;          // Tp, tropical years
    double longitudeAtEpoch;     // epsilon, degrees
    double perihelionLongitude;  // varpi, degrees
    double eccentricity;         // e
    double semiMajorAxis;        // a, AU
    double inclination;          // i, degrees
    double nodeLongitude;        // Omega, degrees
};

// Indexed by body index; row 0 is all zero and never used.
inline constexpr std::array<PlanetElements, 10> kPlanetElements{{
    // Tp, epsilon, varpi, e, a, i, Omega
    {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0},
    {0.24085, 231.2973, 77.1442128, 0.2056306, 0.3870986, 7.0043579, 48.0941733},       // Mercury
    {0.61521, 355.73352, 131.2895792, 0.0067826, 0.7233316, 3.394435, 76.4997524},      // Venus
    {1.00004, 98.83354, 102.596403, 0.016718, 1.0, 0.0, 0.0},                           // Earth
    {1.88089, 126.30783, 335.6908166, 0.0933865, 1.5236883, 1.8498011, 49.4032001},     // Mars
    {11.86224, 146.966365, 14.0095493, 0.0484658, 5.202561, 1.3041819, 100.2520175},    // Jupiter
    {29.45771, 165.322242, 92.6653974, 0.0556155, 9.554747, 2.4893741, 113.4888341},    // Saturn
    {84.01247, 228.0708551, 172.7363288, 0.0463232, 19.21814, 0.7729895, 73.8768642},   // Uranus
    {164.79558, 260.3578998, 47.8672148, 0.0090021, 30.10957, 1.7716017, 131.5606494},  // Neptune
    {250.9, 209.439, 222.972, 0.25387, 39.78459, 17.137, 109.941},                      // Pluto
}};

// The magnitude constant k of each planet, by body index (0 for the Sun and the Earth).
inline constexpr std::array<double, 10> kMagnitudeConstants{
    0.0,       1.918e-06, 1.721e-05, 0.0,       4.539e-06,
    0.0001994, 0.000174,  7.768e-05, 7.597e-05, 4.073e-06};

// Mean motion of an orbit of one tropical year, degrees a day (360 / 365.2422).
inline constexpr double kDegreesPerDay = 0.9856473320990837;
// The Sun's apparent orbit: mean longitude at the epoch minus longitude of perigee, the
// longitude of perigee, and the Earth's 2e in degrees (degrees).
inline constexpr double kSunEpochMinusPerigee = -3.762863;
inline constexpr double kSunPerigeeLongitude = 282.596403;
inline constexpr double kEarthCentreAmplitude = 1.9157416837994206;

// The Sun at day number `dayNumber`: fills eclipticLongitude (degrees, not reduced: about 277
// to 641) and eclipticLatitude (0).
void sunPosition(double dayNumber, BodyState& state);

// Heliocentric longitude (degrees 0..359.99) and distance from the Sun (AU) of planet `body`
// (1..9, the Earth included) at `dayNumber`, the orbit taken in the plane of the ecliptic.
// Fills heliocentricLongitude and radiusVector; any other index leaves `state` as it is.
void planetHeliocentric(int body, double dayNumber, BodyState& state);

// The geocentric position of planet `body` (1..9 except 3) at `dayNumber`: fills
// eclipticLongitude (degrees, not reduced), eclipticLatitude (degrees), phaseAngle (degrees
// 0..359.999, 0 full and 180 new) and heightAboveEcliptic (AU), and also heliocentricLongitude
// and radiusVector. The Earth's place is kept from the previous call with the same day number.
// Any other index leaves `state` as it is.
void planetPosition(int body, double dayNumber, BodyState& state);

// The Sun's magnitude.
inline constexpr double kSunMagnitude = -26.74;

// Distances of body `body` (0..9) from the Sun and from the Earth at `dayNumber`, in AU,
// measured in the plane of the ecliptic: fills distanceFromSun and distanceFromEarth. The Sun
// is at 0 from itself; the Earth at 0 from itself. Any other index leaves `state` as it is.
void bodyDistances(int body, double dayNumber, BodyState& state);

// Illuminated fraction 0..1 of body `body` with `phaseAngle` (degrees): for the Moon (10)
// (1 - cos phase) / 2, 180 degrees being full; for every other body (1 + cos phase) / 2, 0
// degrees being full.
double illuminatedFraction(int body, double phaseAngle);

// The Moon's magnitude with `phaseAngle` (degrees): 2.0 less 14.73 times its lit fraction.
double moonMagnitude(double phaseAngle);

// The magnitude of planet `body` (1..9 except 3) `distanceFromSun` and `distanceFromEarth` (AU)
// away with `phaseAngle` (degrees): 5 log10(r d / (sqrt(F) k)) - 26.7, F the lit fraction (at
// least 1e-10) and k the planet's magnitude constant, and 0.8 less for Mars and beyond.
double planetMagnitude(int body, double distanceFromSun, double distanceFromEarth,
                       double phaseAngle);

// Apparent visual magnitude of body `body` (0..10) at `dayNumber`: -26.74 for the Sun, 999.0
// (none) for the Earth and for any other index. A planet exactly at inferior conjunction (lit
// fraction 0) is given the magnitude of a lit fraction of 1e-10, so very faint but finite.
double bodyMagnitude(int body, double dayNumber);
