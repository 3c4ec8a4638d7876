// Angles: the unit conversions of the engine, the reduction of angles and hours into their
// range, the limited inverse sine and cosine, and polar and rectangular coordinates in a plane.
#pragma once

// Degrees to radians and back.
inline constexpr double kDegreesToRadians = 0.017453292519943295;
inline constexpr double kRadiansToDegrees = 57.29577951308232;
// Hours of right ascension or sidereal time to degrees.
inline constexpr double kDegreesPerHour = 15.0;

// `x` brought into 0..m by adding or subtracting the modulus `m` (> 0) as often as needed; a
// value of exactly m stays m. Used with m = 360 for degrees and m = 24 for hours (and with the
// moduli 359.99 and 359.999 of the planet theory). NaN stays NaN and an infinity gives NaN.
double wrapAngle(double x, double m);

// The inverse cosine of `x` in degrees, 0..180. A cosine that rounding has carried past 1 or
// below -1 gives the limiting angle 0 or 180.
double arcCosDegrees(double x);

// The inverse sine of `x` in degrees, -90..90. A sine that rounding has carried past 1 or below
// -1 gives the limiting angle 90 or -90.
double arcSinDegrees(double x);

// Rectangular coordinates of the point at `angle` (degrees, from the x axis towards the y
// axis) and `radius`: x = radius cos(angle), y = radius sin(angle).
void polarToRect(double angle, double radius, double& x, double& y);

// Distance of (x, y) from the origin and the size of its angle from the x axis in degrees,
// 0..180 (a caller that needs the full circle takes 360 minus it when y is negative). The
// origin gives radius 0 and angle 0.
void rectToPolar(double x, double y, double& radius, double& angle);
