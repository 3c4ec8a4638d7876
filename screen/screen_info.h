// ScreenInfo: what the last entry into graphics mode found, shared by every drawing routine.
#pragma once

#include <cstdint>
#include <string>

// The graphics mode forced on the command line.
enum class ForcedGraphicsMode {
    none,
    vga,
    ega,
    egaMono,
    cga,
    cgaMono,
    hercules,
    ibm8514Low,
    ibm8514High,
};

struct ScreenInfo {
    ForcedGraphicsMode forcedMode = ForcedGraphicsMode::none;  // set by the command line
    int16_t svgaMode = 0;      // SuperVGA mode 1..4 asked for on the command line; 0 none
    int16_t mousePresent = 0;  // a mouse driver answered at start-up
    int16_t driver = 0;        // graphics driver number: 1 CGA, 3 EGA, 5 EGA mono, 6 IBM 8514,
                               // 7 Hercules, 9 VGA; the SuperVGA driver's assigned number
    int16_t mode = 0;          // mode within that driver
    int16_t maxX = 0;          // largest x coordinate (width - 1)
    int16_t maxY = 0;          // largest y coordinate (height - 1)
    int16_t colourCount = 0;   // larger of highest colour + 1 and the palette size
    int16_t aspectX = 0;       // the kernel's aspect factors for the mode
    int16_t aspectY = 0;
    double aspectRatio = 1.0;  // aspectY / aspectX: vertical extents scale by it
    std::string modeName;      // the mode's name as the driver reports it
    uint8_t xorDrawing = 0;    // plotPixel combines with the screen by exclusive or
};

inline ScreenInfo screenInfo;
