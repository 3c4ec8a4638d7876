// Coordinate transforms between the ecliptic, the equator and the observer's horizon. Angles in
// degrees, right ascension in hours; latitude positive north, longitude positive west; azimuth
// from north (0) through east (90), south (180) and west (270).
#pragma once

// Obliquity of the ecliptic, taken as the same for every date (23.4419 degrees).
inline constexpr double kObliquityRadians = 0.40913805867057845;

// Right ascension (hours, 0..24) and declination (degrees) of the point at ecliptic longitude
// `longitude` and latitude `latitude` (degrees).
void eclipticToEquatorial(double longitude, double latitude, double& rightAscension,
                          double& declination);

// Altitude (degrees above the horizon) and azimuth (degrees from north through east) of the
// point at `rightAscension` (hours) and `declination` (degrees), for an observer at
// `latitude` and `longitude` (degrees, positive north and west) at `gmtHours` of `dayNumber`.
// A point on the meridian or west of it has an azimuth of 180 or more.
void equatorialToHorizontal(double rightAscension, double declination, double latitude,
                            double longitude, double dayNumber, double gmtHours, double& altitude,
                            double& azimuth);

// The inverse: right ascension (hours) and declination (degrees) of the point at `altitude`
// and `azimuth` (degrees) for the same observer and moment.
void horizontalToEquatorial(double altitude, double azimuth, double latitude, double longitude,
                            double dayNumber, double gmtHours, double& rightAscension,
                            double& declination);
