#include "solar/size_display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "catalog/object_code.h"
#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "tables/formatting.h"
#include "tests/screen/graphics_screen.h"
#include "tests/solar/screen_text.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_pc.h"

namespace {

using testing_pc::pixel;
using testing_solar::Area;
using testing_solar::showsText;

// The size display run in-process, ended by `input`.
class SizeDisplayTest : public GraphicsScreenTest {
  protected:
    // Shows objects a and b in `mode` and returns with the display still on the screen; the
    // mode is forced, or for none detected on `adapter`.
    void show(int a, int b, ForcedGraphicsMode mode, const std::string& input = "key \"x\"",
              int adapter = pc::kVgaDriver, int adapterMode = 2) {
        screenInfo.mousePresent = 1;
        const std::optional<int> status = testing_pc::run(input + "\n", [&] {
            pc::setInstalledAdapter(adapter, adapterMode);
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            screenInfo.forcedMode = mode;
            ASSERT_EQ(enterGraphics(), 0);
            runSizeDisplay(a, b);
        });
        EXPECT_EQ(status, std::nullopt) << "the key or click ends the display";
    }

    // Whether `area` shows just `text` centred on x at y, as the display writes it.
    static bool shows(const Area& area, int x, int y, const std::string& text, int vertical,
                      int font, int colour) {
        return showsText(area, [&] {
            drawText(x, y, text, pc::kCentreText, vertical, font, pc::kHorizontalText, 1, 1,
                     colour);
        });
    }

    // The radius of the disc centred at (x, y) along its row: how far its colour reaches right.
    static int radiusAt(int x, int y) {
        const uint8_t colour = pixel(x, y);
        int radius = 0;
        while (pixel(x + radius + 1, y) == colour) ++radius;
        return radius;
    }
};

TEST_F(SizeDisplayTest, EarthAndMoonToScaleWithTheirMilesAndTheRatio) {
    show(3, 10, ForcedGraphicsMode::vga);
    // 640 x 480: the larger disc spans min(319.5, 479) - 20 = 299.5 pixels.
    EXPECT_EQ(pixel(159, 239), 9);  // the Earth, light blue, at w / 4
    EXPECT_EQ(radiusAt(159, 239), 149);
    EXPECT_EQ(pixel(159, 239 - 149), 9);  // round: the VGA's pixels are square
    EXPECT_EQ(pixel(159, 239 - 151), 0);
    EXPECT_EQ(pixel(479, 239), 14);  // the Moon, yellow, at 3w / 4
    EXPECT_EQ(radiusAt(479, 239), 40);

    EXPECT_TRUE(shows({260, 0, 380, 20}, 319, 5, "Diameter", pc::kTopText, 0, 8));
    EXPECT_TRUE(shows({60, 0, 258, 20}, 159, 5, "7,900 Miles", pc::kTopText, 0, 8));
    EXPECT_TRUE(shows({400, 0, 560, 20}, 479, 5, "2,154 Miles", pc::kTopText, 0, 8));
    EXPECT_TRUE(shows({220, 400, 420, 435}, 319, 419, "3.7 : 1.0", pc::kTopText, 0, 8));
    EXPECT_TRUE(shows({0, 441, 318, 479}, 159, 469, "Earth", pc::kBottomText, 1, 9));
    EXPECT_TRUE(shows({320, 441, 639, 479}, 479, 469, "Moon", pc::kBottomText, 1, 14));
}

TEST_F(SizeDisplayTest, AnObjectTooSmallToDrawIsOnePixelAndTurnsTheRatioRed) {
    // 640 x 200 in 16 colours (an EGA's low mode): s = min(319.5, 199) - 20 = 179.
    show(0, 19, ForcedGraphicsMode::none, "click L", pc::kEgaDriver, 0);
    ASSERT_EQ(screenInfo.maxY, 199);
    EXPECT_EQ(pixel(159, 99), 15);  // the Sun
    EXPECT_EQ(radiusAt(159, 99), 89);
    EXPECT_EQ(pixel(479, 99), 15);  // Phoebe's single pixel, white like every moon
    EXPECT_EQ(pixel(478, 99), 0);
    EXPECT_EQ(pixel(480, 99), 0);
    EXPECT_EQ(pixel(479, 98), 0);
    EXPECT_EQ(pixel(479, 100), 0);
    EXPECT_TRUE(shows({220, 165, 400, 185}, 319, 174, "6,532.4 : 1.0", pc::kTopText, 0, 4));
    EXPECT_TRUE(shows({0, 0, 250, 20}, 159, 5, "862,668 Miles", pc::kTopText, 0, 8));
    EXPECT_TRUE(shows({400, 0, 639, 20}, 479, 5, "132 Miles", pc::kTopText, 0, 8));
}

TEST_F(SizeDisplayTest, TheSameObjectTwiceGivesEqualDiscs) {
    show(6, 6, ForcedGraphicsMode::vga);
    EXPECT_EQ(radiusAt(159, 239), 149);
    EXPECT_EQ(radiusAt(479, 239), 149);
    EXPECT_EQ(pixel(479, 239), 10);  // Saturn's light green
    EXPECT_TRUE(shows({220, 400, 420, 435}, 319, 419, "1.0 : 1.0", pc::kTopText, 0, 8));
}

TEST_F(SizeDisplayTest, AStarBesideAPlanetLeavesThePlanetAPixel) {
    show(5, 12, ForcedGraphicsMode::vga);
    EXPECT_EQ(pixel(159, 239), 9);  // Jupiter
    EXPECT_EQ(pixel(160, 239), 0);
    EXPECT_EQ(pixel(479, 239), 15);  // Betelgeuse, white
    EXPECT_EQ(radiusAt(479, 239), 149);
    // The larger is B: the ratio is written the other way round, in red.
    EXPECT_TRUE(shows({220, 400, 420, 435}, 319, 419, "1.0 : 7,602.5", pc::kTopText, 0, 4));
    EXPECT_TRUE(shows({320, 441, 639, 479}, 479, 469, "Betelgeuse", pc::kBottomText, 1, 15));
}

TEST_F(SizeDisplayTest, OnTheNarrowScreenNoTextRunsIntoAnother) {
    // Every pair on the 320 x 200 screen: "Diameter", the two diameters and the ratio each
    // stand whole, in their own cells (the names, drawn last, would cut into the ratio).
    const auto miles = [](int object) {
        std::string text = formatted("%1.0lf Miles", sizeObjectDiameterMiles(object));
        groupDigits(text);
        return text;
    };
    for (int a = 0; a < kSizeObjectCount; ++a) {
        for (int b = a + 1; b < kSizeObjectCount; ++b) {
            show(a, b, ForcedGraphicsMode::cga);
            const double ratio = sizeObjectDiameterKm(a) >= sizeObjectDiameterKm(b)
                                     ? sizeObjectDiameterKm(a) / sizeObjectDiameterKm(b)
                                     : sizeObjectDiameterKm(b) / sizeObjectDiameterKm(a);
            std::string ratioText = formatted("%1.1lf", ratio);
            groupDigits(ratioText);
            ratioText = sizeObjectDiameterKm(a) >= sizeObjectDiameterKm(b) ? ratioText + " : 1.0"
                                                                           : "1.0 : " + ratioText;
            const int grey = mapColour(8) & pc::getMaxColour();
            for (const std::string& text : {std::string("Diameter"), miles(a), miles(b)}) {
                EXPECT_TRUE(testing_pc::findTextOnScreen(text, grey))
                    << a << " " << b << ": " << text;
            }
            // Grey, or red when a disc was too small to draw.
            EXPECT_TRUE(testing_pc::findTextOnScreen(ratioText, grey) ||
                        testing_pc::findTextOnScreen(ratioText, mapColour(4) & pc::getMaxColour()))
                << a << " " << b << ": " << ratioText;
        }
    }
}

TEST_F(SizeDisplayTest, SmallPalettesMapTheDiscColours) {
    // Two colours: every disc white.
    show(3, 10, ForcedGraphicsMode::cgaMono);
    EXPECT_EQ(pixel(159, 99), 1);
    EXPECT_EQ(pixel(479, 99), 1);
    EXPECT_EQ(pixel(0, 0), 0);
    // CGA in four colours: the Earth's 9 becomes 1, the Moon's 14 becomes 3.
    show(3, 10, ForcedGraphicsMode::cga);
    EXPECT_EQ(pixel(79, 99), 1);
    EXPECT_EQ(pixel(239, 99), 3);
    EXPECT_GT(radiusAt(79, 99), radiusAt(239, 99));
}

}  // namespace
