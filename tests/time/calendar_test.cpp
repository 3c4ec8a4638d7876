#include "time/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"

namespace {

struct Date {
    int month, day, year;
};

TEST(Calendar, LeapYears) {
    const struct {
        int year;
        int leap;
    } cases[] = {{1900, 0}, {2000, 1}, {1992, 1}, {1991, 0}, {2100, 0}, {1600, 1}, {1980, 1}};
    for (const auto& c : cases) EXPECT_EQ(isLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(monthLength(2, 1992), 29);
    EXPECT_EQ(monthLength(2, 1900), 28);
    EXPECT_EQ(monthLength(4, 1990), 30);
    EXPECT_EQ(monthLength(12, 1990), 31);
    EXPECT_EQ(monthLength(0, 1990), 0) << "month outside the table";
    EXPECT_EQ(monthLength(13, 1990), 0) << "month outside the table";
}

TEST(Calendar, DayNumberKnownDates) {
    const struct {
        int month, day, year, hour, minute, second;
        double expected;
        const char* why;
    } cases[] = {
        {1, 1, 1980, 0, 0, 0, 1.0, "the epoch's first day"},
        {12, 31, 1979, 0, 0, 0, 0.0, "Jan 0 1980"},
        {3, 1, 1980, 0, 0, 0, 61.0, "after a leap February"},
        {1, 1, 1981, 0, 0, 0, 367.0, "after a leap year"},
        {1, 1, 1979, 0, 0, 0, -364.0, "before the epoch"},
        {1, 1, 1990, 12, 0, 0, 3654.5, "noon"},
        {1, 1, 90, 12, 0, 0, 3654.5, "two-digit year"},
        {1, 1, 1990, 6, 30, 36, 3654.0 + 6.0 / 24 + 30.0 / 1440 + 36.0 / 86400, "time of day"},
        {3, 60, 1990, 0, 0, 0, dayNumber(4, 29, 1990, 0, 0, 0), "day past the month's end"},
        {1, 1, 1990, 36, 0, 0, 3655.5, "hour past 23"},
        {13, 1, 1990, 0, 0, 0, dayNumber(1, 1, 1991, 0, 0, 0), "month past 12"},
        {0, 1, 1990, 0, 0, 0, dayNumber(12, 1, 1989, 0, 0, 0), "month 0"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(dayNumber(c.month, c.day, c.year, c.hour, c.minute, c.second), c.expected)
            << c.why;
    }
}

// Walking day by day through the years where the leap-day count holds, the day number goes up
// by exactly one each day and the weekday by one each day, from 31 October 1991, a Thursday.
TEST(Calendar, DayNumberAndWeekdayCountEveryDay1901To2100) {
    double previous = dayNumber(1, 1, 1901, 0, 0, 0) - 1.0;
    const double anchor = dayNumber(10, 31, 1991, 0, 0, 0);
    for (int year = 1901; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= monthLength(month, year); ++day) {
                const double n = dayNumber(month, day, year, 0, 0, 0);
                ASSERT_EQ(n, previous + 1.0) << month << "/" << day << "/" << year;
                previous = n;
                const int offset = static_cast<int>(n - anchor);
                const int expected = ((5 - 1 + offset) % 7 + 7) % 7 + 1;
                ASSERT_EQ(dayOfWeek(month, day, year), expected)
                    << month << "/" << day << "/" << year;
            }
        }
    }
}

TEST(Calendar, DayOfWeek) {
    const struct {
        Date date;
        int weekday;
    } cases[] = {
        {{10, 31, 1991}, 5},  // Thursday
        {{4, 7, 1990}, 7},    // Saturday: the first Sunday of April 1990 is the 1st
        {{1, 1, 2000}, 7},    // January counts in the previous year's cycle
        {{2, 29, 2000}, 3},   // Tuesday
        {{3, 1, 1900}, 5},    // Thursday, after a century's common February
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayOfWeek(c.date.month, c.date.day, c.date.year), c.weekday)
            << c.date.month << "/" << c.date.day << "/" << c.date.year;
    }
}

TEST(Calendar, DecimalHours) {
    EXPECT_DOUBLE_EQ(decimalHours(0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(decimalHours(13, 30, 36), 13.51);
}

TEST(Calendar, DaylightTimeRules) {
    const struct {
        DstRule rule;
        Date date;
        int daylight;
    } cases[] = {
        {DstRule::USA, {3, 31, 1990}, 0},
        {DstRule::USA, {4, 1, 1990}, 1},  // the first Sunday of April
        {DstRule::USA, {4, 8, 1990}, 1},
        {DstRule::USA, {7, 15, 1990}, 1},
        {DstRule::USA, {10, 24, 1990}, 1},
        {DstRule::USA, {10, 27, 1990}, 1},
        {DstRule::USA, {10, 28, 1990}, 0},  // the last Sunday of October
        {DstRule::USA, {12, 1, 1990}, 0},
        {DstRule::USA, {4, 6, 1991}, 0},  // first Sunday 7 April 1991
        {DstRule::USA, {4, 7, 1991}, 1},
        {DstRule::USA, {7, 15, 1966}, 0},  // no rule before 1967
        {DstRule::USA, {7, 15, 1967}, 1},
        {DstRule::European, {3, 30, 1991}, 0},
        {DstRule::European, {3, 31, 1991}, 1},  // the last Sunday of March
        {DstRule::European, {3, 24, 1991}, 0},
        {DstRule::European, {6, 1, 1991}, 1},
        {DstRule::European, {9, 23, 1991}, 1},
        {DstRule::European, {9, 28, 1991}, 1},
        {DstRule::European, {9, 29, 1991}, 0},  // the last Sunday of September
        {DstRule::European, {10, 1, 1991}, 0},
        {DstRule::European, {7, 1, 1966}, 0},
        {DstRule::Australian, {3, 2, 1991}, 1},
        {DstRule::Australian, {3, 3, 1991}, 0},  // the first Sunday of March
        {DstRule::Australian, {3, 8, 1991}, 0},
        {DstRule::Australian, {10, 24, 1991}, 0},
        {DstRule::Australian, {10, 26, 1991}, 0},
        {DstRule::Australian, {10, 27, 1991}, 1},  // the last Sunday of October
        {DstRule::Australian, {1, 15, 1991}, 1},
        {DstRule::Australian, {7, 15, 1991}, 0},
        {DstRule::Australian, {1, 15, 1966}, 0},
        {DstRule::Disabled, {7, 15, 1990}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDaylightTime(c.date.month, c.date.day, c.date.year, c.rule), c.daylight)
            << "rule " << static_cast<int>(c.rule) << " " << c.date.month << "/" << c.date.day
            << "/" << c.date.year;
    }
}

TEST(Calendar, NormalizeCivilTime) {
    const struct {
        int16_t hour, day, month, year;
        int16_t toHour, toDay, toMonth, toYear;
        const char* why;
    } cases[] = {
        {24, 31, 12, 1990, 0, 1, 1, 1991, "into the new year"},
        {-1, 1, 1, 1991, 23, 31, 12, 1990, "back into the old year"},
        {-1, 1, 3, 1992, 23, 29, 2, 1992, "back to a leap day"},
        {-1, 1, 3, 1991, 23, 28, 2, 1991, "back to a common February's end"},
        {30, 28, 2, 1992, 6, 29, 2, 1992, "onto a leap day"},
        {47, 30, 4, 1990, 23, 1, 5, 1990, "past a 30-day month"},
        {12, 15, 6, 1990, 12, 15, 6, 1990, "already in range"},
    };
    for (const auto& c : cases) {
        int16_t hour = c.hour;
        int16_t day = c.day;
        int16_t month = c.month;
        int16_t year = c.year;
        normalizeCivilTime(hour, day, month, year);
        EXPECT_EQ(hour, c.toHour) << c.why;
        EXPECT_EQ(day, c.toDay) << c.why;
        EXPECT_EQ(month, c.toMonth) << c.why;
        EXPECT_EQ(year, c.toYear) << c.why;
    }
}

TEST(Calendar, GmtAndLocalTime) {
    DstRule rule = DstRule::USA;
    int16_t month = 0;
    int16_t day = 0;
    int16_t year = 0;
    int16_t hour = 0;
    // Minneapolis in summer: local standard 21:00 plus the daylight hour.
    const double local =
        gmtToLocal(CivilTime{7, 4, 1990, 3, 15, 36}, 6, rule, month, day, year, hour);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 3);
    EXPECT_EQ(year, 1990);
    EXPECT_EQ(hour, 22);
    EXPECT_DOUBLE_EQ(local, 22.26);

    localToGmt(7, 3, 1990, 22, 6, rule, month, day, year, hour);
    EXPECT_EQ(month, 7);
    EXPECT_EQ(day, 4);
    EXPECT_EQ(year, 1990);
    EXPECT_EQ(hour, 3);

    // Melbourne (zone -10) in its summer, across the year's end.
    rule = DstRule::Australian;
    gmtToLocal(CivilTime{12, 31, 1990, 14, 0, 0}, -10, rule, month, day, year, hour);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(year, 1991);
    EXPECT_EQ(hour, 1);

    // Without a rule local time is GMT - zone all the year.
    rule = DstRule::Disabled;
    gmtToLocal(CivilTime{7, 4, 1990, 3, 0, 0}, 6, rule, month, day, year, hour);
    EXPECT_EQ(day, 3);
    EXPECT_EQ(hour, 21);
    localToGmt(7, 3, 1990, 21, 6, rule, month, day, year, hour);
    EXPECT_EQ(day, 4);
    EXPECT_EQ(hour, 3);
}

// Every GMT hour of a year comes back from local time, except the one hour in which the
// autumn change shows a local time twice (local 00:00 on the last Sunday of October is taken
// as standard time).
TEST(Calendar, LocalTimeRoundTripOverAYear) {
    const DstRule rule = DstRule::USA;
    int mismatches = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= monthLength(month, 1990); ++day) {
            for (int h = 0; h < 24; ++h) {
                const CivilTime gmt{static_cast<int16_t>(month),
                                    static_cast<int16_t>(day),
                                    1990,
                                    static_cast<int16_t>(h),
                                    0,
                                    0};
                int16_t lm = 0, ld = 0, ly = 0, lh = 0;
                gmtToLocal(gmt, 6, rule, lm, ld, ly, lh);
                int16_t gm = 0, gd = 0, gy = 0, gh = 0;
                localToGmt(lm, ld, ly, lh, 6, rule, gm, gd, gy, gh);
                if (gm != gmt.month || gd != gmt.day || gy != gmt.year || gh != gmt.hour) {
                    ++mismatches;
                    EXPECT_EQ(month, 10);
                    EXPECT_EQ(day, 28);
                    EXPECT_EQ(h, 5);
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 1);
}

// The PC's clock shows local civil time; the GMT it gives depends on the zone and the rule.
TEST(Calendar, SystemClockToGmt) {
    const struct {
        DstRule rule;
        pc::DateTime local;
        int zone;
        CivilTime gmt;
        const char* why;
    } cases[] = {
        {DstRule::USA, {1990, 7, 3, 22, 0, 0, 0}, 6, {7, 4, 1990, 3, 0, 0}, "summer, daylight"},
        {DstRule::USA, {1990, 1, 15, 10, 0, 0, 0}, 6, {1, 15, 1990, 16, 0, 0}, "winter"},
        {DstRule::Disabled, {1990, 7, 3, 22, 0, 0, 0}, 6, {7, 4, 1990, 4, 0, 0}, "no rule"},
        {DstRule::European,
         {1991, 12, 31, 23, 0, 0, 0},
         -1,
         {12, 31, 1991, 22, 0, 0},
         "east of Greenwich"},
    };
    for (const auto& c : cases) {
        pc::detail::setClock(&c.local);
        CivilTime gmt;
        const double hours = readSystemClock(gmt, c.zone, c.rule);
        // The clock runs on while the test runs; the hour and date cannot change within it.
        const pc::DateTime after = pc::readDateTime();
        EXPECT_EQ(gmt.month, c.gmt.month) << c.why;
        EXPECT_EQ(gmt.day, c.gmt.day) << c.why;
        EXPECT_EQ(gmt.year, c.gmt.year) << c.why;
        EXPECT_EQ(gmt.hour, c.gmt.hour) << c.why;
        EXPECT_LE(gmt.minute, after.minute) << c.why;
        EXPECT_DOUBLE_EQ(hours, decimalHours(gmt.hour, gmt.minute, gmt.second)) << c.why;
    }
    pc::detail::setClock(nullptr);
}

// Every hour the PC's clock shows on the eve and the day of a change of daylight time reads
// back as that very hour: the GMT it gives shows again as the clock's date and hour. Only the
// hour that the change skips (00:00 to 01:00 of the first daylight day) has no GMT of its own.
TEST(Calendar, SystemClockAroundEveryDaylightChange) {
    struct ChangeDate {
        int16_t month;
        int16_t day;
    };
    const struct {
        DstRule rule;
        int zone;
        int16_t year;
        ChangeDate eve;
        ChangeDate first;  // the first day of the new time
        bool startsDaylight;
    } changes[] = {
        {DstRule::USA, 6, 1990, {3, 31}, {4, 1}, true},
        {DstRule::USA, 6, 1990, {10, 27}, {10, 28}, false},
        {DstRule::European, -1, 1991, {3, 30}, {3, 31}, true},
        {DstRule::European, -1, 1991, {9, 28}, {9, 29}, false},
        {DstRule::Australian, -10, 1991, {10, 26}, {10, 27}, true},
        {DstRule::Australian, -10, 1991, {3, 2}, {3, 3}, false},
    };
    for (const auto& change : changes) {
        for (const ChangeDate& date : {change.eve, change.first}) {
            for (int16_t hour = 0; hour < 24; ++hour) {
                const bool skipped =
                    change.startsDaylight && date.day == change.first.day && hour == 0;
                if (skipped) continue;
                const pc::DateTime shown{change.year, date.month, date.day, hour, 30, 0, 0};
                pc::detail::setClock(&shown);
                CivilTime gmt;
                readSystemClock(gmt, change.zone, change.rule);
                int16_t month = 0;
                int16_t day = 0;
                int16_t year = 0;
                int16_t localHour = 0;
                gmtToLocal(gmt, change.zone, change.rule, month, day, year, localHour);
                EXPECT_TRUE(month == date.month && day == date.day && year == change.year &&
                            localHour == hour)
                    << static_cast<int>(change.rule) << " " << date.month << "/" << date.day << " "
                    << hour << ":30 read as " << month << "/" << day << " " << localHour;
            }
        }
    }
    // The eve of the end of daylight time in the U.S.A., 23:30 at Minneapolis: GMT 04:30.
    const pc::DateTime eve{1990, 10, 27, 23, 30, 0, 0};
    pc::detail::setClock(&eve);
    CivilTime gmt;
    readSystemClock(gmt, 6, DstRule::USA);
    EXPECT_EQ(gmt.month, 10);
    EXPECT_EQ(gmt.day, 28);
    EXPECT_EQ(gmt.hour, 4);
    pc::detail::setClock(nullptr);
}

}  // namespace
