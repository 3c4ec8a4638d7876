// Comets: the heliocentric place of a periodic comet on its ellipse (Kepler's equation) or of a
// parabolic comet (Barker's equation) for a day number (days since Jan 0 1980), its geocentric
// ecliptic position, distances and approximate magnitude, and the two nearest-comet searches of
// pick mode. Angles in degrees, right ascension in hours, distances in AU.
//
// A comet whose elements give no position (a periodic comet with an eccentricity outside
// 0 <= e < 1, a period or perihelion distance that is not positive, or an element that is not
// a finite number) gets NaN coordinates and distances; cometPosition then returns -1, its
// magnitude is 999.0 (none), and the searches never find it.
#pragma once

#include <cstdint>

#include "astro/body_state.h"
#include "astro/pick_distance.h"
#include "catalog/sky_object.h"

// A comet's heliocentric place, referred to the ecliptic.
struct CometPlace {
    double longitude;        // heliocentric longitude l, degrees 0..360
    double projectedRadius;  // r cos(psi): the distance from the Sun projected on the ecliptic
    double height;           // r sin(psi): the height above the ecliptic, AU
    double latitude;         // psi, the heliocentric latitude, degrees
};

// The heliocentric place of `comet` at `dayNumber`.
CometPlace cometHeliocentric(const CometRecord& comet, double dayNumber);

// The eccentric anomaly E (radians) that solves Kepler's equation E - e sin E = M for
// eccentricity `e` and mean anomaly `meanAnomaly` (radians), to |E - e sin E - M| <= 1e-10
// where rounding allows. Newton's method from a second-order start, at most 100 steps, then
// bisection if it has not settled; the steps always end. For e >= 1 the result is still a
// root of the equation. NaN when e or M is not finite.
double solveKepler(double e, double meanAnomaly);

// s = tan(nu / 2) that solves Barker's equation s^3 + 3s = W for `w`, to |s^3 + 3s - W| <= 1e-10
// where rounding allows; Newton's method, at most 100 steps, always ending. NaN when W is not
// finite.
double solveBarker(double w);

// The geocentric position of `comet` at `dayNumber`: fills eclipticLongitude (degrees 0..360
// or a little beyond), eclipticLatitude (degrees) and phaseAngle (degrees 0..359.999, the
// geocentric minus the heliocentric longitude). Returns 0, or -1 (fields NaN) when the
// elements give no position.
int16_t cometPosition(const CometRecord& comet, double dayNumber, BodyState& state);

// Distances of `comet` from the Sun and from the Earth at `dayNumber` (AU), measured in the
// plane of the ecliptic: fills distanceFromSun and distanceFromEarth.
void cometDistances(const CometRecord& comet, double dayNumber, BodyState& state);

// Approximate visual magnitude of `comet` at `dayNumber`: 5 + 5 log10(distance from the Earth)
// + 10.55 log10(distance from the Sun). Distances below 0.001 AU are taken as 0.001 AU, so a
// comet at the Sun's or the Earth's place is very bright but finite. 999.0 when the elements
// give no position.
double cometMagnitude(const CometRecord& comet, double dayNumber);

// What a nearest-comet search found.
struct CometPick {
    const CometRecord* comet = nullptr;  // the nearest comet; null when none was near enough
    double distance = kNothingPicked;    // its pick distance; kNothingPicked when none
    int16_t kind = 0;                    // its kind, 16 or 17
    double rightAscension = 0.0;         // hours
    double declination = 0.0;            // degrees
    double phaseAngle = 0.0;             // degrees
    double orbitAngle = 0.0;             // heliocentric longitude (orbit-plane search only)
    double orbitRadius = 0.0;            // projected distance from the Sun, AU (same)
};

// The comet of the list `comets` (first comet, null for none) nearest to right ascension
// `rightAscension` (hours) and declination `declination` (degrees) at `dayNumber`, by the pick
// distance: (|dRA| + |dDec|) / 3 above declination 85, else 7.5 |dRA| + |dDec|. Only comets
// closer than 3 count; on equal distances the earlier comet wins. Finds nothing when
// `showComets` is 0.
CometPick nearestCometInSky(const CometRecord* comets, int showComets, double rightAscension,
                            double declination, double dayNumber);

// The comet of the list nearest to the point at heliocentric longitude `angle` (degrees) and
// projected radius `radius` (AU) of the orbit display whose scale is `scale` AU across the
// screen, by the distance (|dAngle| + |dRadius| 360 / scale) / 3 at `dayNumber`. Only comets
// closer than 3 count; on equal distances the earlier comet wins. Finds nothing when
// `showComets` is 0.
CometPick nearestCometInOrbitPlane(const CometRecord* comets, int showComets, double scale,
                                   double angle, double radius, double dayNumber);
