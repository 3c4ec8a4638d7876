#include "help/title_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/math_errors.h"
#include "screen/screen_info.h"
#include "time/precision_timer.h"

namespace {

constexpr const char* kVersion = "15.06";
constexpr const char* kProductName = "Zentar";
constexpr int kStarCount = 500;

// Star colours: white, light grey and dark grey in turn; in the 256-colour modes the first 55
// colours of the grey ramp.
constexpr std::array<int, 3> kStarColours{15, 7, 8};
constexpr int kFirstGreyRampColour = 16;
constexpr int kGreyRampStarColours = 55;

// The name's layers: blue, light blue, cyan, light cyan, each 8 pixels further down and right.
constexpr std::array<int, 4> kNameLayerColours{1, 9, 3, 11};
constexpr int kNameLayerStep = 8;

// The 256-colour fade: from black up the blue ramp to bright blue, one colour every 32 ms, then
// white.
constexpr int kFadeFirstColour = 143;
constexpr int kFadeLastColour = 81;
constexpr double kFadeStepMilliseconds = 32.0;

constexpr unsigned kShortPauseMilliseconds = 500;
constexpr unsigned kDiscStepMilliseconds = 5;
constexpr unsigned kFinalPauseMilliseconds = 2000;

constexpr int kDiscColour = 7;
constexpr int kStatusColour = 12;
constexpr int kVersionColour = 3;

// The run-time library's generator: a linear congruence giving 15 bits a number.
class RandomNumbers {
  public:
    explicit RandomNumbers(uint32_t seed) : state_(seed) {}
    int next() {
        state_ = state_ * 22695477u + 1u;
        return static_cast<int>((state_ >> 16) & 0x7FFF);
    }

  private:
    uint32_t state_;
};

bool isTwoHundredFiftySixColourMode() {
    return screenInfo.svgaMode != 0;
}

void drawName(int x, int y, int colour) {
    drawText(x, y, kProductName, pc::kCentreText, pc::kCentreText, pc::kTriplexFont,
             pc::kHorizontalText, 7, 2, colour);
}

// The name fades in from black while it slides one pixel a step down and to the right.
void fadeInName(int x, int y) {
    startPrecisionTimer();
    for (int colour = kFadeFirstColour; colour >= kFadeLastColour; --colour) {
        const TimeStamp noted = readPrecisionTimer();
        drawName(x - 40, y - 20, colour);
        ++x;
        ++y;
        // The wait gives the time slice away in steps of a millisecond until the timer says
        // the step is over.
        while (elapsedMilliseconds(noted, readPrecisionTimer()) < kFadeStepMilliseconds) {
            pc::delay(1);
        }
    }
    drawName(x - 40, y - 20, 15);
    stopPrecisionTimer();
}

void drawNameInLayers(int x, int y) {
    const int driver = screenInfo.driver;
    const bool fourLayers =
        driver == pc::kEgaDriver || driver == pc::kVgaDriver || driver == pc::kIbm8514Driver;
    const size_t layers = fourLayers ? kNameLayerColours.size() : 1;
    for (size_t layer = 0; layer < layers; ++layer) {
        drawName(x, y, kNameLayerColours[layer]);
        drawName(x + 1, y + 1, kNameLayerColours[layer]);
        x += kNameLayerStep;
        y += kNameLayerStep;
    }
}

struct SquareImage {
    std::vector<uint8_t> bytes;
    explicit SquareImage(int size) : bytes(pc::imageSize(0, 0, size, size)) {
        pc::getImage(0, 0, size, size, bytes);
    }
};

// A small grey disc rolls from the top-left corner towards (2w/3, h/2 + 5), drawn and taken
// away again by exclusive or, then the corner's square is put over its last place.
void rollDisc(int w, int h) {
    const int r = std::min(w, h) / 120;
    const int d = 2 * r;
    const SquareImage saved(d);
    pc::setColour(kDiscColour);
    pc::circle(r, r, r);
    pc::setFillStyle(pc::kSolidFill, kDiscColour);
    pc::floodFill(r, r, kDiscColour);
    const SquareImage disc(d);
    pc::putImage(0, 0, saved.bytes, pc::PutMode::copy);
    pc::putImage(0, 0, disc.bytes, pc::PutMode::exclusiveOr);

    const int targetX = 2 * w / 3;
    const int targetY = h / 2 + 5;
    int x = 0;
    int y = 0;
    while (targetX >= x) {
        const int nextX = x + d;
        const int nextY = static_cast<int>(static_cast<double>(targetY) / targetX * nextX);
        pc::putImage(nextX, nextY, disc.bytes, pc::PutMode::exclusiveOr);
        pc::delay(kDiscStepMilliseconds);
        pc::putImage(x, y, disc.bytes, pc::PutMode::exclusiveOr);
        pc::delay(kDiscStepMilliseconds);
        x = nextX;
        y = nextY;
    }
    pc::putImage(x, y, saved.bytes, pc::PutMode::copy);
}

std::string daylightSavingLine(const TimeZone& zone) {
    // A named zone brings its own daylight time.
    if (!zone.name.empty()) return "Local Time of " + zone.name;
    switch (zone.dstRule) {
        case DstRule::Disabled:
            return "Daylight Savings Time Correction DISABLED";
        case DstRule::European:
            return "European Daylight Savings Time Correction";
        case DstRule::Australian:
            return "Australian Daylight Savings Time Correction";
        case DstRule::USA:
            break;
    }
    return "U.S. Daylight Savings Time Correction";
}

void drawStatusLine(int w, int bottom, const std::string& text) {
    drawText(w / 2, bottom, text, pc::kCentreText, pc::kBottomText, pc::kBitmapFont,
             pc::kHorizontalText, 1, 1, kStatusColour);
}

void drawStatusLines(int w, int h, const TimeZone& zone) {
    drawStatusLine(w, h - 15, daylightSavingLine(zone));
    drawStatusLine(w, h - 30,
                   coprocessorType != 0 ? "Math Coprocessor Active"
                                        : "Math Coprocessor Inactive ( 1/10 speed )");
    std::array<char, 32> colours{};
    std::snprintf(colours.data(), colours.size(), " - %d colors", screenInfo.colourCount);
    drawStatusLine(w, h - 45, screenInfo.modeName + colours.data());
    drawStatusLine(w, h - 60,
                   screenInfo.mousePresent != 0 ? "Mouse Installed" : "Mouse NOT Installed");
}

}  // namespace

void drawStarField(int count) {
    const int w = screenInfo.maxX;
    const int h = screenInfo.maxY;
    if (w <= 0 || h <= 0) return;
    RandomNumbers random(pc::biosTickCount());
    for (int i = 0; i < count; ++i) {
        const int x = random.next() % w;
        const int y = random.next() % h;
        const int colour = isTwoHundredFiftySixColourMode()
                               ? kFirstGreyRampColour + i % kGreyRampStarColours
                               : kStarColours[static_cast<size_t>(i % 3)];
        plotPixel(x, y, colour);
    }
}

void showTitleScreen(int16_t skipPauses, const TimeZone& zone) {
    // Without a graphics screen there is nothing to draw on (and no size to draw to).
    if (!pc::graphicsActive()) return;
    const int w = screenInfo.maxX;
    const int h = screenInfo.maxY;

    drawStarField(kStarCount);
    if (isTwoHundredFiftySixColourMode()) {
        fadeInName(w / 2, h / 4);
    } else {
        drawNameInLayers(w / 2, h / 4);
    }
    pc::delay(kShortPauseMilliseconds);
    rollDisc(w, h);
    pc::delay(kShortPauseMilliseconds);
    drawStatusLines(w, h, zone);

    std::array<char, 24> version{};
    std::snprintf(version.data(), version.size(), "Version %s", kVersion);
    drawText(w / 2, 5, version.data(), pc::kCentreText, pc::kTopText, pc::kTriplexFont,
             pc::kHorizontalText, 7, 8, kVersionColour);
    if (skipPauses == 0) pc::delay(kFinalPauseMilliseconds);
}
