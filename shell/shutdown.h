// The ways the program ends: the closing screen after the confirmed exit, and Ctrl-Break.
#pragma once

// Writes the closing screen's lines on a cleared text screen.
void showClosingScreen();

// The confirmed exit: the text cursor back, the closing screen on a cleared text screen, and the
// end of the program with status 0.
[[noreturn]] void confirmedExit();

// Run when the user closes the program's window, wherever the program is: it ends as after a
// confirmed exit, from the menu or from any display.
void closeHandler();

// Run when Ctrl-Break is pressed: shows the break message and returns 0, so that the program is
// aborted.
int breakHandler();
