// The stick figures of the constellations drawn over the Horizon, Zenith and Sky Map displays
// in pick mode, and erased again.
#pragma once

#include <string_view>

#include "sky/map_window.h"
#include "sky/sky_display_mode.h"

// Where and when a sky display looks: what the figures are projected with.
struct OutlineScene {
    SkyDisplayMode mode = SkyDisplayMode::Horizon;
    double longitude = 0;    // observer, degrees, positive west
    double latitude = 0;     // observer, degrees, positive north
    double viewAzimuth = 0;  // the Horizon display's view, degrees
    double dayNumber = 0;    // days since Jan 0 1980
    double gmtHours = 0;     // GMT decimal hours
    MapWindow window;        // the Sky Map's window
    int enlarged = 0;        // the enlarged-stars flag the projections take
};

// Draws the figure named exactly `figure` (one of kOutlineFigures) on the display of `scene`
// in light green when `show` is 1, or draws it in black (erasing it) for any other `show`. Each
// segment joins two points that are both on the screen, away from its top and left edges; a
// pen-up mark breaks the line, and on the Sky Map a segment that would run across the edge of
// the map (its ends half the screen or more apart) is left out. The two end pixels of each
// segment keep their colour, so the stars at the ends stay as they are; the pixels between
// take the line's colour, so erasing blackens whatever lay under them. An unknown name, and the
// orbit display, draw nothing.
void drawOutline(const OutlineScene& scene, std::string_view figure, int show);

// drawOutline for every figure, in table order.
void drawAllOutlines(const OutlineScene& scene, int show);
