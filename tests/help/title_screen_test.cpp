#include "help/title_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/math_errors.h"
#include "screen/screen_info.h"
#include "tests/screen/graphics_screen.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using Pixels = std::vector<uint8_t>;

// Where the pixels of one colour are, within rows fromRow..toRow.
std::vector<bool> colourMask(const Pixels& pixels, int colour, int fromRow = 0,
                             int toRow = 1 << 20) {
    const int width = pc::video().graphics.width;
    std::vector<bool> mask(pixels.size(), false);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int row = static_cast<int>(i) / width;
        mask[i] = pixels[i] == colour && row >= fromRow && row <= toRow;
    }
    return mask;
}

int count(const std::vector<bool>& mask) {
    int n = 0;
    for (const bool set : mask) n += set ? 1 : 0;
    return n;
}

// The PC's clock in milliseconds of the day; under a script it moves only by the delays.
int64_t clockMilliseconds() {
    const pc::DateTime now = pc::readDateTime();
    return ((int64_t{now.hour} * 60 + now.minute) * 60 + now.second) * 1000 + now.hundredths * 10;
}

struct Text {
    std::string text;
    int x, y, vertical, font, multiplier, divisor, colour;
};

// What the given texts alone look like on a cleared screen.
Pixels drawnAlone(const std::vector<Text>& texts) {
    clearGraphics();
    for (const Text& t : texts)
        drawText(t.x, t.y, t.text, 1, t.vertical, t.font, 0, t.multiplier, t.divisor, t.colour);
    return pc::video().graphics.pixels;
}

std::vector<Text> statusLines(const std::vector<std::string>& lines, int colour) {
    const int w = screenInfo.maxX;
    const int h = screenInfo.maxY;
    std::vector<Text> texts;
    for (size_t i = 0; i < lines.size(); ++i) {
        texts.push_back({lines[i], w / 2, h - 15 * static_cast<int>(i + 1), 0, 0, 1, 1, colour});
    }
    return texts;
}

Text versionLine(int colour) {
    return {"Version 15.06", screenInfo.maxX / 2, 5, 2, 1, 7, 8, colour};
}

std::vector<Text> nameLayers(const std::vector<int>& colours) {
    int x = screenInfo.maxX / 2;
    int y = screenInfo.maxY / 4;
    std::vector<Text> texts;
    for (const int colour : colours) {
        texts.push_back({"Zentar", x, y, 1, 1, 7, 2, colour});
        texts.push_back({"Zentar", x + 1, y + 1, 1, 1, 7, 2, colour});
        x += 8;
        y += 8;
    }
    return texts;
}

class TitleScreenTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        coprocessorType = 3;
        screenInfo.mousePresent = 1;
    }

    // Runs the title screen and returns the milliseconds it took.
    static int64_t showTitle(int16_t skipPauses, DstRule rule = DstRule::USA,
                             const char* zoneName = "") {
        const int64_t start = clockMilliseconds();
        TimeZone zone = wholeHourZone(6, rule);
        zone.name = zoneName;
        showTitleScreen(skipPauses, zone);
        return clockMilliseconds() - start;
    }
};

TEST_F(TitleScreenTest, TheStatusLinesTellHowTheMachineAndTheSettingsWereFound) {
    const struct {
        const char* why;
        DstRule rule;
        const char* zoneName;
        int16_t mouse;
        int coprocessor;
        const char* daylightLine;
        const char* coprocessorLine;
        const char* mouseLine;
    } cases[] = {
        {"defaults", DstRule::USA, "", 1, 3, "U.S. Daylight Savings Time Correction",
         "Math Coprocessor Active", "Mouse Installed"},
        {"disabled", DstRule::Disabled, "", 0, 0, "Daylight Savings Time Correction DISABLED",
         "Math Coprocessor Inactive ( 1/10 speed )", "Mouse NOT Installed"},
        {"European", DstRule::European, "", 1, 3, "European Daylight Savings Time Correction",
         "Math Coprocessor Active", "Mouse Installed"},
        {"Australian", DstRule::Australian, "", 1, 3, "Australian Daylight Savings Time Correction",
         "Math Coprocessor Active", "Mouse Installed"},
        {"named zone", DstRule::USA, "Asia/Kolkata", 1, 3, "Local Time of Asia/Kolkata",
         "Math Coprocessor Active", "Mouse Installed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        screenInfo.mousePresent = c.mouse;
        coprocessorType = c.coprocessor;
        enter(ForcedGraphicsMode::vga);
        showTitle(1, c.rule, c.zoneName);
        const Pixels title = pc::video().graphics.pixels;

        const Pixels expected = drawnAlone(statusLines(
            {c.daylightLine, c.coprocessorLine, "640 x 480 VGA - 16 colors", c.mouseLine}, 12));
        EXPECT_TRUE(colourMask(title, 12) == colourMask(expected, 12));
        EXPECT_GT(count(colourMask(expected, 12)), 500);
    }
}

TEST_F(TitleScreenTest, TheNameAndTheTextsInTheColoursOfTheMode) {
    enter(ForcedGraphicsMode::vga);
    showTitle(1);
    Pixels title = pc::video().graphics.pixels;
    // The version line lies above row 40 and the name below it; both use cyan (3).
    const std::vector<Text> status =
        statusLines({"U.S. Daylight Savings Time Correction", "Math Coprocessor Active",
                     "640 x 480 VGA - 16 colors", "Mouse Installed"},
                    12);
    Pixels expected = drawnAlone({versionLine(3)});
    EXPECT_TRUE(colourMask(title, 3, 0, 40) == colourMask(expected, 3, 0, 40));
    expected = drawnAlone(nameLayers({1, 9, 3, 11}));
    for (const int colour : {1, 9, 3, 11}) {
        SCOPED_TRACE(colour);
        EXPECT_TRUE(colourMask(title, colour, 41) == colourMask(expected, colour, 41));
        EXPECT_GT(count(colourMask(expected, colour, 41)), 100);
    }

    // In CGA four-colour mode the name has one layer, in colour 1 mapped to 2; the status and
    // version lines come out in 1 (from 12 and 3), the stars and the disc in 3.
    enter(ForcedGraphicsMode::cga);
    showTitle(1);
    title = pc::video().graphics.pixels;
    expected = drawnAlone(nameLayers({1}));
    EXPECT_TRUE(colourMask(title, 2) == colourMask(expected, 2));
    std::vector<Text> texts =
        statusLines({"U.S. Daylight Savings Time Correction", "Math Coprocessor Active",
                     "320 x 200 CGA C1   - 4 colors", "Mouse Installed"},
                    12);
    texts.push_back(versionLine(3));
    expected = drawnAlone(texts);
    EXPECT_TRUE(colourMask(title, 1) == colourMask(expected, 1));
    EXPECT_GT(count(colourMask(expected, 1)), 300);
}

TEST_F(TitleScreenTest, TheRollingDiscLeavesNoTrace) {
    enter(ForcedGraphicsMode::vga);
    showTitle(1);
    // Stars are single pixels; a 3 x 3 block of the disc's grey is what is left of a disc.
    const auto& g = pc::video().graphics;
    const auto at = [&g](int x, int y) { return g.pixels[static_cast<size_t>(y) * g.width + x]; };
    int blocks = 0;
    for (int y = 1; y + 1 < g.height; ++y) {
        for (int x = 1; x + 1 < g.width; ++x) {
            bool solid = true;
            for (int dy = -1; dy <= 1 && solid; ++dy) {
                for (int dx = -1; dx <= 1 && solid; ++dx) solid = at(x + dx, y + dy) == 7;
            }
            blocks += solid ? 1 : 0;
        }
    }
    EXPECT_EQ(blocks, 0);
}

TEST_F(TitleScreenTest, PausesAnimationAndFadeTakeTheirTime) {
    // VGA: two 500 ms pauses and 72 disc steps of 2 x 5 ms (radius 3, from x = 0 to 426 in
    // steps of 6), then 2 s unless the pauses are skipped.
    enter(ForcedGraphicsMode::vga);
    EXPECT_EQ(showTitle(1), 1720);
    enter(ForcedGraphicsMode::vga);
    EXPECT_EQ(showTitle(0), 3720);

    // 640 x 480 in 256 colours: 63 fade steps of at least 32 ms each come first.
    screenInfo.svgaMode = 2;
    ASSERT_EQ(registerGraphicsDrivers(), 0);
    ASSERT_EQ(enterGraphics(), 0);
    const int64_t took = showTitle(1);
    EXPECT_GE(took, 1720 + 63 * 32);
    EXPECT_LE(took, 1720 + 63 * 34);

    // The name ends in white, 63 pixels down and right of where it started, 40 left of and 20
    // above the centre; the first and last colours of the fade show at its edges.
    const Pixels title = pc::video().graphics.pixels;
    const Pixels expected = drawnAlone({{"Zentar", 319 - 40 + 63, 119 - 20 + 63, 1, 1, 7, 2, 15}});
    EXPECT_TRUE(colourMask(title, 15) == colourMask(expected, 15));
    EXPECT_GT(count(colourMask(title, 143)), 0);
    EXPECT_GT(count(colourMask(title, 81)), 0);
}

TEST_F(TitleScreenTest, TheStarFieldSpreadsItsColoursOverTheScreen) {
    const struct {
        const char* why;
        int16_t svgaMode;
        std::vector<int> colours;  // each colour's share is the same
    } cases[] = {
        {"16 colours: white, light grey, dark grey", 0, {15, 7, 8}},
        {"256 colours: the grey ramp", 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        screenInfo.svgaMode = c.svgaMode;
        ASSERT_EQ(registerGraphicsDrivers(), 0);
        if (c.svgaMode == 0) screenInfo.forcedMode = ForcedGraphicsMode::vga;
        ASSERT_EQ(enterGraphics(), 0);
        drawStarField(500);
        const auto& g = pc::video().graphics;
        int lit = 0;
        for (size_t i = 0; i < g.pixels.size(); ++i) {
            const int colour = g.pixels[i];
            if (colour == 0) continue;
            ++lit;
            EXPECT_LT(static_cast<int>(i) % g.width, screenInfo.maxX);
            EXPECT_LT(static_cast<int>(i) / g.width, screenInfo.maxY);
            if (c.colours.empty()) {
                EXPECT_TRUE(colour >= 16 && colour <= 70) << colour;
            }
        }
        EXPECT_GE(lit, 490);  // a star or two may fall on another
        EXPECT_LE(lit, 500);
        for (const int colour : c.colours) EXPECT_NEAR(count(colourMask(g.pixels, colour)), 167, 5);
    }
}

}  // namespace
