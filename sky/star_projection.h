// The quick way of many catalogue objects onto the Horizon and Zenith displays in one pass. Each
// object's place of date is taken once as a unit vector; each pass turns the observer's horizon
// at the pass's moment, with the display's view and screen size, into three rows; an object's
// pixel is then three dot products. The per-object way (frameToHorizontal, then plotHorizon or
// plotZenith) takes eight trigonometric functions for the same pixel.
//
// The two ways round differently. Where the difference could matter (an object within a
// rounding bound of a pixel's edge, of the horizon, of the Zenith view's circle or of the edges
// of the Horizon view), the quick way gives no answer and the caller takes the per-object way
// for that object, so that every object lands on the very pixel the per-object way gives it.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "astro/transforms.h"

// A direction on the sky of date as a unit vector: x towards right ascension 0 h on the equator,
// y towards 6 h, z towards the north celestial pole.
struct SkyDirection {
    double x = 1;
    double y = 0;
    double z = 0;
};

// The direction of right ascension `rightAscension` (hours) and declination `declination`
// (degrees).
SkyDirection skyDirection(double rightAscension, double declination);

// What the quick way says of one object: off the display, on a pixel, or nothing (take the
// per-object way).
enum class StarVerdict : uint8_t { offDisplay, onPixel, undecided };

struct ProjectedStar {
    StarVerdict verdict = StarVerdict::undecided;
    int16_t x = -1;  // the pixel, when on one
    int16_t y = -1;
};

// One pass's rows for one display. An object is on the display when the height row gives at
// least `lowestHeight` and the ahead row at least `aheadFrom`; its pixel is the across and down
// rows plus their origins, truncated. `edgeMargin` (in units of the unit sphere) and the pixel
// margins bound how far the per-object way may lie from these values: nearer an edge than that,
// the quick way decides nothing. A default projection decides nothing at all.
struct StarProjection {
    std::array<double, 3> height{};
    double lowestHeight = 0;
    std::array<double, 3> ahead{};
    double aheadFrom = 0;
    std::array<double, 3> across{};
    double acrossOrigin = 0;
    double acrossMargin = 0;
    std::array<double, 3> down{};
    double downOrigin = 0;
    double downMargin = 0;
    double edgeMargin = std::numeric_limits<double>::infinity();
};

// The Horizon display facing `viewAzimuth` (degrees) in `frame`, on the screen of screenInfo.
StarProjection horizonProjection(const HorizonFrame& frame, double viewAzimuth);

// The Zenith display with view angle `zenithViewAngle` (degrees) in `frame`, on the screen of
// screenInfo.
StarProjection zenithProjection(const HorizonFrame& frame, double zenithViewAngle);

namespace star_projection_detail {
inline double dot(const std::array<double, 3>& row, const SkyDirection& d) {
    return row[0] * d.x + row[1] * d.y + row[2] * d.z;
}
// Whether `value` lies at least `margin` inside a pixel of the screen's 16-bit range; that
// pixel in `pixel`.
inline bool insidePixel(double value, double margin, int16_t& pixel) {
    if (!(value >= margin && value < 32767.0)) return false;
    const int whole = static_cast<int>(value);
    if (value - whole < margin || whole + 1 - value < margin) return false;
    pixel = static_cast<int16_t>(whole);
    return true;
}
}  // namespace star_projection_detail

// Where the object in direction `d` lands by `projection`.
[[gnu::always_inline]] inline ProjectedStar projectStar(const StarProjection& projection,
                                                        const SkyDirection& d) {
    using star_projection_detail::dot;
    const double margin = projection.edgeMargin;
    const double height = dot(projection.height, d) - projection.lowestHeight;
    if (height <= -margin) return {StarVerdict::offDisplay};
    const double ahead = dot(projection.ahead, d) - projection.aheadFrom;
    if (ahead <= -margin) return {StarVerdict::offDisplay};
    if (!(height >= margin && ahead >= margin)) return {};
    ProjectedStar star;
    if (!star_projection_detail::insidePixel(dot(projection.across, d) + projection.acrossOrigin,
                                             projection.acrossMargin, star.x) ||
        !star_projection_detail::insidePixel(dot(projection.down, d) + projection.downOrigin,
                                             projection.downMargin, star.y)) {
        return {};
    }
    star.verdict = StarVerdict::onPixel;
    return star;
}
