#include "tables/table_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalog/object_code.h"
#include "menus/mouse.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "time/calendar.h"
#include "time/simulated_clock.h"

namespace {

// Half a minute in hours (or half an arcminute in degrees): values are shown to the nearest
// minute.
constexpr double kHalfMinute = 0.008333333333333333;

constexpr int kHeaderColour = 7;   // light grey
constexpr int kPromptColour = 14;  // yellow
constexpr int kButtonColour = 10;  // light green: the mouse buttons in the prompts

constexpr int kEsc = 27;
constexpr int kRightButton = 2;
constexpr int kBothButtons = 3;

// An extended key (0, then its scan code) read as one: the scan code above the ASCII range.
constexpr int kExtendedKey = 0x100;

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

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char buffer[128];
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    return buffer;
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

// What the user gave at the update prompt: a mouse chord, or a key.
struct TableInput {
    int chord = 0;  // 1 left, 2 right, 4 middle, summed; 0 when a key came
    int key = 0;    // the key's ASCII code, or kExtendedKey + the scan code of an extended key
};

// Reads one key. An extended key is taken whole, so that its scan code is never read later as
// a key of its own (F7's scan code is the code of "A").
int readWholeKey() {
    const int key = pc::readKey();
    return key == 0 ? kExtendedKey + pc::readKey() : key;
}

TableInput waitForTableInput() {
    for (;;) {
        if (screenInfo.mousePresent != 0) {
            const int chord = mouseChord();
            if (chord != 0) return {chord, 0};
        }
        if (pc::keyWaiting()) return {0, readWholeKey()};
        yieldTimeSlice();
        pc::waitForInput();
    }
}

void newLines(int count) {
    for (int line = 0; line < count; ++line) pc::consoleWrite("\n\r");
}

void printHeader(const TableClock& clock, const TablePass& pass, const std::string& updating) {
    int16_t month = 0;
    int16_t day = 0;
    int16_t year = 0;
    int16_t hour = 0;
    gmtToLocal(pass.gmt, clock.timeZone, month, day, year, hour);
    const CivilTime& gmt = pass.gmt;
    pc::consolePrint("The following are for   %02d/%02d/%02d   %02d:%02d:%02d", month, day, year,
                     hour, gmt.minute, gmt.second);
    pc::consoleWrite(isDaylightTime(month, day, year) != 0 ? " DST\n\r" : "    \n\r");
    pc::consolePrint("%24s%02d/%02d/%02d   %02d:%02d:%02d GMT\n\r\n\r", "", gmt.month, gmt.day,
                     gmt.year, gmt.hour, gmt.minute, gmt.second);
    std::string days = formatted("%12.5lf", pass.dayNumber);
    groupDigits(days);
    pc::consolePrint("Days since Jan 0 1980: %s          %s\n\r\n\r", days.c_str(),
                     updating.c_str());
}

}  // namespace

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

std::string formatDateTimeLine(int month, int day, int year, double hours) {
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
    } else if (isDaylightTime(monthOfYear, dayOfMonth, fullYear) != 0) {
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

void tableHome() {
    textGotoXY(1, 1);
}

void showUpdatePrompt() {
    pc::textColour(kPromptColour);
    pc::consoleWrite("Press any Key ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(L)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(" to Update  ( A-Auto Update ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(R)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(", Escape-Quit ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(L-R)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(" ) ...");
}

void showStopPrompt() {
    pc::textColour(kPromptColour);
    pc::consoleWrite("Press any Key ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(ANY)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(" to STOP Auto Updating");
}

void runTableScreen(const TableClock& clock, TableLayout layout,
                    const std::function<void(const TablePass&)>& printTable) {
    const pc::CursorShape formerCursor = pc::cursorShape();
    textCursor(0);
    CivilTime workingClock = clock.gmt;
    const std::string updating = updatingText(clock.updateMode, clock.updateRate);
    bool autoUpdate = false;
    bool quit = false;
    while (!quit) {
        tableHome();
        pc::textColour(kHeaderColour);
        if (clock.updateMode == 0) readSystemClock(workingClock, clock.timeZone);
        const CivilTime& gmt = workingClock;
        const TablePass pass{
            gmt, dayNumber(gmt.month, gmt.day, gmt.year, gmt.hour, gmt.minute, gmt.second),
            decimalHours(gmt.hour, gmt.minute, gmt.second)};
        newLines(layout.linesAboveHeader);
        printHeader(clock, pass, updating);
        printTable(pass);
        if (clock.updateMode != 0) stepClock(workingClock, clock.updateMode, clock.updateRate);

        if (autoUpdate) {
            if (keyPressed()) {
                readWholeKey();
                autoUpdate = false;
            } else if (screenInfo.mousePresent != 0 && mouseChord() != 0) {
                autoUpdate = false;
            } else {
                newLines(layout.linesAbovePrompt);
                showStopPrompt();
            }
        }
        if (!autoUpdate) {
            newLines(layout.linesAbovePrompt);
            showUpdatePrompt();
        }
        // The whole table is on the screen: the window may show it now.
        pc::endDisplayPass();
        if (autoUpdate) continue;

        const TableInput input = waitForTableInput();
        pc::consoleWrite("\r");
        pc::clearToLineEnd();
        if (input.chord == kBothButtons || (input.chord == 0 && input.key == kEsc)) {
            quit = true;
        } else if (input.chord == kRightButton ||
                   (input.chord == 0 && (input.key == 'A' || input.key == 'a'))) {
            autoUpdate = true;
        }
        // Any other key, the left button or another chord: simply the next pass.
    }
    pc::setCursorShape(formerCursor);
}
