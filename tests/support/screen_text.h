// Text written on the graphics screen in the 8 x 8 font, found again in what the screen shows:
// the video memory, or a snapshot of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/fonts.h"
#include "platform/video.h"

namespace testing_pc {

struct TextPlace {
    int x;
    int y;
};

// Where `text` stands written in the 8 x 8 font at its own size (a glyph every 8 pixels) in
// pixels for which `isInk(x, y)` holds, every other pixel of its cells not inked: the top left
// of its first cell, or none. The text is code page 437 ("\370" the degree sign).
template <typename Ink>
std::optional<TextPlace> findText(int width, int height, std::string_view text, const Ink& isInk) {
    const int cells = static_cast<int>(text.size());
    const auto fits = [&](int left, int top) {
        for (int cell = 0; cell < cells; ++cell) {
            const auto& glyph = pc::fonts::kGlyphs8x8[static_cast<uint8_t>(text[cell])];
            for (int row = 0; row < 8; ++row) {
                for (int column = 0; column < 8; ++column) {
                    const bool wanted = (glyph[row] & (0x80 >> column)) != 0;
                    if (isInk(left + 8 * cell + column, top + row) != wanted) return false;
                }
            }
        }
        return true;
    };
    for (int top = 0; top + 8 <= height; ++top) {
        for (int left = 0; left + 8 * cells <= width; ++left) {
            if (fits(left, top)) return TextPlace{left, top};
        }
    }
    return std::nullopt;
}

// The same on the graphics screen now, in colour number `colour`.
inline std::optional<TextPlace> findTextOnScreen(std::string_view text, int colour) {
    const auto& g = pc::video().graphics;
    return findText(g.width, g.height, text, [&g, colour](int x, int y) {
        return g.pixels[static_cast<size_t>(y) * g.width + x] == colour;
    });
}

}  // namespace testing_pc
