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

GeocentricEcliptic heliocentricToGeocentric(double longitude, double latitude,
                                            double projectedRadius, double earthLongitude,
                                            double earthRadius, bool inferior) {
    const double l = longitude;
    const double r = projectedRadius;
    GeocentricEcliptic place;
    if (inferior) {
        const double elongation = (earthLongitude - l) * kDegreesToRadians;
        place.longitude =
            std::atan(r * std::sin(elongation) / (earthRadius - r * std::cos(elongation))) *
                kRadiansToDegrees +
            180.0 + earthLongitude;
    } else {
        const double elongation = (l - earthLongitude) * kDegreesToRadians;
        place.longitude = std::atan(earthRadius * std::sin(elongation) /
                                    (r - earthRadius * std::cos(elongation))) *
                              kRadiansToDegrees +
                          l;
    }
    place.latitude = std::atan(r * std::tan(latitude * kDegreesToRadians) *
                               std::sin((place.longitude - l) * kDegreesToRadians) /
                               (earthRadius * std::sin((l - earthLongitude) * kDegreesToRadians))) *
                     kRadiansToDegrees;
    return place;
}

void equatorialToHorizontal(double rightAscension, double declination, double latitude,
                            double longitude, double dayNumber, double gmtHours, double& altitude,
                            double& azimuth) {
    frameToHorizontal(horizonFrame(latitude, longitude, dayNumber, gmtHours), rightAscension,
                      declinationTerms(declination), altitude, azimuth);
}

void horizontalToEquatorial(double altitude, double azimuth, double latitude, double longitude,
                            double dayNumber, double gmtHours, double& rightAscension,
                            double& declination) {
    frameToEquatorial(horizonFrame(latitude, longitude, dayNumber, gmtHours), altitude, azimuth,
                      rightAscension, declination);
}

HorizonFrame horizonFrame(double latitude, double longitude, double dayNumber, double gmtHours) {
    return horizonFrameAt(
        observerSiderealTime(greenwichSiderealTime(gmtHours, dayNumber), longitude), latitude);
}

HorizonFrame horizonFrameAt(double localSidereal, double latitude) {
    HorizonFrame frame;
    frame.localSidereal = localSidereal;
    const double phi = latitude * kDegreesToRadians;
    frame.sinLatitude = std::sin(phi);
    frame.cosLatitude = std::cos(phi);
    return frame;
}

DeclinationTerms declinationTerms(double declination) {
    const double delta = declination * kDegreesToRadians;
    return {std::sin(delta), std::cos(delta)};
}

void frameToHorizontal(const HorizonFrame& frame, double rightAscension,
                       const DeclinationTerms& terms, double& altitude, double& azimuth) {
    // The hour angle within one day of its range, as the engine brings it there.
    double hourAngleHours = frame.localSidereal - rightAscension;
    if (hourAngleHours < 0.0) {
        hourAngleHours += 24.0;
    } else if (hourAngleHours >= 24.0) {
        hourAngleHours -= 24.0;
    }
    const double h = hourAngleHours * kDegreesPerHour * kDegreesToRadians;
    const double sinAltitude =
        std::cos(h) * terms.cosine * frame.cosLatitude + terms.sine * frame.sinLatitude;
    altitude = arcSinDegrees(sinAltitude);
    const double a = altitude * kDegreesToRadians;
    const double cosAzimuth =
        (terms.sine - std::sin(a) * frame.sinLatitude) / (std::cos(a) * frame.cosLatitude);
    const double fromNorth = arcCosDegrees(cosAzimuth);
    azimuth = (std::sin(h) >= 0.0) ? 360.0 - fromNorth : fromNorth;
}

void frameToEquatorial(const HorizonFrame& frame, double altitude, double azimuth,
                       double& rightAscension, double& declination) {
    const double a = altitude * kDegreesToRadians;
    const double az = azimuth * kDegreesToRadians;
    const double sinPhi = frame.sinLatitude;
    const double cosPhi = frame.cosLatitude;

    declination = arcSinDegrees(sinPhi * std::sin(a) + cosPhi * std::cos(a) * std::cos(az));
    const double delta = declination * kDegreesToRadians;
    double h = arcCosDegrees((std::sin(a) - sinPhi * std::sin(delta)) / (cosPhi * std::cos(delta)));
    if (std::sin(az) >= 0.0) h = 360.0 - h;
    // Whole days are taken off exactly first, so that the stepping below ends at once.
    rightAscension = std::fmod(frame.localSidereal - h / kDegreesPerHour, 24.0);
    while (rightAscension < 0.0) rightAscension += 24.0;
    while (rightAscension >= 24.0) rightAscension -= 24.0;
}
