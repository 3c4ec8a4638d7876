#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/graphics.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/screen_info.h"
#include "tests/screen/graphics_screen.h"

namespace {

using GraphicsModesTest = GraphicsScreenTest;

TEST_F(GraphicsModesTest, EnterGraphicsTakesTheForcedModeElseTheDetectedOne) {
    struct Case {
        const char* why;
        ForcedGraphicsMode forced;
        int adapterDriver, adapterMode;
        int driver, mode, maxX, maxY, colourCount, aspectX;
        const char* modeName;
    };
    using F = ForcedGraphicsMode;
    const Case cases[] = {
        {"VGA card, no option", F::none, pc::kVgaDriver, 2, 9, 2, 639, 479, 16, 10000,
         "640 x 480 VGA"},
        {"EGA card", F::none, pc::kEgaDriver, 1, 3, 1, 639, 349, 16, 7750, "640 x 350 EGA"},
        {"Hercules card", F::none, pc::kHerculesDriver, 0, 7, 0, 719, 347, 2, 6444,
         "720 x 348 HERCULES"},
        {"MCGA card: CGA mode 1", F::none, pc::kMcgaDriver, 5, 1, 1, 319, 199, 4, 8333,
         "320 x 200 CGA C1  "},
        {"8514 card is not in the list", F::none, pc::kIbm8514Driver, 1, 1, 1, 319, 199, 4, 8333,
         "320 x 200 CGA C1  "},
        {"unrecognised card", F::none, 0, 0, 1, 1, 319, 199, 4, 8333, "320 x 200 CGA C1  "},
        {"v", F::vga, pc::kCgaDriver, 4, 9, 2, 639, 479, 16, 10000, "640 x 480 VGA"},
        {"e", F::ega, pc::kVgaDriver, 2, 3, 1, 639, 349, 16, 7750, "640 x 350 EGA"},
        {"E", F::egaMono, pc::kVgaDriver, 2, 5, 0, 639, 349, 2, 7750, "640 X 350 EGA MONO"},
        {"c", F::cga, pc::kVgaDriver, 2, 1, 1, 319, 199, 4, 8333, "320 x 200 CGA C1  "},
        {"m", F::cgaMono, pc::kVgaDriver, 2, 1, 4, 639, 199, 2, 4167, "640 x 200 CGA     "},
        {"h", F::hercules, pc::kVgaDriver, 2, 7, 0, 719, 347, 2, 6444, "720 x 348 HERCULES"},
        {"i", F::ibm8514Low, pc::kVgaDriver, 2, 6, 0, 639, 479, 256, 10000, "640 x 480 IBM 8514"},
        {"I", F::ibm8514High, pc::kVgaDriver, 2, 6, 1, 1023, 767, 256, 10000,
         "1024 x 768 IBM 8514"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        pc::setInstalledAdapter(c.adapterDriver, c.adapterMode);
        enter(c.forced);
        EXPECT_EQ(pc::video().mode, pc::VideoMode::graphics);
        EXPECT_EQ(screenInfo.driver, c.driver);
        EXPECT_EQ(screenInfo.mode, c.mode);
        EXPECT_EQ(screenInfo.maxX, c.maxX);
        EXPECT_EQ(screenInfo.maxY, c.maxY);
        EXPECT_EQ(screenInfo.colourCount, c.colourCount);
        EXPECT_EQ(screenInfo.aspectX, c.aspectX);
        EXPECT_EQ(screenInfo.aspectY, 10000);
        EXPECT_DOUBLE_EQ(screenInfo.aspectRatio, 10000.0 / c.aspectX);
        EXPECT_EQ(screenInfo.modeName, c.modeName);
        leaveGraphics();
        EXPECT_EQ(pc::video().mode, pc::VideoMode::text);
    }
}

TEST_F(GraphicsModesTest, SuperVgaModeHoldsTheGreyAndBlueRamps) {
    screenInfo.svgaMode = 2;
    ASSERT_EQ(registerGraphicsDrivers(), 0);  // installs SVGA256
    ASSERT_EQ(enterGraphics(), 0);
    EXPECT_GE(screenInfo.driver, pc::kFirstUserDriver);
    EXPECT_EQ(screenInfo.mode, 2);
    EXPECT_EQ(screenInfo.maxX, 639);
    EXPECT_EQ(screenInfo.maxY, 479);
    EXPECT_EQ(screenInfo.colourCount, 256);
    EXPECT_EQ(screenInfo.modeName, "640 x 480 x 256 SVGA");

    const auto& shown = pc::video().graphics.palette;
    for (int i = 0; i < 64; ++i) {
        const uint8_t level = pc::scaleIntensity(63 - i);
        EXPECT_EQ(shown[static_cast<size_t>(16 + i)], (pc::Rgb{level, level, level})) << 16 + i;
        EXPECT_EQ(shown[static_cast<size_t>(80 + i)], (pc::Rgb{0, 0, level})) << 80 + i;
    }
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(shown[i], pc::kStandardColours[i]) << i;
    EXPECT_EQ(mapColour(12), 12);  // a full-colour driver
}

TEST_F(GraphicsModesTest, AModeTheDriverCannotStartLeavesTheTextScreen) {
    screenInfo.svgaMode = 7;  // the SuperVGA driver has no mode 7
    ASSERT_EQ(registerGraphicsDrivers(), 0);
    EXPECT_EQ(enterGraphics(), -1);
    EXPECT_EQ(pc::video().mode, pc::VideoMode::text);
}

TEST_F(GraphicsModesTest, MapColourInTheThreeKindsOfMode) {
    struct Case {
        const char* kind;
        ForcedGraphicsMode forced;
        std::array<int, 16> mapped;
    };
    using F = ForcedGraphicsMode;
    const Case cases[] = {
        {"full colour", F::vga, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"full colour", F::ega, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"four colours", F::cga, {0, 2, 3, 1, 2, 3, 1, 15, 15, 1, 2, 3, 1, 2, 3, 15}},
        {"monochrome", F::cgaMono, {0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
        {"monochrome",
         F::hercules,
         {0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
        {"monochrome", F::egaMono, {0, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
    };
    for (const Case& c : cases) {
        enter(c.forced);
        for (int colour = 0; colour < 16; ++colour) {
            EXPECT_EQ(mapColour(colour), c.mapped[static_cast<size_t>(colour)])
                << c.kind << " " << screenInfo.modeName << " colour " << colour;
        }
    }
}

TEST_F(GraphicsModesTest, CgaModeOneDrawsInItsThreeForegroundColours) {
    enter(ForcedGraphicsMode::cga);
    plotPixel(1, 1, 14);  // yellow
    plotPixel(2, 1, 4);   // red
    plotPixel(3, 1, 7);   // light grey: white
    EXPECT_EQ(pixel(1, 1), 3);
    EXPECT_EQ(pixel(2, 1), 2);
    EXPECT_EQ(pixel(3, 1), 3);  // colour 15, and white is 3 on this screen
    EXPECT_EQ(pc::video().graphics.palette[3], pc::kStandardColours[15]);
}

TEST_F(GraphicsModesTest, ExclusiveOrPlottingTwiceRestoresThePixel) {
    struct Case {
        ForcedGraphicsMode forced;
        int under, colour, once;
    };
    using F = ForcedGraphicsMode;
    const Case cases[] = {
        {F::vga, 5, 12, 5 ^ 12}, {F::vga, 0, 9, 9},      {F::cga, 1, 14, 1 ^ 3},
        {F::egaMono, 1, 9, 0},   {F::hercules, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.forced) << " colour " << c.colour);
        enter(c.forced);
        pc::putPixel(10, 10, c.under);
        beginXorDrawing();
        plotPixel(10, 10, c.colour);
        EXPECT_EQ(pixel(10, 10), c.once);
        plotPixel(10, 10, c.colour);
        endXorDrawing();
        EXPECT_EQ(pixel(10, 10), c.under);
        plotPixel(10, 10, c.colour);  // plain drawing again
        EXPECT_EQ(pixel(10, 10), mapColour(c.colour) & pc::getMaxColour());
    }
}

TEST_F(GraphicsModesTest, ClearGraphicsClearsTheWholeScreen) {
    enter(ForcedGraphicsMode::vga);
    pc::setViewport(10, 10, 20, 20, true);
    plotPixel(0, 0, 15);
    pc::setViewport(0, 0, 639, 479, true);
    plotPixel(639, 479, 15);
    EXPECT_EQ(litPixels(), 2);
    clearGraphics();
    EXPECT_EQ(litPixels(), 0);
}

}  // namespace
