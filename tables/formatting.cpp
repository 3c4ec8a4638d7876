#include "tables/formatting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "catalog/object_code.h"
#include "platform/console.h"
#include "time/calendar.h"

namespace {

// Half a minute in hours (or half an arcminute in degrees): values are shown to the nearest
// minute.
constexpr double kHalfMinute = 0.008333333333333333;

// The unit words of update modes 1..8 on the "Updating:" line.
constexpr std::array<const char*, 9> kUpdateUnits{
    "",              // 0: the system clock
    "Second",        // 1
    "Minute",        // 2
    "Hour",          // 3
    "Day",           // 4
    "Month",         // 5
    "Year",          // 6
    "Sidereal Day",  // 7
    "Lunar Day",     // 8
};

// `x` truncated towards zero. A value that is no number or too large for an int counts as 0,
// so that a broken value shows as zeros rather than as anything at all.
int truncated(double x) {
    if (!(std::fabs(x) < 2147483647.0)) return 0;
    return static_cast<int>(x);
}

// The whole units and minutes of a non-negative value, rounded to the nearest minute.
struct WholeAndMinutes {
    int whole;
    int minutes;
};
WholeAndMinutes toNearestMinute(double x) {
    const double rounded = x + kHalfMinute;
    const int whole = truncated(rounded);
    return {whole, truncated((rounded - whole) * 60.0)};
}

const char* signOf(double x) {
    return x < 0 ? "-" : "+";
}

}  // namespace

std::string formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text;
    if (length > 0) {
        // vsnprintf writes the terminating zero too; the string's own one is there to take it.
        text.resize(static_cast<size_t>(length));
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    }
    va_end(arguments);
    return text;
}

void printHoursMinutes(double hours) {
    const auto [whole, minutes] = toNearestMinute(hours);
    pc::consolePrint("%02dh ", whole);
    pc::consolePrint("%02dm ", minutes);
}

std::string formatHoursMinutes(double hours) {
    const auto [whole, minutes] = toNearestMinute(hours);
    return formatted("%2dh %02dm", whole, minutes);
}

std::string formatSignedDegrees(double degrees) {
    const auto [whole, minutes] = toNearestMinute(std::fabs(degrees));
    return signOf(degrees) + formatted("%02d\370 %02d'", whole, minutes);
}

void printClockTime(double hours) {
    const auto [whole, minutes] = toNearestMinute(hours);
    pc::consolePrint("%2d:", whole);
    pc::consolePrint("%02d", minutes);
}

void printSignedDegrees(double degrees) {
    const auto [whole, minutes] = toNearestMinute(std::fabs(degrees));
    pc::consoleWrite(signOf(degrees));
    pc::consolePrint("%02d\370 ", whole);
    pc::consolePrint("%02d' ", minutes);
}

void printBodyName(int code) {
    pc::consolePrint("%-4s", objectShortName(code));
}

std::string formatDateTimeLine(int month, int day, int year, double hours, bool daylightTime) {
    const bool sidereal = hours < 0;
    const double x = std::fabs(hours);
    int16_t hour = static_cast<int16_t>(truncated(x));
    const double minutesExact = (x - hour) * 60.0;
    int minute = truncated(minutesExact);
    int second = truncated((minutesExact - minute) * 60.0 + 0.5);
    if (year < 1000) year += 1900;
    if (second == 60) {
        second = 0;
        ++minute;
    }
    if (minute == 60) {
        minute = 0;
        ++hour;
    }
    int16_t dayOfMonth = static_cast<int16_t>(day);
    int16_t monthOfYear = static_cast<int16_t>(month);
    int16_t fullYear = static_cast<int16_t>(year);
    if (hour == 24) normalizeCivilTime(hour, dayOfMonth, monthOfYear, fullYear);
    const char* marker = "    ";  // keeps the line's length
    if (sidereal) {
        marker = " Sidereal";
    } else if (daylightTime) {
        marker = " DST";
    }
    return formatted("%2d/%02d/%04d  %2d:%02d:%02d%s", monthOfYear, dayOfMonth, fullYear, hour,
                     minute, second, marker);
}

std::string updatingText(int mode, int rate) {
    std::string text = "Updating: ";
    if (mode == 0) return text + "Real Time";
    if (mode < 1 || mode > 8) return text;
    text += formatted("%d ", rate);
    text += kUpdateUnits[static_cast<size_t>(mode)];
    if (std::abs(rate) != 1) text += "s";
    return text;
}

void groupDigits(std::string& text) {
    size_t integerLength = text.rfind('.');
    if (integerLength == std::string::npos) integerLength = text.rfind(' ');
    if (integerLength == std::string::npos) integerLength = text.size();
    const size_t separators = integerLength == 0 ? 0 : (integerLength - 1) / 3;
    const size_t firstGroup = integerLength % 3 == 0 ? 3 : integerLength % 3;

    std::string grouped = text.substr(0, firstGroup);
    size_t at = std::min(firstGroup, text.size());
    for (size_t group = 0; group < separators; ++group, at += 3) {
        grouped += ',';
        grouped += text.substr(at, 3);
    }
    grouped += text.substr(std::min(at, text.size()));

    // A separator before the first digit stands among the leading blanks or after the sign.
    for (char& c : grouped) {
        if (c >= '0') break;
        if (c == ',') c = ' ';
    }
    text = std::move(grouped);
}
