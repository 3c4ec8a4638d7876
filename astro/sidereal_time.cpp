#include "astro/sidereal_time.h"

#include <cmath>

#include "astro/angles.h"

namespace {

// Greenwich sidereal time grows by this many hours a day of the day number (the sidereal rate
// 1.0027379 less one whole turn a day), from this value at day number 0.
constexpr double kSiderealHoursPerDay = 0.0657098;
constexpr double kSiderealAtEpoch = -17.3866;
// Sidereal hours to mean-time hours.
constexpr double kMeanPerSiderealHour = 0.99727;

// Brings hours that lie within a day of the range back into 0..24 (24 itself excluded).
double oneDayIntoRange(double hours) {
    if (hours < 0.0) {
        hours += 24.0;
    } else if (hours >= 24.0) {
        hours -= 24.0;
    }
    return hours;
}

}  // namespace

double greenwichSiderealTime(double gmtHours, double dayNumber) {
    return wrapAngle(kSiderealHoursPerDay * dayNumber + kSiderealAtEpoch + 1.0 * gmtHours, 24.0);
}

double observerSiderealTime(double greenwichSidereal, double longitude) {
    return oneDayIntoRange(greenwichSidereal - longitude / kDegreesPerHour);
}

double hourAngle(double rightAscension, double longitude, double gmtHours, double dayNumber) {
    const double local =
        observerSiderealTime(greenwichSiderealTime(gmtHours, dayNumber), longitude);
    return oneDayIntoRange(local - rightAscension);
}

double rightAscensionFromHourAngle(double hourAngleHours, double longitude, double gmtHours,
                                   double dayNumber) {
    const double local =
        observerSiderealTime(greenwichSiderealTime(gmtHours, dayNumber), longitude);
    // Whole days are taken off exactly first, so that the stepping below ends at once.
    double rightAscension = std::fmod(local - hourAngleHours, 24.0);
    while (rightAscension < 0.0) rightAscension += 24.0;
    while (rightAscension >= 24.0) rightAscension -= 24.0;
    return rightAscension;
}

double greenwichFromLocalSidereal(double localSidereal, double longitude) {
    return wrapAngle(localSidereal + longitude / kDegreesPerHour + 48.0, 24.0);
}

double gmtFromGreenwichSidereal(double greenwichSidereal, double dayNumberAt0h) {
    const double siderealAt0h =
        wrapAngle(kSiderealHoursPerDay * dayNumberAt0h + kSiderealAtEpoch + 48.0, 24.0);
    return wrapAngle(greenwichSidereal - siderealAt0h + 48.0, 24.0) * kMeanPerSiderealHour;
}
