#include "sky/status_lines.h"

#include "platform/graphics.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "tables/formatting.h"

namespace {

constexpr int kStatusColour = 8;  // dark grey

void writeStatus(int x, int y, const std::string& text, int vertical, int colour) {
    drawText(x, y, text, pc::kCentreText, vertical, pc::kBitmapFont, pc::kHorizontalText, 1, 2,
             colour);
}

// Whether two date lines of the longest kind (sidereal time) fit side by side at 5/16 and 11/16
// of the width, a character apart.
bool dateLinesFitSideBySide() {
    const std::string longest = formatDateTimeLine(12, 31, 2100, -23.5, false);
    const TextExtent extent =
        measureText(longest + " ", pc::kBitmapFont, pc::kHorizontalText, 1, 2);
    const int maxX = screenInfo.maxX;
    return maxX * 11 / 16 - maxX * 5 / 16 >= extent.width;
}

}  // namespace

void drawUpdatingLine(int mode, int rate) {
    writeStatus(screenInfo.maxX / 2, screenInfo.maxY, updatingText(mode, rate), pc::kBottomText,
                kStatusColour);
}

void drawDateLine(int month, int day, int year, double time, int placement, bool daylightTime) {
    DateLineState& last = dateLineState;
    if (!last.text.empty() && last.placement != 1) {
        writeStatus(last.x, last.y, last.text, pc::kTopText, 0);
    }
    const std::string text = formatDateTimeLine(month, day, year, time, daylightTime);
    const int maxX = screenInfo.maxX;
    const bool sideBySide = (placement != 1 && placement != 3) || dateLinesFitSideBySide();
    int x = last.x;
    int y = last.y;
    if (placement == 1) {
        x = sideBySide ? maxX * 5 / 16 : maxX / 2;
        y = 0;
    }
    if (placement == 2) {
        x = maxX / 2;
        y = 0;
    }
    if (placement == 3) {
        x = sideBySide ? maxX * 11 / 16 : maxX / 2;
        // Too narrow: a row of its own, one row of text above the update line at the bottom.
        const int rowHeight = measureText(text, pc::kBitmapFont, pc::kHorizontalText, 1, 2).height;
        y = sideBySide ? 0 : screenInfo.maxY - 2 * rowHeight;
    }
    writeStatus(x, y, text, pc::kTopText, kStatusColour);
    last.text = text;
    last.x = x;
    last.y = y;
    last.placement = placement;
}
