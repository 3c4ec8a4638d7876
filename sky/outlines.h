// The stick figures of the constellations drawn over the Horizon, Zenith and Sky Map displays
// in pick mode, and erased again.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "sky/sky_scene.h"

// What the figures were drawn over: each pixel a segment changed, with the colour it had, in
// the order drawn.
struct OutlineUnderlay {
    struct Pixel {
        int16_t x;
        int16_t y;
        uint8_t colour;
    };
    std::vector<Pixel> pixels;
};

// Draws the figure named exactly `figure` (one of kOutlineFigures) on the display of `scene`
// in light green, adding what it covers to `under`. Each segment joins two points that are both
// on the screen, away from its top and left edges; a pen-up mark breaks the line, and on the Sky
// Map a segment that would run across the edge of the map (its ends half the screen or more
// apart) is left out. The two end pixels of each segment keep their colour, so the stars at the
// ends stay as they are. An unknown name, and the orbit display, draw nothing.
void drawOutline(const SkyScene& scene, std::string_view figure, OutlineUnderlay& under);

// drawOutline for every figure, in table order.
void drawAllOutlines(const SkyScene& scene, OutlineUnderlay& under);

// Erases the figures drawn into `under`: every pixel they covered gets back the colour it had,
// the stars, symbols and lines under them included. `under` is empty afterwards.
void eraseOutlines(OutlineUnderlay& under);
