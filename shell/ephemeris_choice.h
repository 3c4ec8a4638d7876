// Which theory the engine takes the positions from: the environment entry ZENTAR_EPHEMERIS.
#pragma once

#include "astro/ephemeris.h"

// The theory that the environment entry "ZENTAR_EPHEMERIS" names in `environment` (the
// null-terminated list of "NAME=value" entries): "classic", also when the entry is missing or
// empty, or "precise". Any other value gives false and leaves `theory` as it is.
bool ephemerisFromEnvironment(const char* const* environment, EphemerisTheory& theory);
