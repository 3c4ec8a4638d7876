#include "time/time_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "platform/clock.h"
#include "tests/support/zone_reference.h"
#include "time/calendar.h"

namespace {

std::string text(const CivilTime& t) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

bool same(const CivilTime& a, const CivilTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

TimeZone named(const std::string& name) {
    TimeZone zone;
    zone.name = name;
    return zone;
}

// Every moment of the reference table, from mid-winter and mid-summer of each year to the
// seconds around each change of offset, 1970-2037: the local time and the daylight flag agree
// with Python's zoneinfo, and the local time leads back to the same GMT unless a change repeats
// it (then the first occurrence is taken).
TEST(TimeZone, NamedZonesFollowTheTzDatabaseAsASecondReadingGivesIt) {
    const auto rows = testing_pc::zoneReference();
    ASSERT_GT(rows.size(), 1000u) << "the reference table " << ZENTAR_ZONE_REFERENCE;
    std::set<std::string> zones;
    for (const auto& row : rows) {
        zones.insert(row.zone);
        const TimeZone zone = named(row.zone);
        const LocalTime local = localTimeOf(row.gmt, zone);
        ASSERT_TRUE(same(local.civil, row.local))
            << row.zone << " at " << text(row.gmt) << " GMT: " << text(local.civil) << ", not "
            << text(row.local);
        ASSERT_EQ(local.daylight, row.daylight) << row.zone << " at " << text(row.gmt) << " GMT";
        const CivilTime back = gmtOfLocalTime(local.civil, zone);
        const double hoursApart =
            (dayNumber(back.month, back.day, back.year, back.hour, back.minute, back.second) -
             dayNumber(row.gmt.month, row.gmt.day, row.gmt.year, row.gmt.hour, row.gmt.minute,
                       row.gmt.second)) *
            24.0;
        // A repeated local time leads back to its first occurrence: an hour earlier, or two
        // after St. John's double summer time of 1988.
        ASSERT_TRUE(std::abs(hoursApart) < 1e-6 || (hoursApart < 0 && hoursApart >= -2.0 - 1e-6))
            << row.zone << " at " << text(row.gmt) << " GMT comes back " << hoursApart
            << " h apart";
    }
    EXPECT_EQ(zones.size(), 8u);
}

TEST(TimeZone, OffsetsOfHalfAndQuarterHoursAndTheirStandardTime) {
    const CivilTime winter{1, 15, 2026, 12, 0, 0};
    const CivilTime summer{7, 15, 2026, 12, 0, 0};
    const struct {
        const char* zone;
        const CivilTime& gmt;
        double hoursWest;
        int standardMinutesEast;
    } cases[] = {
        {"Asia/Kolkata", winter, -5.5, 330},        {"Asia/Kathmandu", winter, -5.75, 345},
        {"America/St_Johns", summer, 2.5, -210},  // in daylight time: 3:30 less an hour
        {"Australia/Adelaide", winter, -10.5, 570}, {"Europe/Lisbon", summer, -1.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(clockHoursWest(c.gmt, named(c.zone)), c.hoursWest) << c.zone;
        EXPECT_EQ(standardMinutesEast(c.gmt, named(c.zone)), c.standardMinutesEast) << c.zone;
    }
}

// The database's tables end in 2037; later years follow the rules of 28 years before, as
// Python's zoneinfo, which reads the rule the files end with, gives them too.
TEST(TimeZone, YearsAfterTheTablesKeepTheirDaylightRules) {
    const struct {
        const char* zone;
        CivilTime gmt;
        CivilTime local;
        bool daylight;
    } cases[] = {
        {"Europe/Lisbon", {7, 15, 2040, 12, 0, 0}, {7, 15, 2040, 13, 0, 0}, true},
        {"Europe/Lisbon", {12, 15, 2090, 12, 0, 0}, {12, 15, 2090, 12, 0, 0}, false},
        {"Australia/Adelaide", {7, 15, 2040, 12, 0, 0}, {7, 15, 2040, 21, 30, 0}, false},
        {"Australia/Adelaide", {1, 15, 2099, 12, 0, 0}, {1, 15, 2099, 22, 30, 0}, true},
        // The last Sunday of March 2050 is the 27th: summer time from 01:00 GMT.
        {"Europe/Lisbon", {3, 27, 2050, 0, 59, 59}, {3, 27, 2050, 0, 59, 59}, false},
        {"Europe/Lisbon", {3, 27, 2050, 1, 0, 0}, {3, 27, 2050, 2, 0, 0}, true},
    };
    for (const auto& c : cases) {
        const LocalTime local = localTimeOf(c.gmt, named(c.zone));
        EXPECT_TRUE(same(local.civil, c.local))
            << c.zone << " " << text(c.gmt) << ": " << text(local.civil);
        EXPECT_EQ(local.daylight, c.daylight) << c.zone << " " << text(c.gmt);
    }
}

// A local time that the spring change skips is taken with the offset before the change.
TEST(TimeZone, ALocalTimeThatAChangeSkipsIsTakenWithTheOffsetBeforeIt) {
    // Lisbon, 29 March 2026: 01:00 WET becomes 02:00 WEST; 01:30 is not shown that night.
    const CivilTime gmt = gmtOfLocalTime({3, 29, 2026, 1, 30, 0}, named("Europe/Lisbon"));
    EXPECT_TRUE(same(gmt, {3, 29, 2026, 1, 30, 0})) << text(gmt);
}

// A whole-hour zone keeps the program's own rules: the same as gmtToLocal, marked by the rule
// on the local date.
TEST(TimeZone, AWholeHourZoneConvertsByTheProgramsRules) {
    const TimeZone minneapolis = wholeHourZone(6, DstRule::USA);
    const LocalTime july = localTimeOf({7, 4, 1990, 3, 15, 20}, minneapolis);
    EXPECT_TRUE(same(july.civil, {7, 3, 1990, 22, 15, 20})) << text(july.civil);
    EXPECT_TRUE(july.daylight);
    EXPECT_DOUBLE_EQ(clockHoursWest({7, 4, 1990, 3, 0, 0}, minneapolis), 5.0);
    EXPECT_TRUE(
        same(gmtOfLocalTime({7, 3, 1990, 22, 15, 20}, minneapolis), {7, 4, 1990, 3, 15, 20}));
    // The program's U.S.A. rule of its era: no daylight time on 20 March 2026.
    EXPECT_FALSE(localTimeOf({3, 21, 2026, 3, 0, 0}, minneapolis).daylight);
    // A zone name the database does not know falls back to the whole-hour zone.
    TimeZone unknown = minneapolis;
    unknown.name = "Nowhere/Atlantis";
    EXPECT_FALSE(isTimeZoneName(unknown.name));
    EXPECT_TRUE(same(localTimeOf({7, 4, 1990, 3, 15, 20}, unknown).civil, july.civil));
}

// In real time the clock gives the true moment, whatever zone the program is set to; a clock
// set to a local time is read through the zone.
TEST(TimeZone, TheSystemClockGivesTheTrueMomentInRealTime) {
    pc::detail::setClock(nullptr);
    pc::DateTime utc{};
    ASSERT_TRUE(pc::readUniversalTime(utc));
    const double now = dayNumber(utc.month, utc.day, utc.year, utc.hour, utc.minute, utc.second);
    for (const TimeZone& zone : {wholeHourZone(6, DstRule::USA), named("Asia/Kathmandu"),
                                 wholeHourZone(-12, DstRule::Australian)}) {
        CivilTime gmt;
        readSystemClock(gmt, zone);
        const double read =
            dayNumber(gmt.month, gmt.day, gmt.year, gmt.hour, gmt.minute, gmt.second);
        EXPECT_LT(std::abs(read - now) * 86400.0, 2.0) << zone.hoursWest << " " << zone.name;
    }

    const pc::DateTime shown{2026, 1, 15, 18, 0, 0, 0};
    pc::detail::setClock(&shown);
    EXPECT_FALSE(pc::readUniversalTime(utc));
    CivilTime gmt;
    readSystemClock(gmt, named("Asia/Kathmandu"));
    EXPECT_TRUE(same(gmt, {1, 15, 2026, 12, 15, 0})) << text(gmt);
    readSystemClock(gmt, wholeHourZone(6, DstRule::USA));
    EXPECT_TRUE(same(gmt, {1, 16, 2026, 0, 0, 0})) << text(gmt);
    pc::detail::setClock(nullptr);
}

}  // namespace
