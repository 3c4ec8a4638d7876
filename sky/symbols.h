// The colour and the symbol of every kind of object on the sky and orbit displays, and the grey
// shading of stars in the 256-colour modes.
#pragma once

#include <array>
#include <cstdint>

#include "catalog/object_code.h"

// The colour of `code` from kObjectColours; 0 for a code outside 0..17.
int objectColour(int code);

// A rectangle of screen pixels, its edges included.
struct PixelBox {
    int left;
    int top;
    int right;
    int bottom;
};
inline constexpr PixelBox kWholeScreen{-32768, -32768, 32767, 32767};

// Draws the symbol of `code` centred on (x, y) with plotPixel in `colour`, each pixel exactly
// once, so that drawing it twice by exclusive or leaves the screen as it was. The Sun is a 5 x 5
// disc, Jupiter and Saturn a 13-pixel disc, the other planets a 5-pixel plus, the Moon its phase
// (`phase`: whole degrees 0..360 of the Sun's longitude minus the Moon's, 0 new, 180 full), stars
// and comets one pixel (bright and medium stars and comets larger when `enlarged` is set). Any
// other code draws nothing. Only the symbol's pixels inside `inside` are drawn.
void drawSymbol(int code, int x, int y, int colour, int phase, int enlarged,
                const PixelBox& inside = kWholeScreen);

// Whether drawSymbol draws `code` (with `enlarged`) as its one pixel alone.
bool isPointSymbol(int code, int enlarged);

// Whether the symbol of `code` (as drawSymbol draws it) centred on (0, 0) lights the pixel
// (dx, dy); the centre always counts, as the object's own pixel even where a phase of the Moon
// leaves it dark.
bool symbolCovers(int code, int dx, int dy, int phase, int enlarged);

// The shading of the previous starShade call: its magnitude and the colour it gave.
struct StarShadeCache {
    double magnitude = -9999.0;
    int colour = 16;
};
inline StarShadeCache starShadeCache;

// The grey of a star of magnitude `magnitude` in the 256-colour modes: colour 16 (white) for the
// brightest star loaded down to 55 for a star at the dim stars' cut-off or fainter (skyView). A run
// of stars of nearly equal magnitude (within 0.005) gets the colour of the first without
// recomputing.
int starShade(double magnitude);
