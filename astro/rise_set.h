// Rising and setting: the geometric rise and set of a fixed point of the sky at altitude 0
// (the centre, no refraction), and the rise and set of a body on a local date, followed as it
// moves. Times in decimal hours, right ascension in hours, angles in degrees; latitude positive
// north, longitude positive west.
#pragma once

#include "astro/ephemeris.h"
#include "time/civil_time.h"
#include "time/time_zone.h"

// Never-rises and never-sets values of both results of riseSetAt.
inline constexpr double kNeverRisesHours = -99.9;
inline constexpr double kNeverSetsHours = 99.9;

// GMT decimal hours (0..24) at which the point at `rightAscension` (hours) and `declination`
// (degrees) rises (`rise`) and sets (`set`) for an observer at `latitude` and `longitude`
// (degrees), on the day that the sidereal time of day number `dayNumber` fixes. Both are -99.9
// when the point never rises (also when an argument is NaN) and 99.9 when it never sets.
void riseSetAt(double rightAscension, double declination, double latitude, double longitude,
               double dayNumber, double& rise, double& set);

// riseSetAt with the sidereal time of `ephemeris`'s theory.
void riseSetAt(const Ephemeris& ephemeris, double rightAscension, double declination,
               double latitude, double longitude, double dayNumber, double& rise, double& set);

enum class RiseSetStatus { Rises, NeverRises, NeverSets };

// Whether a body is above the horizon at the moment asked for. Undecided when its rise and set
// come out equal.
enum class UpNow { Down, Up, Undecided };

// The rise and set of one body on one local date.
struct RiseSetResult {
    RiseSetStatus status = RiseSetStatus::NeverRises;
    double rise = 0.0;          // local decimal hours 0..24 (status Rises)
    double set = 0.0;           // local decimal hours 0..24 (status Rises)
    UpNow upNow = UpNow::Down;  // Up always for NeverSets, Down always for NeverRises
    double hoursUp = 0.0;       // 0 for NeverRises, 24 for NeverSets
};

// The rise and set, in local time, of body `body` (ObjectCode 0..10 except 3, the Earth) on the
// local date of the GMT moment `gmt` in time zone `zone`, for an observer at `latitude` and
// `longitude` (degrees, positive north and west); whether it is up at that moment and how many
// hours it stays up. Each time is refined by computing the body again near it; a body that never
// rises or never sets by the first estimate (its position at the moment asked for) is reported so
// without refining. The Sun's rise is taken two minutes earlier and its set two minutes later. Any
// other body code gives NeverRises.
RiseSetResult riseSetTimes(int body, const CivilTime& gmt, const TimeZone& zone, double latitude,
                           double longitude);

// riseSetTimes with the places and the sidereal time of `ephemeris`'s theory; the precise theory
// refines every body with its place at the GMT day of the event, not only the Moon.
RiseSetResult riseSetTimes(const Ephemeris& ephemeris, int body, const CivilTime& gmt,
                           const TimeZone& zone, double latitude, double longitude);
