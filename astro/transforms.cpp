#include "astro/transforms.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/sidereal_time.h"
#include "platform/checked_math.h"

void eclipticToEquatorial(double longitude, double latitude, double& rightAscension,
                          double& declination) {
    const double lambda = longitude * kDegreesToRadians;
    const double beta = latitude * kDegreesToRadians;
    const double sinEps = std::sin(kObliquityRadians);
    const double cosEps = std::cos(kObliquityRadians);

    rightAscension =
        pc::atan2(std::sin(lambda) * cosEps - std::tan(beta) * sinEps, std::cos(lambda)) *
        kRadiansToDegrees / kDegreesPerHour;
    if (rightAscension < 0.0) rightAscension += 24.0;
    declination =
        arcSinDegrees(std::sin(beta) * cosEps + std::cos(beta) * sinEps * std::sin(lambda));
}

void equatorialToHorizontal(double rightAscension, double declination, double latitude,
                            double longitude, double dayNumber, double gmtHours, double& altitude,
                            double& azimuth) {
    const double h = hourAngle(rightAscension, longitude, gmtHours, dayNumber) * kDegreesPerHour *
                     kDegreesToRadians;
    const double delta = declination * kDegreesToRadians;
    const double phi = latitude * kDegreesToRadians;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double sinDelta = std::sin(delta);

    const double sinAltitude = std::cos(h) * std::cos(delta) * cosPhi + sinDelta * sinPhi;
    altitude = arcSinDegrees(sinAltitude);
    const double a = altitude * kDegreesToRadians;
    const double cosAzimuth = (sinDelta - std::sin(a) * sinPhi) / (std::cos(a) * cosPhi);
    const double fromNorth = arcCosDegrees(cosAzimuth);
    // West of the meridian, or on it, the azimuth runs from 180 on through 270.
    azimuth = (std::sin(h) >= 0.0) ? 360.0 - fromNorth : fromNorth;
}

void horizontalToEquatorial(double altitude, double azimuth, double latitude, double longitude,
                            double dayNumber, double gmtHours, double& rightAscension,
                            double& declination) {
    const double a = altitude * kDegreesToRadians;
    const double phi = latitude * kDegreesToRadians;
    const double az = azimuth * kDegreesToRadians;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);

    declination = arcSinDegrees(sinPhi * std::sin(a) + cosPhi * std::cos(a) * std::cos(az));
    const double delta = declination * kDegreesToRadians;
    double h = arcCosDegrees((std::sin(a) - sinPhi * std::sin(delta)) / (cosPhi * std::cos(delta)));
    if (std::sin(az) >= 0.0) h = 360.0 - h;
    rightAscension =
        rightAscensionFromHourAngle(h / kDegreesPerHour, longitude, gmtHours, dayNumber);
}
