// The program: start-up, then the main menu and the displays it picks until the user leaves.
#pragma once

// Brings the program up, then runs the main menu and the displays it picks until the user
// leaves. Never returns: the program ends through exitProgram.
[[noreturn]] void runZentar(int argc, const char* const* argv, const char* const* environment);
