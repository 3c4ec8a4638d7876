// The Distances table: each selected body's distance from the Sun and from the Earth.
#pragma once

#include <array>
#include <cstdint>

#include "astro/ephemeris.h"
#include "time/simulated_clock.h"

// Runs the Distances table screen on a cleared text screen: for each body of `showBody`
// (by ObjectCode 0..10, 1 when listed; the Moon never has a row) its distances from the Sun and
// from the Earth in astronomical units and in millions of miles, measured in the plane of the
// ecliptic, at the moments of a copy of the working clock `clock`, whose zone gives the local time
// of the header; the distances come from `ephemeris`'s theory. Returns when the user leaves it.
void showDistancesTable(const std::array<int16_t, 11>& showBody, const WorkingClock& clock,
                        const Ephemeris& ephemeris = Ephemeris{});
