// The PC's video memory: the 80 x 25 text screen and the graphics screen of the current
// graphics mode. The text console and the graphics kernel write it; the front ends show it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

constexpr int kTextColumns = 80;
constexpr int kTextRows = 25;

// One text cell as the video adapter holds it: the code-page-437 character in the low byte,
// the attribute in the high byte (foreground 0..15, background 0..7 in bits 4..6, blink bit 7).
using TextCell = uint16_t;
constexpr TextCell makeCell(uint8_t character, uint8_t attribute) {
    return static_cast<TextCell>(character | (attribute << 8));
}
constexpr uint8_t cellCharacter(TextCell cell) {
    return static_cast<uint8_t>(cell & 0xFF);
}
constexpr uint8_t cellAttribute(TextCell cell) {
    return static_cast<uint8_t>(cell >> 8);
}

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 standard colours of the text screen and of the 16-colour graphics modes.
constexpr std::array<Rgb, 16> kStandardColours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// A palette register value on the 0..63 scale as a screen colour.
constexpr uint8_t scaleIntensity(int sixBits) {
    return static_cast<uint8_t>(sixBits * 255 / 63);
}

struct TextScreen {
    std::array<TextCell, kTextColumns * kTextRows> cells{};
    int cursorColumn = 1;     // 1..80, where the hardware cursor stands
    int cursorRow = 1;        // 1..25
    int cursorStartLine = 6;  // cursor shape: scan lines of the 8 x 16... cell (CGA numbering)
    int cursorEndLine = 7;    // a start line with bit 5 set hides the cursor
    TextCell& at(int column, int row) { return cells[(row - 1) * kTextColumns + (column - 1)]; }
    TextCell at(int column, int row) const {
        return cells[(row - 1) * kTextColumns + (column - 1)];
    }
};

// Horizontal text the graphics kernel wrote, remembered so that a front end whose pixels are too
// coarse for small letters (a terminal's character cells) can show it as characters. Its pixels
// may have been drawn over since: a front end checks that they still hold the text's colour.
struct GraphicsLabel {
    std::string text;  // code page 437
    int left = 0;      // the box the text was written in, in screen pixels
    int top = 0;
    int width = 0;
    int height = 0;
    uint8_t colour = 0;
    std::vector<uint32_t> pixels;  // the screen pixels the text set (indices into pixels)
};

// The pointer a program draws over the graphics screen itself, as it last told the kernel: while
// shown, its tip (the top left pixel of its image) and the screen pixels its image set, so that a
// front end too coarse for the image's shape can show a pointer of its own at the tip.
struct GraphicsPointerMark {
    bool shown = false;
    int x = 0;  // the tip, in screen pixels
    int y = 0;
    int width = 0;  // the image's extent from the tip
    int height = 0;
    std::vector<uint32_t> pixels;  // indices into the screen's pixels, in order
};

// The graphics screen: one colour number a pixel, shown through the palette.
struct GraphicsScreen {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height colour numbers, row by row from the top
    std::array<Rgb, 256> palette{};
    std::vector<GraphicsLabel> labels;  // oldest first
    GraphicsPointerMark pointer;
};

enum class VideoMode { text, graphics };

struct VideoMemory {
    VideoMode mode = VideoMode::text;
    TextScreen text;
    GraphicsScreen graphics;
    // Counts every change a front end may need to show; it compares to decide to redraw.
    uint64_t generation = 0;
    void touch() { ++generation; }
};

VideoMemory& video();

}  // namespace pc
