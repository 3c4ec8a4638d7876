#include "platform/shown_screen.h"

#include <algorithm>

#include "platform/mouse.h"
#include "platform/video.h"

namespace pc::detail {
namespace {

bool blinkPhaseHidden(ShownScreen::Clock::time_point now) {
    return (now.time_since_epoch() / kBlinkHalfPeriod) % 2 == 1;
}

bool cursorShown(const TextScreen& text) {
    return (text.cursorStartLine & 0x20) == 0;
}

// The BIOS numbers the cursor's scan lines for an 8-line cell; the 16-line glyphs double them.
void drawTextCursor(const TextScreen& text, ScreenImage& image) {
    const Rgb colour =
        kStandardColours[cellAttribute(text.at(text.cursorColumn, text.cursorRow)) & 0x0F];
    const uint32_t pixel =
        (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | uint32_t{colour.blue};
    const int firstLine = std::clamp(text.cursorStartLine * 2, 0, 15);
    const int lastLine = std::clamp(text.cursorEndLine * 2 + 1, firstLine, 15);
    const int left = (text.cursorColumn - 1) * 8;
    for (int line = firstLine; line <= lastLine; ++line) {
        uint32_t* row = &image.pixels[static_cast<size_t>(
            ((text.cursorRow - 1) * 16 + line) * image.width + left)];
        std::fill(row, row + 8, pixel);
    }
}

void invertCellUnderMouse(ScreenImage& image) {
    const int left = std::clamp(mouseX() / 8, 0, kTextColumns - 1) * 8;
    const int top = std::clamp(mouseY() / 8, 0, kTextRows - 1) * 16;
    for (int y = top; y < top + 16; ++y) {
        uint32_t* row = &image.pixels[static_cast<size_t>(y * image.width + left)];
        std::transform(row, row + 8, row, [](uint32_t pixel) { return pixel ^ 0xFFFFFF; });
    }
}

}  // namespace

void ShownScreen::render(Clock::time_point now, ScreenImage& image) {
    const VideoMemory& memory = video();
    blinkHidden_ = blinkPhaseHidden(now);
    renderScreen(memory, blinkHidden_, image);
    hasBlinking_ = false;
    if (memory.mode == VideoMode::text) {
        hasBlinking_ = std::any_of(memory.text.cells.begin(), memory.text.cells.end(),
                                   [](TextCell cell) { return (cellAttribute(cell) & 0x80) != 0; });
        if (cursorShown(memory.text) && !blinkHidden_) drawTextCursor(memory.text, image);
        if (mouseCursorShown()) invertCellUnderMouse(image);
    }
    generation_ = memory.generation;
    mouseX_ = mouseX();
    mouseY_ = mouseY();
}

void ShownScreen::noteGraphicsShown(Clock::time_point now) {
    blinkHidden_ = blinkPhaseHidden(now);
    hasBlinking_ = false;
    generation_ = video().generation;
    mouseX_ = mouseX();
    mouseY_ = mouseY();
}

bool ShownScreen::blinks() const {
    const VideoMemory& memory = video();
    return memory.mode == VideoMode::text && (hasBlinking_ || cursorShown(memory.text));
}

bool ShownScreen::changed(Clock::time_point now) const {
    const VideoMemory& memory = video();
    if (memory.generation != generation_) return true;
    if (memory.mode != VideoMode::text) return false;
    if (mouseCursorShown() && (mouseX() != mouseX_ || mouseY() != mouseY_)) return true;
    return blinks() && blinkPhaseHidden(now) != blinkHidden_;
}

int64_t ShownScreen::sleepBeforeChange(Clock::time_point now, int64_t longest) const {
    if (!blinks()) return longest;
    const auto toTurn = kBlinkHalfPeriod - now.time_since_epoch() % kBlinkHalfPeriod;
    return std::min<int64_t>(longest,
                             std::chrono::duration_cast<std::chrono::microseconds>(toTurn).count());
}

}  // namespace pc::detail
