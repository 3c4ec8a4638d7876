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

}  // namespace

void drawUpdatingLine(int mode, int rate) {
    writeStatus(screenInfo.maxX / 2, screenInfo.maxY, updatingText(mode, rate), pc::kBottomText,
                kStatusColour);
}

void drawDateLine(int month, int day, int year, double time, int placement, DstRule rule) {
    DateLineState& last = dateLineState;
    if (!last.text.empty() && last.placement != 1) {
        writeStatus(last.x, 0, last.text, pc::kTopText, 0);
    }
    const std::string text = formatDateTimeLine(month, day, year, time, rule);
    int x = last.x;
    if (placement == 1) x = screenInfo.maxX * 5 / 16;
    if (placement == 2) x = screenInfo.maxX / 2;
    if (placement == 3) x = screenInfo.maxX * 11 / 16;
    writeStatus(x, 0, text, pc::kTopText, kStatusColour);
    last.text = text;
    last.x = x;
    last.placement = placement;
}
