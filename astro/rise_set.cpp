#include "astro/rise_set.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/body_state.h"
#include "astro/sidereal_time.h"
#include "catalog/object_code.h"
#include "time/calendar.h"

namespace {

// The Sun's two minutes: its rise comes this much earlier and its set this much later than
// those of the point at its centre.
constexpr double kSunRiseSetHours = 0.03333333333333333;

// Results of riseSetAt below -99 or above 99 are the never-rises and never-sets values.
constexpr double kSentinelThreshold = 99.0;

// Right ascension (hours) and declination (degrees) of `body` at `days` by `ephemeris`, seen
// from the ground at `latitude` and `longitude`.
void bodyEquatorial(const Ephemeris& ephemeris, int body, double days, double latitude,
                    double longitude, double& rightAscension, double& declination) {
    BodyState state;
    ephemeris.bodyPosition(body, days, state);
    const EquatorialPlace place =
        ephemeris.seenFrom(state, Observation{ephemeris, latitude, longitude, days, 0.0});
    rightAscension = place.rightAscension;
    declination = place.declination;
}

// Days from the local date to the GMT day of an event at GMT hour `gmtHours` (0..24) within
// that local date, which begins at GMT hour `startHour` (0 up to 24) of the local date's own day
// or, when `startsDayBefore`, of the day before: an event before the start hour falls on the
// GMT day after the start.
int gmtDayOffset(double gmtHours, double startHour, bool startsDayBefore) {
    return (startsDayBefore ? -1 : 0) + ((gmtHours < startHour) ? 1 : 0);
}

// The date whose hour the body's place is taken at to refine an event on GMT day `gmtDay` of
// local date `day`: the classic theory takes the local date, but for the Moon, which moves
// fastest; the precise theory takes every body at the GMT day of the event.
int positionDayOf(const Ephemeris& ephemeris, int body, int day, int gmtDay) {
    return (body == kMoon || ephemeris.followsEveryBodyToItsEventDay()) ? gmtDay : day;
}

}  // namespace

void riseSetAt(double rightAscension, double declination, double latitude, double longitude,
               double days, double& rise, double& set) {
    riseSetAt(Ephemeris{}, rightAscension, declination, latitude, longitude, days, rise, set);
}

void riseSetAt(const Ephemeris& ephemeris, double rightAscension, double declination,
               double latitude, double longitude, double days, double& rise, double& set) {
    const double c =
        -std::tan(latitude * kDegreesToRadians) * std::tan(declination * kDegreesToRadians);
    // A point given by no numbers at all is taken as one that never rises.
    if (c > 1.0 || std::isnan(c) || std::isnan(rightAscension + longitude + days)) {
        rise = kNeverRisesHours;
        set = kNeverRisesHours;
        return;
    }
    if (c < -1.0) {
        rise = kNeverSetsHours;
        set = kNeverSetsHours;
        return;
    }
    // The semi-diurnal arc, hours.
    const double arc = arcCosDegrees(c) / kDegreesPerHour;
    const double localRise = wrapAngle(24.0 + rightAscension - arc, 24.0);
    const double localSet = wrapAngle(rightAscension + arc, 24.0);
    rise =
        ephemeris.gmtFromGreenwichSidereal(greenwichFromLocalSidereal(localRise, longitude), days);
    set = ephemeris.gmtFromGreenwichSidereal(greenwichFromLocalSidereal(localSet, longitude), days);
}

RiseSetResult riseSetTimes(int body, const CivilTime& gmt, const TimeZone& zone, double latitude,
                           double longitude) {
    return riseSetTimes(Ephemeris{}, body, gmt, zone, latitude, longitude);
}

RiseSetResult riseSetTimes(const Ephemeris& ephemeris, int body, const CivilTime& gmt,
                           const TimeZone& zone, double latitude, double longitude) {
    RiseSetResult result;
    if (body < kSun || body > kMoon || body == kEarth) return result;

    const LocalTime local = localTimeOf(gmt, zone);
    const int month = local.civil.month;
    const int day = local.civil.day;
    const int year = local.civil.year;
    const double now = localHours(local);
    const double days = dayNumber(gmt.month, gmt.day, gmt.year, gmt.hour, gmt.minute, gmt.second);

    double ra = 0.0;
    double dec = 0.0;
    bodyEquatorial(ephemeris, body, days, latitude, longitude, ra, dec);

    // The GMT hour at which the local date begins (24 rather than 0 at Greenwich), for the
    // local times; a named zone's may fall on a half or quarter hour.
    const double startOffset = clockHoursWest(gmt, zone);
    const double dayStart = wrapAngle(startOffset + 24.0, 24.0);
    // The same start as an hour 0..23 of a GMT day, for finding the GMT day of an event: east
    // of Greenwich that hour lies on the GMT day before the local date.
    const bool startsDayBefore = startOffset < 0;
    const double startHour = startsDayBefore ? startOffset + 24 : startOffset;
    const double noon = dayNumber(month, day, year, 12, 0, 0);

    double rise = 0.0;
    double set = 0.0;
    riseSetAt(ephemeris, ra, dec, latitude, longitude, noon, rise, set);

    // The rise again, with the body where it stands near the first estimate, on the GMT day
    // the estimate falls on. A body that never rises or never sets on the first estimate has
    // no hour to be followed to: the sentinel's hour -99 or 99 would take its place days away.
    if (std::fabs(rise) <= kSentinelThreshold) {
        const int riseHour = static_cast<int>(rise);
        const int gmtDay = day + gmtDayOffset(rise, startHour, startsDayBefore);
        const int positionDay = positionDayOf(ephemeris, body, day, gmtDay);
        bodyEquatorial(ephemeris, body, dayNumber(month, positionDay, year, riseHour, 0, 0),
                       latitude, longitude, ra, dec);
        riseSetAt(ephemeris, ra, dec, latitude, longitude,
                  dayNumber(month, gmtDay, year, riseHour, 0, 0), rise, set);
    }
    if (rise < -kSentinelThreshold) {
        result.status = RiseSetStatus::NeverRises;
        result.rise = rise;
        result.set = set;
        result.upNow = UpNow::Down;
        result.hoursUp = 0.0;
        return result;
    }
    if (rise > kSentinelThreshold) {
        result.status = RiseSetStatus::NeverSets;
        result.rise = rise;
        result.set = set;
        result.upNow = UpNow::Up;
        result.hoursUp = 24.0;
        return result;
    }
    double localRise = rise - dayStart;
    if (body == kSun) localRise -= kSunRiseSetHours;
    localRise = wrapAngle(localRise + 24.0, 24.0);

    // The set: first from the position found for the rise, then again near the set.
    riseSetAt(ephemeris, ra, dec, latitude, longitude, noon, rise, set);
    {
        const int setHour = static_cast<int>(set);
        const int gmtDay = day + gmtDayOffset(set, startHour, startsDayBefore);
        const int positionDay = positionDayOf(ephemeris, body, day, gmtDay);
        bodyEquatorial(ephemeris, body, dayNumber(month, positionDay, year, setHour, 0, 0),
                       latitude, longitude, ra, dec);
        riseSetAt(ephemeris, ra, dec, latitude, longitude,
                  dayNumber(month, gmtDay, year, setHour, 0, 0), rise, set);
    }
    double localSet = set - dayStart;
    if (body == kSun) localSet += kSunRiseSetHours;
    localSet = wrapAngle(localSet + 2400.0, 24.0);

    result.status = RiseSetStatus::Rises;
    result.rise = localRise;
    result.set = localSet;
    if (localSet > localRise) {
        result.upNow = (localRise < now && now < localSet) ? UpNow::Up : UpNow::Down;
        result.hoursUp = localSet - localRise;
    } else if (localRise > localSet) {
        // Up across local midnight.
        result.upNow = (now > localRise || now < localSet) ? UpNow::Up : UpNow::Down;
        result.hoursUp = 24.0 - localRise + localSet;
    } else {
        result.upNow = UpNow::Undecided;
        result.hoursUp = 24.0 - localRise + localSet;
    }
    return result;
}
