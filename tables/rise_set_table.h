// The Rise/Set Times table: each selected body's phase, magnitude, rise and set on the local
// date, whether it is up now, and the hours it stays up.
#pragma once

#include <array>
#include <cstdint>

#include "astro/ephemeris.h"
#include "astro/rise_set.h"
#include "time/simulated_clock.h"

// Runs the Rise/Set Times table screen on a cleared text screen: for each body of `showBody`
// (by ObjectCode 0..10, 1 when listed; the Earth never has a row) its phase angle, magnitude,
// local rise and set times on the local date of the working clock, an arrow when it is above
// the horizon at that moment, and its hours above the horizon, for `observer` in the clock's time
// zone. The table runs on a copy of the working clock `clock`; phases, magnitudes, rises and
// sets come from the observer's theory. Returns when the user leaves it.
void showRiseSetTable(const std::array<int16_t, 11>& showBody, const WorkingClock& clock,
                      const Observer& observer);

// Prints the Rise, Set, Up and Total Rise columns of one row for `times`: the local rise and set
// times, the arrow (character 24) when the body is up, and its hours above the horizon; or
// "Never Rises" with a total of 0:00, or "Never Sets" with the arrow and 24:00. When rise and set
// come out equal the Up column is left blank.
void printRiseSetColumns(const RiseSetResult& times);
