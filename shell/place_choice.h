// The observer's place at start-up from the environment entry ZENTAR_PLACE, over the save file's.
#pragma once

#include "shell/settings.h"

// Puts the observer of `settings` at the place that the entry "ZENTAR_PLACE" of `environment`
// (the null-terminated list of "NAME=value" entries) names: a city's name, the gazetteer's best
// match ("Lisbon", "Santiago, Chile"), or "LAT,LON" in decimal degrees, north and east
// positive, as a map gives them ("38.72,-9.14"), which takes the zone and, within 30 km, the
// name of the nearest city. Without the entry (or with it empty) nothing changes. A value that
// is neither a known name nor a point on the Earth gives false, and nothing changes.
bool placeFromEnvironment(const char* const* environment, MenuSettings& settings);
