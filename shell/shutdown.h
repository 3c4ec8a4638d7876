// The ways the program ends: the closing screen after the confirmed exit, and Ctrl-Break.
#pragma once

// Writes the closing screen's lines on a cleared text screen.
void showClosingScreen();

// Run when Ctrl-Break is pressed: shows the break message and returns 0, so that the program is
// aborted.
int breakHandler();
