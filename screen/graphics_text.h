// Text and colours on the graphics screen, in the standard colours mapped to the current mode.
#pragma once

#include <string_view>

// Writes code-page-437 `text` at (x, y) of the current viewport. Horizontal justification 0 left,
// 1 centre, 2 right of x; vertical 0 bottom, 1 centre, 2 top at y. Font 0 is the 8 x 8 bitmap
// font, 1 the stroked triplex font; direction 0 horizontal, 1 vertical. The stroked font is
// scaled by multiplier / divisor (the divisor doubled on a CGA screen); the colour is mapped.
void drawText(int x, int y, std::string_view text, int horizontal, int vertical, int font,
              int direction, int multiplier, int divisor, int colour);

struct TextExtent {
    int height;  // pixels
    int width;
};

// The height and width of `text` in that style (without the CGA doubling); the style stays
// selected.
TextExtent measureText(std::string_view text, int font, int direction, int multiplier, int divisor);

// The kernel's drawing colour, fill style and flood fill, each colour mapped to the screen.
void setColourMapped(int colour);
void setFillMapped(int pattern, int colour);
void floodFillMapped(int x, int y, int borderColour);

// Whether the screen is one of the 320-pixel-wide ones (CGA's four-colour mode), on which the
// texts laid out for 640 pixels do not fit: the displays lay them out to fit instead.
bool narrowScreen();

// A short caption at the foot of the screen, font 0, vertically centred on the line maxY - 13:
// side 2 puts its left end at maxX / 2 + 40, any other side its right end at maxX / 2 - 40; on a
// narrow screen 8 pixels from the centre instead of 40.
void drawBottomCaption(int side, std::string_view text, int colour);
