#include "sky/projections.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/sidereal_time.h"
#include "catalog/object_code.h"
#include "platform/checked_math.h"
#include "platform/graphics.h"
#include "screen/graphics_modes.h"
#include "screen/screen_info.h"
#include "sky/sky_view.h"
#include "sky/symbols.h"

namespace {

// The Sky Map's side margins are this fraction of maxX.
constexpr double kMapMarginFraction = 0.12;

void drawWithRule(int x, int y, int code, int trails, int phase, int enlarged, double magnitude,
                  const PixelBox& inside) {
    if (trails == 0) beginXorDrawing();
    const int colour = (screenInfo.svgaMode != 0 && isBrightnessClass(code)) ? starShade(magnitude)
                                                                             : objectColour(code);
    drawSymbol(code, x, y, colour, phase, enlarged, inside);
    if (trails == 0) endXorDrawing();
}

// What every forward projection does once it has the pixel: the symbol, kept to `inside`.
void commonTail(int16_t px, int16_t py, int code, int trails, int16_t& x, int16_t& y, int phase,
                int enlarged, double magnitude, const PixelBox& inside = kWholeScreen) {
    x = px;
    y = py;
    if (code < 0) return;
    if (trails == 0 && isBrightnessClass(code) && pc::getPixel(x, y) != 0) {
        x = -1;
        y = -1;
        return;
    }
    drawWithRule(x, y, code, trails, phase, enlarged, magnitude, inside);
}

double mapMargin() {
    return screenInfo.maxX * kMapMarginFraction;
}

}  // namespace

void plotHorizon(double altitude, double azimuth, double viewAzimuth, int code, int trails,
                 int16_t& x, int16_t& y, int phase, int enlarged, double magnitude) {
    x = -1;
    y = -1;
    if (!(altitude >= 0.0) || !std::isfinite(azimuth)) return;
    const double left = viewAzimuth - 90.0;
    double right = viewAzimuth + 90.0;
    if (right > 360.0) right -= 360.0;
    bool inside = false;
    if (left < 0.0) {
        inside = azimuth >= left + 360.0 || azimuth <= right;
    } else if (left > right) {
        inside = azimuth >= left || azimuth <= right;
    } else {
        inside = left <= azimuth && azimuth <= right;
    }
    if (!inside) return;
    const double across = std::cos((viewAzimuth + 90.0 - azimuth) * kDegreesToRadians);
    const double a = altitude * kDegreesToRadians;
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double px = (maxX - 2 * kSideMargin) * std::cos(a) * across / 2.0 + (maxX / 2);
    const double py = maxY - ((maxY - kTopMargin - kHorizonMargin) * std::sin(a) + kHorizonMargin);
    commonTail(truncatedToPixel(px), truncatedToPixel(py), code, trails, x, y, phase, enlarged,
               magnitude);
}

void plotZenith(double altitude, double azimuth, int code, int trails, int16_t& x, int16_t& y,
                int phase, int enlarged, double magnitude) {
    x = -1;
    y = -1;
    const double viewAngle = skyView.zenithViewAngle;
    if (!(altitude >= viewAngle) || !std::isfinite(azimuth)) return;
    const double r =
        std::cos(altitude * kDegreesToRadians) / std::cos(viewAngle * kDegreesToRadians);
    double theta = azimuth - 90.0;
    if (theta < 0.0) theta += 360.0;
    double p = 0.0;
    double q = 0.0;
    polarToRect(theta, r, p, q);
    const double u = -p;  // east to the left
    const double v = q;
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double px =
        (maxY * screenInfo.aspectRatio - kTopMargin - kHorizonMargin) * u / 2.0 + maxX / 2.0;
    const double py = (maxY - kTopMargin - kHorizonMargin) * v / 2.0 + maxY / 2.0;
    commonTail(truncatedToPixel(px), truncatedToPixel(py), code, trails, x, y, phase, enlarged,
               magnitude);
}

SkyMapGrid skyMapGrid(const MapWindow& window) {
    SkyMapGrid grid;
    grid.raLeft = window.raLeft;
    grid.raRight = window.raRight;
    if (grid.raLeft <= grid.raRight) {
        grid.raLeft += 24.0;
        grid.spansZero = true;
    }
    grid.decTop = window.decTop;
    grid.decBottom = window.decBottom;
    grid.margin = static_cast<int>(mapMargin());
    grid.width = screenInfo.maxX - 2 * grid.margin;
    grid.height = screenInfo.maxY - kTopMargin - kHorizonMargin;
    return grid;
}

void plotSkyMap(double rightAscension, double declination, const MapWindow& window, int code,
                int trails, int16_t& x, int16_t& y, int phase, int enlarged, double magnitude) {
    x = -1;
    y = -1;
    int16_t px = 0;
    int16_t py = 0;
    if (!skyMapPixel(skyMapGrid(window), rightAscension, declination, px, py)) return;
    commonTail(px, py, code, trails, x, y, phase, enlarged, magnitude, skyMapInterior());
}

void plotAtPixel(int16_t px, int16_t py, int code, int trails, int16_t& x, int16_t& y, int phase,
                 int enlarged, double magnitude) {
    commonTail(px, py, code, trails, x, y, phase, enlarged, magnitude);
}

void replotSymbol(int x, int y, int code, int trails, int phase, int enlarged, double magnitude) {
    drawWithRule(x, y, code, trails, phase, enlarged, magnitude, kWholeScreen);
}

StarPen::StarPen(int trails, int enlarged, const PixelBox& inside)
    : inside_(inside), shaded_(screenInfo.svgaMode != 0) {
    for (int code = 0; code < kObjectCodeCount; ++code) {
        const auto index = static_cast<size_t>(code);
        drawn_[index] = trails == 0 && isBrightnessClass(code) && isPointSymbol(code, enlarged);
        colours_[index] = static_cast<uint8_t>(pen_.mapped(objectColour(code)));
    }
}

PixelBox skyMapFrame() {
    const int m = static_cast<int>(mapMargin());
    return {m, kTopMargin, screenInfo.maxX - m - 1, screenInfo.maxY - kHorizonMargin - 1};
}

PixelBox skyMapInterior() {
    const PixelBox frame = skyMapFrame();
    return {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
}

void replotSkyMapSymbol(int x, int y, int code, int trails, int phase, int enlarged,
                        double magnitude) {
    drawWithRule(x, y, code, trails, phase, enlarged, magnitude, skyMapInterior());
}

void plotOrbitBody(double angle, double radius, int code, double scale, int trails, int16_t& x,
                   int16_t& y) {
    double p = 0.0;
    double q = 0.0;
    polarToRect(angle, radius, p, q);
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double unit = maxY / scale;
    x = truncatedToPixel(unit * p + maxX / 2.0);
    y = truncatedToPixel(maxY - (unit * q + maxY / 2.0));
    if (trails == 0) beginXorDrawing();
    drawSymbol(code, x, y, objectColour(code), 0, 0);
    if (trails == 0) endXorDrawing();
}

int16_t horizonToSky(int x, int y, double viewAzimuth, double& altitude, double& azimuth) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double s =
        static_cast<double>(maxY - y - kHorizonMargin) / (maxY - kTopMargin - kHorizonMargin);
    if (!(s >= -1.0 && s <= 1.0)) return -1;
    const double a = arcSinDegrees(s);
    if (a < 0.0) return -1;
    const int centre = maxX / 2;
    const int halfWidth = (maxX - 2 * kSideMargin) / 2;
    const double g = static_cast<double>(x - centre) / halfWidth / std::cos(a * kDegreesToRadians);
    if (!(g >= -1.0 && g <= 1.0)) return -1;
    altitude = a;
    azimuth = viewAzimuth + 90.0 - arcCosDegrees(g);
    return 0;
}

int16_t zenithToSky(int x, int y, double& altitude, double& azimuth) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double u =
        -2.0 * (x - maxX / 2.0) / (maxY * screenInfo.aspectRatio - kTopMargin - kHorizonMargin);
    const double v = 2.0 * (y - maxY / 2.0) / (maxY - kTopMargin - kHorizonMargin);
    const double r = pc::sqrt(u * u + v * v);
    if (r > 1.0) return -1;
    double angle = (r == 0.0) ? 0.0 : pc::atan2(v, u) * kRadiansToDegrees;
    if (angle < 0.0) angle += 360.0;
    azimuth = wrapAngle(angle + 90.0, 360.0);
    altitude = arcCosDegrees(r * std::cos(skyView.zenithViewAngle * kDegreesToRadians));
    return 0;
}

int16_t skyMapToSky(int x, int y, const MapWindow& window, double& rightAscension,
                    double& declination) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double m = mapMargin();
    if (!(m < x && x < maxX - m && kTopMargin < y && y < maxY - kHorizonMargin)) return -1;
    const int k = static_cast<int>(x - m);
    double raLeft = window.raLeft;
    if (raLeft <= window.raRight) raLeft += 24.0;
    double ra = raLeft - k / (maxX - 2.0 * m) * (raLeft - window.raRight);
    if (ra >= 24.0) ra -= 24.0;
    rightAscension = ra;
    declination = window.decTop - static_cast<double>(y - kTopMargin) /
                                      (maxY - kTopMargin - kHorizonMargin) *
                                      (window.decTop - window.decBottom);
    return 0;
}

int16_t orbitToPlane(int x, int y, double scale, double& angle, double& radius) {
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    const double unit = maxY / scale;
    const double u = (x - maxX / 2.0) / unit;
    const double v = ((maxY - y) - maxY / 2.0) / unit;
    rectToPolar(u, v, radius, angle);
    if (v < 0.0) angle = 360.0 - angle;
    return 0;
}

ScreenPoint plotHorizon(const HorizontalPlace& place, double viewAzimuth,
                        const SymbolStyle& style) {
    ScreenPoint point;
    plotHorizon(place.altitude, place.azimuth, viewAzimuth, style.code, style.trails, point.x,
                point.y, style.phase, style.enlarged, style.magnitude);
    return point;
}

ScreenPoint plotZenith(const HorizontalPlace& place, const SymbolStyle& style) {
    ScreenPoint point;
    plotZenith(place.altitude, place.azimuth, style.code, style.trails, point.x, point.y,
               style.phase, style.enlarged, style.magnitude);
    return point;
}
