#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics.h"
#include "sky/projections.h"
#include "sky/sky_view.h"
#include "sky/symbols.h"
#include "tests/screen/graphics_screen.h"

namespace {

class SymbolTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        enter(ForcedGraphicsMode::vga);
    }
    static std::vector<uint8_t> screen() { return pc::video().graphics.pixels; }
};

TEST_F(SymbolTest, EachSymbolHasItsPixelCount) {
    struct Case {
        int code, phase, enlarged, pixels;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 0, 21, "Sun: the 5 x 5 square less its corners"},
        {5, 0, 0, 13, "Jupiter"},
        {6, 0, 0, 13, "Saturn"},
        {1, 0, 0, 5, "Mercury: a plus"},
        {9, 0, 0, 5, "Pluto"},
        {11, 0, 0, 1, "bright star"},
        {11, 0, 1, 13, "bright star enlarged"},
        {12, 0, 1, 5, "medium star enlarged"},
        {13, 0, 1, 1, "dim stars are never enlarged"},
        {16, 0, 0, 1, "comet"},
        {17, 0, 1, 9, "comet enlarged"},
        {10, 0, 0, 10, "new Moon: the outline ring"},
        {10, 21, 0, 10, "still the ring"},
        {10, 22, 0, 10, "the thinnest crescent"},
        {10, 90, 0, 13, "a half Moon"},
        {10, 130, 0, 16, "gibbous"},
        {10, 180, 0, 21, "full"},
        {10, 220, 0, 16, "gibbous, lit on the other side"},
        {10, 270, 0, 13, "the other half"},
        {10, 337, 0, 10, "the last crescent"},
        {10, 338, 0, 10, "the ring again"},
        {15, 0, 0, 0, "no object has code 15"},
    };
    for (const Case& test : cases) {
        clearGraphics();
        drawSymbol(test.code, 100, 100, 15, test.phase, test.enlarged);
        EXPECT_EQ(litPixels(), test.pixels) << test.why;
        // Pick mode's test of what lies under the pointer: the drawn pixels, and the centre.
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                const bool under = pixel(100 + dx, 100 + dy) != 0 || (dx == 0 && dy == 0);
                EXPECT_EQ(symbolCovers(test.code, dx, dy, test.phase, test.enlarged), under)
                    << test.why << " at " << dx << ", " << dy;
            }
        }
    }
    // The crescents lie on opposite sides: lit on the left before full, on the right after.
    clearGraphics();
    drawSymbol(10, 100, 100, 15, 22, 0);
    EXPECT_NE(pixel(98, 100), 0);
    EXPECT_EQ(pixel(102, 100), 0);
    clearGraphics();
    drawSymbol(10, 100, 100, 15, 300, 0);
    EXPECT_EQ(pixel(98, 100), 0);
    EXPECT_NE(pixel(102, 100), 0);
}

TEST_F(SymbolTest, ExclusiveOrDrawingTwiceLeavesTheScreenAsItWas) {
    // A background of lines and colours under every symbol.
    for (int y = 0; y < 40; y += 3) {
        pc::setColour(y % 15 + 1);
        pc::line(0, y, 300, y + 7);
    }
    const std::vector<uint8_t> before = screen();
    for (int code = 0; code <= 17; ++code) {
        for (const int phase : {0, 45, 180, 300}) {
            replotSymbol(10 + code * 15, 20, code, 0, phase, 1, 0.0);
            // Class 14 is drawn in black and code 15 has no symbol: neither changes anything.
            EXPECT_EQ(screen() != before, code != 14 && code != 15) << code;
            replotSymbol(10 + code * 15, 20, code, 0, phase, 1, 0.0);
            ASSERT_EQ(screen(), before) << "code " << code << " phase " << phase;
            if (code == 15) break;
        }
    }
}

TEST_F(SymbolTest, AStarNeverLandsOnALitPixelUnlessTrailsAreOn) {
    int16_t x = 0, y = 0;
    const MapWindow window{6.0, 0.0, 30.0, -30.0};  // 3 h, 0 degrees plots at (319, 229)
    pc::putPixel(319, 229, 8);
    plotSkyMap(3.0, 0.0, window, 11, 0, x, y, 0, 0, 2.0);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_EQ(pixel(319, 229), 8);  // the dark grey line pixel is not erased
    // A planet is drawn there regardless (by exclusive or), and so is a star with trails on.
    plotSkyMap(3.0, 0.0, window, 4, 0, x, y, 0, 0, 0.0);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(pixel(319, 229), 8 ^ 12);
    plotSkyMap(3.0, 0.0, window, 11, 1, x, y, 0, 0, 2.0);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(pixel(319, 229), 15);
}

TEST_F(SymbolTest, ColoursFollowTheScreen) {
    // Four-colour CGA: yellow (the Moon) becomes 3, light red (Mars) 12 % 3 + 1 = 1.
    enter(ForcedGraphicsMode::cga);
    replotSymbol(50, 50, 10, 1, 180, 0, 0.0);
    EXPECT_EQ(pixel(50, 50), 3);
    replotSymbol(60, 50, 4, 1, 0, 0, 0.0);
    EXPECT_EQ(pixel(60, 50), 1);
    // Monochrome: everything lit is 1 (the mode's highest colour).
    enter(ForcedGraphicsMode::hercules);
    replotSymbol(50, 50, 7, 1, 0, 0, 0.0);
    EXPECT_EQ(pixel(50, 50), 1);
}

TEST_F(SymbolTest, StarsAreShadedGreyInThe256ColourModes) {
    screenInfo.svgaMode = 2;
    ASSERT_EQ(registerGraphicsDrivers(), 0);  // installs the 256-colour driver
    ASSERT_EQ(enterGraphics(), 0);
    ASSERT_EQ(screenInfo.colourCount, 256);
    skyView.brightestMagnitude = -1.0f;
    skyView.faintestMagnitude = 4.2;
    struct Case {
        double magnitude;
        int colour;
    };
    const Case cases[] = {
        {-1.0, 16},        // the brightest loaded star: white
        {-1.46, 16},       // brighter than that: still white
        {1.6, 16 + 20},    // halfway: (2.6 / 5.2) * 40
        {1.604, 16 + 20},  // within 0.005 of the previous: the same colour at once
        {4.2, 16 + 39},    // at the cut-off: 40 clamped to 39
        {6.0, 16 + 39},    // fainter than the cut-off
    };
    for (const Case& test : cases) {
        EXPECT_EQ(starShade(test.magnitude), test.colour) << test.magnitude;
    }
    clearGraphics();
    replotSymbol(30, 30, 12, 1, 0, 0, 1.6);
    EXPECT_EQ(pixel(30, 30), 36);
    replotSymbol(40, 30, 0, 1, 0, 0, 1.6);  // the Sun keeps its table colour
    EXPECT_EQ(pixel(40, 30), 15);
    // The brightest magnitude equal to the cut-off: the 0 / 0 case takes the brightest shade.
    skyView.brightestMagnitude = 4.2f;
    skyView.faintestMagnitude = static_cast<double>(4.2f);
    EXPECT_EQ(starShade(static_cast<double>(4.2f)), 16);
    skyView.faintestMagnitude = 4.2;
    skyView.brightestMagnitude = 99.0f;
}

}  // namespace

// The star pen gives, mode by mode, the very screen and positions that replotSymbol,
// replotSkyMapSymbol, plotAtPixel and plotSkyMap give: colours mapped to the mode, the EGA
// monochrome rule for lit pixels, the grey shading with its cache, a viewport's origin, lit
// pixels that keep a star off, and the Sky Map's frame.
TEST_F(SymbolTest, TheStarPenDrawsWhatTheSymbolFunctionsDraw) {
    struct Mode {
        ForcedGraphicsMode forced;
        int svga;
        const char* name;
    };
    const Mode modes[] = {
        {ForcedGraphicsMode::vga, 0, "VGA"},           {ForcedGraphicsMode::egaMono, 0, "EGA mono"},
        {ForcedGraphicsMode::cga, 0, "CGA"},           {ForcedGraphicsMode::cgaMono, 0, "CGA mono"},
        {ForcedGraphicsMode::hercules, 0, "Hercules"}, {ForcedGraphicsMode::none, 2, "SuperVGA"},
    };
    struct Star {
        int code;
        double magnitude;
        int16_t x, y;  // where it is drawn first
        int16_t movedX, movedY;
    };
    // Bright, medium and dim stars; one drawn twice on one pixel (the next within the shading
    // cache's reach of it but across a shade); one on a line; some off the
    // screen or on the Sky Map's frame line.
    const Star stars[] = {
        {11, 0.3, 100, 100, 101, 100},   {12, 2.1, 150, 120, 150, 121},
        {13, 2.598, 150, 120, 151, 122}, {13, 2.602, 30, 40, 30, 40},
        {12, 1.7, 60, 41, 61, 44},       {11, -1.2, -2, 50, 3, 50},
        {13, 3.3, 5, 5, 200, 300},       {12, 2.8, 400, 10, 400, 9},
        {13, 5.5, 639, 479, 700, 900},
    };
    enum class Drawing { bySymbolFunctions, byPen };
    const MapWindow window{6.0, 0.0, 30.0, -30.0};
    for (const Mode& mode : modes) {
        for (const bool skyMap : {false, true}) {
            std::vector<uint8_t> screens[2];
            std::vector<int16_t> positions[2];
            for (const Drawing drawing : {Drawing::bySymbolFunctions, Drawing::byPen}) {
                screenInfo.svgaMode = static_cast<int16_t>(mode.svga);
                screenInfo.forcedMode = mode.forced;
                ASSERT_EQ(registerGraphicsDrivers(), 0);
                ASSERT_EQ(enterGraphics(), 0) << mode.name;
                skyView.brightestMagnitude = -1.0f;
                skyView.faintestMagnitude = 5.0;
                starShadeCache = StarShadeCache{};
                pc::setColour(mapColour(8));
                pc::line(0, 41, 300, 41);  // under the fifth star
                pc::setViewport(3, 2, screenInfo.maxX - 4, screenInfo.maxY, true);
                const PixelBox inside = skyMap ? skyMapInterior() : kWholeScreen;
                const StarPen pen(0, 0, inside);
                std::vector<int16_t>& drawn = positions[static_cast<int>(drawing)];
                const SkyMapGrid grid = skyMapGrid(window);
                auto draw = [&](const Star& star, int16_t x, int16_t y) {
                    int16_t gotX = -1;
                    int16_t gotY = -1;
                    ASSERT_TRUE(pen.draws(star.code));
                    const bool byPen = drawing == Drawing::byPen;
                    if (skyMap) {
                        // A place that the Sky Map puts on about pixel (x, y), if on the map.
                        const double ra = grid.raLeft - (x - grid.margin + 0.5) *
                                                            (grid.raLeft - grid.raRight) /
                                                            grid.width;
                        const double dec = grid.decTop - (y - kTopMargin + 0.5) *
                                                             (grid.decTop - grid.decBottom) /
                                                             grid.height;
                        int16_t px = 0;
                        int16_t py = 0;
                        if (!byPen) {
                            plotSkyMap(ra, dec, window, star.code, 0, gotX, gotY, 0, 0,
                                       star.magnitude);
                        } else if (skyMapPixel(grid, ra, dec, px, py)) {
                            pen.plot(px, py, star.code, gotX, gotY, star.magnitude);
                        }
                    } else if (byPen) {
                        pen.plot(x, y, star.code, gotX, gotY, star.magnitude);
                    } else {
                        plotAtPixel(x, y, star.code, 0, gotX, gotY, 0, 0, star.magnitude);
                    }
                    drawn.push_back(gotX);
                    drawn.push_back(gotY);
                };
                for (const Star& star : stars) draw(star, star.x, star.y);
                for (size_t i = 0; i < std::size(stars); ++i) {
                    const Star& star = stars[i];
                    const int16_t x = drawn[2 * i];
                    const int16_t y = drawn[2 * i + 1];
                    if (x == -1) continue;
                    if (drawing == Drawing::byPen) {
                        pen.erase(x, y, star.code, star.magnitude);
                    } else if (skyMap) {
                        replotSkyMapSymbol(x, y, star.code, 0, 0, 0, star.magnitude);
                    } else {
                        replotSymbol(x, y, star.code, 0, 0, 0, star.magnitude);
                    }
                }
                for (const Star& star : stars) draw(star, star.movedX, star.movedY);
                screens[static_cast<int>(drawing)] = screen();
            }
            EXPECT_EQ(positions[0], positions[1]) << mode.name << (skyMap ? ", Sky Map" : "");
            EXPECT_EQ(screens[0], screens[1]) << mode.name << (skyMap ? ", Sky Map" : "");
        }
    }
}
