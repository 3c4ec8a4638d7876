#include "time/time_zone.h"

#include <date/tz.h>

#include <chrono>
#include <cmath>
#include <exception>

#include "platform/clock.h"
#include "time/calendar.h"

namespace {

// The last year the database's tables hold changes for; later years repeat an earlier year's.
constexpr int kLastTabulatedYear = 2037;
// Years after which the calendar repeats, weekdays and leap days alike (within 1901..2099).
constexpr int kCalendarCycleYears = 28;

// The database's zone of `name`, or null when it has none (or the database cannot be read).
const date::time_zone* findZone(const std::string& name) {
    if (name.empty()) return nullptr;
    // Each pass asks for the same zone: the last answer is kept, found or not.
    static std::string lastName;
    static const date::time_zone* lastZone = nullptr;
    if (name == lastName) return lastZone;
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(name);
    } catch (const std::exception&) {
        zone = nullptr;
    }
    lastName = name;
    lastZone = zone;
    return zone;
}

// Seconds since 1970 of a civil date and time read in no zone.
date::sys_seconds secondsOf(const CivilTime& time) {
    const date::sys_days day{date::year{time.year} /
                             date::month{static_cast<unsigned>(time.month)} /
                             date::day{static_cast<unsigned>(time.day)}};
    return day + std::chrono::hours{time.hour} + std::chrono::minutes{time.minute} +
           std::chrono::seconds{time.second};
}

CivilTime civilTimeOf(date::sys_seconds seconds) {
    const date::sys_days day = std::chrono::floor<date::days>(seconds);
    const date::year_month_day ymd{day};
    const date::hh_mm_ss<std::chrono::seconds> time{seconds - day};
    CivilTime civil;
    civil.month = static_cast<int16_t>(static_cast<unsigned>(ymd.month()));
    civil.day = static_cast<int16_t>(static_cast<unsigned>(ymd.day()));
    civil.year = static_cast<int16_t>(static_cast<int>(ymd.year()));
    civil.hour = static_cast<int16_t>(time.hours().count());
    civil.minute = static_cast<int16_t>(time.minutes().count());
    civil.second = static_cast<int16_t>(time.seconds().count());
    return civil;
}

// Years to take off a moment of `year` so that it falls where the database has its tables.
int yearsBackIntoTables(int year) {
    if (year <= kLastTabulatedYear) return 0;
    const int cycles = (year - kLastTabulatedYear + kCalendarCycleYears - 1) / kCalendarCycleYears;
    return cycles * kCalendarCycleYears;
}

CivilTime yearsEarlier(CivilTime time, int years) {
    time.year = static_cast<int16_t>(time.year - years);
    return time;
}

// The database's offset and daylight flag of `zone` at the GMT moment `gmt`.
date::sys_info zoneInfoAt(const date::time_zone& zone, const CivilTime& gmt) {
    return zone.get_info(secondsOf(yearsEarlier(gmt, yearsBackIntoTables(gmt.year))));
}

}  // namespace

bool isTimeZoneName(const std::string& name) {
    return findZone(name) != nullptr;
}

LocalTime localTimeOf(const CivilTime& gmt, const TimeZone& zone) {
    LocalTime local;
    if (const date::time_zone* named = findZone(zone.name)) {
        const date::sys_info info = zoneInfoAt(*named, gmt);
        local.civil = civilTimeOf(secondsOf(gmt) + info.offset);
        local.daylight = info.save != std::chrono::minutes{0};
        return local;
    }
    CivilTime& civil = local.civil;
    gmtToLocal(gmt, zone.hoursWest, zone.dstRule, civil.month, civil.day, civil.year, civil.hour);
    civil.minute = gmt.minute;
    civil.second = gmt.second;
    local.daylight = isDaylightTime(civil.month, civil.day, civil.year, zone.dstRule) != 0;
    return local;
}

double localHours(const LocalTime& local) {
    return decimalHours(local.civil.hour, local.civil.minute, local.civil.second);
}

CivilTime gmtOfLocalTime(const CivilTime& local, const TimeZone& zone) {
    if (const date::time_zone* named = findZone(zone.name)) {
        const int back = yearsBackIntoTables(local.year);
        const date::local_seconds shown{secondsOf(yearsEarlier(local, back)).time_since_epoch()};
        // Unique, repeated (first occurrence) and skipped (offset before the change) alike.
        const date::local_info info = named->get_info(shown);
        return civilTimeOf(secondsOf(local) - info.first.offset);
    }
    CivilTime gmt = local;
    localToGmt(local.month, local.day, local.year, local.hour, zone.hoursWest, zone.dstRule,
               gmt.month, gmt.day, gmt.year, gmt.hour);
    return gmt;
}

double clockHoursWest(const CivilTime& gmt, const TimeZone& zone) {
    if (const date::time_zone* named = findZone(zone.name)) {
        return -static_cast<double>(zoneInfoAt(*named, gmt).offset.count()) / 3600.0;
    }
    return zone.hoursWest - (localTimeOf(gmt, zone).daylight ? 1 : 0);
}

int standardMinutesEast(const CivilTime& gmt, const TimeZone& zone) {
    if (const date::time_zone* named = findZone(zone.name)) {
        // The system's database marks daylight time without its amount: the standard offset is
        // that of the period before (or else after) the daylight period.
        const date::sys_info info = zoneInfoAt(*named, gmt);
        std::chrono::seconds standard = info.offset;
        if (info.save != std::chrono::minutes{0}) {
            const date::sys_info before = named->get_info(info.begin - std::chrono::seconds{1});
            const date::sys_info after = named->get_info(info.end);
            standard = before.save == std::chrono::minutes{0} ? before.offset : after.offset;
        }
        return static_cast<int>(std::lround(static_cast<double>(standard.count()) / 60.0));
    }
    return -60 * zone.hoursWest;
}

double readSystemClock(CivilTime& gmt, const TimeZone& zone) {
    pc::DateTime utc{};
    if (pc::readUniversalTime(utc)) {
        gmt.month = static_cast<int16_t>(utc.month);
        gmt.day = static_cast<int16_t>(utc.day);
        gmt.year = static_cast<int16_t>(utc.year);
        gmt.hour = static_cast<int16_t>(utc.hour);
        gmt.minute = static_cast<int16_t>(utc.minute);
        gmt.second = static_cast<int16_t>(utc.second);
        return decimalHours(gmt.hour, gmt.minute, gmt.second);
    }
    if (findZone(zone.name) == nullptr) return readSystemClock(gmt, zone.hoursWest, zone.dstRule);
    const pc::DateTime shown = pc::readDateTime();
    CivilTime local;
    local.month = static_cast<int16_t>(shown.month);
    local.day = static_cast<int16_t>(shown.day);
    local.year = static_cast<int16_t>(shown.year);
    local.hour = static_cast<int16_t>(shown.hour);
    local.minute = static_cast<int16_t>(shown.minute);
    local.second = static_cast<int16_t>(shown.second);
    gmt = gmtOfLocalTime(local, zone);
    return decimalHours(gmt.hour, gmt.minute, gmt.second);
}
