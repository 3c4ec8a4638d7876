// Find on the sky displays: the search by name, then the display aimed at what was found and the
// pointer put on it, ready for pick mode.
#pragma once

#include <cstdint>

#include "find/find_by_name.h"
#include "sky/map_window.h"
#include "sky/sky_display_mode.h"

// The view settings find may change, the display's own (the Horizon's view azimuth, the Sky
// Map's window) and the zenith view angle of the settings and of the projections.
struct FindAim {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    double* viewAzimuth = nullptr;      // Horizon: degrees, turned by 45-degree steps
    MapWindow* window = nullptr;        // Sky Map: centred on the object
    double* zenithViewAngle = nullptr;  // Zenith: the setting itself; null keeps it
};

// Runs findByName over the display, then checks that the object is above the horizon (else
// says how far below), and in the view: above the zenith view angle, inside the map's window, or
// within 86 degrees of the view azimuth. Outside, it offers to re-aim the display: the zenith
// view angle lowered to 5 degrees under the object (not below 0), the window centred on it at
// its size, or the view turned by 45 degrees at a time until it faces within 46 degrees of the
// object; N declines. Then moves the graphics pointer to the object's pixel. Returns 0 when
// there is nothing to show (nothing found or chosen, switched off, below the horizon, or
// re-aiming declined), 1 when the pointer stands on the object on the display as it is, and 2
// when a view setting changed and the display must be drawn again, the pointer standing where
// the object will appear. `chosen`, when not null, is given the object the user accepted.
int16_t findObject(const FindRequest& search, const FindAim& aim, FoundObject* chosen = nullptr);
