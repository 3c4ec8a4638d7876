#include "sky/outlines.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "catalog/constellations.h"
#include "platform/graphics.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "sky/projections.h"

namespace {

constexpr int kOutlineColour = 10;  // light green
// A projection asked for the position alone, with trails on (nothing is drawn either way).
constexpr int kPositionOnly = -1;
constexpr int kTrailsOn = 1;

const OutlineFigure* figureNamed(std::string_view name) {
    for (const OutlineFigure& figure : kOutlineFigures) {
        if (figure.name == name) return &figure;
    }
    return nullptr;
}

// The pixel of figure point `point`, brought to the date of the display's stars by `frame`.
void project(const SkyScene& scene, const CatalogueFrame& frame, const OutlinePoint& point,
             int16_t& x, int16_t& y) {
    double ra = 0.0;
    double dec = 0.0;
    catalogueToDate(frame, point.rightAscension, point.declination, ra, dec);
    if (scene.mode == SkyDisplayMode::SkyMap) {
        plotSkyMap(ra, dec, scene.window, kPositionOnly, kTrailsOn, x, y, 0, scene.enlarged, 0.0);
        return;
    }
    const HorizontalPlace place = toHorizontal(scene.observation(), {ra, dec});
    const double altitude = place.altitude;
    const double azimuth = place.azimuth;
    if (scene.mode == SkyDisplayMode::Horizon) {
        plotHorizon(altitude, azimuth, scene.viewAzimuth, kPositionOnly, kTrailsOn, x, y, 0,
                    scene.enlarged, 0.0);
    } else {
        plotZenith(altitude, azimuth, kPositionOnly, kTrailsOn, x, y, 0, scene.enlarged, 0.0);
    }
}

// The pixels of the rectangle (left, top)-(right, bottom), corners included, as an image.
std::vector<uint8_t> imageOf(int left, int top, int right, int bottom) {
    std::vector<uint8_t> image(pc::imageSize(left, top, right, bottom));
    pc::getImage(left, top, right, bottom, image);
    return image;
}

// A line in the current colour whose two end pixels keep the colours they had; each pixel it
// changes is added to `under` with the colour it had.
void joinKeepingEnds(int x1, int y1, int x2, int y2, OutlineUnderlay& under) {
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    const int right = std::max(x1, x2);
    const int bottom = std::max(y1, y2);
    const std::vector<uint8_t> before = imageOf(left, top, right, bottom);
    const int first = pc::getPixel(x1, y1);
    const int last = pc::getPixel(x2, y2);
    pc::line(x1, y1, x2, y2);
    pc::putPixel(x1, y1, first);
    pc::putPixel(x2, y2, last);
    const std::vector<uint8_t> after = imageOf(left, top, right, bottom);
    // An image is its width and height (two bytes each), then a byte a pixel, row by row.
    constexpr size_t kHeader = 4;
    const int width = right - left + 1;
    for (size_t i = kHeader; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        const int pixel = static_cast<int>(i - kHeader);
        under.pixels.push_back({static_cast<int16_t>(left + pixel % width),
                                static_cast<int16_t>(top + pixel / width), before[i]});
    }
}

}  // namespace

void drawOutline(const SkyScene& scene, std::string_view name, OutlineUnderlay& under) {
    const OutlineFigure* figure = figureNamed(name);
    if (figure == nullptr || scene.mode == SkyDisplayMode::OrbitTop) return;
    setColourMapped(kOutlineColour);
    const CatalogueFrame frame = scene.ephemeris.catalogueFrame(scene.catalogueDay);
    int16_t lastX = -1;
    int16_t lastY = -1;
    bool penUp = false;
    for (int k = 0; k < figure->pointCount; ++k) {
        const OutlinePoint& point = figure->points[static_cast<size_t>(k)];
        if (isPenUp(point)) {
            penUp = true;
            continue;
        }
        int16_t x = -1;
        int16_t y = -1;
        project(scene, frame, point, x, y);
        const bool onScreen = x > 0 && y > 0 && lastX > 0 && lastY > 0;
        const bool acrossTheMap =
            scene.mode == SkyDisplayMode::SkyMap && std::abs(x - lastX) >= screenInfo.maxX / 2;
        if (!penUp && onScreen && !acrossTheMap) joinKeepingEnds(lastX, lastY, x, y, under);
        lastX = x;
        lastY = y;
        penUp = false;
    }
}

void drawAllOutlines(const SkyScene& scene, OutlineUnderlay& under) {
    for (const OutlineFigure& figure : kOutlineFigures) drawOutline(scene, figure.name, under);
}

void eraseOutlines(OutlineUnderlay& under) {
    // Last drawn first: where two segments cross, the first one's record holds what lay under
    // both.
    for (auto pixel = under.pixels.rbegin(); pixel != under.pixels.rend(); ++pixel) {
        pc::putPixel(pixel->x, pixel->y, pixel->colour);
    }
    under.pixels.clear();
}
