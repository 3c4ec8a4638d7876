// The Horizon, Zenith and Sky Map displays: one loop that moves the Sun, the Moon, the planets,
// the catalogue's stars and the comets across the screen as the working clock runs, and the
// Sky Map's window operations.
#pragma once

#include <array>
#include <cstdint>

#include "catalog/sky_object.h"
#include "shell/sky_map_window.h"
#include "time/civil_time.h"

enum class SkyDisplayMode : int16_t {
    Horizon = 0,
    Zenith = 1,
    SkyMap = 2,
    OrbitTop = 3,  // the top view of the orbit displays, for picking there
};

// What the shell hands the sky display loop for one run of a display.
struct SkyDisplayRequest {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    SkyObject* stars = nullptr;  // head node of the star list; the objects follow it
    const std::array<int16_t, 11>* showBody = nullptr;  // by body index; shown when exactly 1
    double longitude = 0;                               // degrees, positive west
    double latitude = 0;                                // degrees, positive north
    double* viewAzimuth = nullptr;  // the settings' own: the Horizon arrows turn it
    int16_t trails = 0;             // the loop toggles this copy
    int16_t zone = 0;               // whole hours, positive west
    CivilTime clock;                // working clock, GMT; a copy of the settings' moment
    int16_t updateMode = 0;         // 0 system clock, 1..8 simulated steps
    int16_t updateRate = 1;         // steps per pass, -60..60
    int16_t enlargedStars = 0;
    MapWindow* window = nullptr;    // Sky Map only: the shell's window, changed in place
    CometRecord* comets = nullptr;  // first comet of the comet list; null for none
};

// What lives from one sky display to the next for the whole run: whether the date line shows
// sidereal time, and the Sky Map's full-sky view with the window it replaced.
struct SkyRunState {
    int16_t siderealClock = 0;
    MapWindow savedWindow{23.99, 0.0, 180.0, -180.0};
    int16_t fullMapShown = 0;
};
inline SkyRunState skyRunState;

// Runs the display of `request` on the open graphics screen until Esc or the left and right
// buttons together; clears the screen and returns 0. The Horizon arrows change
// *request.viewAzimuth, the Sky Map's keys *request.window; nothing else of the settings
// changes. Each pass ends a display pass of the PC.
int16_t runSkyDisplay(SkyDisplayRequest request);

// --- Sky Map window operations; each returns true when it changed the window ---

// Width of the window in hours of right ascension (24 when the edges meet).
double mapWidth(const MapWindow& window);
// A fifth of the width east (left) or west (right), each edge kept in 0..24.
bool panLeft(MapWindow& window);
bool panRight(MapWindow& window);
// A fifth of the height north or south; a window pushed past a pole is brought back by whole
// degrees, so that its edge stays within one degree beyond the pole.
bool panUp(MapWindow& window);
bool panDown(MapWindow& window);
// A tenth of the height and width in from each edge; refused on a window 0.5 degrees high or
// less.
bool zoomIn(MapWindow& window);
// A tenth of the height and width out at each edge; refused when the window would reach past a
// pole or is 180 degrees high or more.
bool zoomOut(MapWindow& window);
// Shows the whole sky (declinations +-180 / aspectRatio), saving the window shown; the next
// toggle, in this display or a later one, brings the saved window back unchanged.
bool toggleFullMap(MapWindow& window, double aspectRatio);
