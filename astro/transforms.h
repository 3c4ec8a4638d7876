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

// The place of a body seen from the Earth, in ecliptic coordinates (degrees; the longitude is not
// reduced into 0..360).
struct GeocentricEcliptic {
    double longitude = 0;
    double latitude = 0;
};

// The geocentric ecliptic place of a body whose heliocentric place, projected on the ecliptic,
// lies at `longitude` (degrees) and `projectedRadius` (AU), with heliocentric latitude `latitude`
// (degrees), seen from the Earth at heliocentric `earthLongitude` (degrees) and `earthRadius`
// (AU). `inferior` takes the body as inside the Earth's orbit, which decides from which side the
// triangle of the Sun, the Earth and the body is solved.
GeocentricEcliptic heliocentricToGeocentric(double longitude, double latitude,
                                            double projectedRadius, double earthLongitude,
                                            double earthRadius, bool inferior);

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

// --- Horizontal coordinates of many objects at one moment ---

// What the horizontal transform computes once for a given observer and moment: the local
// sidereal time and the sine and cosine of the latitude. With it each object costs only its own
// trigonometry; equatorialToHorizontal is this frame applied to one object.
struct HorizonFrame {
    double localSidereal = 0;  // hours 0..24
    double sinLatitude = 0;
    double cosLatitude = 1;
};

// The frame of an observer at `latitude`, `longitude` (degrees, positive north and west) at
// `gmtHours` of `dayNumber` (days since Jan 0 1980).
HorizonFrame horizonFrame(double latitude, double longitude, double dayNumber, double gmtHours);

// The frame of an observer at `latitude` (degrees, positive north) whose local sidereal time is
// `localSidereal` (hours 0..24), whichever theory gave it.
HorizonFrame horizonFrameAt(double localSidereal, double latitude);

// The sine and cosine of a declination (degrees), which a frame takes per object.
struct DeclinationTerms {
    double sine = 0;
    double cosine = 1;
};
DeclinationTerms declinationTerms(double declination);

// Altitude and azimuth (degrees, azimuth from north through east) of the object at
// `rightAscension` (hours) with declination terms `terms`, in `frame`.
void frameToHorizontal(const HorizonFrame& frame, double rightAscension,
                       const DeclinationTerms& terms, double& altitude, double& azimuth);

// The inverse: right ascension (hours 0 <= ra < 24) and declination (degrees) of the point at
// `altitude` and `azimuth` (degrees) in `frame`; horizontalToEquatorial is this in the frame of
// its observer and moment.
void frameToEquatorial(const HorizonFrame& frame, double altitude, double azimuth,
                       double& rightAscension, double& declination);
