// The two text lines of every sky and orbit display: the date and time at the top, the update
// mode at the bottom.
#pragma once

#include <string>

#include "time/civil_time.h"

// Where and what the date line was written last, kept for the whole run: a new line first
// removes the previous one unless that one was meant to stay (placement 1).
struct DateLineState {
    std::string text;   // empty before the first line
    int x = 0;          // its centre
    int y = 0;          // its top
    int placement = 0;  // 1, 2 or 3
};
inline DateLineState dateLineState;

// Writes "Updating: ..." for update mode `mode` and rate `rate` centred at the bottom of the
// screen in dark grey, 8 x 8 font at half scale.
void drawUpdatingLine(int mode, int rate);

// Writes the local date `month`/`day`/`year` and `time` (local decimal hours, or minus the local
// sidereal time to show sidereal time; "DST" marks a moment in daylight time, `inDaylightTime`)
// centred at the top of the screen in dark grey, after
// removing the previous line unless it had placement 1. Placement 1 puts it at 5/16 of the width
// and leaves it standing, 2 at the centre, 3 at 11/16; any other keeps the previous place. On a
// screen too narrow for two lines side by side at 5/16 and 11/16 (the 320-pixel CGA modes), the
// lines of placements 1 and 3 are centred instead, 1 at the top and 3 in a row of its own just
// above the update line, so that they never overlap.
void drawDateLine(int month, int day, int year, double time, int placement, bool daylightTime);
