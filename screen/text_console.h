// Thin wrappers over the text console that the menus and tables use.
#pragma once

#include "platform/keyboard.h"

// Puts the cursor at column, row of the active text window (both from 1).
void textGotoXY(int column, int row);
// Clears the active text window.
void textClear();
// True when a key is waiting. Costs next to nothing (the sky displays test between every two
// stars).
inline bool keyPressed() {
    return pc::keyWaiting();
}
// Reads and drops keys while any are waiting.
void flushKeys();
// Shows (visible non-zero) or hides the text cursor. The first call keeps the cursor shape the
// video BIOS reports, which a later "visible" restores.
void textCursor(int visible);
