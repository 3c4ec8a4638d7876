// The colour and the symbol of every kind of object on the sky and orbit displays, and the grey
// shading of stars in the 256-colour modes.
#pragma once

#include <array>
#include <cstdint>

#include "catalog/object_code.h"

// Colour of each ObjectCode 0..17 in the 16-colour numbering (mapColour adapts it to the screen).
inline constexpr std::array<int, kObjectCodeCount> kObjectColours{
    15,  // 0 Sun: white
    11,  // 1 Mercury: light cyan
    13,  // 2 Venus: light magenta
    9,   // 3 Earth: light blue
    12,  // 4 Mars: light red
    9,   // 5 Jupiter: light blue
    10,  // 6 Saturn: light green
    2,   // 7 Uranus: green
    3,   // 8 Neptune: cyan
    8,   // 9 Pluto: dark grey
    14,  // 10 Moon: yellow
    15,  // 11 bright star: white
    7,   // 12 medium star: light grey
    8,   // 13 dim star: dark grey
    0,   // 14 star class off: black
    0,   // 15 unused
    12,  // 16 periodic comet: light red
    13,  // 17 parabolic comet: light magenta
};

// The colour of `code` from kObjectColours; 0 for a code outside 0..17.
int objectColour(int code);

// Draws the symbol of `code` centred on (x, y) with plotPixel in `colour`, each pixel exactly
// once, so that drawing it twice by exclusive or leaves the screen as it was. The Sun is a 5 x 5
// disc, Jupiter and Saturn a 13-pixel disc, the other planets a 5-pixel plus, the Moon its phase
// (`phase`: whole degrees 0..360 of the Sun's longitude minus the Moon's, 0 new, 180 full), stars
// and comets one pixel (bright and medium stars and comets larger when `enlarged` is set). Any
// other code draws nothing.
void drawSymbol(int code, int x, int y, int colour, int phase, int enlarged);

// The grey of a star of magnitude `magnitude` in the 256-colour modes: colour 16 (white) for the
// brightest star loaded down to 55 for a star at magnitudeCutoff3 or fainter. A run of stars of
// nearly equal magnitude (within 0.005) gets the colour of the first without recomputing.
int starShade(double magnitude);
