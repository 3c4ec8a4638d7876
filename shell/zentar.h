// The program: start-up in its fixed order, the main loop, and Ctrl-Break.
#pragma once

// Brings the program up, then runs the main menu and the displays it picks until the user
// leaves. Never returns: the program ends through exitProgram.
[[noreturn]] void runZentar(int argc, const char* const* argv, const char* const* environment);

// Run when Ctrl-Break is pressed: shows the break message and returns 0, so that the program is
// aborted.
int breakHandler();
