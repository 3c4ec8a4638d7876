// Entering and leaving the graphics screen, the mapping of the 16 standard colours onto the
// current mode, and the pixel plotter that every display draws its symbols with.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics.h"

// Registers the linked-in graphics drivers (EGA and VGA, CGA, Hercules) and the stroked font,
// and installs the SuperVGA driver "SVGA256" when a SuperVGA mode was asked for. Also sets the
// console to write straight to video memory unless a multitasker runs. Returns 0, or -1 after
// printing the reason on standard output.
int registerGraphicsDrivers();

// Switches to the mode forced on the command line (screenInfo.forcedMode, svgaMode), else to the
// detected one (anything but VGA, EGA, CGA, Hercules or EGA monochrome becomes CGA 320 x 200 in
// four colours); loads the grey and blue ramps in SuperVGA modes, fills screenInfo and clears the
// screen. Returns 0, or -1 (silently, the screen unchanged) when the driver or mode cannot start.
int enterGraphics();

// Ends graphics mode: the colour text screen returns.
void leaveGraphics();

// Clears the whole graphics screen to the background colour.
void clearGraphics();

// The colour to draw with for standard colour `colour` (0..15) on the current screen: unchanged
// on full-colour drivers; 0 or 15 in the monochrome modes; 0, 15, or one of the three CGA
// foreground colours in the four-colour modes.
int mapColour(int colour);

// Plots pixel (x, y) in the mapped colour, or combined with the screen by exclusive or while
// screenInfo.xorDrawing is set.
void plotPixel(int x, int y, int colour);

// plotPixel for thousands of pixels in one go: the screen's pixels, the mode's colour mapping
// and the drawing rule taken once. It holds the mode and the viewport of the moment it was
// made, so it is made again after anything that may change them.
class PixelPen {
  public:
    // Plots as plotPixel does while screenInfo.xorDrawing is `exclusiveOr`.
    explicit PixelPen(bool exclusiveOr);

    // mapColour of a colour number 0..255.
    int mapped(int colour) const { return mapped_[static_cast<uint8_t>(colour)]; }

    // plotPixel of a colour already mapped.
    void plotMapped(int x, int y, int mappedColour) const {
        int drawn = mappedColour;
        if (exclusiveOr_) {
            int present = pixels_.get(x, y);
            if (litCountsAsWhite_ && present != 0) present = 15;
            drawn ^= present;
        }
        pixels_.put(x, y, drawn);
    }

    // As pc::getPixel.
    int read(int x, int y) const { return pixels_.get(x, y); }

    // pc::PixelAccess::prefetch.
    void prefetch(int x, int y) const { pixels_.prefetch(x, y); }

  private:
    pc::PixelAccess pixels_;
    std::array<uint8_t, 256> mapped_{};
    bool exclusiveOr_ = false;
    bool litCountsAsWhite_ = false;  // the EGA monochrome screen's rule, as plotPixel's
};

// Sets and clears screenInfo.xorDrawing around symbol drawing.
void beginXorDrawing();
void endXorDrawing();

// The detection routine of the SuperVGA driver: the mode asked for, screenInfo.svgaMode.
int svgaModeCallback();
