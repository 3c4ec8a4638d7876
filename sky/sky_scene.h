// Where and when a sky display looks: what the drawings over it (the constellation outlines,
// the symbols pick mode draws again) are projected with.
#pragma once

#include "astro/ephemeris.h"
#include "sky/map_window.h"
#include "sky/sky_display_mode.h"

struct SkyScene {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    Observation observation;  // the observer, the theory and the moment of the display's pass
    double viewAzimuth = 0;   // the Horizon display's view, degrees
    MapWindow window;         // the Sky Map's window
    int enlarged = 0;         // the enlarged-stars flag the projections take
    double catalogueDay = 0;  // the date the display brought the catalogue's places to
};
