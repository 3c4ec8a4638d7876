// How far an object stands from the pointer of pick mode: the measure by which the searches for
// the nearest star, body and comet choose what the user pointed at.
#pragma once

// Only objects closer than this pick distance are candidates.
inline constexpr double kPickReach = 3.0;
// The distance a search reports when it found nothing within reach.
inline constexpr double kNothingPicked = 999999.99;

// The pick distance between the pointer at right ascension `pointerRa` (hours) and declination
// `pointerDec` (degrees) and an object at `rightAscension`, `declination`: 7.5 |dRA| + |dDec|,
// an hour of right ascension counting as 7.5 degrees; above declination 85 (the pointer's),
// where right ascension means little, (|dRA| + |dDec|) / 3. The hours are not wrapped at 0 h, so
// 23.9 h and 0.1 h are 23.8 hours apart.
double pickDistance(double pointerRa, double pointerDec, double rightAscension, double declination);

// The pick distance of the orbit displays between the pointer at orbit-plane angle
// `pointerAngle` (degrees) and radius `pointerRadius` (AU) and an object at `angle`, `radius`,
// on a display of `scale` AU across: (|dAngle| + |dRadius| 360 / scale) / 3.
double orbitPickDistance(double pointerAngle, double pointerRadius, double angle, double radius,
                         double scale);
