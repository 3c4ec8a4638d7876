// The small formatting routines for hours, angles, dates and grouped digits that the tables, the
// sky displays and the object information panel share, and the printf-style text formatter
// they build on.
#pragma once

#include <string>

#include "time/civil_time.h"

// The text `format` and its arguments give, as printf would print it, whatever its length.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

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
// "%2d/%02d/%04d  %2d:%02d:%02d" followed by " Sidereal", " DST" (the moment is in daylight
// time: `daylightTime`) or four blanks.
std::string formatDateTimeLine(int month, int day, int year, double hours, bool daylightTime);

// The "Updating:" text of update mode `mode` (0..8) and rate `rate`: "Updating: Real Time" in
// mode 0, else the rate and its unit, plural unless the rate is 1 or -1 ("Updating: 5 Minutes",
// "Updating: -1 Lunar Day"). A mode outside 0..8 gives "Updating: " alone.
std::string updatingText(int mode, int rate);

// Inserts thousands separators into the integer part of a number's text, in place. The integer
// part runs up to the last "." (else the last blank, else the end), leading blanks and sign
// included; a separator that falls among the leading blanks or right after the sign becomes a
// blank. "  3654.50000" becomes "  3,654.50000", "863040 Miles" "863,040 Miles".
void groupDigits(std::string& text);
