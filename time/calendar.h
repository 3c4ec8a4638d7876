// The calendar: leap years, month lengths, the day number that drives the astronomy engine, the
// day of the week, the daylight-saving rules, and the conversions between GMT and local civil
// time. Every routine is stateless; the daylight-saving rule is an argument beside the time zone.
#pragma once

#include <array>
#include <cstdint>

#include "time/civil_time.h"

// The first and last years (GMT) that the calendar and the astronomy engine support: the day
// number's leap days hold from 1901 to 2100.
inline constexpr int kFirstSupportedYear = 1901;
inline constexpr int kLastSupportedYear = 2100;

// Days in each month of a common year, indexed by month 1..12; entry 0 is never read. February's
// leap day is added by monthLength.
inline constexpr std::array<int16_t, 13> kMonthLengths{0,  31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};

// Days of a common year before the first of each month, indexed by month - 1.
inline constexpr std::array<int16_t, 12> kDaysBeforeMonth{0,   31,  59,  90,  120, 151,
                                                          181, 212, 243, 273, 304, 334};

// 1 when `year` (four digits) is a Gregorian leap year, else 0.
int16_t isLeapYear(int year);

// Days in `month` (1..12) of `year`: 28 to 31. A month outside 1..12 has 0 days.
int16_t monthLength(int month, int year);

// The day number of a GMT moment: days since Jan 0 1980 (31 December 1979 00:00 GMT is 0.0,
// 1 January 1980 00:00 is 1.0), the time of day as its fraction. A year below 1000 is a
// two-digit year of the 1900s. A day past its month's end or an hour past 23 simply adds on
// (60 March is 29 April); a month past 12 counts on into the following years. The leap days
// are counted as every fourth year, which holds for 1901..2100.
double dayNumber(int month, int day, int year, int hour, int minute, int second);

// Decimal hours of a time of day: hour + minute / 60 + second / 3600.
double decimalHours(int hour, int minute, int second);

// Day of the week of a Gregorian date: 1 Sunday, 2 Monday ... 7 Saturday.
int16_t dayOfWeek(int month, int day, int year);

// 1 when `rule` puts the local date (month, day, four-digit year) in daylight time, else 0.
// The rules change on whole dates: daylight time starts at 00:00 local standard time of the
// first daylight day. No rule applies before 1967.
int16_t isDaylightTime(int month, int day, int year, DstRule rule);

// Brings a date and hour that lie at most one day outside their ranges (hour -24..47, day one
// past either end of its month) back into range by one carry or borrow each way. Minutes and
// seconds are not involved.
void normalizeCivilTime(int16_t& hour, int16_t& day, int16_t& month, int16_t& year);

// The local civil date and hour of a GMT moment for a time zone of `zone` whole hours (positive
// west: GMT = local standard time + zone), with the daylight hour of `rule` added.
// Fills month, day, year and hour; returns the local decimal hours (minutes and seconds are the
// GMT ones, zones being whole hours).
double gmtToLocal(const CivilTime& gmt, int zone, DstRule rule, int16_t& month, int16_t& day,
                  int16_t& year, int16_t& hour);

// The GMT date and hour of a local civil date and hour for `zone` (positive west), taking off
// the daylight hour when `rule` puts the local date in daylight time. Fills
// gmtMonth, gmtDay, gmtYear and gmtHour.
void localToGmt(int month, int day, int year, int hour, int zone, DstRule rule, int16_t& gmtMonth,
                int16_t& gmtDay, int16_t& gmtYear, int16_t& gmtHour);

// Reads the PC's clock, which shows the observer's local civil time, and fills `gmt` with the
// GMT moment for `zone` (positive west) and daylight rule `rule`, taking off the daylight hour
// when the rule puts the clock's date in daylight time, so that gmtToLocal shows the clock's
// date and hour again. Returns the GMT decimal hours.
double readSystemClock(CivilTime& gmt, int zone, DstRule rule);
