// Where and when a sky display looks: what the drawings over it (the constellation outlines,
// the symbols pick mode draws again) are projected with.
#pragma once

#include "astro/ephemeris.h"
#include "sky/map_window.h"
#include "sky/sky_display_mode.h"

struct SkyScene {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    double longitude = 0;     // observer, degrees, positive west
    double latitude = 0;      // observer, degrees, positive north
    double viewAzimuth = 0;   // the Horizon display's view, degrees
    double dayNumber = 0;     // days since Jan 0 1980 of the display's clock
    double gmtHours = 0;      // its GMT decimal hours
    MapWindow window;         // the Sky Map's window
    int enlarged = 0;         // the enlarged-stars flag the projections take
    Ephemeris ephemeris;      // the theory the display's places come from
    double catalogueDay = 0;  // the date the display brought the catalogue's places to

    // The observer and the moment of the display, and its theory.
    Observation observation() const {
        return Observation{ephemeris, latitude, longitude, dayNumber, gmtHours};
    }
};
