#include "screen/graphics_modes.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"

namespace {

// The driver and mode a forced mode asks for.
struct DriverMode {
    int driver;
    int mode;
};

bool forcedDriverMode(ForcedGraphicsMode forced, DriverMode& chosen) {
    switch (forced) {
        case ForcedGraphicsMode::ibm8514Low:
            chosen = {pc::kIbm8514Driver, 0};
            return true;
        case ForcedGraphicsMode::ibm8514High:
            chosen = {pc::kIbm8514Driver, 1};
            return true;
        case ForcedGraphicsMode::vga:
            chosen = {pc::kVgaDriver, 2};
            return true;
        case ForcedGraphicsMode::ega:
            chosen = {pc::kEgaDriver, 1};
            return true;
        case ForcedGraphicsMode::cga:
            chosen = {pc::kCgaDriver, 1};
            return true;
        case ForcedGraphicsMode::cgaMono:
            chosen = {pc::kCgaDriver, 4};
            return true;
        case ForcedGraphicsMode::hercules:
            chosen = {pc::kHerculesDriver, 0};
            return true;
        case ForcedGraphicsMode::egaMono:
            chosen = {pc::kEgaMonoDriver, 0};
            return true;
        case ForcedGraphicsMode::none:
            return false;
    }
    return false;
}

bool isMonochromeMode(int driver, int mode) {
    return (driver == pc::kCgaDriver && mode == 4) ||
           (driver == pc::kHerculesDriver && mode == 0) ||
           (driver == pc::kEgaMonoDriver && mode == 0);
}

bool isFourColourDriver(int driver) {
    return driver == pc::kCgaDriver || driver == pc::kHerculesDriver ||
           driver == pc::kEgaMonoDriver;
}

}  // namespace

int registerGraphicsDrivers() {
    pc::setDirectVideo(multitaskerVersion() == 0);
    if (pc::registerLinkedDriver(pc::LinkedDriver::egaVga) < 0 ||
        pc::registerLinkedDriver(pc::LinkedDriver::cga) < 0 ||
        pc::registerLinkedDriver(pc::LinkedDriver::hercules) < 0 ||
        pc::registerLinkedFont(pc::LinkedFont::triplex) < 0) {
        pc::printOut("Not enough Memory to load program or No graphics driver found \n");
        return -1;
    }
    if (screenInfo.svgaMode == 0) return 0;
    pc::graphicsResult();  // start from a clean result
    pc::installUserDriver("SVGA256", svgaModeCallback);
    const int error = pc::graphicsResult();
    if (error != pc::kGraphicsOk) {
        pc::printOut(" Graphics Install Error: %s\n", pc::graphicsErrorMessage(error).c_str());
        return -1;
    }
    return 0;
}

int enterGraphics() {
    // With a SuperVGA mode asked for, detection (which asks svgaModeCallback first) chooses.
    DriverMode chosen{pc::kDetect, 0};
    if (screenInfo.svgaMode == 0 && !forcedDriverMode(screenInfo.forcedMode, chosen)) {
        pc::detectGraphics(chosen.driver, chosen.mode);
        const int d = chosen.driver;
        if (d != pc::kVgaDriver && d != pc::kEgaDriver && d != pc::kCgaDriver &&
            d != pc::kHerculesDriver && d != pc::kEgaMonoDriver) {
            chosen = {pc::kCgaDriver, 1};
        }
    }
    if (chosen.driver < 0) return -1;

    pc::graphicsResult();  // start from a clean result
    pc::initGraphics(chosen.driver, chosen.mode, "");
    if (pc::graphicsResult() != pc::kGraphicsOk) return -1;

    if (screenInfo.svgaMode != 0) {
        for (int i = 0; i < 64; ++i) pc::setRgbPalette(16 + i, 63 - i, 63 - i, 63 - i);
        for (int i = 0; i < 64; ++i) pc::setRgbPalette(80 + i, 0, 0, 63 - i);
    }

    screenInfo.driver = static_cast<int16_t>(chosen.driver);
    screenInfo.mode = static_cast<int16_t>(chosen.mode);
    screenInfo.maxX = static_cast<int16_t>(pc::getMaxX());
    screenInfo.maxY = static_cast<int16_t>(pc::getMaxY());
    int aspectX = 0;
    int aspectY = 0;
    pc::getAspectRatio(aspectX, aspectY);
    screenInfo.aspectX = static_cast<int16_t>(aspectX);
    screenInfo.aspectY = static_cast<int16_t>(aspectY);
    screenInfo.aspectRatio = static_cast<double>(aspectY) / aspectX;
    const int paletteSize = pc::getPaletteSize();
    const int colours = pc::getMaxColour() + 1;
    screenInfo.colourCount = static_cast<int16_t>(paletteSize > colours ? paletteSize : colours);
    screenInfo.modeName = pc::getModeName(chosen.mode);

    pc::clearDevice();
    return 0;
}

void leaveGraphics() {
    pc::closeGraphics();
}

void clearGraphics() {
    pc::clearDevice();
}

int mapColour(int colour) {
    const int driver = screenInfo.driver;
    if (isMonochromeMode(driver, screenInfo.mode)) return colour == 0 ? 0 : 15;
    if (isFourColourDriver(driver)) {
        if (colour == 0) return 0;
        if (colour == 7 || colour == 8 || colour == 15) return 15;
        return colour % 3 + 1;
    }
    return colour;
}

namespace {

// A lit pixel of the EGA monochrome screen counts as 15, the colour the monochrome mapping draws
// with, so that drawing it again in any colour by exclusive or clears it.
bool litCountsAsWhite() {
    return screenInfo.driver == pc::kEgaMonoDriver && screenInfo.mode == 0;
}

}  // namespace

void plotPixel(int x, int y, int colour) {
    int drawn = mapColour(colour);
    if (screenInfo.xorDrawing != 0) {
        int present = pc::getPixel(x, y);
        if (litCountsAsWhite() && present != 0) present = 15;
        drawn ^= present;
    }
    pc::putPixel(x, y, drawn);
}

PixelPen::PixelPen(bool exclusiveOr)
    : pixels_(pc::pixelAccess()), exclusiveOr_(exclusiveOr), litCountsAsWhite_(litCountsAsWhite()) {
    for (int colour = 0; colour < 256; ++colour) {
        mapped_[static_cast<size_t>(colour)] = static_cast<uint8_t>(mapColour(colour));
    }
}

void beginXorDrawing() {
    screenInfo.xorDrawing = 1;
}

void endXorDrawing() {
    screenInfo.xorDrawing = 0;
}

int svgaModeCallback() {
    return screenInfo.svgaMode;
}
