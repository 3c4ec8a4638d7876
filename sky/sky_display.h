// The Horizon, Zenith and Sky Map displays: one loop that moves the Sun, the Moon, the planets,
// the catalogue's stars and the comets across the screen as the working clock runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "astro/ephemeris.h"
#include "catalog/sky_object.h"
#include "sky/map_window.h"
#include "sky/sky_display_mode.h"
#include "sky/sky_view.h"
#include "time/civil_time.h"
#include "time/time_zone.h"

// What the shell hands the sky display loop for one run of a display.
struct SkyDisplayRequest {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    Ephemeris ephemeris;         // the theory every place is taken from
    SkyObject* stars = nullptr;  // head node of the star list; the objects follow it
    const std::array<int16_t, 11>* showBody = nullptr;  // by body index; shown when exactly 1
    double longitude = 0;                               // degrees, positive west
    double latitude = 0;                                // degrees, positive north
    double* viewAzimuth = nullptr;  // the settings' own: the Horizon arrows turn it
    int16_t trails = 0;             // the loop toggles this copy
    TimeZone zone;                  // the observer's time zone, for the local time
    CivilTime clock;                // working clock, GMT; a copy of the settings' moment
    int16_t updateMode = 0;         // 0 system clock, 1..8 simulated steps
    int16_t updateRate = 1;         // steps per pass, -60..60
    int16_t enlargedStars = 0;
    MapWindow* window = nullptr;    // Sky Map only: the shell's window, changed in place
    CometRecord* comets = nullptr;  // first comet of the comet list; null for none
    int16_t showComets = 1;         // the comets are drawn
    int16_t printerPasses = 1;      // strikes per printed line
    SkyView view;                   // what the projections and the star shading use
    // What find and pick mode read and check: the star file with the names of the stars, the
    // stars' switch (their faintest shown magnitude is view.faintestMagnitude), and the zenith
    // view angle of the settings, which find may lower (null: only the display's is changed).
    std::string starFilePath;
    int16_t displayStars = 1;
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
