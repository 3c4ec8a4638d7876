#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics.h"
#include "platform/video.h"
#include "screen/framed_window.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "tests/screen/graphics_screen.h"

namespace {

const std::string kBlock(1, static_cast<char>(219));  // a full 8 x 8 block in font 0

// Some pixels in every colour, so that putting a rectangle back can be seen.
void paintBackground() {
    for (int y = 0; y <= screenInfo.maxY; y += 3) {
        for (int x = 0; x <= screenInfo.maxX; x += 5) pc::putPixel(x, y, (x + y) % 15 + 1);
    }
}

using GraphicsTextTest = GraphicsScreenTest;

TEST_F(GraphicsTextTest, MeasuredSizesOfBothFonts) {
    enter(ForcedGraphicsMode::vga);
    const TextExtent cell = measureText("A", 0, 0, 1, 2);
    EXPECT_EQ(cell.width, 8);
    EXPECT_EQ(cell.height, 8);
    EXPECT_EQ(measureText("Sun", 0, 0, 7, 1).width, 24);  // font 0 ignores the scale
    const TextExtent name = measureText("Zentar", 1, 0, 1, 1);
    EXPECT_EQ(name.height, 22);
    EXPECT_EQ(measureText("Zentar", 1, 0, 2, 1).width, 2 * name.width);
    EXPECT_EQ(pc::getTextSettings().font, pc::kTriplexFont);  // the style stays selected
}

TEST_F(GraphicsTextTest, StrokedTextIsHalvedOnCgaAndItsColourMapped) {
    enter(ForcedGraphicsMode::vga);
    drawText(100, 100, "H", 0, 2, 1, 0, 1, 1, 14);
    const Box vga = litBox();
    EXPECT_EQ(pixel(vga.left, vga.top), 14);
    leaveGraphics();

    enter(ForcedGraphicsMode::cga);
    drawText(100, 100, "H", 0, 2, 1, 0, 2, 1, 14);  // drawn at 2 / 2
    const Box cga = litBox();
    EXPECT_EQ(cga.right - cga.left, vga.right - vga.left);
    EXPECT_EQ(cga.bottom - cga.top, vga.bottom - vga.top);
    EXPECT_EQ(pixel(cga.left, cga.top), 3);                      // yellow on CGA palette 1
    EXPECT_EQ(measureText("H", 1, 0, 2, 1).height, 2 * 21 + 1);  // no halving when measuring
}

TEST_F(GraphicsTextTest, BottomCaptionsStandEitherSideOfTheCentre) {
    enter(ForcedGraphicsMode::vga);
    drawBottomCaption(2, kBlock, 4);
    Box box = litBox();
    EXPECT_EQ(box.left, 639 / 2 + 40);
    EXPECT_EQ(box.top, 479 - 13 - 4);  // vertically centred on maxY - 13
    EXPECT_EQ(box.bottom, 479 - 13 + 3);
    EXPECT_EQ(pixel(box.left, box.top), 4);
    clearGraphics();
    drawBottomCaption(1, kBlock, 4);
    box = litBox();
    EXPECT_EQ(box.right, 639 / 2 - 40);
    EXPECT_EQ(box.top, 479 - 13 - 4);
}

using FramedWindowTest = GraphicsScreenTest;

TEST_F(FramedWindowTest, EdgesFillTheFrameBetweenItsCorners) {
    enter(ForcedGraphicsMode::vga);
    const int x = 20;
    const int y = 30;
    ASSERT_EQ(openFramedWindow(x, y, 100, 45, 8, 8, 15), 0);
    // The upper line of the top edge (row 3 of the double-line characters): the corner from
    // column 1, (100 - 16) / 8 = 10 edge characters to column 87, the rest of the division
    // unlined, the right corner from column 93 to 99.
    for (int column = 1; column <= 87; ++column) EXPECT_EQ(pixel(x + column, y + 3), 15) << column;
    for (int column = 88; column <= 92; ++column) EXPECT_EQ(pixel(x + column, y + 3), 0) << column;
    for (int column = 93; column <= 99; ++column) EXPECT_EQ(pixel(x + column, y + 3), 15) << column;
    // The outer line of the left edge runs unbroken from the top corner into the bottom one,
    // although 45 - 16 is no multiple of 8.
    for (int row = 3; row <= 45 - 2; ++row) EXPECT_EQ(pixel(x + 1, y + row), 15) << row;
    EXPECT_EQ(pixel(x + 1, y + 2), 0);
    // The window's viewport clips to the window.
    EXPECT_EQ(pc::getViewport().left, x);
    EXPECT_EQ(pc::getViewport().right, x + 100);
    EXPECT_TRUE(pc::getViewport().clip);
    closeFramedWindow();
}

TEST_F(FramedWindowTest, MeasuredCellsGiveTheSameFrame) {
    enter(ForcedGraphicsMode::vga);
    ASSERT_EQ(openFramedWindow(20, 30, 100, 45, 8, 8, 15), 0);
    const std::vector<uint8_t> given = pc::video().graphics.pixels;
    closeFramedWindow();
    ASSERT_EQ(openFramedWindow(20, 30, 100, 45, 99, 0, 15), 0);
    EXPECT_EQ(pc::video().graphics.pixels, given);
    closeFramedWindow();
}

TEST_F(FramedWindowTest, ClosingPutsBackTheScreenAndTheViewport) {
    enter(ForcedGraphicsMode::vga);
    paintBackground();
    pc::setViewport(0, 0, 639, 400, false);
    const std::vector<uint8_t> before = pc::video().graphics.pixels;

    ASSERT_EQ(openFramedWindow(400, 0, 239, 126, 8, 8, 15), 0);
    drawText(16, 16, "Name: Sirius", 0, 2, 0, 0, 1, 2, 11);
    const std::vector<uint8_t> withFirst = pc::video().graphics.pixels;
    selectScreenViewport();
    EXPECT_EQ(pc::getViewport().bottom, 400);
    selectWindowViewport();
    EXPECT_EQ(pc::getViewport().left, 400);

    // A second window over the first: closing it shows the first again.
    ASSERT_EQ(openFramedWindow(300, 50, 200, 60, 8, 8, 12), 0);
    EXPECT_NE(pc::video().graphics.pixels, withFirst);
    closeFramedWindow();
    EXPECT_EQ(pc::video().graphics.pixels, withFirst);
    EXPECT_EQ(pc::getViewport().left, 400);
    closeFramedWindow();
    EXPECT_EQ(pc::video().graphics.pixels, before);
    EXPECT_EQ(pc::getViewport().bottom, 400);
    EXPECT_FALSE(pc::getViewport().clip);

    closeFramedWindow();  // no window open: nothing happens
    EXPECT_EQ(pc::video().graphics.pixels, before);
    EXPECT_EQ(pc::getViewport().bottom, 400);
}

using GraphicsPointerTest = GraphicsScreenTest;

// The arrow's cells: the triangle j, k >= 0, j + k <= 4, and the tail (j, j) for j = 0 to 5;
// its tip (0, 0) is the pointer's position.
std::set<std::pair<int, int>> arrowCells() {
    std::set<std::pair<int, int>> cells;
    for (int k = 0; k <= 4; ++k) {
        for (int j = 0; j + k <= 4; ++j) cells.insert({j, k});
    }
    for (int j = 0; j <= 5; ++j) cells.insert({j, j});
    return cells;
}

TEST_F(GraphicsPointerTest, ShownPointerIsTheArrowOverTheScreen) {
    enter(ForcedGraphicsMode::vga);
    pc::putPixel(2, 1, 1);  // under the arrow at (0, 0) while it is captured
    ASSERT_EQ(pointerInit(), 0);
    EXPECT_EQ(litPixels(), 1);

    pointerMoveTo(100, 50);
    pc::putPixel(101, 51, 1);  // under an arrow cell: or'ed to 15
    pc::putPixel(107, 50, 6);  // beside the arrow: stays
    pointerShow();
    const auto cells = arrowCells();
    EXPECT_EQ(cells.size(), 18u);
    for (int k = 0; k < 8; ++k) {
        for (int j = 0; j < 8; ++j) {
            const int expected = cells.contains({j, k}) ? 15 : (j == 7 && k == 0 ? 6 : 0);
            EXPECT_EQ(pixel(100 + j, 50 + k), expected) << j << "," << k;
        }
    }

    // A move while shown puts back the old place and draws at the new one.
    pointerDown(8);
    EXPECT_EQ(pixel(101, 51), 1);
    EXPECT_EQ(pixel(107, 50), 6);
    EXPECT_EQ(pixel(101, 59), 15);
    pointerHide();
    EXPECT_EQ(litPixels(), 3);
    pointerHide();  // already hidden: nothing
    EXPECT_EQ(litPixels(), 3);
}

// While shown, the graphics kernel knows where the arrow stands and which pixels are its own.
TEST_F(GraphicsPointerTest, TheKernelIsToldWhereTheShownPointerStands) {
    enter(ForcedGraphicsMode::vga);
    ASSERT_EQ(pointerInit(), 0);
    const pc::GraphicsPointerMark& mark = pc::video().graphics.pointer;
    EXPECT_FALSE(mark.shown);  // captured, never shown
    pointerMoveTo(100, 50);
    EXPECT_FALSE(mark.shown);
    pointerShow();
    const auto expectAt = [&](int x, int y) {
        ASSERT_TRUE(mark.shown);
        EXPECT_EQ(mark.x, x);
        EXPECT_EQ(mark.y, y);
        std::vector<uint32_t> pixels;
        for (const auto& [j, k] : arrowCells()) pixels.push_back(uint32_t((y + k) * 640 + x + j));
        std::sort(pixels.begin(), pixels.end());
        EXPECT_EQ(mark.pixels, pixels);
    };
    expectAt(100, 50);
    pc::setViewport(200, 200, 300, 300, true);  // the pointer is in screen coordinates
    pointerRight(8);
    pointerDown(8);
    expectAt(108, 58);
    pointerHide();
    EXPECT_FALSE(mark.shown);
    EXPECT_TRUE(mark.pixels.empty());
}

TEST_F(GraphicsPointerTest, PointerIsClampedByMoveToAndWrapsWhenStepped) {
    enter(ForcedGraphicsMode::vga);
    ASSERT_EQ(pointerInit(), 0);
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    struct Case {
        const char* what;
        void (*move)();
        int fromX, fromY, x, y;
    };
    const Case cases[] = {
        {"moveTo(-5, 10000)", [] { pointerMoveTo(-5, 10000); }, 50, 50, 0, maxY - 7},
        {"moveTo(10000, -3)", [] { pointerMoveTo(10000, -3); }, 50, 50, maxX - 7, 0},
        {"right 5 from maxX - 9", [] { pointerRight(5); }, maxX - 9, 40, 0, 40},
        {"right 2 from maxX - 9", [] { pointerRight(2); }, maxX - 9, 40, maxX - 7, 40},
        {"left 1 from 0", [] { pointerLeft(1); }, 0, 40, maxX - 7, 40},
        {"up 8 from 7", [] { pointerUp(8); }, 30, 7, 30, maxY - 7},
        {"down 8 from maxY - 10", [] { pointerDown(8); }, 30, maxY - 10, 30, 0},
        // The mouse's signed counts: a negative move goes the other way, wrapping too.
        {"right -3 from 2", [] { pointerRight(-3); }, 2, 40, maxX - 7, 40},
        {"up -5 from maxY - 10", [] { pointerUp(-5); }, 30, maxY - 10, 30, 0},
        {"left -4 from 10", [] { pointerLeft(-4); }, 10, 40, 14, 40},
        {"down -6 from 20", [] { pointerDown(-6); }, 30, 20, 30, 14},
        {"home", [] { pointerHome(); }, 0, 0, maxX - 10, 150},
    };
    for (const Case& c : cases) {
        pointerMoveTo(c.fromX, c.fromY);
        c.move();
        int16_t x = -1;
        int16_t y = -1;
        pointerPosition(x, y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

TEST_F(GraphicsPointerTest, PointerKeepsToScreenCoordinatesInsideAWindow) {
    enter(ForcedGraphicsMode::cga);
    ASSERT_EQ(pointerInit(), 0);
    pointerMoveTo(10, 20);
    ASSERT_EQ(openFramedWindow(100, 100, 80, 60, 8, 8, 15), 0);
    pointerShow();
    EXPECT_EQ(pixel(11, 21), 3);  // colour 15 is white, 3, on the CGA screen
    EXPECT_EQ(pc::getViewport().left, 100);
    pointerHide();
    EXPECT_EQ(pixel(11, 21), 0);
    closeFramedWindow();
}

}  // namespace
