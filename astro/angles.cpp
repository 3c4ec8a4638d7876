#include "astro/angles.h"

#include <cmath>
#include <limits>

#include "platform/checked_math.h"

namespace {

// Beyond this many moduli away from the range a value is reduced by division: stepping would
// take too long and no day number of the supported years comes near it.
constexpr double kMaxSteps = 1.0e6;
// Below this size every double is a multiple of a power of two not above 1.
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53

}  // namespace

double wrapAngle(double x, double m) {
    if (!(m > 0.0)) return x;
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return std::numeric_limits<double>::quiet_NaN();

    // For a whole-number modulus each added or subtracted modulus is exact until the last one,
    // so the remainder gives the very value that stepping would give, without the steps.
    const bool exactRemainder = (m == std::floor(m)) && std::fabs(x) < kExactIntegerLimit;
    if (x < 0.0) {
        if (exactRemainder || x < -m * kMaxSteps) {
            const double r = std::fmod(x, m);
            return (r < 0.0) ? r + m : 0.0;
        }
        while (x < 0.0) x += m;
    }
    if (x > m) {
        if (exactRemainder || x > m * kMaxSteps) {
            const double r = std::fmod(x, m);
            return (r == 0.0) ? m : r;
        }
        while (x > m) x -= m;
    }
    return x;
}

double arcCosDegrees(double x) {
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return pc::acos(x) * kRadiansToDegrees;
}

double arcSinDegrees(double x) {
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return pc::asin(x) * kRadiansToDegrees;
}

void polarToRect(double angle, double radius, double& x, double& y) {
    x = radius * std::cos(angle * kDegreesToRadians);
    y = radius * std::sin(angle * kDegreesToRadians);
}

void rectToPolar(double x, double y, double& radius, double& angle) {
    radius = pc::sqrt(x * x + y * y);
    angle = (radius == 0.0) ? 0.0 : arcCosDegrees(x / radius);
}
