#include "sky/star_projection.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/catalogue_places.h"
#include "screen/screen_info.h"
#include "sky/projections.h"

namespace {

using Row = std::array<double, 3>;

// How far (on the unit sphere) the per-object way may lie from the exact value, at a latitude
// whose cosine is 1. Its worst rounding is the azimuth's inverse cosine of a quotient over
// cos(altitude) * cos(latitude): near due north or south an error e of that quotient becomes an
// angle of sqrt(2e), at most about 2.5e-8 / sqrt(cos latitude) on the unit sphere. The margin
// is forty times that bound.
constexpr double kRoundingBound = 1.0e-6;
// Nearer a pole than this the margins grow past any use: every object takes the per-object way.
constexpr double kLeastLatitudeCosine = 1.0e-9;
// Zenith view angles whose cosine is smaller than this are left to the per-object way as well.
constexpr double kLeastViewCosine = 1.0e-3;

Row scaled(const Row& row, double factor) {
    return {row[0] * factor, row[1] * factor, row[2] * factor};
}
Row sum(const Row& a, const Row& b) {
    return {a[0] + b[0], a[1] + b[1], a[2] + b[2]};
}

// The observer's horizon as three rows that take a direction of date to its components towards
// the north point, the east point and the zenith.
struct HorizonRows {
    Row north;
    Row east;
    Row up;
    double edgeMargin = std::numeric_limits<double>::infinity();
};

HorizonRows horizonRows(const HorizonFrame& frame) {
    // The hour angle of a direction is the local sidereal time less its right ascension.
    const double sidereal = frame.localSidereal * kDegreesPerHour * kDegreesToRadians;
    const double c = std::cos(sidereal);
    const double s = std::sin(sidereal);
    const double sinPhi = frame.sinLatitude;
    const double cosPhi = frame.cosLatitude;
    HorizonRows rows;
    rows.north = {-sinPhi * c, -sinPhi * s, cosPhi};
    rows.east = {-s, c, 0.0};
    rows.up = {cosPhi * c, cosPhi * s, sinPhi};
    if (std::isfinite(sidereal) && cosPhi >= kLeastLatitudeCosine) {
        rows.edgeMargin = kRoundingBound / std::sqrt(cosPhi);
    }
    return rows;
}

}  // namespace

SkyDirection skyDirection(double rightAscension, double declination) {
    const std::array<double, 3> d = cataloguePlace(rightAscension, declination).direction;
    return {d[0], d[1], d[2]};
}

StarProjection horizonProjection(const HorizonFrame& frame, double viewAzimuth) {
    const HorizonRows rows = horizonRows(frame);
    const double c = viewAzimuth * kDegreesToRadians;
    const double cosView = std::cos(c);
    const double sinView = std::sin(c);
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    // x = (maxX - 20) / 2 * cos(altitude) * sin(azimuth - view) + maxX / 2;
    // y = maxY - 30 - (maxY - 40) * sin(altitude). The view is the half facing its azimuth.
    const double acrossScale = (maxX - 2 * kSideMargin) / 2.0;
    const double downScale = maxY - kTopMargin - kHorizonMargin;
    StarProjection projection;
    projection.height = rows.up;
    projection.lowestHeight = 0.0;
    projection.ahead = sum(scaled(rows.north, cosView), scaled(rows.east, sinView));
    projection.aheadFrom = 0.0;
    projection.across =
        scaled(sum(scaled(rows.east, cosView), scaled(rows.north, -sinView)), acrossScale);
    projection.acrossOrigin = maxX / 2;
    projection.down = scaled(rows.up, -downScale);
    projection.downOrigin = maxY - kHorizonMargin;
    // The view's edges are compared as azimuths that lie in 0..360 only for a view in 0..360.
    if (viewAzimuth >= 0.0 && viewAzimuth <= 360.0) projection.edgeMargin = rows.edgeMargin;
    projection.acrossMargin = std::fabs(acrossScale) * projection.edgeMargin;
    projection.downMargin = std::fabs(downScale) * projection.edgeMargin;
    return projection;
}

StarProjection zenithProjection(const HorizonFrame& frame, double zenithViewAngle) {
    const HorizonRows rows = horizonRows(frame);
    const double z = zenithViewAngle * kDegreesToRadians;
    const double cosView = std::cos(z);
    const int maxX = screenInfo.maxX;
    const int maxY = screenInfo.maxY;
    // With r = cos(altitude) / cos(view angle), east to the left and north up:
    // x = (maxY * aspect - 40) / 2 * -r sin(azimuth) + maxX / 2,
    // y = (maxY - 40) / 2 * -r cos(azimuth) + maxY / 2.
    const double acrossScale =
        (maxY * screenInfo.aspectRatio - kTopMargin - kHorizonMargin) / 2.0 / cosView;
    const double downScale = (maxY - kTopMargin - kHorizonMargin) / 2.0 / cosView;
    StarProjection projection;
    projection.height = rows.up;
    projection.lowestHeight = std::sin(z);
    projection.ahead = {0.0, 0.0, 0.0};  // the whole circle is in view
    projection.aheadFrom = -1.0;
    projection.across = scaled(rows.east, -acrossScale);
    projection.acrossOrigin = maxX / 2.0;
    projection.down = scaled(rows.north, -downScale);
    projection.downOrigin = maxY / 2.0;
    if (zenithViewAngle >= 0.0 && cosView >= kLeastViewCosine) {
        projection.edgeMargin = rows.edgeMargin;
    }
    projection.acrossMargin = std::fabs(acrossScale) * projection.edgeMargin;
    projection.downMargin = std::fabs(downScale) * projection.edgeMargin;
    return projection;
}
