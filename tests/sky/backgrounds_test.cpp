#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "sky/backgrounds.h"
#include "sky/projections.h"
#include "tests/screen/graphics_screen.h"
#include "tests/support/program_test.h"

namespace {

class BackgroundTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        enter(ForcedGraphicsMode::vga);
    }
    static std::vector<uint8_t> screen() { return pc::video().graphics.pixels; }
};

TEST_F(BackgroundTest, HorizonFrameAndItsLabelsFollowTheView) {
    drawHorizonBackground(45.0, 0, 1);
    for (const int x : {10, 319, 629}) EXPECT_EQ(pixel(x, 449), 8) << "horizon at " << x;
    EXPECT_EQ(pixel(319, 10), 8);  // the top of the outline, at the zenith
    EXPECT_EQ(pixel(9, 448), 8);   // the outline meets the horizon at the view's edges
    EXPECT_EQ(pixel(630, 448), 8);
    // The labels for 45 degrees: N-West left, N-East centre, S-East right. Each area holds just
    // what writing that word there alone gives.
    const std::vector<uint8_t> drawn = screen();
    clearGraphics();
    drawText(0, 479, "N-West", 0, 0, 1, 0, 1, 1, 8);
    drawText(639, 479, "S-East", 2, 0, 1, 0, 1, 1, 8);
    drawText(319, 454, "N-East", 1, 2, 1, 0, 1, 2, 8);
    const std::vector<uint8_t> labels = screen();
    for (int y = 452; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (y >= 470 && x > 230 && x < 410) continue;  // the Updating: line
            const size_t at = static_cast<size_t>(y) * 640 + x;
            if (labels[at] != 0) {
                ASSERT_EQ(drawn[at], 8) << x << ", " << y;
            }
        }
    }
}

TEST_F(BackgroundTest, LegendShowsEveryBodyButTheEarth) {
    drawLegend();
    EXPECT_EQ(pixel(10, 10), 15);  // Sun, white
    EXPECT_EQ(pixel(10, 30), 14);  // full Moon, yellow
    EXPECT_EQ(pixel(8, 30), 14);
    EXPECT_EQ(pixel(10, 50), 11);                   // Mercury
    EXPECT_EQ(pixel(629, 10), 9);                   // Jupiter
    EXPECT_EQ(pixel(629, 90), 8);                   // Pluto, dark grey
    EXPECT_EQ(litBox(0, 100, 639, 479).right, -1);  // nothing below the legend
}

TEST_F(BackgroundTest, OnTheNarrowScreenTheLegendKeepsClearOfTheSkyMapsFrameAndLabels) {
    enter(ForcedGraphicsMode::cga);
    drawLegend();
    const PixelBox frame = skyMapFrame();
    // The legend's two columns end before the frame's sides, and above the declination label
    // at the map's middle, whose 8-pixel text is centred on (maxY - 40) / 2 + 10.
    const Box left = litBox(0, 0, frame.left + 40, frame.bottom);
    const Box right = litBox(frame.right - 40, 0, screenInfo.maxX, frame.bottom);
    EXPECT_LT(left.right, frame.left - 1);
    EXPECT_GT(right.left, frame.right + 1);
    EXPECT_LT(right.bottom, (screenInfo.maxY - 40) / 2 + 10 - 4);
    EXPECT_GT(left.bottom - left.top, 40) << "the five rows of each column are still apart";
}

TEST_F(BackgroundTest, SkyMapRedrawReplacesTheEdgeLabelsAndKeepsTheFrame) {
    const MapWindow before{6.0, 0.0, 30.0, -30.0};
    const MapWindow zoomed{5.4, 0.6, 24.0, -24.0};
    drawSkyMapBackground(1, 0, 1, zoomed);
    const std::vector<uint8_t> fresh = screen();

    clearGraphics();
    skyMapLabels = SkyMapLabels{};
    drawSkyMapBackground(1, 0, 1, before);
    pc::putPixel(300, 200, 15);  // a star inside the frame, cleared by the redraw
    pc::putPixel(300, 5, 15);    // and one on the date-line strip
    drawSkyMapBackground(0, 0, 1, zoomed);
    // Below the legend (whose "Moon" reaches into the frame and is cut by the clearing) the
    // screen is what the zoomed window alone gives: the frame, and only the new labels.
    const std::vector<uint8_t> redrawn = screen();
    const size_t belowLegend = 100 * 640;
    EXPECT_TRUE(
        std::equal(redrawn.begin() + belowLegend, redrawn.end(), fresh.begin() + belowLegend));
    EXPECT_EQ(pixel(300, 5), 0);
    EXPECT_EQ(skyMapLabels.texts[0], " 5h 24m");
    EXPECT_EQ(skyMapLabels.texts[4], "-24\370 00'");
}

TEST_F(BackgroundTest, SkyMapLeftEdgeOf24HoursIsLabelledFromZero) {
    drawSkyMapBackground(1, 0, 1, MapWindow{24.0, 18.0, 30.0, -30.0});
    EXPECT_EQ(skyMapLabels.texts[0], " 0h 00m");
    EXPECT_EQ(skyMapLabels.texts[1], "21h 00m");
    EXPECT_EQ(skyMapLabels.texts[2], "18h 00m");
}

TEST_F(BackgroundTest, ZenithCircleMatchesTheProjectionsViewAngle) {
    drawZenithBackground(0, 1);
    EXPECT_EQ(pixel(319 - 219, 239), 8);
    EXPECT_EQ(pixel(319 + 219, 239), 8);
    EXPECT_EQ(pixel(319, 239 - 219), 8);              // round on a screen of square pixels
    EXPECT_NE(litBox(60, 220, 95, 260).right, -1);    // "E" left of the circle
    EXPECT_NE(litBox(545, 220, 600, 260).right, -1);  // "W" right of it
}

}  // namespace
