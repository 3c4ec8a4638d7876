// The position of any body of the solar system in the classic theory: the Sun's, the Moon's or
// a planet's, on the ecliptic and on the equator. The precise theory's is taken through
// astro/ephemeris.h.
#pragma once

#include "astro/body_state.h"

// The position of body `body` (ObjectCode 0 Sun, 1..9 planets except 3 Earth, 10 Moon) at day
// number `dayNumber`: the Sun's (sunPosition), the Moon's (moonPosition) or a planet's
// (planetPosition), with what each fills in `state`, and rightAscension and declination from
// eclipticToEquatorial of its ecliptic position.
void bodyPosition(int body, double dayNumber, BodyState& state);
