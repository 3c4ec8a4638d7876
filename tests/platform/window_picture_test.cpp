// How the window places and scales the PC's picture: whole multiples of the mode's 4:3 box,
// the first and smallest window sizes, and scaling by area that drops no pixel line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>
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

// What the window sends when a picture changes: the changed areas, each scaled again on its own
// into the last picture, must give the same picture as scaling all of the new one, at a whole
// multiple, at the text screen's stretch and at the factors of area scaling.
TEST(WindowPictureTest, RescalingTheChangedAreasGivesTheWholeNewPicture) {
    struct Size {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    for (const Size size :
         {Size{640, 480, 1280, 960}, Size{640, 400, 1280, 960}, Size{640, 480, 938, 704},
          Size{1024, 768, 640, 480}, Size{320, 200, 1024, 768}}) {
        std::vector<uint32_t> before(static_cast<size_t>(size.sourceWidth * size.sourceHeight));
        uint32_t seed = 12345;
        for (uint32_t& pixel : before) {
            seed = seed * 1103515245u + 12345u;
            pixel = (seed >> 8) & 0xFFFFFF;
        }
        std::vector<uint32_t> after = before;
        // A moved star, a changed clock line, a pixel in the last column and the last row.
        after[static_cast<size_t>(50 * size.sourceWidth + 60)] = 0xFFFFFF;
        after[static_cast<size_t>(53 * size.sourceWidth + 61)] = 0x000000;
        for (int x = 10; x < 200; ++x) after[static_cast<size_t>(3 * size.sourceWidth + x)] ^= 0xFF;
        after.back() = 0x123456;

        // Two more stars far apart in one band of rows: two areas, not one across.
        after[static_cast<size_t>(70 * size.sourceWidth + 20)] = 0xFFFFFF;
        after[static_cast<size_t>(71 * size.sourceWidth + 250)] = 0xFFFFFF;
        const auto areas =
            pc::detail::changedAreas(after, before, size.sourceWidth, size.sourceHeight);
        ASSERT_EQ(areas.size(), 5u) << "the clock line, the three stars, the corner";
        EXPECT_EQ(areas[0], (pc::detail::PictureArea{3, 3, 10, 199}));
        EXPECT_EQ(areas[1], (pc::detail::PictureArea{50, 53, 60, 61}));
        EXPECT_EQ(areas[2], (pc::detail::PictureArea{70, 71, 20, 20}));
        EXPECT_EQ(areas[3], (pc::detail::PictureArea{70, 71, 250, 250}));

        pc::detail::PictureScaler scaler;
        scaler.configure(size.sourceWidth, size.sourceHeight, size.targetWidth, size.targetHeight);
        std::vector<uint32_t> shown(static_cast<size_t>(size.targetWidth * size.targetHeight));
        scaler.scaleRows(before.data(), 0, size.targetHeight - 1, shown.data());
        for (const auto& area : areas) {
            const auto rows = scaler.targetRows(area.first, area.last);
            const auto columns = scaler.targetColumns(area.left, area.right);
            scaler.scaleArea(after.data(), {rows.first, rows.second, columns.first, columns.second},
                             shown.data());
        }
        std::vector<uint32_t> whole;
        pc::detail::scaleByArea(after, size.sourceWidth, size.sourceHeight, whole, size.targetWidth,
                                size.targetHeight);
        EXPECT_TRUE(shown == whole) << size.sourceWidth << " x " << size.sourceHeight << " to "
                                    << size.targetWidth << " x " << size.targetHeight;
    }
}

using pc::detail::PictureRun;

// Changed colour numbers found 64 pixels at a time: a dot at each edge of a block of 64, at the
// last column and the last row of a picture whose width is not a multiple of 64, and two dots
// close enough to share a run; nothing where nothing changed.
TEST(WindowPictureTest, TheChangedRunsOfAGraphicsScreenMissNoPixel) {
    const int width = 100;
    const int height = 7;
    const std::vector<uint8_t> before(static_cast<size_t>(width * height), 3);
    EXPECT_TRUE([&] {
        std::vector<PictureRun> runs;
        pc::detail::findChangedRuns(before, before, width, height, runs);
        return runs.empty();
    }()) << "the same picture";
    struct Case {
        std::vector<std::pair<int, int>> dots;  // column, row
        std::vector<PictureRun> expected;
        const char* why;
    };
    const Case cases[] = {
        {{{0, 0}}, {{0, 0, 0}}, "the first pixel"},
        {{{63, 1}}, {{1, 63, 63}}, "the last pixel of a block of 64"},
        {{{64, 1}}, {{1, 64, 64}}, "the first of the next block, past the 64 compared at once"},
        {{{63, 2}, {64, 2}}, {{2, 63, 64}}, "two dots across the blocks' edge"},
        {{{99, 6}}, {{6, 99, 99}}, "the last column of the last row, beyond the last block"},
        {{{10, 3}, {18, 3}}, {{3, 10, 18}}, "eight apart: one run"},
        {{{10, 3}, {19, 3}}, {{3, 10, 10}, {3, 19, 19}}, "nine apart: two"},
        {{{5, 4}, {5, 5}}, {{4, 5, 5}, {5, 5, 5}}, "one above the other: a run a row"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> after = before;
        for (const auto& [x, y] : c.dots) after[static_cast<size_t>(y * width + x)] = 15;
        std::vector<PictureRun> runs;
        pc::detail::findChangedRuns(after, before, width, height, runs);
        EXPECT_EQ(runs, c.expected) << c.why;
    }
}

// What the window sends of a graphics screen that changed: the target pixels that read the
// changed colour numbers, each scaled again on its own into the last picture, must give the
// same picture as scaling all of the new one, at a whole multiple, across by a whole multiple
// and down by another factor, and by area either way.
TEST(WindowPictureTest, RescalingTheChangedRunsGivesTheWholeNewPicture) {
    struct Size {
        int sourceWidth, sourceHeight, targetWidth, targetHeight;
    };
    std::vector<uint32_t> colours(256);
    for (size_t index = 0; index < colours.size(); ++index)
        colours[index] = static_cast<uint32_t>(index * 0x010307 & 0xFFFFFF);
    const auto inColours = [&](const std::vector<uint8_t>& numbers) {
        std::vector<uint32_t> picture;
        for (uint8_t number : numbers) picture.push_back(colours[number]);
        return picture;
    };
    for (const Size size :
         {Size{640, 480, 1280, 960}, Size{640, 350, 1280, 960}, Size{640, 480, 938, 704},
          Size{1024, 768, 640, 480}, Size{320, 200, 1024, 768}}) {
        const int w = size.sourceWidth;
        const int h = size.sourceHeight;
        std::vector<uint8_t> before(static_cast<size_t>(w * h));
        uint32_t seed = 12345;
        for (uint8_t& number : before) {
            seed = seed * 1103515245u + 12345u;
            number = static_cast<uint8_t>(seed >> 24);
        }
        std::vector<uint8_t> after = before;
        // Stars that moved by a pixel all over, at the edges of the blocks compared at once and
        // of the 8 x 8 tiles, the last column and the last row, and a changed line.
        for (int star = 0; star < 400; ++star) {
            const int x = star * 37 % w;
            const int y = star * 53 % h;
            after[static_cast<size_t>(y * w + x)] ^= 0x5A;
            after[static_cast<size_t>(y * w + std::min(w - 1, x + 1))] ^= 0x21;
        }
        for (const auto& [x, y] : {std::pair{63, 7}, std::pair{64, 8}, std::pair{w - 1, 0},
                                   std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
            after[static_cast<size_t>(y * w + x)] ^= 0xFF;
        for (int x = 10; x < 200; ++x) after[static_cast<size_t>(3 * w + x)] ^= 0x0F;

        pc::detail::PictureScaler scaler;
        scaler.configure(w, h, size.targetWidth, size.targetHeight);
        std::vector<uint32_t> shown(static_cast<size_t>(size.targetWidth * size.targetHeight));
        scaler.scaleRows(inColours(before).data(), 0, size.targetHeight - 1, shown.data());
        std::vector<PictureRun> sourceRuns;
        std::vector<PictureRun> targetRuns;
        pc::detail::findChangedRuns(after, before, w, h, sourceRuns);
        pc::detail::targetRunsOf(scaler, sourceRuns, targetRuns);
        for (const PictureRun& run : targetRuns) {
            scaler.scaleRun(after.data(), colours.data(), run.row, run.left, run.right,
                            shown.data(), size.targetWidth);
        }
        std::vector<uint32_t> whole;
        pc::detail::scaleByArea(inColours(after), w, h, whole, size.targetWidth, size.targetHeight);
        EXPECT_TRUE(shown == whole)
            << w << " x " << h << " to " << size.targetWidth << " x " << size.targetHeight;
    }
}

// The pixels a list of rectangles covers, and whether it is banded as the X protocol's YXBanded
// clip lists must be (else the server refuses it): bands of one top and height, apart, in order
// of rows, their rectangles in order of columns and apart.
std::set<std::pair<int, int>> pixelsOf(const std::vector<pc::detail::PictureRect>& rectangles) {
    std::set<std::pair<int, int>> pixels;
    for (const auto& r : rectangles) {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) pixels.insert({x, y});
    }
    return pixels;
}

bool banded(const std::vector<pc::detail::PictureRect>& rectangles) {
    for (size_t index = 1; index < rectangles.size(); ++index) {
        const auto& a = rectangles[index - 1];
        const auto& b = rectangles[index];
        const bool sameBand = a.y == b.y && a.height == b.height && a.x + a.width <= b.x;
        const bool nextBand = b.y >= a.y + a.height;
        if (!sameBand && !nextBand) return false;
    }
    return true;
}

TEST(WindowPictureTest, TheRectanglesSentCoverEveryChangedPixelInBandsTheServerTakes) {
    const auto runPixels = [](const std::vector<PictureRun>& runs) {
        std::set<std::pair<int, int>> pixels;
        for (const PictureRun& run : runs)
            for (int x = run.left; x <= run.right; ++x) pixels.insert({x, run.row});
        return pixels;
    };
    // Two dots twice as large (two rows of the same runs, one band) and a line below.
    const std::vector<PictureRun> few = {
        {10, 4, 5}, {10, 40, 41}, {11, 4, 5}, {11, 40, 41}, {12, 0, 99}};
    const auto bandedFew = pc::detail::bandedRectangles(few);
    EXPECT_EQ(bandedFew, (std::vector<pc::detail::PictureRect>{
                             {4, 10, 2, 2}, {40, 10, 2, 2}, {0, 12, 100, 1}}));
    EXPECT_EQ(pc::detail::rectanglesToSend(few), bandedFew) << "a few dots go as they are";

    // Thousands of stars that moved, two target rows a star (a picture scaled twice): fewer
    // rectangles than the clip list may hold, and every changed pixel among them.
    std::vector<PictureRun> stars;
    for (int y = 0; y < 960; y += 2) {
        for (int row = y; row <= y + 1; ++row) {
            for (int star = 0; star < 6; ++star) {
                const int x = (star * 211 + y * 37) % 1270;
                stars.push_back({row, x, x + 3});
            }
        }
        std::sort(stars.end() - 12, stars.end(), [](const PictureRun& a, const PictureRun& b) {
            return a.row != b.row ? a.row < b.row : a.left < b.left;
        });
    }
    // Runs that touch after the sort are one run, as findChangedRuns and targetRunsOf give them.
    std::vector<PictureRun> joined;
    for (const PictureRun& run : stars) {
        if (!joined.empty() && joined.back().row == run.row && run.left <= joined.back().right) {
            joined.back().right = std::max(joined.back().right, run.right);
        } else {
            joined.push_back(run);
        }
    }
    const auto sent = pc::detail::rectanglesToSend(joined);
    EXPECT_LE(sent.size(), pc::detail::kMostClipRectangles);
    EXPECT_TRUE(banded(sent));
    const auto covered = pixelsOf(sent);
    for (const auto& pixel : runPixels(joined)) {
        ASSERT_TRUE(covered.count(pixel) == 1) << pixel.first << ", " << pixel.second;
    }
    EXPECT_LT(pc::detail::sendingCost(sent),
              pc::detail::sendingCost(std::vector<pc::detail::PictureRect>{{0, 0, 1280, 960}}))
        << "less than the whole window";

    // The boxes of bands of 8 rows cover every run and are banded, whatever the runs.
    const auto snapped = pc::detail::snappedToBands(joined, 8, 32);
    EXPECT_TRUE(banded(snapped));
    const auto snappedPixels = pixelsOf(snapped);
    for (const auto& pixel : runPixels(joined))
        ASSERT_TRUE(snappedPixels.count(pixel) == 1) << pixel.first << ", " << pixel.second;
    for (const auto& r : snapped) EXPECT_EQ(r.y / 8, (r.y + r.height - 1) / 8) << "one band";

    // Every pixel changed (a new palette, a cleared screen): the one box of the whole.
    std::vector<PictureRun> all;
    for (int y = 0; y < 960; ++y) all.push_back({y, 0, 1279});
    EXPECT_EQ(pc::detail::rectanglesToSend(all),
              (std::vector<pc::detail::PictureRect>{{0, 0, 1280, 960}}));
}

}  // namespace
