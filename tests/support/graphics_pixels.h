// Reading the graphics screen back, for tests of what was drawn on it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/video.h"

namespace testing_pc {

// The colour number of the pixel at (x, y).
inline uint8_t pixel(int x, int y) {
    const auto& g = pc::video().graphics;
    return g.pixels[static_cast<size_t>(y) * g.width + x];
}

// How many pixels of the screen are not 0.
inline int litPixels() {
    int count = 0;
    for (const uint8_t p : pc::video().graphics.pixels) count += p != 0 ? 1 : 0;
    return count;
}

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

// The smallest rectangle holding every lit pixel of the screen area given (all of it by default).
inline Box litBox(int fromX = 0, int fromY = 0, int toX = -1, int toY = -1) {
    const auto& g = pc::video().graphics;
    if (toX < 0) toX = g.width - 1;
    if (toY < 0) toY = g.height - 1;
    Box box;
    for (int y = fromY; y <= toY; ++y) {
        for (int x = fromX; x <= toX; ++x) {
            if (pixel(x, y) == 0) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

}  // namespace testing_pc
