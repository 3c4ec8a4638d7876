// The frame of the text tables (Distances, Positions, Rise/Set Times): the header with the local
// and GMT moment, the day number and the update mode; the prompts; the loop that updates the
// table once per key, or continuously in auto-update, until the user leaves.
#pragma once

#include <cstdint>
#include <functional>

#include "time/civil_time.h"
#include "time/simulated_clock.h"

// --- Screen ---

// Puts the text cursor at column 1, row 1.
void tableHome();

// The prompt while the table waits: "Press any Key (L) to Update  ( A-Auto Update (R),
// Escape-Quit (L-R) ) ..." in yellow, the mouse buttons in light green.
void showUpdatePrompt();

// The prompt while the table updates itself: "Press any Key (ANY) to STOP Auto Updating".
void showStopPrompt();

// --- The table screen loop ---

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

// Runs a table screen on a text screen the caller has cleared, until Esc or both mouse buttons,
// on a copy of the working clock `clock`. Each pass prints, from the top of the screen over the
// previous pass, the header and then `printTable`'s column heads and rows for the pass; then the
// working clock steps (or, in update mode 0, follows the system clock at the next pass). Any key or
// the left button updates once; "A", "a" or the right button starts auto-update, which a key or a
// click stops. The text cursor is hidden while the screen runs and gets its former shape back at
// the end. The settings' clock is never changed.
void runTableScreen(const WorkingClock& clock, TableLayout layout,
                    const std::function<void(const TablePass&)>& printTable);
