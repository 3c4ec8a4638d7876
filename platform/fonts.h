// The fonts of the PC, compiled into the program: the bitmap glyphs of the video adapter's
// character generator (8 x 16 for the text screen, 8 x 8 for graphics text) and the stroked
// triplex font of the graphics kernel. All are indexed by code-page-437 character code.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace pc::fonts {

// One byte a pixel row, from the top; bit 7 is the leftmost pixel.
extern const std::array<std::array<uint8_t, 16>, 256> kGlyphs8x16;
extern const std::array<std::array<uint8_t, 8>, 256> kGlyphs8x8;

// A stroked font is a set of pen movements in font units: x grows to the right, y downward,
// both relative to the character's design centre.
struct StrokePoint {
    int8_t x;
    int8_t y;
    uint8_t draw;  // 1: a line from the previous point to this one; 0: the pen moves up to here
};

struct StrokeGlyph {
    uint8_t present;  // 0: the font has no character for this code
    int8_t left;      // left edge of the character cell; the cell is right - left units wide
    int8_t right;
    uint16_t first;  // index of the first point in StrokeFont::points
    uint16_t count;  // number of points
};

struct StrokeFont {
    int capTop;    // the top of the capital letters (font units)
    int baseline;  // the line the letters stand on; descenders reach below it
    int bottom;    // the lowest point of the descenders
    std::array<StrokeGlyph, 256> glyphs;
    std::span<const StrokePoint> points;
};

// The triplex roman font: a serif face whose strokes are drawn three lines thick.
extern const StrokeFont kTriplex;

}  // namespace pc::fonts
