// Checking a text on the graphics screen: that an area shows exactly what a drawing call writes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/video.h"

namespace testing_solar {

struct Area {
    int left, top, right, bottom;  // corners included
};

// Whether `area` of the screen shows exactly what `draw` writes there on a blank area: the
// text's pixels in its colour, and nothing else. The screen is left as it was.
inline bool showsText(const Area& area, const std::function<void()>& draw) {
    auto& g = pc::video().graphics;
    const std::vector<uint8_t> shown = g.pixels;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x)
            g.pixels[static_cast<size_t>(y) * g.width + x] = 0;
    }
    draw();
    bool same = true;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const size_t at = static_cast<size_t>(y) * g.width + x;
            same = same && g.pixels[at] == shown[at];
        }
    }
    g.pixels = shown;
    return same;
}

}  // namespace testing_solar
