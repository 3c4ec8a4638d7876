// The Horizon, Zenith and Sky Map displays: one loop that moves the Sun, the Moon, the planets,
// the catalogue's stars and the comets across the screen as the working clock runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astro/ephemeris.h"
#include "catalog/sky_contents.h"
#include "catalog/sky_object.h"
#include "sky/map_window.h"
#include "sky/sky_display_mode.h"
#include "sky/sky_view.h"
#include "time/simulated_clock.h"

// What the shell hands the sky display loop for one run of a display.
struct SkyDisplayRequest {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    Observer observer;              // where the sky is seen from, and the theory of its places
    SkyContents sky;                // the stars, the comets and the bodies, and which are shown
    double* viewAzimuth = nullptr;  // the settings' own: the Horizon arrows turn it
    int16_t trails = 0;             // the loop toggles this copy
    WorkingClock clock;             // the moment, the zone and the steps; the loop moves it
    int16_t enlargedStars = 0;
    MapWindow* window = nullptr;  // Sky Map only: the shell's window, changed in place
    int16_t printerPasses = 1;    // strikes per printed line
    SkyView view;                 // what the projections and the star shading use
    // The zenith view angle of the settings, which find may lower (null: only the display's is
    // changed).
    double* zenithViewAngle = nullptr;
};

// What lives from one sky display to the next for the whole run: whether the date line shows
// sidereal time.
struct SkyRunState {
    int16_t siderealClock = 0;
};
inline SkyRunState skyRunState;

// Runs the display of `request` on the open graphics screen until Esc or the left and right
// buttons together; clears the screen and returns 0. The Horizon arrows change
// *request.viewAzimuth, the Sky Map's keys *request.window, and find may change both and
// *request.zenithViewAngle; nothing else of the settings changes. "p" or the left button starts
// pick mode at the end of the pass, "f" finds an object by name and starts pick mode on it.
// Each pass ends a display pass of the PC.
int16_t runSkyDisplay(SkyDisplayRequest request);
