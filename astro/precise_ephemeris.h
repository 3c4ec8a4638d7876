// The precise theory: where the Sun, the Moon and the planets stand to about an arc second, and
// the Earth's apparent rotation. The planets Mercury to Neptune come from VSOP87 (libnova; read
// through ERFA's Plan94 and a table of the difference, astro/planet_theories.h) and Pluto from
// Meeus's theory (libnova), the Earth and the Moon from ERFA (EPV00, Moon98); light time,
// annual aberration, precession and nutation (IAU 2000B) follow ERFA. Day numbers count days
// since Jan 0 1980 in GMT, taken as UT; the theory adds Delta T (Espenak and Meeus) for its own
// dynamical time. Angles in degrees, right ascension and sidereal time in hours, distances in
// AU; longitude positive west; body indices are the ObjectCodes 0 Sun .. 9 Pluto, 10 Moon.
#pragma once

#include <array>

#include "astro/body_state.h"

// Greenwich apparent sidereal time, hours 0..24, at `dayNumber` (its fraction the time of day).
double preciseGreenwichSiderealTime(double dayNumber);

// GMT decimal hours 0..24 at which Greenwich apparent sidereal time reaches `greenwichSidereal`
// (hours) on the GMT day that holds `dayNumber`.
double preciseGmtFromGreenwichSidereal(double greenwichSidereal, double dayNumber);

// The position of body `body` (0..10 except 3) at `dayNumber`, as seen from the Earth's centre:
// fills rightAscension (hours) and declination, apparent (true equator and equinox of date,
// light time and aberration applied); eclipticLongitude (0..360) and eclipticLatitude of the
// same place on the true ecliptic of date; distanceFromEarth (geometric); phaseAngle (the
// Sun's is 0; planets 0 full .. 180 new, on the side of the geocentric minus the heliocentric
// longitude as the classic theory counts it; the Moon 0 new .. 180 full, 360 less on the
// waxing side). Planets also get heliocentricLongitude (0..360, mean ecliptic of date),
// radiusVector and distanceFromSun (the true distance from the Sun) and heightAboveEcliptic
// (radius times the tangent of the heliocentric latitude); the Moon gets distanceFromSun.
// Any other index leaves `state` as it is.
void precisePosition(int body, double dayNumber, BodyState& state);

// Heliocentric longitude (degrees 0..360, mean ecliptic of date) and distance from the Sun (AU)
// of planet `body` (1..9, the Earth included): fills heliocentricLongitude and radiusVector.
// Any other index leaves `state` as it is.
void preciseHeliocentric(int body, double dayNumber, BodyState& state);

// True distances (AU) of body `body` (0..9) from the Sun and from the Earth's centre: fills
// distanceFromSun and distanceFromEarth. Any other index leaves `state` as it is.
void preciseDistances(int body, double dayNumber, BodyState& state);

// Apparent visual magnitude of body `body` (0..10) from the precise distances and phase, by the
// classic theory's formulas: -26.74 for the Sun, 999.0 (none) for the Earth and any other index.
double preciseMagnitude(int body, double dayNumber);

// Right ascension (hours) and declination (degrees) of date of the body whose place `state`
// holds (from precisePosition at `dayNumber`), seen from the ground at `latitude` and
// `longitude` (degrees, positive north and west; at sea level): the parallax of the Moon
// reaches a degree, that of the Sun 9 arc seconds.
void preciseTopocentric(const BodyState& state, double latitude, double longitude, double dayNumber,
                        double& rightAscension, double& declination);

// What brings a position of the catalogue's equinox (J2000) to the apparent place of one date:
// precession, nutation and the annual aberration. Built once for many objects.
struct PreciseCatalogueFrame {
    double rotation[3][3];    // J2000 mean place to the true equator and equinox of date
    double earthVelocity[3];  // the Earth's barycentric velocity in units of the speed of light
    double sunDistance;       // AU
    double inverseLorentz;    // sqrt(1 - v^2)
};
PreciseCatalogueFrame preciseCatalogueFrame(double dayNumber);

// The apparent place of date (hours, degrees) of the object at `rightAscension` (hours) and
// `declination` (degrees) of the catalogue, in `frame`.
void preciseCatalogueToDate(const PreciseCatalogueFrame& frame, double rightAscension,
                            double declination, double& ofDateRightAscension,
                            double& ofDateDeclination);

// The same for an object given by its catalogue direction as a unit vector (x towards 0 h on the
// equator, y towards 6 h, z towards the north pole, as (cos d cos a, cos d sin a, sin d)); also
// gives the direction of date the place was computed from.
void preciseCatalogueToDate(const PreciseCatalogueFrame& frame,
                            const std::array<double, 3>& direction, double& ofDateRightAscension,
                            double& ofDateDeclination, std::array<double, 3>& ofDateDirection);
