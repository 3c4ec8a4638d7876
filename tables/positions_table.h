// The Positions table: each selected body's right ascension, declination, altitude and azimuth.
#pragma once

#include <array>
#include <cstdint>

#include "astro/ephemeris.h"
#include "time/civil_time.h"
#include "time/time_zone.h"

// Runs the Positions table screen on a cleared text screen: for each body of `showBody`
// (by ObjectCode 0..10, 1 when listed; the Earth never has a row) its right ascension and
// declination, and its altitude and azimuth (from north through east) for the observer at
// `latitude` and `longitude` (degrees, positive north and west), at the moment of a working
// clock that starts at `gmt` and steps by `updateMode` and `updateRate`; the observer's time
// zone `zone` gives the local time of the header; the places come from `ephemeris`'s theory, the
// altitude and azimuth from the place seen from the observer's. Returns when the user leaves it.
void showPositionsTable(const std::array<int16_t, 11>& showBody, CivilTime gmt,
                        const TimeZone& zone, int updateMode, int updateRate, double latitude,
                        double longitude, Ephemeris ephemeris = Ephemeris{});
