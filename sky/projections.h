// The screen geometry of the sky displays: the Horizon, Zenith and Sky Map projections that put
// an object's symbol on the screen, the way back from a pointer position to the sky for picking,
// and the plane projection of the orbit displays. Sizes come from screenInfo; every computed
// coordinate is truncated toward zero to a 16-bit pixel. A position of x = y = -1 means the
// object is not on the display.
#pragma once

#include <array>
#include <cstdint>

#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "screen/graphics_modes.h"
#include "sky/map_window.h"
#include "sky/symbols.h"

// The layout of the sky displays: the horizon (and the Sky Map's bottom edge) lies this far
// above the bottom of the screen, the zenith (and the map's top edge) this far below the top;
// the Horizon view spans the width less this much on each side.
inline constexpr int kHorizonMargin = 30;
inline constexpr int kTopMargin = 10;
inline constexpr int kSideMargin = 10;

// A computed coordinate as a pixel: truncated toward zero, and held to the 16-bit range so that
// an object far off the screen stays far off it.
inline int16_t truncatedToPixel(double value) {
    if (!(value > -32768.0)) return -32768;
    if (!(value < 32767.0)) return 32767;
    return static_cast<int16_t>(value);
}

// --- Forward projections ---
//
// Each fills x and y with the object's pixel, or -1 when it is not on the display; when `code`
// (an ObjectCode) is 0 or more it then draws the symbol there: by exclusive or when `trails` is 0
// (so that drawing it again at the same place removes it), plainly when trails are on. A star
// (codes 11..14) whose pixel is already lit is not drawn with trails off and gets -1, so that it
// never erases another symbol, a label or a line. `phase` is the Moon's phase value (whole
// degrees, used by code 10 only), `enlarged` the enlarged-stars flag, `magnitude` the star's
// magnitude (used for the grey shading of the 256-colour modes only). A negative code asks for
// the position alone.

// Horizon display: the quarter sphere seen facing `viewAzimuth`, 90 degrees to either side and
// up to the zenith. `altitude`, `azimuth` and `viewAzimuth` in degrees (azimuth from north
// through east). The horizon lies on y = maxY - 30, the zenith at y = 10.
void plotHorizon(double altitude, double azimuth, double viewAzimuth, int code, int trails,
                 int16_t& x, int16_t& y, int phase, int enlarged, double magnitude);

// Zenith display: what stands higher than skyView.zenithViewAngle, in a circle, north up
// and east to the left. Degrees.
void plotZenith(double altitude, double azimuth, int code, int trails, int16_t& x, int16_t& y,
                int phase, int enlarged, double magnitude);

// How a projection draws an object's symbol, as the arguments of the same names above: its
// ObjectCode (negative: the position alone), exclusive or unless `trails`, the Moon's phase, the
// enlarged-stars flag and a star's magnitude.
struct SymbolStyle {
    int code = -1;
    int trails = 0;
    int phase = 0;
    int enlarged = 0;
    double magnitude = 0.0;
};

// A pixel of the screen; x = y = -1 when the object is not on the display.
struct ScreenPoint {
    int16_t x = -1;
    int16_t y = -1;
};

// plotHorizon and plotZenith of the point at `place` in `style`, returning its pixel.
ScreenPoint plotHorizon(const HorizontalPlace& place, double viewAzimuth, const SymbolStyle& style);
ScreenPoint plotZenith(const HorizontalPlace& place, const SymbolStyle& style);

// Sky Map display: right ascension `rightAscension` (hours) and declination `declination`
// (degrees) inside `window`, edges excluded; right ascension grows to the left. A window whose
// left edge is not east of its right edge spans 0 h (equal edges: the whole 24 hours).
void plotSkyMap(double rightAscension, double declination, const MapWindow& window, int code,
                int trails, int16_t& x, int16_t& y, int phase, int enlarged, double magnitude);

// What plotHorizon and plotZenith do once they have found the pixel (px, py) of an object on
// the display: store it in x and y, and draw the symbol there by the same rules.
void plotAtPixel(int16_t px, int16_t py, int code, int trails, int16_t& x, int16_t& y, int phase,
                 int enlarged, double magnitude);

// Draws the symbol of `code` at a stored position (x, y), with the colour and the exclusive-or
// rule of the projections, without any visibility test. Drawing again what a projection drew
// removes it when trails are off.
void replotSymbol(int x, int y, int code, int trails, int phase, int enlarged, double magnitude);

// The Sky Map's frame: the rectangle of its frame line, and the area inside that line. The
// display clears only the inside when it redraws, so every Sky Map symbol keeps to it: an
// object's pixel may lie on the frame line, but no part of its symbol is drawn on or beyond it.
PixelBox skyMapFrame();
PixelBox skyMapInterior();

// replotSymbol for the Sky Map: only the part of the symbol inside the frame, as plotSkyMap
// draws it.
void replotSkyMapSymbol(int x, int y, int code, int trails, int phase, int enlarged,
                        double magnitude);

// --- The stars of a pass ---
//
// A sky display's pass erases and draws thousands of stars. These give the very pixels of
// plotSkyMap, replotSymbol, replotSkyMapSymbol and plotAtPixel with what they need taken once a
// pass.

// The Sky Map's projection for one window: the edges with the wrap past 0 h resolved, and the
// sizes in pixels.
struct SkyMapGrid {
    double raLeft = 0;  // 24 h more than the window's when the window spans 0 h
    double raRight = 0;
    bool spansZero = false;
    double decTop = 0;
    double decBottom = 0;
    double width = 0;   // the pixels across, as plotSkyMap multiplies
    double height = 0;  // and down
    int margin = 0;     // left of the map

    bool operator==(const SkyMapGrid&) const = default;
};
SkyMapGrid skyMapGrid(const MapWindow& window);

// The pixel plotSkyMap gives a place; false when the place is not inside the window.
inline bool skyMapPixel(const SkyMapGrid& grid, double rightAscension, double declination,
                        int16_t& px, int16_t& py) {
    double ra = rightAscension;
    if (grid.spansZero && ra < grid.raRight) ra += 24.0;
    if (!(grid.raRight < ra && ra < grid.raLeft && grid.decBottom < declination &&
          declination < grid.decTop)) {
        return false;
    }
    px = static_cast<int16_t>(
        truncatedToPixel(grid.width * (grid.raLeft - ra) / (grid.raLeft - grid.raRight)) +
        grid.margin);
    py = static_cast<int16_t>(truncatedToPixel(grid.height * (grid.decTop - declination) /
                                               (grid.decTop - grid.decBottom)) +
                              kTopMargin);
    return true;
}

// Erases and draws the stars whose symbol is their one pixel, as replotSymbol (or
// replotSkyMapSymbol) and plotAtPixel do, with one pen for the pass. It holds the screen's
// mode and viewport of the moment it was made: it is made again after anything that may change
// them.
class StarPen {
  public:
    StarPen() = default;
    // For a display drawing with `trails` and `enlarged`, keeping symbols to `inside`.
    StarPen(int trails, int enlarged, const PixelBox& inside);

    // Whether the pen erases and draws stars of class `code`: stars drawn as one pixel by
    // exclusive or. Others take replotSymbol and plotAtPixel.
    bool draws(int code) const {
        return code >= 0 && code < kObjectCodeCount && drawn_[static_cast<size_t>(code)];
    }

    // replotSymbol of a star the pen draws.
    void erase(int x, int y, int code, double magnitude) const {
        plotInside(x, y, colourOf(code, magnitude));
    }

    // plotAtPixel of a star the pen draws at (px, py): not drawn (and -1) where a pixel is lit.
    void plot(int16_t px, int16_t py, int code, int16_t& x, int16_t& y, double magnitude) const {
        x = px;
        y = py;
        if (pen_.read(x, y) != 0) {
            x = -1;
            y = -1;
            return;
        }
        plotInside(x, y, colourOf(code, magnitude));
    }

    // Fetches the pixel (x, y) ahead of its erasing and drawing.
    void prefetch(int x, int y) const { pen_.prefetch(x, y); }

  private:
    int colourOf(int code, double magnitude) const {
        return shaded_ ? pen_.mapped(starShade(magnitude)) : colours_[static_cast<size_t>(code)];
    }
    void plotInside(int x, int y, int colour) const {
        if (x < inside_.left || x > inside_.right || y < inside_.top || y > inside_.bottom) return;
        pen_.plotMapped(x, y, colour);
    }

    PixelPen pen_{true};
    PixelBox inside_ = kWholeScreen;
    bool shaded_ = false;  // the 256-colour modes' grey shading
    std::array<bool, kObjectCodeCount> drawn_{};
    std::array<uint8_t, kObjectCodeCount> colours_{};  // mapped
};

// The orbit displays' plane: the point at `angle` (degrees) and `radius` from the centre of the
// screen, maxY / `scale` pixels a unit of radius, y up; draws the symbol of `code` there in its
// table colour (by exclusive or unless `trails`), with no visibility test.
void plotOrbitBody(double angle, double radius, int code, double scale, int trails, int16_t& x,
                   int16_t& y);

// --- Inverse projections: pointer position to sky; 0, or -1 off the display's sky area ---

// Horizon display facing `viewAzimuth`: altitude (0..90) and azimuth (degrees, between
// viewAzimuth - 90 and viewAzimuth + 90, not brought into 0..360) of pixel (x, y).
int16_t horizonToSky(int x, int y, double viewAzimuth, double& altitude, double& azimuth);

// Zenith display: altitude and azimuth (0..360) of pixel (x, y), inside the view-angle circle.
int16_t zenithToSky(int x, int y, double& altitude, double& azimuth);

// Sky Map display: right ascension (hours, 0..24) and declination (degrees) of pixel (x, y),
// strictly inside the map's frame.
int16_t skyMapToSky(int x, int y, const MapWindow& window, double& rightAscension,
                    double& declination);

// Orbit displays of `scale`: the angle (degrees 0..360) and radius of pixel (x, y) in the plane
// of plotOrbitBody. Always 0.
int16_t orbitToPlane(int x, int y, double scale, double& angle, double& radius);
