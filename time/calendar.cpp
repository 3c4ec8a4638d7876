#include "time/calendar.h"

#include <cstdint>

#include "platform/clock.h"

namespace {

// Quotient and remainder rounded towards minus infinity, so that dates before year 0 and
// negative offsets count the same way as positive ones.
int floorDiv(int a, int b) {
    return (a >= 0) ? a / b : -((-a + b - 1) / b);
}
int floorMod(int a, int b) {
    return a - floorDiv(a, b) * b;
}

// Day of the month of the last Sunday of a month whose last day is `lastDay`.
int lastSunday(int month, int lastDay, int year) {
    return lastDay - dayOfWeek(month, lastDay, year) + 1;
}

// Day of the month of the first Sunday of a month.
int firstSunday(int month, int year) {
    return 8 - dayOfWeek(month, 7, year);
}

int16_t usaDaylight(int month, int day, int year) {
    if (month < 4 || month > 10) return 0;
    if (month > 4 && month < 10) return 1;
    if (month == 4) {
        if (day > 7) return 1;
        return (day >= firstSunday(4, year)) ? 1 : 0;
    }
    // October: the last Sunday falls on the 25th at the earliest.
    if (day < kMonthLengths[10] - 6) return 1;
    return (day < lastSunday(10, kMonthLengths[10], year)) ? 1 : 0;
}

int16_t europeanDaylight(int month, int day, int year) {
    if (month > 3 && month < 9) return 1;
    if (month < 3 || month > 9) return 0;
    if (month == 3) {
        if (day < kMonthLengths[3] - 6) return 0;
        return (day >= lastSunday(3, kMonthLengths[3], year)) ? 1 : 0;
    }
    // September: the last Sunday falls on the 24th at the earliest.
    if (day < kMonthLengths[9] - 6) return 1;
    return (day < lastSunday(9, kMonthLengths[9], year)) ? 1 : 0;
}

// The southern summer: from the last Sunday of October to the day before the first Sunday of
// March.
int16_t australianDaylight(int month, int day, int year) {
    if (month > 10 || month < 3) return 1;
    if (month > 3 && month < 10) return 0;
    if (month == 10) {
        if (day < kMonthLengths[10] - 6) return 0;
        return (day >= lastSunday(10, kMonthLengths[10], year)) ? 1 : 0;
    }
    if (day > 7) return 0;
    return (day < firstSunday(3, year)) ? 1 : 0;
}

}  // namespace

int16_t isLeapYear(int year) {
    if (year % 400 == 0) return 1;
    if (year % 100 == 0) return 0;
    return (year % 4 == 0) ? 1 : 0;
}

int16_t monthLength(int month, int year) {
    if (month < 1 || month > 12) return 0;
    int16_t length = kMonthLengths[month];
    if (month == 2) length = static_cast<int16_t>(length + isLeapYear(year));
    return length;
}

double dayNumber(int month, int day, int year, int hour, int minute, int second) {
    if (year < 1000) year += 1900;
    // Months outside 1..12 count on into the neighbouring years rather than off the tables.
    year += floorDiv(month - 1, 12);
    month = floorMod(month - 1, 12) + 1;

    const int32_t years = year - 1980;
    double days = 365.0 * years;
    // Every fourth year from 1980 on is counted as a leap year (no century exception).
    if (years >= 0) {
        days += (years + 3) / 4;
    } else {
        days -= (-years) / 4;
    }
    if (month > 2) days += isLeapYear(year);
    days += kDaysBeforeMonth[month - 1] + day;
    days += hour / 24.0 + minute / 1440.0 + second / 86400.0;
    return days;
}

double decimalHours(int hour, int minute, int second) {
    return hour + minute / 60.0 + second / 3600.0;
}

int16_t dayOfWeek(int month, int day, int year) {
    // Zeller's congruence with March as month 1; January and February belong to the previous
    // year as its months 11 and 12.
    int m = month - 2;
    if (m < 1) {
        m += 12;
        year -= 1;
    }
    const int yearOfCentury = floorMod(year, 100);
    const int century = floorDiv(year, 100);
    // (26m - 2) / 10 is the floor of 2.6m - 0.2, exact in integers.
    const int w = day + (26 * m - 2) / 10 + yearOfCentury + yearOfCentury / 4 +
                  floorDiv(century, 4) - 2 * century;
    return static_cast<int16_t>(floorMod(w, 7) + 1);
}

int16_t isDaylightTime(int month, int day, int year, DstRule rule) {
    if (year < 1967) return 0;
    switch (rule) {
        case DstRule::USA:
            return usaDaylight(month, day, year);
        case DstRule::European:
            return europeanDaylight(month, day, year);
        case DstRule::Australian:
            return australianDaylight(month, day, year);
        case DstRule::Disabled:
            break;
    }
    return 0;
}

void normalizeCivilTime(int16_t& hour, int16_t& day, int16_t& month, int16_t& year) {
    if (hour > 23) {
        hour = static_cast<int16_t>(hour % 24);
        ++day;
    }
    if (day > monthLength(month, year)) {
        day = 1;
        ++month;
    }
    if (month > 12) {
        month = 1;
        ++year;
    }
    if (hour < 0) {
        hour = static_cast<int16_t>(hour + 24);
        --day;
    }
    if (day < 1) {
        --month;
        // Month 0 is the December before; it is set right just below.
        day = (month == 0) ? kMonthLengths[12] : monthLength(month, year);
    }
    if (month < 1) {
        month = 12;
        --year;
    }
}

double gmtToLocal(const CivilTime& gmt, int zone, DstRule rule, int16_t& month, int16_t& day,
                  int16_t& year, int16_t& hour) {
    month = gmt.month;
    day = gmt.day;
    year = gmt.year;
    hour = static_cast<int16_t>(gmt.hour - zone);
    normalizeCivilTime(hour, day, month, year);
    // Daylight time is decided on the local standard date.
    hour = static_cast<int16_t>(hour + isDaylightTime(month, day, year, rule));
    normalizeCivilTime(hour, day, month, year);
    return decimalHours(hour, gmt.minute, gmt.second);
}

void localToGmt(int month, int day, int year, int hour, int zone, DstRule rule, int16_t& gmtMonth,
                int16_t& gmtDay, int16_t& gmtYear, int16_t& gmtHour) {
    gmtMonth = static_cast<int16_t>(month);
    gmtDay = static_cast<int16_t>(day);
    gmtYear = static_cast<int16_t>(year);
    gmtHour = static_cast<int16_t>(hour + zone);
    normalizeCivilTime(gmtHour, gmtDay, gmtMonth, gmtYear);
    // The daylight hour is that of the local date the user gave.
    gmtHour = static_cast<int16_t>(gmtHour - isDaylightTime(month, day, year, rule));
    normalizeCivilTime(gmtHour, gmtDay, gmtMonth, gmtYear);
}

double readSystemClock(CivilTime& gmt, int zone, DstRule rule) {
    const pc::DateTime now = pc::readDateTime();
    int16_t month = static_cast<int16_t>(now.month);
    int16_t day = static_cast<int16_t>(now.day);
    int16_t year = static_cast<int16_t>(now.year);
    int16_t hour = static_cast<int16_t>(now.hour + zone);
    normalizeCivilTime(hour, day, month, year);
    // This is GMT when the clock shows standard time. In daylight time the clock is an hour
    // ahead; whether it is is decided, as gmtToLocal decides it, on the local standard date,
    // which is the clock's own date at every hour but the one a change skips or repeats. (The
    // date an hour later would put 23:00 to 24:00 on the eve of a change in the wrong time.)
    if (isDaylightTime(now.month, now.day, now.year, rule) == 1) {
        --hour;
        normalizeCivilTime(hour, day, month, year);
    }
    gmt.month = month;
    gmt.day = day;
    gmt.year = year;
    gmt.hour = hour;
    gmt.minute = static_cast<int16_t>(now.minute);
    gmt.second = static_cast<int16_t>(now.second);
    return decimalHours(gmt.hour, gmt.minute, gmt.second);
}
