// How the window places and scales the PC's picture: whole multiples of the mode's 4:3 box,
// the first and smallest window sizes, and scaling by area that drops no pixel line.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/window/picture_layout.h"

namespace {

using pc::detail::PictureRect;

// A whole multiple where it fills at least 7/8 of the height the largest 4:3 picture would have;
// else that largest picture.
TEST(WindowPictureTest, ThePictureTakesAWholeMultipleOrFillsTheHeightWhereOneWouldWasteIt) {
    struct Case {
        int outputWidth, outputHeight, modeWidth;
        PictureRect expected;
        const char* why;
    };
    const Case cases[] = {
        {1280, 960, 640, {0, 0, 1280, 960}, "twice the 640 x 480 box exactly"},
        {1920, 1080, 640, {320, 60, 1280, 960}, "twice, letterboxed on every side"},
        {1024, 768, 1024, {0, 0, 1024, 768}, "the 1024 x 768 mode at its own size"},
        {1920, 1200, 800, {160, 0, 1600, 1200}, "800 x 600 twice"},
        {1280, 1024, 640, {0, 32, 1280, 960}, "twice fills 94 % of the height: twice"},
        {1920, 1200, 640, {160, 0, 1600, 1200}, "twice would fill 80 %: the height"},
        {1000, 800, 640, {0, 25, 1000, 750}, "once would fill 64 %: the largest 4:3"},
        {1366, 768, 640, {171, 0, 1024, 768}, "a laptop screen: the height, not once"},
        {1280, 800, 640, {107, 0, 1066, 800}, "the same at 1280 x 800"},
        {1440, 900, 640, {120, 0, 1200, 900}, "the same at 1440 x 900"},
        {1600, 900, 640, {200, 0, 1200, 900}, "the same at 1600 x 900"},
        {1024, 768, 640, {0, 0, 1024, 768}, "the same at 1024 x 768"},
        {1920, 1080, 800, {240, 0, 1440, 1080}, "800 x 600 once would fill 56 %"},
        {1280, 960, 720, {0, 0, 1280, 960}, "Hercules (box 720 x 540) once would fill 56 %"},
        {700, 600, 1024, {0, 37, 700, 525}, "smaller than the box: the largest 4:3 fit"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::detail::placePicture(c.outputWidth, c.outputHeight, c.modeWidth), c.expected)
            << c.why;
    }
}

TEST(WindowPictureTest, TheFirstWindowHoldsThePictureAsPlacedAndIsNeverTooSmall) {
    struct Case {
        int modeWidth;
        double scale;
        int usableWidth, usableHeight;
        int width, height;
        const char* why;
    };
    const Case cases[] = {
        {640, 1.0, 1904, 1016, 1280, 960, "a 1920 x 1080 screen: the text screen twice"},
        {1024, 1.0, 1904, 1016, 1354, 1016, "1024 x 768 once would fill 76 %: the height"},
        {800, 1.0, 1904, 1016, 1354, 1016, "800 x 600 the same"},
        {640, 1.0, 1008, 704, 938, 704, "a 1024 x 768 screen: the height, not once"},
        {640, 1.0, 1264, 930, 1240, 930, "1280 x 1024 below a panel: the height, not once"},
        {640, 2.0, 3824, 2096, 2560, 1920, "a 4K screen at 200 %: the same apparent size"},
        {640, 2.0, 1264, 944, 1258, 944, "200 % on a small screen: the largest 4:3 fit"},
        {1024, 1.0, 800, 600, 800, 600, "a screen smaller than the mode: the largest fit"},
    };
    for (const Case& c : cases) {
        const PictureRect size =
            pc::detail::firstWindowSize(c.modeWidth, c.scale, c.usableWidth, c.usableHeight);
        EXPECT_EQ(size.width, c.width) << c.why;
        EXPECT_EQ(size.height, c.height) << c.why;
    }
}

TEST(WindowPictureTest, TheSmallestWindowKeepsTheTextReadableAtTheDesktopsScale) {
    EXPECT_EQ(pc::detail::smallestWindow(1.0, 1904, 1016), (PictureRect{0, 0, 640, 480}));
    EXPECT_EQ(pc::detail::smallestWindow(2.0, 3824, 2096), (PictureRect{0, 0, 1280, 960}));
    EXPECT_EQ(pc::detail::smallestWindow(1.5, 1904, 1016), (PictureRect{0, 0, 960, 720}));
    struct Dpi {
        double dotsPerInch, scale;
    };
    for (const Dpi& dpi : {Dpi{0, 1}, Dpi{72, 1}, Dpi{96, 1}, Dpi{144, 1.5}, Dpi{192, 2}}) {
        EXPECT_DOUBLE_EQ(pc::detail::desktopScale(dpi.dotsPerInch), dpi.scale) << dpi.dotsPerInch;
    }
}

uint32_t brightest(const std::vector<uint32_t>& picture, int width, int x0, int x1, int y) {
    uint32_t most = 0;
    for (int x = x0; x <= x1; ++x) {
        most = std::max(most, picture[static_cast<size_t>(y * width + x)] & 0xFF);
    }
    return most;
}

TEST(WindowPictureTest, ScalingByAreaKeepsEveryOnePixelLineAndFlatColoursExact) {
    // White one-pixel columns on grey, every seventh column of a 1024 x 768 screen, shrunk to
    // 640 x 480: a pixel dropped by sampling would take some lines away altogether.
    const int width = 1024;
    const int height = 768;
    std::vector<uint32_t> source(static_cast<size_t>(width * height), 0x555555);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; x += 7) source[static_cast<size_t>(y * width + x)] = 0xFFFFFF;
    }
    std::vector<uint32_t> target;
    pc::detail::scaleByArea(source, width, height, target, 640, 480);
    ASSERT_EQ(target.size(), 640u * 480u);
    for (int x = 0; x < width; x += 7) {
        const int column = x * 640 / width;
        EXPECT_GT(brightest(target, 640, column, std::min(639, column + 1), 240), 0x55 + 0x30)
            << "the line at x = " << x;
    }
    EXPECT_EQ(target[static_cast<size_t>(240 * 640 + 2)], 0x555555u) << "between two lines";

    // The text screen's rows stretched 2.4 times: each row of a one-row stripe pattern shows.
    std::vector<uint32_t> rows(static_cast<size_t>(8 * 10), 0);
    for (int y = 0; y < 10; y += 2) {
        for (int x = 0; x < 8; ++x) rows[static_cast<size_t>(y * 8 + x)] = 0xFFFFFF;
    }
    pc::detail::scaleByArea(rows, 8, 10, target, 8, 24);
    for (int y = 0; y < 10; ++y) {
        const int from = y * 24 / 10;
        const bool lit = (target[static_cast<size_t>((from + 1) * 8)] & 0xFF) == 0xFF;
        EXPECT_EQ(lit, y % 2 == 0) << "row " << y << " shows in full in its middle";
    }
}

}  // namespace
