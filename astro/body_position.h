// The position of any body of the solar system, whichever theory gives it (astro/ephemeris.h),
// and where it stands for an observer on the ground.
#pragma once

#include "astro/body_state.h"

// The position of body `body` (ObjectCode 0 Sun, 1..9 planets except 3 Earth, 10 Moon) at day
// number `dayNumber`. Classic theory: the Sun's (sunPosition), the Moon's (moonPosition) or a
// planet's (planetPosition), with what each fills in `state`, and rightAscension and
// declination from eclipticToEquatorial of its ecliptic position. Precise theory: what
// precisePosition fills, the apparent place of date seen from the Earth's centre.
void bodyPosition(int body, double dayNumber, BodyState& state);

// Right ascension (hours) and declination (degrees) of the body whose position `state` holds
// (from bodyPosition at `dayNumber`) as seen from the ground at `latitude` and `longitude`
// (degrees, positive north and west): in the classic theory the state's own, in the precise
// one corrected for the parallax of the observer's place.
void bodyEquatorialSeenFrom(const BodyState& state, double latitude, double longitude,
                            double dayNumber, double& rightAscension, double& declination);

// Altitude and azimuth (degrees, azimuth from north through east) of that body for the observer
// at `latitude` and `longitude` at `gmtHours` of `dayNumber`: equatorialToHorizontal of its
// place seen from the ground.
void bodyHorizontal(const BodyState& state, double latitude, double longitude, double dayNumber,
                    double gmtHours, double& altitude, double& azimuth);
