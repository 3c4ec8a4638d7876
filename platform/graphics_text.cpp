// The graphics kernel's text: the 8 x 8 bitmap font and the stroked triplex font, with
// character size, user scale, direction and justification.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/video.h"

namespace pc {

using detail::GraphicsKernel;
using detail::kernel;
using detail::plotClipped;

namespace {

// The labels kept at most; the oldest go first (most have long been drawn over by then).
constexpr size_t kMostLabels = 256;

// Plots the pixels of text, and notes which it set when the text is remembered as a label.
struct TextPen {
    GraphicsKernel& k;
    std::vector<uint32_t>* setPixels;
    void plot(int x, int y) const {
        if (x < k.clipLeft || x > k.clipRight || y < k.clipTop || y > k.clipBottom) return;
        plotClipped(k, x, y, k.colour);
        if (setPixels != nullptr) setPixels->push_back(static_cast<uint32_t>(y * k.width + x));
    }
};

int bitmapScale(const TextSettings& t) {
    return std::max(1, t.charSize);
}

struct StrokeScale {
    double x;
    double y;
};

// The stroked font at character size n is drawn at n / 4 of its design size; size 0 uses the
// user scale.
StrokeScale strokeScale(const TextSettings& t) {
    if (t.charSize == 0) return {double(t.multX) / t.divX, double(t.multY) / t.divY};
    return {t.charSize / 4.0, t.charSize / 4.0};
}

const fonts::StrokeGlyph* strokeGlyph(uint8_t code) {
    const fonts::StrokeGlyph& glyph = fonts::kTriplex.glyphs[code];
    return glyph.present != 0 ? &glyph : nullptr;
}

// The advance of a character in font units; a character the font lacks takes a blank's room.
int strokeAdvance(uint8_t code) {
    const fonts::StrokeGlyph* glyph = strokeGlyph(code);
    if (glyph == nullptr) glyph = strokeGlyph(' ');
    return glyph != nullptr ? glyph->right - glyph->left : 0;
}

int64_t strokeUnits(std::string_view text) {
    int64_t units = 0;
    for (const char c : text) units += strokeAdvance(static_cast<uint8_t>(c));
    return units;
}

// Scales font units to pixels as the sizes are measured: whole pixels, rounded down.
int64_t scaleDown(int64_t units, int multiplier, int divisor) {
    return units * multiplier / divisor;
}

int strokeWidth(const TextSettings& t, std::string_view text) {
    const int64_t units = strokeUnits(text);
    if (t.charSize == 0) return static_cast<int>(scaleDown(units, t.multX, t.divX));
    return static_cast<int>(scaleDown(units, t.charSize, 4));
}

// From the top of the capitals to the baseline, both rows included.
int strokeHeight(const TextSettings& t) {
    const int units = fonts::kTriplex.baseline - fonts::kTriplex.capTop;
    if (t.charSize == 0) return static_cast<int>(scaleDown(units, t.multY, t.divY)) + 1;
    return static_cast<int>(scaleDown(units, t.charSize, 4)) + 1;
}

// The left or top edge of a box `extent` pixels long whose left/top, centre or right/bottom
// (justification 0, 1, 2; for y 2 is the top) lies at `at`.
int boxStartX(int at, int extent, int justification) {
    if (justification == kCentreText) return at - extent / 2;
    if (justification == kRightText) return at - extent + 1;
    return at;
}
int boxStartY(int at, int extent, int justification) {
    if (justification == kCentreText) return at - extent / 2;
    if (justification == kBottomText) return at - extent + 1;
    return at;
}

// Where text lies on the screen: `along` runs in the writing direction from the text's start,
// `across` from its top edge downward (a quarter turn left for vertical text).
struct TextPlacement {
    int left;
    int top;
    int length;  // textWidth
    bool vertical;
    int screenX(int along, int across) const { return vertical ? left + across : left + along; }
    int screenY(int along, int across) const {
        return vertical ? top + length - 1 - along : top + across;
    }
};

TextPlacement place(const GraphicsKernel& k, int x, int y, std::string_view text) {
    const int length = textWidth(text);
    const int height = textHeight(text);
    const bool vertical = k.text.direction == kVerticalText;
    const int boxWidth = vertical ? height : length;
    const int boxHeight = vertical ? length : height;
    return {boxStartX(x + k.originX, boxWidth, k.text.horizontal),
            boxStartY(y + k.originY, boxHeight, k.text.vertical), length, vertical};
}

void drawBitmapText(const TextPen& pen, const TextPlacement& at, std::string_view text) {
    const int scale = bitmapScale(pen.k.text);
    int start = 0;
    for (const char c : text) {
        const auto& glyph = fonts::kGlyphs8x8[static_cast<uint8_t>(c)];
        for (int row = 0; row < 8; ++row) {
            const uint8_t bits = glyph[static_cast<size_t>(row)];
            if (bits == 0) continue;
            for (int column = 0; column < 8; ++column) {
                if (((bits >> (7 - column)) & 1) == 0) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    for (int dx = 0; dx < scale; ++dx) {
                        const int along = start + column * scale + dx;
                        const int across = row * scale + dy;
                        pen.plot(at.screenX(along, across), at.screenY(along, across));
                    }
                }
            }
        }
        start += 8 * scale;
    }
}
// A thin solid line between two screen points in the drawing colour (text ignores the line
// style and the write mode).
void strokeLine(const TextPen& pen, int x1, int y1, int x2, int y2) {
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        pen.plot(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void drawStrokedText(const TextPen& pen, const TextPlacement& at, std::string_view text) {
    const StrokeScale scale = strokeScale(pen.k.text);
    const fonts::StrokeFont& font = fonts::kTriplex;
    int64_t advance = 0;  // font units from the text's start
    for (const char c : text) {
        const auto code = static_cast<uint8_t>(c);
        if (const fonts::StrokeGlyph* glyph = strokeGlyph(code)) {
            int lastX = 0;
            int lastY = 0;
            for (size_t i = 0; i < glyph->count; ++i) {
                const fonts::StrokePoint& p = font.points[glyph->first + i];
                const auto along =
                    static_cast<int>(std::lround((advance + p.x - glyph->left) * scale.x));
                const auto across = static_cast<int>(std::lround((p.y - font.capTop) * scale.y));
                const int x = at.screenX(along, across);
                const int y = at.screenY(along, across);
                if (p.draw != 0) strokeLine(pen, lastX, lastY, x, y);
                lastX = x;
                lastY = y;
            }
        }
        advance += strokeAdvance(code);
    }
}

// Puts the pixels a text set in screen order, each once. A line of text sets its pixels within
// a few rows, so marking each pixel of those rows costs less than sorting them (a clock's line
// is written again every pass).
void orderPixels(std::vector<uint32_t>& pixels) {
    if (pixels.empty()) return;
    const auto [lowest, highest] = std::minmax_element(pixels.begin(), pixels.end());
    const uint32_t first = *lowest;
    const size_t span = static_cast<size_t>(*highest - first) + 1;
    constexpr size_t kMarksAPixel = 16;
    if (span > kMarksAPixel * pixels.size()) {
        std::sort(pixels.begin(), pixels.end());
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        return;
    }
    std::vector<uint8_t> set(span, 0);
    for (const uint32_t pixel : pixels) set[pixel - first] = 1;
    pixels.clear();
    for (size_t i = 0; i < span; ++i) {
        if (set[i] != 0) pixels.push_back(first + static_cast<uint32_t>(i));
    }
}

// Keeps a label, in place of any written before at the same place (a line that is rewritten as
// it changes, such as a clock).
void rememberLabel(GraphicsLabel label) {
    std::vector<GraphicsLabel>& labels = video().graphics.labels;
    orderPixels(label.pixels);
    std::erase_if(labels, [&](const GraphicsLabel& old) {
        return old.left == label.left && old.top == label.top && old.height == label.height;
    });
    if (labels.size() >= kMostLabels) labels.erase(labels.begin());
    labels.push_back(std::move(label));
}

}  // namespace

void setTextStyle(int font, int direction, int charSize) {
    GraphicsKernel& k = kernel();
    if (font == kTriplexFont && !detail::triplexRegistered()) {
        detail::fail(kGraphicsFontNotFound);
        font = kBitmapFont;
    } else if (font != kBitmapFont && font != kTriplexFont) {
        detail::fail(kGraphicsFontNotFound);
        font = kBitmapFont;
    }
    k.text.font = font;
    k.text.direction = direction == kVerticalText ? kVerticalText : kHorizontalText;
    k.text.charSize = std::clamp(charSize, 0, 10);
}

void setUserCharSize(int multX, int divX, int multY, int divY) {
    if (multX <= 0 || divX <= 0 || multY <= 0 || divY <= 0) return detail::fail(kGraphicsError);
    TextSettings& t = kernel().text;
    t.multX = multX;
    t.divX = divX;
    t.multY = multY;
    t.divY = divY;
}

void setTextJustify(int horizontal, int vertical) {
    if (horizontal < kLeftText || horizontal > kRightText || vertical < kBottomText ||
        vertical > kTopText) {
        return detail::fail(kGraphicsError);
    }
    kernel().text.horizontal = horizontal;
    kernel().text.vertical = vertical;
}

TextSettings getTextSettings() {
    return kernel().text;
}

int textHeight(std::string_view /*text*/) {
    const TextSettings& t = kernel().text;
    return t.font == kTriplexFont ? strokeHeight(t) : 8 * bitmapScale(t);
}

int textWidth(std::string_view text) {
    const TextSettings& t = kernel().text;
    if (t.font == kTriplexFont) return strokeWidth(t, text);
    return static_cast<int>(text.size()) * 8 * bitmapScale(t);
}

void outTextXY(int x, int y, std::string_view text) {
    GraphicsKernel& k = kernel();
    if (!k.active || text.empty()) return;
    const TextPlacement at = place(k, x, y, text);
    GraphicsLabel label;
    const bool remembered = !at.vertical;
    const TextPen pen{k, remembered ? &label.pixels : nullptr};
    if (k.text.font == kTriplexFont) {
        drawStrokedText(pen, at, text);
    } else {
        drawBitmapText(pen, at, text);
    }
    if (remembered && !label.pixels.empty()) {
        label.text = text;
        label.left = at.left;
        label.top = at.top;
        label.width = at.length;
        label.height = textHeight(text);
        label.colour = k.colour;
        rememberLabel(std::move(label));
    }
    video().touch();
}

void outText(std::string_view text) {
    GraphicsKernel& k = kernel();
    outTextXY(k.currentX, k.currentY, text);
    if (k.text.direction == kHorizontalText && k.text.horizontal == kLeftText) {
        k.currentX += textWidth(text);
    }
}

}  // namespace pc
