#include "sky/backgrounds.h"

#include <cmath>
#include <string_view>

#include "astro/angles.h"
#include "catalog/object_code.h"
#include "platform/graphics.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "sky/projections.h"
#include "sky/status_lines.h"
#include "tables/formatting.h"

namespace {

constexpr int kFrameColour = 8;  // dark grey
constexpr int kFullMoonPhase = 180;

// One entry of the legend: the body, and whether it sits in the left column.
struct LegendEntry {
    ObjectCode body;
    int row;  // y of its symbol and name
    bool left;
};
// The legend's rows: the first, and the step between two; on a narrow screen a smaller step,
// and the names that far from the screen's edges.
constexpr int kFirstRow = 10;
constexpr int kRowStep = 20;
constexpr int kNarrowRowStep = 14;
constexpr int kNarrowNameInset = 14;

constexpr std::array<LegendEntry, 10> kLegend{{
    {kSun, 10, true},
    {kMoon, 30, true},
    {kMercury, 50, true},
    {kVenus, 70, true},
    {kMars, 90, true},
    {kJupiter, 10, false},
    {kSaturn, 30, false},
    {kUranus, 50, false},
    {kNeptune, 70, false},
    {kPluto, 90, false},
}};

// The Horizon display's compass labels, left, centre and right, by view azimuth / 45.
struct CompassLabels {
    std::string_view left;
    std::string_view centre;
    std::string_view right;
};
constexpr std::array<CompassLabels, 8> kCompassLabels{{
    {"West", "North", "East"},       // 0
    {"N-West", "N-East", "S-East"},  // 45
    {"North", "East", "South"},      // 90
    {"N-East", "S-East", "S-West"},  // 135
    {"East", "South", "West"},       // 180
    {"S-East", "S-West", "N-West"},  // 225
    {"South", "West", "North"},      // 270
    {"S-West", "N-West", "N-East"},  // 315
}};

// The compass labels for a view azimuth: the eighth of the circle it lies in. The settings and
// the display's arrows give only whole multiples of 45; a view read from a save file between
// two of them is labelled by the one below it.
const CompassLabels& compassLabels(double viewAzimuth) {
    const double reduced = wrapAngle(viewAzimuth, 360.0);
    // A view that is no number (none of the settings can give one) is labelled as north.
    const int whole = std::isfinite(reduced) ? static_cast<int>(std::floor(reduced)) : 0;
    return kCompassLabels[static_cast<size_t>((whole / 45) % 8)];
}

void frameText(int x, int y, std::string_view text, int horizontal, int vertical, int multiplier,
               int divisor) {
    drawText(x, y, text, horizontal, vertical, pc::kTriplexFont, pc::kHorizontalText, multiplier,
             divisor, kFrameColour);
}

void drawHorizonOutline() {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double fineStep = 2.0 / maxX;
    int previousX = 0;
    int previousY = 0;
    bool first = true;
    for (double t = -1.0; t <= 0.01;) {
        const int px = static_cast<int>((maxX - 20) * t / 2.0 + (maxX / 2));
        const int py = static_cast<int>(maxY - ((maxY - 40) * std::sqrt(1.0 - t * t) + 30));
        if (!first) {
            pc::line(previousX, previousY, px, py);
            pc::line(maxX - previousX, previousY, maxX - px, py);
        }
        first = false;
        previousX = px;
        previousY = py;
        const double size = std::fabs(t);
        if (size > 0.95) {
            t += 0.004;  // the steep lower ends
        } else if (size <= 0.02) {
            t += fineStep;  // the flat top
        } else {
            t += 0.02;
        }
    }
}

// Writes the edge label `index` anew: its previous text in black, then `text` in dark grey.
void replaceLabel(size_t index, int x, int y, const std::string& text, int horizontal,
                  int vertical) {
    std::string& last = skyMapLabels.texts[index];
    drawText(x, y, last, horizontal, vertical, pc::kBitmapFont, pc::kHorizontalText, 1, 2, 0);
    drawText(x, y, text, horizontal, vertical, pc::kBitmapFont, pc::kHorizontalText, 1, 2,
             kFrameColour);
    last = text;
}

}  // namespace

void drawLegend() {
    const int maxX = screenInfo.maxX;
    // A narrow screen's Sky Map margin is 38 pixels: the names are written smaller and nearer
    // their symbols, so that they end before the map's frame, and the rows closer, so that the
    // lowest stays above the declination label at the map's middle.
    const bool narrow = narrowScreen();
    const int nameInset = narrow ? kNarrowNameInset : 20;
    const int divisor = narrow ? 2 : 3;
    const int multiplier = narrow ? 1 : 2;
    for (const LegendEntry& entry : kLegend) {
        const int row =
            narrow ? kFirstRow + (entry.row - kFirstRow) * kNarrowRowStep / kRowStep : entry.row;
        const int symbolX = entry.left ? 10 : maxX - 10;
        const int nameX = entry.left ? nameInset : maxX - nameInset;
        replotSymbol(symbolX, row, entry.body, 0, kFullMoonPhase, 0, 0.0);
        frameText(nameX, row, objectShortName(entry.body),
                  entry.left ? pc::kLeftText : pc::kRightText, pc::kCentreText, multiplier,
                  divisor);
    }
    setColourMapped(kFrameColour);
}

void drawHorizonBackground(double viewAzimuth, int mode, int rate) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    drawLegend();
    drawHorizonOutline();
    pc::line(maxX - 10, maxY - 30, 10, maxY - 30);
    const CompassLabels& labels = compassLabels(viewAzimuth);
    frameText(0, maxY, labels.left, pc::kLeftText, pc::kBottomText, 1, 1);
    frameText(maxX, maxY, labels.right, pc::kRightText, pc::kBottomText, 1, 1);
    frameText(maxX / 2, maxY - 25, labels.centre, pc::kCentreText, pc::kTopText, 1, 2);
    drawUpdatingLine(mode, rate);
}

void drawZenithBackground(int mode, int rate) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    drawLegend();
    const double radius = (maxY * screenInfo.aspectRatio - 10 - 30) / 2.0;
    pc::circle(maxX / 2, maxY / 2, static_cast<int>(radius));
    frameText(static_cast<int>(maxX / 2 - radius - 10), maxY / 2, "E", pc::kRightText,
              pc::kCentreText, 3, 3);
    frameText(static_cast<int>(maxX / 2 + radius + 10), maxY / 2, "W", pc::kLeftText,
              pc::kCentreText, 3, 3);
    drawUpdatingLine(mode, rate);
}

void drawSkyMapBackground(int first, int mode, int rate, const MapWindow& window) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    setColourMapped(kFrameColour);
    const double raLeft = window.raLeft == 24.0 ? 0.0 : window.raLeft;
    const double raRight = window.raRight == 24.0 ? 0.0 : window.raRight;
    const PixelBox frame = skyMapFrame();
    const int m = frame.left;
    if (first == 1) {
        drawLegend();
        pc::rectangle(frame.left, frame.top, frame.right, frame.bottom);
    } else {
        // The inside of the frame, where every symbol keeps, and the date-line strip above it.
        const PixelBox inside = skyMapInterior();
        pc::setViewport(inside.left, inside.top, inside.right, inside.bottom, true);
        pc::clearViewport();
        pc::setViewport(frame.left, 0, frame.right, frame.top - 1, true);
        pc::clearViewport();
        pc::setViewport(0, 0, maxX, maxY, true);
    }
    drawUpdatingLine(mode, rate);

    const double centreRa = raLeft > raRight
                                ? raRight + (raLeft - raRight) / 2.0
                                : wrapAngle(raRight + (raLeft + 24.0 - raRight) / 2.0, 24.0);
    const int raY = maxY - 25;
    replaceLabel(0, m, raY, formatHoursMinutes(raLeft), pc::kCentreText, pc::kTopText);
    replaceLabel(1, maxX / 2, raY, formatHoursMinutes(centreRa), pc::kCentreText, pc::kTopText);
    replaceLabel(2, maxX - m, raY, formatHoursMinutes(raRight), pc::kCentreText, pc::kTopText);
    const int decX = maxX - m + 5;
    replaceLabel(3, decX, (maxY - 40) / 2 + 10,
                 formatSignedDegrees(window.decBottom + (window.decTop - window.decBottom) / 2.0),
                 pc::kLeftText, pc::kCentreText);
    replaceLabel(4, decX, maxY - 35, formatSignedDegrees(window.decBottom), pc::kLeftText,
                 pc::kCentreText);
}
