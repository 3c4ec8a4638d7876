#include "time/simulated_clock.h"

#include <cstdint>

#include "platform/console.h"
#include "time/calendar.h"

namespace {

// Brings `value` into 0..unit-1 and returns the whole units carried (negative when borrowed).
int carry(int& value, int unit) {
    int whole = value / unit;
    value %= unit;
    if (value < 0) {
        value += unit;
        --whole;
    }
    return whole;
}

// The first and the last moment of the supported years.
constexpr CivilTime kFirstMoment{1, 1, kFirstSupportedYear, 0, 0, 0};
constexpr CivilTime kLastMoment{12, 31, kLastSupportedYear, 23, 59, 59};

bool sameMoment(const CivilTime& a, const CivilTime& b) {
    return a.month == b.month && a.day == b.day && a.year == b.year && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

}  // namespace

ClockStep stepClock(CivilTime& time, int mode, int rate) {
    // The fields are widened while they are stepped and carried, so that no intermediate value
    // can overflow the 16-bit record.
    int second = time.second;
    int minute = time.minute;
    int hour = time.hour;
    int day = time.day;
    int month = time.month;
    int year = time.year;

    switch (mode) {
        case 1:
            second += rate;
            break;
        case 2:
            minute += rate;
            break;
        case 3:
            hour += rate;
            break;
        case 4:
            day += rate;
            break;
        case 5:
            month += rate;
            break;
        case 6:
            year += rate;
            break;
        case 7:  // r sidereal days: 23 h 56 min 4 s each
            day += rate;
            minute -= 3 * rate;
            second -= 56 * rate;
            break;
        case 8:  // r lunar days: 24 h 50 min 30 s each
            day += rate;
            minute += 50 * rate;
            second += 30 * rate;
            break;
        default:
            pc::printOut("INTERNAL ERROR - UPDATE MODE IS ILLEGAL <%d>\n", mode);
            break;
    }

    minute += carry(second, 60);
    hour += carry(minute, 60);
    day += carry(hour, 24);
    // Months are counted from 0 while they are carried into years.
    month -= 1;
    year += carry(month, 12);
    month += 1;

    // The day moves a whole month at a time until it fits its month.
    while (day > monthLength(month, year)) {
        day -= monthLength(month, year);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    while (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += monthLength(month, year);
    }

    if (year < kFirstSupportedYear || year > kLastSupportedYear) {
        const CivilTime& edge = year < kFirstSupportedYear ? kFirstMoment : kLastMoment;
        const bool alreadyThere = sameMoment(time, edge);
        time = edge;
        return alreadyThere ? ClockStep::heldAtEdge : ClockStep::reachedEdge;
    }
    time.second = static_cast<int16_t>(second);
    time.minute = static_cast<int16_t>(minute);
    time.hour = static_cast<int16_t>(hour);
    time.day = static_cast<int16_t>(day);
    time.month = static_cast<int16_t>(month);
    time.year = static_cast<int16_t>(year);
    return ClockStep::stepped;
}

pc::NextPass passPacing(int mode, int rate, ClockStep step) {
    const bool standing = mode == 0 || rate == 0 || step == ClockStep::heldAtEdge;
    return standing ? pc::NextPass::nextSecond : pc::NextPass::nextFrame;
}
