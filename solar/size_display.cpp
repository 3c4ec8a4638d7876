#include "solar/size_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalog/object_code.h"
#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "screen/waits_and_signal.h"
#include "tables/formatting.h"

namespace {

// The colour of the disc of each size object, in the 16-colour numbering: the Sun, the planets
// and the Moon as the displays draw them, every star and moon of another planet white.
constexpr int kOtherDiscColour = 15;
int discColour(int object) {
    return object >= kSun && object <= kMoon ? kObjectColours[static_cast<size_t>(object)]
                                             : kOtherDiscColour;
}

constexpr int kMargin = 20;         // pixels between the larger disc and the edge of the screen
constexpr int kTextColour = 8;      // dark grey
constexpr int kTooSmallColour = 4;  // red: the ratio could not be drawn to scale
// The tops of the rows of the diameters and of the ratio on a narrow screen, 8-pixel text.
constexpr int kNarrowMilesRow = 15;
constexpr int kNarrowRatioRow = 25;

// A disc centred at (x, y) of `radius` pixels, its outline in `colour`; true when it is too
// small to draw and stands as its centre pixel alone.
bool drawDisc(int x, int y, int radius, int colour) {
    setColourMapped(colour);
    if (radius <= 0) {
        plotPixel(x, y, colour);
        return true;
    }
    pc::circle(x, y, radius);
    return false;
}

void fillDisc(int x, int y, int colour) {
    setFillMapped(pc::kSolidFill, colour);
    floodFillMapped(x, y, colour);
}

void writeText(int x, int y, const std::string& text, int vertical, int font, int colour) {
    drawText(x, y, text, pc::kCentreText, vertical, font, pc::kHorizontalText, 1, 1, colour);
}

// "%1.0lf Miles" with thousands separators.
std::string milesText(int object) {
    std::string text = formatted("%1.0lf Miles", sizeObjectDiameterMiles(object));
    groupDigits(text);
    return text;
}

// The larger diameter over the smaller, "%1.1lf" with thousands separators, on the side of the
// larger object.
std::string ratioText(double diameterA, double diameterB) {
    std::string ratio =
        formatted("%1.1lf", diameterA >= diameterB ? diameterA / diameterB : diameterB / diameterA);
    groupDigits(ratio);
    return diameterA >= diameterB ? ratio + " : 1.0" : "1.0 : " + ratio;
}

}  // namespace

void runSizeDisplay(int objectA, int objectB) {
    const int w = screenInfo.maxX;
    const int h = screenInfo.maxY;
    const double diameterA = sizeObjectDiameterKm(objectA);
    const double diameterB = sizeObjectDiameterKm(objectB);
    const int colourA = discColour(objectA);
    const int colourB = discColour(objectB);

    // The larger disc spans `space` pixels; `perKm` is pixels of radius a kilometre of diameter.
    const double space = std::min(w / 2.0, static_cast<double>(h)) - kMargin;
    const double perKm = space / std::max(diameterA, diameterB) / 2.0;
    const int xA = w / 4;
    const int xB = 3 * w / 4;
    const int y = h / 2;
    bool tooSmall = drawDisc(xA, y, static_cast<int>(perKm * diameterA), colourA);
    tooSmall = drawDisc(xB, y, static_cast<int>(perKm * diameterB), colourB) || tooSmall;
    fillDisc(xA, y, colourA);
    fillDisc(xB, y, colourB);

    // A narrow screen has no room for the diameters beside "Diameter", nor for the ratio between
    // the names: they stand in rows of their own under "Diameter", above the discs.
    const bool narrow = narrowScreen();
    const int milesY = narrow ? kNarrowMilesRow : 5;
    const int ratioY = narrow ? kNarrowRatioRow : 7 * h / 8;
    writeText(w / 2, 5, "Diameter", pc::kTopText, pc::kBitmapFont, kTextColour);
    writeText(xA, milesY, milesText(objectA), pc::kTopText, pc::kBitmapFont, kTextColour);
    writeText(xB, milesY, milesText(objectB), pc::kTopText, pc::kBitmapFont, kTextColour);
    writeText(w / 2, ratioY, ratioText(diameterA, diameterB), pc::kTopText, pc::kBitmapFont,
              tooSmall ? kTooSmallColour : kTextColour);
    writeText(xA, h - 10, sizeObjectName(objectA), pc::kBottomText, pc::kTriplexFont, colourA);
    writeText(xB, h - 10, sizeObjectName(objectB), pc::kBottomText, pc::kTriplexFont, colourB);

    waitKeyOrButton();
}
