// For the screen layer's graphics tests: the drivers registered once, each test entering the
// mode it needs as the program does, and looks at the pixels it drew.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/screen_info.h"

class GraphicsScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(registerGraphicsDrivers(), 0); }
    void SetUp() override {
        screenInfo.forcedMode = ForcedGraphicsMode::none;
        screenInfo.svgaMode = 0;
        screenInfo.xorDrawing = 0;
        pc::setInstalledAdapter(pc::kVgaDriver, 2);
    }
    void TearDown() override {
        leaveGraphics();
        screenInfo.forcedMode = ForcedGraphicsMode::none;
        screenInfo.svgaMode = 0;
        screenInfo.xorDrawing = 0;
    }

    static void enter(ForcedGraphicsMode forced) {
        screenInfo.forcedMode = forced;
        ASSERT_EQ(enterGraphics(), 0);
    }
    static uint8_t pixel(int x, int y) {
        const auto& g = pc::video().graphics;
        return g.pixels[static_cast<size_t>(y) * g.width + x];
    }
    static int litPixels() {
        int count = 0;
        for (const uint8_t p : pc::video().graphics.pixels) count += p != 0 ? 1 : 0;
        return count;
    }
    struct Box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    };
    // The smallest rectangle holding every lit pixel of the screen area given.
    static Box litBox(int fromX = 0, int fromY = 0, int toX = -1, int toY = -1) {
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
};
