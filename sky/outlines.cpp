#include "sky/outlines.h"

#include <cstdint>
#include <cstdlib>

#include "astro/catalogue_places.h"
#include "astro/ephemeris.h"
#include "catalog/constellations.h"
#include "platform/graphics.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "sky/projections.h"

namespace {

constexpr int kOutlineColour = 10;  // light green
constexpr int kErased = 0;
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
    const HorizontalPlace place = toHorizontal(scene.observation, {ra, dec});
    const SymbolStyle positionOnly{kPositionOnly, kTrailsOn, 0, scene.enlarged, 0.0};
    const ScreenPoint pixel = scene.mode == SkyDisplayMode::Horizon
                                  ? plotHorizon(place, scene.viewAzimuth, positionOnly)
                                  : plotZenith(place, positionOnly);
    x = pixel.x;
    y = pixel.y;
}

// A line in the current colour whose two end pixels keep the colours they had.
void joinKeepingEnds(int x1, int y1, int x2, int y2) {
    const int first = pc::getPixel(x1, y1);
    const int last = pc::getPixel(x2, y2);
    pc::line(x1, y1, x2, y2);
    pc::putPixel(x1, y1, first);
    pc::putPixel(x2, y2, last);
}

}  // namespace

void drawOutline(const SkyScene& scene, std::string_view name, int show) {
    const OutlineFigure* figure = figureNamed(name);
    if (figure == nullptr || scene.mode == SkyDisplayMode::OrbitTop) return;
    setColourMapped(show == 1 ? kOutlineColour : kErased);
    const CatalogueFrame frame =
        scene.observation.observer.ephemeris.catalogueFrame(scene.catalogueDay);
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
        if (!penUp && onScreen && !acrossTheMap) joinKeepingEnds(lastX, lastY, x, y);
        lastX = x;
        lastY = y;
        penUp = false;
    }
}

void drawAllOutlines(const SkyScene& scene, int show) {
    for (const OutlineFigure& figure : kOutlineFigures) drawOutline(scene, figure.name, show);
}
