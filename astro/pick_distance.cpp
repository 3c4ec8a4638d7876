#include "astro/pick_distance.h"

#include <cmath>

namespace {

// Above this declination of the pointer the polar measure is taken.
constexpr double kPolarDeclination = 85.0;
// Degrees of declination that one hour of right ascension counts for.
constexpr double kDegreesPerPickHour = 7.5;

}  // namespace

double pickDistance(double pointerRa, double pointerDec, double rightAscension,
                    double declination) {
    const double hours = std::fabs(rightAscension - pointerRa);
    const double degrees = std::fabs(declination - pointerDec);
    if (pointerDec > kPolarDeclination) return (hours + degrees) / 3.0;
    return kDegreesPerPickHour * hours + degrees;
}

double orbitPickDistance(double pointerAngle, double pointerRadius, double angle, double radius,
                         double scale) {
    return (std::fabs(angle - pointerAngle) + std::fabs(radius - pointerRadius) * 360.0 / scale) /
           3.0;
}
