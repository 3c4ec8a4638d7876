// The working clock of the displays and the tables, and its step in update modes 1 to 8.
#pragma once

#include <cstdint>

#include "platform/system.h"
#include "time/civil_time.h"
#include "time/time_zone.h"

// The working clock a display or a table runs on, taken from the settings by value: the moment
// it starts from, the observer's time zone for the local time it shows, and how it moves after
// each pass. Update mode 0 follows the system clock (read as the zone's local time when the PC's
// clock is set); modes 1 to 8 step the moment as stepClock does, by `updateRate` steps a pass
// (-60..60; negative runs backwards, 0 stands still). The display changes its own copy only.
struct WorkingClock {
    CivilTime gmt;           // the moment, GMT
    TimeZone zone;           // the observer's time zone
    int16_t updateMode = 0;  // 0 system clock, 1..8 the step's unit (see stepClock)
    int16_t updateRate = 1;  // steps a pass, -60..60
};

// What one step did to the working clock. A display that steps its clock sounds the signal
// once when the clock reaches an edge of the supported years, and goes on showing that moment.
enum class ClockStep {
    stepped,      // moved by the whole step (or stood still)
    reachedEdge,  // the step would have left 1901..2100: the clock stops at the edge it met
    heldAtEdge,   // the clock already stood at that edge, and stays there
};

// Advances the working clock `time` (GMT) by one step of update mode `mode` at rate `rate`
// (negative runs backwards, 0 stands still), then normalises every field however large the
// step: 1 seconds, 2 minutes, 3 hours, 4 days, 5 months, 6 years, 7 sidereal days of
// 23 h 56 min 4 s, 8 lunar days of 24 h 50 min 30 s. A day left past its month's end runs on
// into the next month (31 January plus a month is 3 March). Any other mode adds nothing and
// prints "INTERNAL ERROR - UPDATE MODE IS ILLEGAL <mode>" on the screen. A step never takes the
// clock outside the supported years: it stops at 1 January 1901 00:00:00 or at 31 December
// 2100 23:59:59, and the result says so.
ClockStep stepClock(CivilTime& time, int mode, int rate);

// What the next pass of a display whose working clock runs in update mode `mode` at rate `rate`
// waits for, when stepping the clock at the end of this pass gave `step`: the system clock's next
// second where nothing the display shows can change before (real time, mode 0; a clock that
// stands, at rate 0 or held at an edge of the supported years); else the next frame of the
// screen.
pc::NextPass passPacing(int mode, int rate, ClockStep step);
