// Pictures and dumps of the screen, for scripts and tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace pc {

// The screen as the monitor shows it, one 0xRRGGBB value a pixel row by row: graphics at the
// mode's resolution through its palette, text mode at 640 x 400 with the 8 x 16 glyphs.
// Blinking text is drawn as it shows in its visible phase unless `blinkHidden`.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
void renderScreen(const VideoMemory& memory, bool blinkHidden, ScreenImage& image);

// The screen as the adapter holds it: one colour number a pixel and the colours they show, as
// many as the mode has (16 in text mode, where a pixel is its cell's foreground or background).
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::vector<Rgb> palette;
};
void renderIndexedScreen(const VideoMemory& memory, IndexedImage& image);

// The screen as a PNG file in the mode's own palette; false when the file cannot be written.
bool writeScreenPng(const std::string& path);
// The text screen as 25 lines of 80 characters in UTF-8.
bool writeTextDump(const std::string& path);
// The text screen's attributes as 25 lines of 80 two-digit hex numbers separated by blanks.
bool writeAttributeDump(const std::string& path);

// The text screen's row (1..25) in UTF-8, and all of it as 25 lines.
std::string textRow(int row);
std::string textDump();
std::string attributeDump();

}  // namespace pc
