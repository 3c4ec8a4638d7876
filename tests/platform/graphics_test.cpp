/*
 * Drives the graphics kernel through its public calls and checks the emulated screen's pixels,
 * palette and reported errors. The fixture registers the drivers and the stroked font once, and
 * gives each test a VGA adapter, no SuperVGA and a cleared error. A test then starts a driver and
 * mode, draws, and reads back single pixels, the count of lit ones or the box around them. Many
 * expected counts are sums over all that was drawn since the screen was last cleared, so adding a
 * drawing call to a test changes the figures after it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "tests/support/graphics_pixels.h"

namespace {

int svgaAnswer = -1;  // what the SuperVGA driver's detection routine reports; -1 absent
// The kernel gets this as a plain function without arguments, so the answer has to come from a
// variable at file level, which tests change before they ask for detection.
int svgaDetect() {
    return svgaAnswer;
}
// Holds the number that installUserDriver gives out and is set only in SetUpTestSuite. Case tables
// that use it must therefore be built inside a test; one initialised at file level would hold 0.
int svgaDriver = 0;

class GraphicsKernelTest : public ::testing::Test {
  protected:
    // Runs once for the suite, so the tests rely on registrations outlasting the closeGraphics
    // call after each of them.
    static void SetUpTestSuite() {
        pc::registerLinkedDriver(pc::LinkedDriver::egaVga);
        pc::registerLinkedDriver(pc::LinkedDriver::cga);
        pc::registerLinkedDriver(pc::LinkedDriver::hercules);
        pc::registerLinkedFont(pc::LinkedFont::triplex);
        svgaDriver = pc::installUserDriver("SVGA256", svgaDetect);
    }
    void SetUp() override {
        svgaAnswer = -1;
        pc::setInstalledAdapter(pc::kVgaDriver, 2);
        // Reading the result also clears it, so an error left by an earlier test cannot fail the
        // first check of the next.
        pc::graphicsResult();
    }
    void TearDown() override { pc::closeGraphics(); }

    // Takes driver and mode by value because initGraphics writes to its arguments: a refused call
    // puts the error code in the driver. A failed ASSERT leaves only this function, and the
    // calling test goes on.
    static void start(int driver, int mode) {
        pc::initGraphics(driver, mode, "");
        ASSERT_EQ(pc::graphicsResult(), pc::kGraphicsOk) << "driver " << driver << " mode " << mode;
    }
    using Box = testing_pc::Box;
    static uint8_t pixel(int x, int y) { return testing_pc::pixel(x, y); }
    static int litPixels() { return testing_pc::litPixels(); }
    static Box litBox() { return testing_pc::litBox(); }
};

TEST_F(GraphicsKernelTest, EveryDriverAndModeHasItsFigures) {
    struct Case {
        int driver, mode, width, height, maxColour, paletteSize, aspectX;
        const char* name;
    };
    // The names are compared exactly, trailing blanks included. An aspect figure is set against
    // 10000 for y, so 8333 means that a pixel is narrower than it is high. The driver numbers are
    // no key by themselves: a row is found by driver and mode together.
    const Case cases[] = {
        {pc::kCgaDriver, 0, 320, 200, 3, 4, 8333, "320 x 200 CGA C0  "},
        {pc::kCgaDriver, 1, 320, 200, 3, 4, 8333, "320 x 200 CGA C1  "},
        {pc::kCgaDriver, 2, 320, 200, 3, 4, 8333, "320 x 200 CGA C2  "},
        {pc::kCgaDriver, 3, 320, 200, 3, 4, 8333, "320 x 200 CGA C3  "},
        {pc::kCgaDriver, 4, 640, 200, 1, 2, 4167, "640 x 200 CGA     "},
        {pc::kMcgaDriver, 5, 640, 480, 1, 2, 10000, "640 x 480 MCGA    "},
        {pc::kEgaDriver, 0, 640, 200, 15, 16, 4167, "640 x 200 EGA"},
        {pc::kEgaDriver, 1, 640, 350, 15, 16, 7750, "640 x 350 EGA"},
        {pc::kEgaMonoDriver, 0, 640, 350, 1, 2, 7750, "640 X 350 EGA MONO"},
        {pc::kIbm8514Driver, 0, 640, 480, 255, 256, 10000, "640 x 480 IBM 8514"},
        {pc::kIbm8514Driver, 1, 1024, 768, 255, 256, 10000, "1024 x 768 IBM 8514"},
        {pc::kHerculesDriver, 0, 720, 348, 1, 2, 6444, "720 x 348 HERCULES"},
        {pc::kVgaDriver, 0, 640, 200, 15, 16, 4167, "640 x 200 EGA"},
        {pc::kVgaDriver, 1, 640, 350, 15, 16, 7750, "640 x 350 EGA"},
        {pc::kVgaDriver, 2, 640, 480, 15, 16, 10000, "640 x 480 VGA"},
        {svgaDriver, 0, 320, 200, 255, 256, 8333, "320 x 200 x 256 SVGA"},
        {svgaDriver, 1, 640, 400, 255, 256, 8333, "640 x 400 x 256 SVGA"},
        {svgaDriver, 2, 640, 480, 255, 256, 10000, "640 x 480 x 256 SVGA"},
        {svgaDriver, 3, 800, 600, 255, 256, 10000, "800 x 600 x 256 SVGA"},
        {svgaDriver, 4, 1024, 768, 255, 256, 10000, "1024 x 768 x 256 SVGA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The next mode is started without closing the last one, so the loop also covers going
        // straight from one driver to another.
        start(c.driver, c.mode);
        EXPECT_EQ(pc::getMaxX(), c.width - 1);
        EXPECT_EQ(pc::getMaxY(), c.height - 1);
        EXPECT_EQ(pc::getMaxColour(), c.maxColour);
        EXPECT_EQ(pc::getPaletteSize(), c.paletteSize);
        int x = 0;
        int y = 0;
        pc::getAspectRatio(x, y);
        EXPECT_EQ(x, c.aspectX);
        EXPECT_EQ(y, 10000);
        EXPECT_EQ(pc::getModeName(c.mode), c.name);
        // The information window has room for 22 characters of a mode's name.
        EXPECT_LE(pc::getModeName(c.mode).size(), 22u);
        EXPECT_EQ(pc::video().mode, pc::VideoMode::graphics);
        EXPECT_EQ(pc::video().graphics.width, c.width);
        EXPECT_EQ(pc::video().graphics.height, c.height);
        // A newly started mode must show an empty screen.
        EXPECT_EQ(litPixels(), 0);
    }
}

TEST_F(GraphicsKernelTest, DetectionFindsTheUserDriverFirstThenTheAdapter) {
    // kDetect asks for a search, and the call replaces it with the driver found. That is why it
    // has to be stored again before the second call; otherwise the VGA driver would be requested
    // by number.
    int driver = pc::kDetect;
    int mode = 0;
    pc::initGraphics(driver, mode, "");
    EXPECT_EQ(driver, pc::kVgaDriver);
    EXPECT_EQ(mode, 2);

    svgaAnswer = 3;
    driver = pc::kDetect;
    pc::initGraphics(driver, mode, "");
    EXPECT_EQ(driver, svgaDriver);
    EXPECT_EQ(mode, 3);
    // The detection routine's answer is used as the mode: 3 is the 800 x 600 one, whose last
    // column is 799.
    EXPECT_EQ(pc::getMaxX(), 799);
    EXPECT_EQ(pc::getDriverName(), "SVGA256");

    svgaAnswer = -1;
    pc::setInstalledAdapter(0, 0);
    // With no adapter and no SuperVGA, the same code comes back in the driver argument and as the
    // pending result.
    pc::detectGraphics(driver, mode);
    EXPECT_EQ(driver, pc::kGraphicsNotDetected);
    EXPECT_EQ(pc::graphicsResult(), pc::kGraphicsNotDetected);
}

TEST_F(GraphicsKernelTest, RefusedRequestsReportTheirErrorAndLeaveTheScreen) {
    start(pc::kVgaDriver, 2);
    pc::putPixel(5, 5, 9);

    int driver = pc::kVgaDriver;
    // The VGA driver's modes end at 2, so 3 is the first one to be refused.
    int mode = 3;
    pc::initGraphics(driver, mode, "");
    EXPECT_EQ(driver, pc::kGraphicsInvalidMode);
    EXPECT_EQ(pc::graphicsResult(), pc::kGraphicsInvalidMode);
    driver = 4;  // no such driver here
    mode = 0;
    pc::initGraphics(driver, mode, "");
    EXPECT_EQ(pc::graphicsResult(), pc::kGraphicsInvalidDriver);
    // The width and the pixel drawn earlier show that both refused calls left the running VGA mode
    // alone.
    EXPECT_EQ(pc::getMaxX(), 639);
    EXPECT_EQ(pixel(5, 5), 9);

    EXPECT_LT(pc::installUserDriver("NOSUCH", nullptr), 0);
    EXPECT_EQ(pc::graphicsResult(), pc::kGraphicsDriverNotFound);
    // The message carries the name that was asked for, so it depends on the last failed
    // installation and not on the code alone.
    EXPECT_EQ(pc::graphicsErrorMessage(pc::kGraphicsDriverNotFound),
              "Graphics driver file not found (NOSUCH)");
    EXPECT_EQ(pc::graphicsResult(), pc::kGraphicsOk);  // read once, then cleared
}

TEST_F(GraphicsKernelTest, ClosingGraphicsBringsBackTheTextScreen) {
    pc::video().text.at(1, 1) = pc::makeCell('X', 0x1F);
    start(pc::kEgaDriver, 1);
    pc::closeGraphics();
    EXPECT_EQ(pc::video().mode, pc::VideoMode::text);
    EXPECT_EQ(pc::video().text.at(1, 1), pc::makeCell(' ', 0x07));  // the text mode is set anew
    EXPECT_FALSE(pc::graphicsActive());
    pc::putPixel(1, 1, 15);  // graphics is off: nothing is drawn
    pc::line(0, 0, 100, 100);
    pc::bar(0, 0, 10, 10);
    // Index 641 is row 1, column 1 on a screen 640 wide. The pixel, the diagonal and the bar would
    // each have covered it.
    EXPECT_EQ(pc::video().graphics.pixels[641], 0);
}

TEST_F(GraphicsKernelTest, ColoursAreMaskedToTheHighestColour) {
    struct Case {
        int driver, mode, written, stored;
    };
    // Masking keeps the low bits and does not limit to the highest colour: on CGA 14 & 3 is 2, and
    // on Hercules 14 & 1 is 0, so an even colour draws black there.
    const Case cases[] = {
        {pc::kVgaDriver, 2, 0x1E, 14},     {pc::kCgaDriver, 1, 15, 3},
        {pc::kCgaDriver, 1, 14, 2},        {pc::kHerculesDriver, 0, 15, 1},
        {pc::kHerculesDriver, 0, 14, 0},   {svgaDriver, 2, 200, 200},
        {pc::kEgaMonoDriver, 0, 0x101, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.driver << "/" << c.mode << " colour " << c.written);
        start(c.driver, c.mode);
        pc::putPixel(3, 4, c.written);
        EXPECT_EQ(pc::getPixel(3, 4), c.stored);
        pc::setColour(c.written);
        // A line from a point to itself still draws that one pixel, which shows the mask is
        // applied to the drawing colour as well as to putPixel.
        pc::line(10, 10, 10, 10);
        EXPECT_EQ(pixel(10, 10), c.stored);
    }
}

TEST_F(GraphicsKernelTest, PalettesShowTheModesColours) {
    // A reference and not a copy, so the checks see the palette as the latest call left it.
    const auto& shown = pc::video().graphics.palette;
    start(pc::kVgaDriver, 2);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(shown[i], pc::kStandardColours[i]) << i;
    pc::setPalette(1, 4);  // EGA colour 4: red
    EXPECT_EQ(shown[1], pc::kStandardColours[4]);
    pc::setRgbPalette(4, 63, 63, 0);  // the colour register palette entry 1 points to
    EXPECT_EQ(shown[1], (pc::Rgb{255, 255, 0}));
    // The argument is a colour and not a palette entry to copy: entry 0 turns to standard colour
    // 1, although entry 1 shows yellow by now.
    pc::setBackgroundColour(1);
    EXPECT_EQ(shown[0], pc::kStandardColours[1]);

    start(pc::kCgaDriver, 1);
    EXPECT_EQ(shown[0], pc::kStandardColours[0]);
    EXPECT_EQ(shown[1], pc::kStandardColours[11]);
    EXPECT_EQ(shown[2], pc::kStandardColours[13]);
    EXPECT_EQ(shown[3], pc::kStandardColours[15]);
    // The CGA driver refuses RGB changes and reports an error.
    pc::setRgbPalette(1, 0, 0, 0);
    EXPECT_EQ(pc::graphicsResult(), pc::kGraphicsError);

    start(pc::kHerculesDriver, 0);
    EXPECT_EQ(shown[0], pc::kStandardColours[0]);
    EXPECT_EQ(shown[1], pc::kStandardColours[15]);

    start(svgaDriver, 2);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(shown[i], pc::kStandardColours[i]) << i;
    pc::setRgbPalette(200, 63, 0, 21);
    // Components go in as 0 to 63 and are shown as 0 to 255, so 63 becomes 255 and 21 becomes 85.
    EXPECT_EQ(shown[200], (pc::Rgb{255, 0, 85}));
}

TEST_F(GraphicsKernelTest, ViewportsOffsetAndClipDrawing) {
    start(pc::kVgaDriver, 2);
    pc::setViewport(100, 50, 109, 59, true);
    // Coordinates count from the viewport's corner, so 0, 0 is screen pixel 100, 50. The viewport
    // is ten columns wide, 0 to 9, which makes -1 and 10 the nearest columns to be clipped.
    pc::putPixel(0, 0, 15);
    pc::putPixel(-1, 0, 15);
    pc::putPixel(10, 0, 15);
    EXPECT_EQ(pixel(100, 50), 15);
    EXPECT_EQ(pixel(99, 50), 0);
    EXPECT_EQ(pixel(110, 50), 0);

    pc::setColour(2);
    pc::line(-100, 5, 100, 5);  // across the whole screen: only the viewport's row part
    pc::setFillStyle(pc::kSolidFill, 4);
    pc::bar(-20, 7, 300, 9);
    // One dot, ten pixels of the line on screen row 55, and three rows of ten from the bar on rows
    // 57 to 59.
    EXPECT_EQ(litPixels(), 1 + 10 + 30);
    EXPECT_EQ(pixel(109, 55), 2);
    EXPECT_EQ(pixel(105, 59), 4);

    pc::setViewport(100, 50, 109, 59, false);  // no clipping: the screen is the limit
    // Adding the viewport's corner gives -100 + 100 and -50 + 50, the screen's first pixel. The
    // viewport still shifts coordinates when it does not clip.
    pc::putPixel(-100, -50, 7);
    EXPECT_EQ(pixel(0, 0), 7);
    // 600 + 100 is column 700, beyond 639.
    pc::putPixel(600, 0, 7);  // off the screen
    EXPECT_EQ(litPixels(), 1 + 10 + 30 + 1);
    pc::setViewport(100, 50, 109, 59, true);
    EXPECT_EQ(pc::getPixel(-100, -50), 7);  // reading is not clipped

    pc::clearViewport();  // the viewport only
    // The 41 pixels inside the viewport are gone; the one at the screen's corner lies outside it
    // and stays.
    EXPECT_EQ(litPixels(), 1);
    EXPECT_EQ(pixel(0, 0), 7);
    pc::clearDevice();
    EXPECT_EQ(litPixels(), 0);
}

TEST_F(GraphicsKernelTest, ImagesPutBackByEachMode) {
    start(pc::kVgaDriver, 2);
    pc::putPixel(10, 10, 0b1100);
    pc::putPixel(11, 10, 0b1010);
    std::vector<uint8_t> image(pc::imageSize(10, 10, 11, 10));
    // Four bytes come on top of one byte for each of the two pixels.
    ASSERT_EQ(image.size(), 4u + 2u);
    ASSERT_TRUE(pc::getImage(10, 10, 11, 10, image));

    struct Case {
        pc::PutMode mode;
        uint8_t first, second;  // on a screen of 0b0110 0b0110
    };
    // For the first pixel, 1100 on a screen of 0110 gives 1010 by exclusive or, 1110 by or, and
    // 0100 by and. Invert ignores the screen and flips the image within the four colour bits, so
    // 1100 becomes 0011.
    const Case cases[] = {
        {pc::PutMode::copy, 0b1100, 0b1010},   {pc::PutMode::exclusiveOr, 0b1010, 0b1100},
        {pc::PutMode::orWith, 0b1110, 0b1110}, {pc::PutMode::andWith, 0b0100, 0b0010},
        {pc::PutMode::invert, 0b0011, 0b0101},
    };
    for (const Case& c : cases) {
        // Each put changes these two pixels, so the known background has to be drawn again for the
        // next mode.
        pc::putPixel(20, 20, 0b0110);
        pc::putPixel(21, 20, 0b0110);
        ASSERT_TRUE(pc::putImage(20, 20, image, c.mode));
        EXPECT_EQ(pixel(20, 20), c.first) << static_cast<int>(c.mode);
        EXPECT_EQ(pixel(21, 20), c.second) << static_cast<int>(c.mode);
    }

    // Exclusive or twice gives back the screen; a put partly off the screen is clipped.
    pc::putImage(639, 479, image, pc::PutMode::exclusiveOr);
    // Only the image's first column is on the screen at x = 639, and 1100 over black stays 1100.
    EXPECT_EQ(pixel(639, 479), 0b1100);
    pc::putImage(639, 479, image, pc::PutMode::exclusiveOr);
    EXPECT_EQ(pixel(639, 479), 0);

    // A truncated image is refused.
    image.pop_back();
    EXPECT_FALSE(pc::putImage(0, 0, image, pc::PutMode::copy));
    // The buffer is now five bytes where six are needed, so it is too short to read into as well.
    EXPECT_FALSE(pc::getImage(10, 10, 11, 10, image));
}

TEST_F(GraphicsKernelTest, FloodFillStopsAtTheBorderColour) {
    start(pc::kVgaDriver, 2);
    pc::setColour(4);
    pc::rectangle(10, 10, 30, 20);
    pc::putPixel(50, 15, 2);  // outside: untouched
    pc::setFillStyle(pc::kSolidFill, 2);
    pc::floodFill(15, 15, 4);
    for (int y = 11; y <= 19; ++y) {
        for (int x = 11; x <= 29; ++x) ASSERT_EQ(pixel(x, y), 2) << x << "," << y;
    }
    EXPECT_EQ(pixel(10, 10), 4);
    // The border and its filled inside make a solid block of 21 x 11, and the dot outside adds
    // one.
    EXPECT_EQ(litPixels(), 21 * 11 + 1);

    // Seeds on the border colour fill nothing; a patterned fill ends although it leaves
    // background pixels, and its pattern is fixed to the screen.
    pc::floodFill(10, 15, 4);
    EXPECT_EQ(litPixels(), 21 * 11 + 1);
    pc::clearDevice();
    // The border is still drawn in colour 4, set at the top of the test; clearDevice must leave
    // the drawing colour alone, or the fill below would not find its border.
    pc::rectangle(0, 0, 17, 17);
    pc::setFillStyle(pc::kInterleaveFill, 3);
    pc::floodFill(8, 8, 4);
    EXPECT_EQ(pixel(1, 1), 3);  // row 1: 01010101
    EXPECT_EQ(pixel(2, 1), 0);
    EXPECT_EQ(pixel(1, 2), 0);  // row 2: 10101010
    EXPECT_EQ(pixel(2, 2), 3);
    // The border of an 18 x 18 square is 4 * 17 = 68 pixels. Inside are 256, of which the pattern
    // lights every other one.
    EXPECT_EQ(litPixels(), 68 + 128);  // the border, and half of 16 x 16
}

TEST_F(GraphicsKernelTest, CirclesAreKeptRoundByTheAspect) {
    struct Case {
        int driver, mode, radius, halfHeight;
    };
    // The half height is the radius times the aspect over 10000, rounded to the nearest: 100 *
    // 0.775 is 77.5 and gives 78, and 60 * 0.8333 is 49.998 and gives 50. Cutting off the fraction
    // would make both one too small.
    const Case cases[] = {
        {pc::kVgaDriver, 2, 100, 100},  // square pixels
        {pc::kEgaDriver, 1, 100, 78},   // 7750 / 10000
        {pc::kCgaDriver, 1, 60, 50},    // 8333 / 10000
        {pc::kCgaDriver, 4, 60, 25},    // 4167 / 10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.driver << "/" << c.mode);
        start(c.driver, c.mode);
        pc::circle(150, 100, c.radius);
        const Box box = litBox();
        EXPECT_EQ(box.left, 150 - c.radius);
        EXPECT_EQ(box.right, 150 + c.radius);
        EXPECT_EQ(box.top, 100 - c.halfHeight);
        EXPECT_EQ(box.bottom, 100 + c.halfHeight);
        // The ring is closed: a flood fill from the centre stays inside it.
        const int ring = litPixels();
        pc::setFillStyle(pc::kSolidFill, 1);
        // No colour was set before the circle, so using the highest one as the border relies on a
        // newly started mode drawing in it.
        pc::floodFill(150, 100, pc::getMaxColour());
        // The corner would be coloured if the fill had leaked through a gap in the ring.
        EXPECT_EQ(pixel(0, 0), 0);
        EXPECT_GT(litPixels(), ring);
    }
}

TEST_F(GraphicsKernelTest, ExclusiveOrLinesAndRectanglesUndoThemselves) {
    start(pc::kVgaDriver, 2);
    pc::putPixel(5, 5, 9);
    pc::setWriteMode(pc::WriteMode::exclusiveOr);
    pc::setColour(6);
    // The second pass flips the same pixels again. A pixel where two lines cross may be flipped
    // twice within one pass, but over both passes each is flipped an even number of times and
    // comes back.
    for (int pass = 0; pass < 2; ++pass) {
        pc::line(0, 0, 40, 17);
        pc::rectangle(2, 3, 30, 20);
        // lineTo and lineRel start from the current point and move it, so each pass has to set it
        // again to cover the same pixels.
        pc::moveTo(0, 30);
        pc::lineTo(10, 30);
        pc::lineRel(0, 5);
    }
    EXPECT_EQ(litPixels(), 1);
    EXPECT_EQ(pixel(5, 5), 9);

    pc::setWriteMode(pc::WriteMode::copy);
    pc::line(0, 0, 40, 17);
    // Columns 0 to 40 are 41 pixels; the other one is the dot at 5, 5, which the line misses.
    EXPECT_EQ(litPixels(), 41 + 1);  // one pixel a column, both ends
    EXPECT_EQ(pixel(40, 17), 6);
    // The pattern is used from its highest bit: 0xAAAA begins 1010, so pixel 0 is lit and pixel 1
    // is not.
    pc::setLineStyle(pc::LineStyle::user, 0xAAAA, 1);
    pc::line(0, 100, 15, 100);
    EXPECT_EQ(pixel(0, 100), 6);
    EXPECT_EQ(pixel(1, 100), 0);
    EXPECT_EQ(pixel(14, 100), 6);
}

TEST_F(GraphicsKernelTest, BitmapTextIsJustifiedOnItsBox) {
    start(pc::kVgaDriver, 2);
    const std::string block(1, static_cast<char>(219));  // a full 8 x 8 block
    struct Case {
        int horizontal, vertical, left, top;
    };
    // The box is 8 x 8. Right and bottom put its last pixel on the given point, so it starts at
    // 100 - 7 = 93 and 50 - 7 = 43; centring takes off half the size, 100 - 4 = 96.
    const Case cases[] = {
        {pc::kLeftText, pc::kTopText, 100, 50},
        {pc::kRightText, pc::kBottomText, 93, 43},
        {pc::kCentreText, pc::kCentreText, 96, 46},
        {pc::kRightText, pc::kTopText, 93, 50},
    };
    for (const Case& c : cases) {
        pc::clearDevice();
        pc::setTextJustify(c.horizontal, c.vertical);
        pc::outTextXY(100, 50, block);
        const Box box = litBox();
        EXPECT_EQ(box.left, c.left) << c.horizontal << "/" << c.vertical;
        EXPECT_EQ(box.top, c.top) << c.horizontal << "/" << c.vertical;
        EXPECT_EQ(box.right - box.left, 7);
        EXPECT_EQ(box.bottom - box.top, 7);
    }

    // Size 2 doubles; size 0 stays 8 x 8 whatever the user scale; vertical text reads upward
    // from the bottom of its box.
    pc::setTextStyle(pc::kBitmapFont, pc::kHorizontalText, 2);
    // Three characters of 8 pixels, doubled.
    EXPECT_EQ(pc::textWidth("abc"), 48);
    EXPECT_EQ(pc::textHeight("abc"), 16);
    pc::setTextStyle(pc::kBitmapFont, pc::kHorizontalText, 0);
    pc::setUserCharSize(3, 1, 3, 1);
    EXPECT_EQ(pc::textWidth("abc"), 24);
    EXPECT_EQ(pc::textHeight("abc"), 8);
    pc::clearDevice();
    pc::setTextStyle(pc::kBitmapFont, pc::kVerticalText, 1);
    pc::setTextJustify(pc::kLeftText, pc::kBottomText);
    // The blank after the block shows the direction: the box covers rows 85 to 100, and a block
    // drawn from the top down would begin at 85 and not at 93.
    pc::outTextXY(10, 100, block + " ");
    const Box box = litBox();
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.right, 17);
    EXPECT_EQ(box.top, 93);  // the block is the first character, at the bottom
    EXPECT_EQ(box.bottom, 100);
}

TEST_F(GraphicsKernelTest, StrokedTextScalesWithTheUserScale) {
    start(pc::kVgaDriver, 2);
    // Size 0 hands the scale over to setUserCharSize, so the ratios below take effect for this
    // font.
    pc::setTextStyle(pc::kTriplexFont, pc::kHorizontalText, 0);
    pc::setUserCharSize(1, 1, 1, 1);
    const int width = pc::textWidth("Zentar");
    const int height = pc::textHeight("Zentar");
    EXPECT_EQ(height, 22);  // capitals 21 font units from top to baseline, both rows drawn
    EXPECT_GT(width, 6 * 10);
    pc::setUserCharSize(7, 2, 7, 2);
    EXPECT_EQ(pc::textWidth("Zentar"), width * 7 / 2);
    // The distance of 21 units is scaled first and one row is added after: 21 * 7 / 2 is 73 in
    // whole numbers, so the height is 74. Scaling the 22 rows would give 77.
    EXPECT_EQ(pc::textHeight("Zentar"), 21 * 7 / 2 + 1);
    pc::setTextStyle(pc::kTriplexFont, pc::kHorizontalText, 8);  // size 8: twice the design
    EXPECT_EQ(pc::textWidth("Zentar"), width * 2);

    // "H" top-justified has its capital's top on y and its foot on the bottom row of the box.
    pc::setTextStyle(pc::kTriplexFont, pc::kHorizontalText, 0);
    pc::setUserCharSize(2, 1, 2, 1);
    pc::setTextJustify(pc::kCentreText, pc::kTopText);
    pc::outTextXY(320, 100, "H");
    const Box box = litBox();
    EXPECT_EQ(box.top, 100);
    // Top and bottom rows both count, hence the - 1. At scale 2 the height is 21 * 2 + 1 = 43,
    // which puts the foot on row 142.
    EXPECT_EQ(box.bottom, 100 + pc::textHeight("H") - 1);
    // Halving the sum drops a half when the box has an even width, so the middle may be one pixel
    // off.
    EXPECT_LE(std::abs((box.left + box.right) / 2 - 320), 1);
    EXPECT_EQ(pc::getTextSettings().font, pc::kTriplexFont);
}

// Every character of the stroked font has a cell wide enough for its strokes, so that text
// never runs a letter into the next: "Jup" on the legend reads as J, u, p.
TEST_F(GraphicsKernelTest, EveryStrokedCharacterHasACellAroundItsStrokes) {
    const pc::fonts::StrokeFont& font = pc::fonts::kTriplex;
    // The codes run from 32 to 126 and then jump to 248, the last one checked; those between are
    // skipped.
    for (int code = 32; code <= 248; code = code == 126 ? 248 : code + 1) {
        const pc::fonts::StrokeGlyph& glyph = font.glyphs[static_cast<size_t>(code)];
        // Stops here for a missing glyph, before its bounds and points are looked at.
        ASSERT_EQ(glyph.present, 1) << code;
        EXPECT_GT(glyph.right, glyph.left) << "character " << code;
        // The glyphs share one array of points, and each owns the count points from first on. A
        // glyph without points skips this loop and has only its width checked.
        for (size_t at = glyph.first; at < size_t{glyph.first} + glyph.count; ++at) {
            EXPECT_GE(font.points[at].x, glyph.left) << "character " << code;
            EXPECT_LE(font.points[at].x, glyph.right) << "character " << code;
        }
    }
    start(pc::kVgaDriver, 2);
    pc::setTextStyle(pc::kTriplexFont, pc::kHorizontalText, 0);
    pc::setUserCharSize(1, 1, 1, 1);
    EXPECT_GE(pc::textWidth("J"), pc::textWidth("I"));
}

}  // namespace
