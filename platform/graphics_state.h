// Inside the graphics kernel: the state its requests share. Only the kernel's own files
// (platform/graphics*.cpp) include this header.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/graphics.h"

namespace pc::detail {

// How a mode's colour numbers become screen colours.
enum class PaletteKind {
    twoColour,  // black and white
    cga,        // background and one of the four fixed CGA palettes
    ega,        // 16 palette registers naming EGA colours
    vga,        // 16 palette registers pointing into 256 colour registers
    rgb256,     // 256 colour registers
};

struct ModeInfo {
    int width;
    int height;
    int maxColour;
    int paletteSize;
    int aspectX;  // aspect y is always 10000
    PaletteKind palette;
    int cgaPalette;  // for PaletteKind::cga: palette 0..3
    std::string_view name;
};

struct GraphicsKernel {
    bool active = false;
    int driver = 0;
    int mode = 0;
    const ModeInfo* info = nullptr;
    int result = kGraphicsOk;

    // The screen, cached from video memory while graphics is on.
    uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    uint8_t colourMask = 0;

    // Viewport: drawing coordinates are offset by the origin and clipped to the clip rectangle,
    // which is empty while graphics is off.
    ViewportSettings viewport;
    int originX = 0;
    int originY = 0;
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = -1;
    int clipBottom = -1;

    int currentX = 0;  // current position, relative to the viewport
    int currentY = 0;
    uint8_t colour = 0;
    int backgroundColour = 0;

    LineStyle lineStyle = LineStyle::solid;
    uint16_t linePattern = 0xFFFF;
    int lineThickness = 1;
    WriteMode writeMode = WriteMode::copy;

    int fillPattern = kSolidFill;
    uint8_t fillColour = 0;
    std::array<uint8_t, 8> userFillPattern{};

    TextSettings text;

    // Palette registers and colour registers (0..63 each channel).
    Palette palette;
    std::array<std::array<uint8_t, 3>, 256> colourRegisters{};
};

GraphicsKernel& kernel();

// Plots one screen pixel (screen coordinates) in `colour` when it lies in the clip rectangle.
inline void plotClipped(GraphicsKernel& k, int x, int y, uint8_t colour) {
    if (x < k.clipLeft || x > k.clipRight || y < k.clipTop || y > k.clipBottom) return;
    k.pixels[static_cast<size_t>(y) * k.width + x] = colour;
}

// Records a failed request for graphicsResult.
inline void fail(int code) {
    kernel().result = code;
}

// Whether the triplex font is registered.
bool triplexRegistered();

// Shows the palette: writes the screen colour of every colour number into video memory.
void showPalette();

}  // namespace pc::detail
