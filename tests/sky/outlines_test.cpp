#include "sky/outlines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "catalog/constellations.h"
#include "platform/graphics.h"
#include "sky/projections.h"
#include "tests/screen/graphics_screen.h"

namespace {

constexpr int kLightGreen = 10;
constexpr int kWhite = 15;

struct Pixel {
    int16_t x = -1;
    int16_t y = -1;
};

class OutlinesTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        enter(ForcedGraphicsMode::vga);
        // A Sky Map window across 0 h that holds the whole of Pegasus.
        scene.mode = SkyDisplayMode::SkyMap;
        scene.window = MapWindow{2.0, 20.0, 45.0, -15.0};
    }
    Pixel at(double ra, double dec) const {
        Pixel p;
        plotSkyMap(ra, dec, scene.window, -1, 0, p.x, p.y, 0, 0, 0.0);
        return p;
    }
    static Pixel midway(const Pixel& a, const Pixel& b) {
        return {static_cast<int16_t>((a.x + b.x) / 2), static_cast<int16_t>((a.y + b.y) / 2)};
    }
    // Whether a pixel within one of `p` has the colour (a line's middle may lie a pixel aside).
    static bool lineNear(const Pixel& p, int colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (pixel(p.x + dx, p.y + dy) == colour) return true;
            }
        }
        return false;
    }
    static std::vector<uint8_t> screen() { return pc::video().graphics.pixels; }

    SkyScene scene;
    OutlineUnderlay under;
};

TEST_F(OutlinesTest, PegasusIsItsSquareAndItsNeckWithoutTheDiagonalBetween) {
    const OutlineFigure& pegasus = kOutlineFigures[0];
    ASSERT_EQ(pegasus.name, "Pegasus");
    drawOutline(scene, "Pegasus", under);
    std::vector<Pixel> points;
    for (int k = 0; k < pegasus.pointCount; ++k) {
        const OutlinePoint& point = pegasus.points[static_cast<size_t>(k)];
        points.push_back(isPenUp(point) ? Pixel{} : at(point.rightAscension, point.declination));
    }
    // Points 0-1-2-3-4 close the square, 5-6-7-8-9 the neck; 4 and 5 lie on either side of the
    // pen-up mark, so the square's diagonal from 4 (= 0) to 5 (= 2) is not drawn.
    for (const auto& [from, to] :
         {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 4}, {6, 7}, {7, 8}, {8, 9}, {9, 10}}) {
        EXPECT_TRUE(lineNear(midway(points[from], points[to]), kLightGreen)) << from << "-" << to;
    }
    EXPECT_FALSE(lineNear(midway(points[4], points[6]), kLightGreen));
    // Erased, nothing is left.
    eraseOutlines(under);
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(OutlinesTest, DrawnAndErasedTwiceTheStarsAtTheEndsKeepTheirColour) {
    // The stars of Pegasus on the map, and a mark away from every figure.
    const OutlineFigure& pegasus = kOutlineFigures[0];
    for (int k = 0; k < pegasus.pointCount; ++k) {
        const OutlinePoint& point = pegasus.points[static_cast<size_t>(k)];
        if (isPenUp(point)) continue;
        const Pixel star = at(point.rightAscension, point.declination);
        pc::putPixel(star.x, star.y, kWhite);
    }
    pc::putPixel(600, 400, kWhite);
    const std::vector<uint8_t> before = screen();
    for (int round = 0; round < 2; ++round) {
        drawOutline(scene, "Pegasus", under);
        const std::vector<uint8_t> drawn = screen();
        int green = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            if (before[i] == kWhite) {
                EXPECT_EQ(drawn[i], kWhite) << "the star at the end, pixel " << i;
            }
            green += drawn[i] == kLightGreen ? 1 : 0;
        }
        EXPECT_GT(green, 100) << round;
        eraseOutlines(under);
        EXPECT_EQ(screen(), before) << round;
    }
}

TEST_F(OutlinesTest, ErasingPutsBackWhatLayUnderTheFigures) {
    // A bright star's symbol under the middle of Canis Minor's segment and a line across it:
    // every figure drawn and erased leaves the screen as it was.
    scene.window = MapWindow{9.0, 6.0, 20.0, -10.0};
    const Pixel middle = midway(at(7.655, 5.22), at(7.452, 8.29));
    pc::setColour(8);
    pc::line(0, middle.y, 639, middle.y);
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) pc::putPixel(middle.x + dx, middle.y + dy, kWhite);
    }
    const std::vector<uint8_t> before = screen();
    drawAllOutlines(scene, under);
    ASSERT_TRUE(lineNear(middle, kLightGreen));
    eraseOutlines(under);
    EXPECT_EQ(screen(), before);
    EXPECT_TRUE(under.pixels.empty());
}

TEST_F(OutlinesTest, OnlySegmentsWithBothEndsOnTheScreenAndNotAcrossTheMap) {
    // Canis Minor is one segment; its end pixels keep their colour, black here.
    scene.window = MapWindow{9.0, 6.0, 20.0, -10.0};
    drawOutline(scene, "Canis Minor", under);
    const Pixel procyon = at(7.655, 5.22);
    const Pixel gomeisa = at(7.452, 8.29);
    const Box box = litBox();
    EXPECT_EQ(box.left, std::min(procyon.x, gomeisa.x) + 1);
    EXPECT_EQ(box.right, std::max(procyon.x, gomeisa.x) - 1);
    EXPECT_TRUE(lineNear(midway(procyon, gomeisa), kLightGreen));
    clearGraphics();

    // The whole sky: Pegasus's side from 0.221 h to 23.079 h would run across the map.
    scene.window = MapWindow{23.99, 0.0, 90.0, -90.0};
    drawOutline(scene, "Pegasus", under);
    const Pixel east = at(23.079, 15.20);
    const Pixel west = at(0.221, 15.18);
    ASSERT_GE(west.x - east.x, 639 / 2);
    EXPECT_FALSE(lineNear(midway(east, west), kLightGreen));
    EXPECT_TRUE(lineNear(midway(east, at(23.063, 28.08)), kLightGreen));
    clearGraphics();

    // The end of the neck off the window: the segments to the points beyond its west edge, at
    // 22.170 h and 21.736 h, are left out.
    scene.window = MapWindow{1.0, 22.5, 45.0, -15.0};
    drawOutline(scene, "Pegasus", under);
    EXPECT_TRUE(lineNear(midway(at(0.140, 29.08), at(0.221, 15.18)), kLightGreen));
    EXPECT_TRUE(lineNear(midway(at(22.778, 12.18), at(22.691, 10.83)), kLightGreen));
    EXPECT_LT(litBox().right, at(22.691, 10.83).x);
    clearGraphics();

    // An unknown name, and the orbit display, draw nothing.
    drawOutline(scene, "Carina", under);
    scene.mode = SkyDisplayMode::OrbitTop;
    drawAllOutlines(scene, under);
    EXPECT_EQ(litPixels(), 0);
}

}  // namespace
