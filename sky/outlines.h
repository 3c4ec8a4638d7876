// The stick figures of the constellations drawn over the Horizon, Zenith and Sky Map displays
// in pick mode, and erased again.
#pragma once

#include <string_view>

#include "sky/sky_scene.h"

// Draws the figure named exactly `figure` (one of kOutlineFigures) on the display of `scene`
// in light green when `show` is 1, or draws it in black (erasing it) for any other `show`. Each
// segment joins two points that are both on the screen, away from its top and left edges; a
// pen-up mark breaks the line, and on the Sky Map a segment that would run across the edge of
// the map (its ends half the screen or more apart) is left out. The two end pixels of each
// segment keep their colour, so the stars at the ends stay as they are; the pixels between
// take the line's colour, so erasing blackens whatever lay under them. An unknown name, and the
// orbit display, draw nothing.
void drawOutline(const SkyScene& scene, std::string_view figure, int show);

// drawOutline for every figure, in table order.
void drawAllOutlines(const SkyScene& scene, int show);
