// Start-up: everything the program does, in its fixed order, before the main menu first shows.
#pragma once

// Finds the program directory, restores the default save file, acts on the command line, resets
// the mouse, shows the title screen while the catalogues load, and reads the system clock into
// the settings. Ends the program when it cannot go on.
void startUp(int argc, const char* const* argv, const char* const* environment);
