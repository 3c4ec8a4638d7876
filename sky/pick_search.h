// The searches of pick mode: the star, the body and, on the orbit display, the planet nearest to
// where the user pointed, and which of the candidates wins.
#pragma once

#include <array>
#include <cstdint>

#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "catalog/sky_object.h"

// What a body search found out about its winner, kept across the selections of one run of pick
// mode. Right ascension in hours, declination and angle in degrees, radius in AU.
struct BodyPick {
    double rightAscension = 0;  // the place of date seen from the Earth's centre
    double declination = 0;
    EquatorialPlace seen;  // the place seen from the observer's (the same in the classic sky)
    double orbitAngle = 0;
    double orbitRadius = 0;
    double phase = 0;  // the phase value: the Moon's and the planets' phaseAngle, 180 for the Sun
};

// The catalogue object of the star list after `head` nearest to right ascension `ra` (hours)
// and declination `dec` (degrees) by the pick distance, skipping objects of class 14 (off); on
// equal distances the first stays. Fills `distance` (kNothingPicked when none is within reach)
// and returns the object, or null.
SkyObject* nearestStar(SkyObject* head, double ra, double dec, double& distance);

// nearestStar with each object at its place on the sky of `frame`'s date.
SkyObject* nearestStar(SkyObject* head, const CatalogueFrame& frame, double ra, double dec,
                       double& distance);

// The body nearest to `ra`, `dec` at `dayNumber` among the Sun, the planets but the Earth and
// the Moon whose `showBody` flag is not 0, in index order, by the pick distance of their
// geocentric places; on equal distances the first stays. Fills `distance` (kNothingPicked when
// none is within reach) and, for the winner, `pick`'s right ascension, declination and phase.
// Returns its ObjectCode, or -1.
ObjectCode nearestBody(const std::array<int16_t, 11>& showBody, double dayNumber, double ra,
                       double dec, double& distance, BodyPick& pick);

// nearestBody by the theory of `observation` at its day number, each body measured at its place
// seen from the observer's place when `fromGround` (the Horizon and Zenith displays draw it
// there), else at its place seen from the Earth's centre (the Sky Map's); fills also `pick`'s
// place seen from the ground.
ObjectCode nearestBody(const Observation& observation, bool fromGround,
                       const std::array<int16_t, 11>& showBody, double ra, double dec,
                       double& distance, BodyPick& pick);

// Where the orbit display shows the Sun and the planets (index 0..9): heliocentric longitude
// (degrees) and distance from the Sun (AU).
struct OrbitPlace {
    double angle = 0;
    double radius = 0;
};
using OrbitPlaces = std::array<OrbitPlace, 10>;

// The places of the Sun (at the centre) and the nine planets at `dayNumber`, as the engine
// gives them (planetHeliocentric).
OrbitPlaces orbitPlacesAt(double dayNumber);

// The same by the theory of `ephemeris`.
OrbitPlaces orbitPlacesAt(const Ephemeris& ephemeris, double dayNumber);

// The body of `places` nearest to the orbit-plane point at `angle` (degrees) and `radius` (AU)
// on a display of `scale` AU, among the Sun and the planets (the Earth included) whose
// `showBody` flag is not 0, by the orbit pick distance; on equal distances the first stays.
// Fills `distance` (kNothingPicked when none is within reach) and, for the winner, `pick`'s
// angle and radius, and its right ascension, declination and phase at `dayNumber`: the Earth's
// are 0, the Sun's the ecliptic origin's with the phase left as it was. Returns 0..9, or -1.
ObjectCode nearestOrbitBody(const std::array<int16_t, 11>& showBody, double scale, double dayNumber,
                            const OrbitPlaces& places, double angle, double radius,
                            double& distance, BodyPick& pick);

// nearestOrbitBody with the winner's right ascension, declination and phase by the theory of
// `ephemeris`.
ObjectCode nearestOrbitBody(const Ephemeris& ephemeris, const std::array<int16_t, 11>& showBody,
                            double scale, double dayNumber, const OrbitPlaces& places, double angle,
                            double radius, double& distance, BodyPick& pick);

enum class PickWinner { star, body, comet };

// Which candidate is picked from the three distances: the star, unless the body or the comet is
// strictly nearer; then the body, unless the comet is as near or nearer. The caller tells
// "nothing at all" apart (every distance kNothingPicked).
PickWinner pickWinner(double starDistance, double bodyDistance, double cometDistance);
