// The Positions table: each selected body's right ascension, declination, altitude and azimuth.
#pragma once

#include <array>
#include <cstdint>

#include "astro/ephemeris.h"
#include "time/simulated_clock.h"

// Runs the Positions table screen on a cleared text screen: for each body of `showBody`
// (by ObjectCode 0..10, 1 when listed; the Earth never has a row) its right ascension and
// declination, and its altitude and azimuth (from north through east) for `observer`, at the
// moments of a copy of the working clock `clock`, whose zone gives the local time of the
// header; the places come from the observer's theory, the altitude and azimuth from the place
// seen from the observer's. Returns when the user leaves it.
void showPositionsTable(const std::array<int16_t, 11>& showBody, const WorkingClock& clock,
                        const Observer& observer);
