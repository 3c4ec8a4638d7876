#include "astro/moon.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/sun_planets.h"
#include "platform/checked_math.h"

namespace {

// Mean longitude: degrees a day and value at the epoch.
constexpr double kMeanLongitudePerDay = 13.1763966;
constexpr double kMeanLongitudeAtEpoch = 64.975464;
// Mean anomaly: the mean longitude less this much a day and the longitude of perigee at the
// epoch.
constexpr double kPerigeePerDay = 0.111404;
constexpr double kPerigeeAtEpoch = 349.383063;
// Ascending node at the epoch, regressing this much a day.
constexpr double kNodeAtEpoch = 151.950429;
constexpr double kNodePerDay = 0.0529539;
// Amplitudes of the periodic terms, degrees.
constexpr double kEvection = 1.2739;
constexpr double kAnnualEquation = 0.1858;
constexpr double kThirdCorrection = 0.37;
constexpr double kEquationOfCentre = 6.2886;
constexpr double kFourthCorrection = 0.214;
constexpr double kVariation = 0.6583;
constexpr double kNodeCorrection = 0.16;
// Inclination of the lunar orbit (5.1454 degrees).
constexpr double kInclinationRadians = 0.08980410151894615;

double sinDegrees(double degrees) {
    return std::sin(degrees * kDegreesToRadians);
}

}  // namespace

void moonPosition(double dayNumber, BodyState& state) {
    // The Sun's mean anomaly and longitude.
    const double sunAnomaly =
        wrapAngle(kDegreesPerDay * dayNumber + 360.0, 360.0) + kSunEpochMinusPerigee;
    const double sunLongitude =
        sunAnomaly + kEarthCentreAmplitude * sinDegrees(sunAnomaly) + kSunPerigeeLongitude;

    const double meanLongitude =
        wrapAngle(kMeanLongitudePerDay * dayNumber + kMeanLongitudeAtEpoch, 360.0);
    const double meanAnomaly = meanLongitude - kPerigeePerDay * dayNumber - kPerigeeAtEpoch;
    const double node = kNodeAtEpoch - kNodePerDay * dayNumber;

    const double evection =
        kEvection * sinDegrees(2.0 * (meanLongitude - sunLongitude) - meanAnomaly);
    const double sinSunAnomaly = sinDegrees(sunAnomaly);
    const double annualEquation = kAnnualEquation * sinSunAnomaly;
    const double thirdCorrection = kThirdCorrection * sinSunAnomaly;
    const double correctedAnomaly = meanAnomaly + evection - annualEquation - thirdCorrection;
    const double centre = kEquationOfCentre * sinDegrees(correctedAnomaly);
    const double fourthCorrection = kFourthCorrection * sinDegrees(2.0 * correctedAnomaly);
    const double correctedLongitude =
        meanLongitude + evection + centre - annualEquation + fourthCorrection;
    const double variation = kVariation * sinDegrees(2.0 * (correctedLongitude - sunLongitude));
    const double trueLongitude = correctedLongitude + variation;
    const double correctedNode = node - kNodeCorrection * sinSunAnomaly;

    const double fromNode = (trueLongitude - correctedNode) * kDegreesToRadians;
    state.eclipticLongitude =
        pc::atan2(std::sin(fromNode) * std::cos(kInclinationRadians), std::cos(fromNode)) *
            kRadiansToDegrees +
        correctedNode;
    state.eclipticLatitude = arcSinDegrees(std::sin(fromNode) * std::sin(kInclinationRadians));
    state.phaseAngle = wrapAngle(sunLongitude - trueLongitude, 360.0);
}
