// The observer's time zone: how local civil time follows from GMT at the observer's place. A
// zone is either the program's own whole-hour zone with one of its three daylight rules, or a
// zone of the system's time zone database by its name ("Asia/Kolkata"), which brings that
// place's offsets (half and quarter hours included), its daylight time and their history.
#pragma once

#include <cstdint>
#include <string>

#include "time/civil_time.h"

struct TimeZone {
    int16_t hoursWest = 6;           // whole-hour zone: GMT = local standard time + hoursWest
    DstRule dstRule = DstRule::USA;  // daylight rule of the whole-hour zone
    // Name of a zone of the time zone database; when set it alone decides local time, and
    // hoursWest is only its nearest whole hour, for the screens and files that hold one.
    std::string name;
};

// The whole-hour zone `hoursWest` (positive west) with daylight rule `rule`.
inline TimeZone wholeHourZone(int hoursWest, DstRule rule) {
    return TimeZone{static_cast<int16_t>(hoursWest), rule, std::string()};
}

// A local civil moment at the observer's place.
struct LocalTime {
    CivilTime civil;        // local date and time
    bool daylight = false;  // daylight-saving time: the screens mark it "DST"
};

// Whether the time zone database knows a zone of this name.
bool isTimeZoneName(const std::string& name);

// The local time of the GMT moment `gmt` in `zone`. A whole-hour zone converts as gmtToLocal
// does (minutes and seconds are GMT's) and marks daylight time by its rule on the local date; a
// named zone gives the database's offset and daylight flag at that moment. Years after 2037,
// where the database's tables end, follow the rules of the year 28 years (a whole cycle of
// weekdays and leap years) or a multiple of it earlier. A named zone the database does not
// know is taken as its whole-hour zone.
LocalTime localTimeOf(const CivilTime& gmt, const TimeZone& zone);

// Local decimal hours of a local time: hour + minute / 60 + second / 3600.
double localHours(const LocalTime& local);

// The GMT moment of a local date and time in `zone`. A whole-hour zone converts as localToGmt
// does (the minute and second carry over); in a named zone a local time that a change of
// offset repeats is taken at its first occurrence, and one that a change skips is taken with
// the offset in force before the change (02:30 on a spring-forward night gives 03:30's moment).
CivilTime gmtOfLocalTime(const CivilTime& local, const TimeZone& zone);

// Hours the local clock of `zone` is behind GMT at the moment `gmt`, daylight time included:
// positive west, so that GMT = local time + the result (6 at Minneapolis in winter, 5 in
// summer; -5.5 at Kolkata).
double clockHoursWest(const CivilTime& gmt, const TimeZone& zone);

// The standard offset of a named zone at `gmt`, in minutes east of GMT (daylight time not
// included): 330 at Kolkata, -210 at St. John's. For a whole-hour zone, -60 * hoursWest.
int standardMinutesEast(const CivilTime& gmt, const TimeZone& zone);

// Reads the system clock into `gmt` and returns the GMT decimal hours. In real time the clock
// keeps the true moment, which is the GMT itself; a clock set to a given local time
// (ZENTAR_CLOCK) is read as the local time of `zone`: through readSystemClock for a
// whole-hour zone, through gmtOfLocalTime for a named one.
double readSystemClock(CivilTime& gmt, const TimeZone& zone);
