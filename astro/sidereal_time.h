// Sidereal time: Greenwich and local sidereal time from the day number, the hour angle, and the
// way back from sidereal time to GMT. All times in hours 0..24; longitudes in degrees, positive
// west of Greenwich. The linear sidereal time of the classic theory; the precise theory's
// apparent sidereal time is taken through astro/ephemeris.h.
#pragma once

// Greenwich sidereal time, hours 0..24, at `gmtHours` (GMT decimal hours) of day number
// `dayNumber` (days since Jan 0 1980, its fraction the time of day).
double greenwichSiderealTime(double gmtHours, double dayNumber);

// Local sidereal time, hours 0..24, at `longitude` (degrees, positive west) for Greenwich
// sidereal time `greenwichSidereal` (hours).
double observerSiderealTime(double greenwichSidereal, double longitude);

// Hour angle, hours 0..24 (growing towards the west), of right ascension `rightAscension`
// (hours) seen from `longitude` (degrees, positive west) at `gmtHours` of `dayNumber`.
double hourAngle(double rightAscension, double longitude, double gmtHours, double dayNumber);

// Right ascension, hours 0 <= ra < 24, of the point at hour angle `hourAngleHours` seen from
// `longitude` (degrees, positive west) at `gmtHours` of `dayNumber`.
double rightAscensionFromHourAngle(double hourAngleHours, double longitude, double gmtHours,
                                   double dayNumber);

// Greenwich sidereal time, hours 0..24, when the local sidereal time at `longitude` (degrees,
// positive west) is `localSidereal` (hours).
double greenwichFromLocalSidereal(double localSidereal, double longitude);

// GMT decimal hours 0..24 at which Greenwich sidereal time reaches `greenwichSidereal` (hours)
// on the day whose 0 h GMT has day number `dayNumberAt0h`; the sidereal interval from 0 h is
// turned into mean time.
double gmtFromGreenwichSidereal(double greenwichSidereal, double dayNumberAt0h);
