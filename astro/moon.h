// The Moon: its geocentric ecliptic position for a day number (days since Jan 0 1980), with the
// evection, the annual equation, the equation of centre, the variation and two smaller
// corrections. The Moon's distance is not computed.
#pragma once

#include "astro/body_state.h"

// The Moon at `dayNumber`: fills eclipticLongitude (degrees, not reduced), eclipticLatitude
// (degrees) and phaseAngle (degrees 0..360: the Sun's longitude minus the Moon's true
// longitude, so 0 is new and 180 full).
void moonPosition(double dayNumber, BodyState& state);
