// For the graphics tests: a fresh PC with the drivers registered, each test entering the mode it
// needs as the program does, and looking at the pixels it drew.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/screen_info.h"
#include "tests/support/graphics_pixels.h"
#include "tests/support/program_test.h"

class GraphicsScreenTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_EQ(registerGraphicsDrivers(), 0);
    }

    static void enter(ForcedGraphicsMode forced) {
        screenInfo.forcedMode = forced;
        ASSERT_EQ(enterGraphics(), 0);
    }
    using Box = testing_pc::Box;
    static uint8_t pixel(int x, int y) { return testing_pc::pixel(x, y); }
    static int litPixels() { return testing_pc::litPixels(); }
    static Box litBox(int fromX = 0, int fromY = 0, int toX = -1, int toY = -1) {
        return testing_pc::litBox(fromX, fromY, toX, toY);
    }
};
