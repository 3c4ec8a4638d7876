// The frame of the text tables (Distances, Positions, Rise/Set Times): the header with the local
// and GMT moment, the day number and the update mode; the prompts; the loop that updates the
// table once per key, or continuously in auto-update, until the user leaves. Also the small
// formatting routines for hours, angles, dates and grouped digits that the tables, the sky
// displays and the object information panel share.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "time/civil_time.h"

// --- Formatting ---
//
// Hours and degrees are shown to the nearest minute: half a minute (1/120) is added and the
// whole part and the minutes are truncated, so 5.9999 h shows as 06h 00m and a value within
// half a minute below 24 h as 24h 00m. The signed forms print "-" or "+" and go on with the
// magnitude. The degree sign is the PC's character 248.

// Prints `hours` on the console as "%02dh %02dm " (hours, then minutes).
void printHoursMinutes(double hours);

// `hours` as "%2dh %02dm".
std::string formatHoursMinutes(double hours);

// `degrees` as "-" or "+" followed by "%02d° %02d'" of its magnitude (degrees, arcminutes).
std::string formatSignedDegrees(double degrees);

// Prints `hours` on the console as a clock time "%2d:%02d".
void printClockTime(double hours);

// Prints `degrees` on the console as "-" or "+", then "%02d° " and "%02d' " of its magnitude.
void printSignedDegrees(double degrees);

// Prints the short name of ObjectCode `code` (0..17) with "%-4s"; nothing but blanks for any
// other code.
void printBodyName(int code);

// The date and time line of the sky and orbit displays for local date `month`, `day`, `year`
// (a year below 1000 is one of the 1900s) and local time `hours` (decimal hours), or minus the
// local sidereal time when the display shows sidereal time. Shown to the nearest second, a
// time that rounds to 24:00:00 moving on to 0:00:00 of the next day:
// "%2d/%02d/%04d  %2d:%02d:%02d" followed by " Sidereal", " DST" (local date in daylight time
// under the settings' rule) or four blanks.
std::string formatDateTimeLine(int month, int day, int year, double hours);

// The "Updating:" text of update mode `mode` (0..8) and rate `rate`: "Updating: Real Time" in
// mode 0, else the rate and its unit, plural unless the rate is 1 or -1 ("Updating: 5 Minutes",
// "Updating: -1 Lunar Day"). A mode outside 0..8 gives "Updating: " alone.
std::string updatingText(int mode, int rate);

// Inserts thousands separators into the integer part of a number's text, in place. The integer
// part runs up to the last "." (else the last blank, else the end), leading blanks and sign
// included; a separator that falls among the leading blanks or right after the sign becomes a
// blank. "  3654.50000" becomes "  3,654.50000", "863040 Miles" "863,040 Miles".
void groupDigits(std::string& text);

// --- Screen ---

// Puts the text cursor at column 1, row 1.
void tableHome();

// The prompt while the table waits: "Press any Key (L) to Update  ( A-Auto Update (R),
// Escape-Quit (L-R) ) ..." in yellow, the mouse buttons in light green.
void showUpdatePrompt();

// The prompt while the table updates itself: "Press any Key (ANY) to STOP Auto Updating".
void showStopPrompt();

// --- The table screen loop ---

// The working clock a table screen starts from, taken from the settings by value: the GMT
// moment, the observer's zone (whole hours, positive west), and the update mode and rate that
// step the clock after each pass.
struct TableClock {
    CivilTime gmt;
    int16_t timeZone = 0;
    int16_t updateMode = 0;
    int16_t updateRate = 1;
};

// What one pass of a table screen computes its rows for.
struct TablePass {
    CivilTime gmt;     // the working clock (GMT) of this pass
    double dayNumber;  // days since Jan 0 1980 of gmt
    double gmtHours;   // decimal hours of gmt's time of day
};

// Where a table sits on the screen: the blank lines above its header and between its last row
// and the prompt.
struct TableLayout {
    int linesAboveHeader;
    int linesAbovePrompt;
};

// Runs a table screen on a text screen the caller has cleared, until Esc or both mouse buttons.
// Each pass prints, from the top of the screen over the previous pass, the header and then
// `printTable`'s column heads and rows for the pass; then the working clock steps (or, in update
// mode 0, follows the system clock at the next pass). Any key or the left button updates once;
// "A", "a" or the right button starts auto-update, which a key or a click stops. The text cursor
// is hidden while the screen runs and gets its former shape back at the end. The settings'
// clock is never changed.
void runTableScreen(const TableClock& clock, TableLayout layout,
                    const std::function<void(const TablePass&)>& printTable);
