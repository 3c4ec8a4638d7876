// The geocentric position of any body of the solar system, whichever theory gives it.
#pragma once

#include "astro/body_state.h"

// The position of body `body` (ObjectCode 0 Sun, 1..9 planets except 3 Earth, 10 Moon) at day
// number `dayNumber`: the Sun's (sunPosition), the Moon's (moonPosition) or a planet's
// (planetPosition), with what each fills in `state`.
void bodyPosition(int body, double dayNumber, BodyState& state);
