#include "screen/graphics_text.h"

#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/screen_info.h"

namespace {

// The widest narrow screen's largest x: the 320-pixel screens are narrow, 640 and more wide.
constexpr int kNarrowestWideScreen = 639;

void selectStyle(int font, int direction, int multiplier, int divisor) {
    pc::setTextStyle(font, direction, 0);
    pc::setUserCharSize(multiplier, divisor, multiplier, divisor);
}

}  // namespace

void drawText(int x, int y, std::string_view text, int horizontal, int vertical, int font,
              int direction, int multiplier, int divisor, int colour) {
    pc::setTextJustify(horizontal, vertical);
    // The CGA screens are at most 200 pixels high: stroked text is drawn at half the size.
    if (screenInfo.driver == pc::kCgaDriver) divisor *= 2;
    selectStyle(font, direction, multiplier, divisor);
    pc::setColour(mapColour(colour));
    pc::outTextXY(x, y, text);
}

TextExtent measureText(std::string_view text, int font, int direction, int multiplier,
                       int divisor) {
    selectStyle(font, direction, multiplier, divisor);
    return {pc::textHeight(text), pc::textWidth(text)};
}

void setColourMapped(int colour) {
    pc::setColour(mapColour(colour));
}

void setFillMapped(int pattern, int colour) {
    pc::setFillStyle(pattern, mapColour(colour));
}

void floodFillMapped(int x, int y, int borderColour) {
    pc::floodFill(x, y, mapColour(borderColour));
}

bool narrowScreen() {
    return screenInfo.maxX < kNarrowestWideScreen;
}

void drawBottomCaption(int side, std::string_view text, int colour) {
    const int y = screenInfo.maxY - 13;
    // Two captions of 8-pixel cells side by side leave room for no wider gap on a narrow screen.
    const int gap = narrowScreen() ? 8 : 40;
    if (side == 2) {
        drawText(screenInfo.maxX / 2 + gap, y, text, 0, 1, 0, 0, 1, 2, colour);
    } else {
        drawText(screenInfo.maxX / 2 - gap, y, text, 2, 1, 0, 0, 1, 2, colour);
    }
}
