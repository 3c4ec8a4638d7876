// The main menu: the list of displays chosen by one key, and the bar of ten setup items.
#pragma once

#include <cstdint>

// The dialogues of the setup items that save the settings to a menu save file and restore them
// from one; each runs inside the pop-up window the menu opened for it.
struct MenuFileDialogues {
    void (*save)();
    void (*restore)();
};

// Runs the main menu until the user picks a display or confirms the exit. Returns the digit of
// the display (0..9), or -1 for the exit, with the text screen cleared to black.
int16_t mainMenu(const MenuFileDialogues& dialogues);

// Draws the whole main menu with the current label values.
void drawMainMenu();

// Draws a setup item's label: mode 128 highlighted (blinking light red), 0 in white.
void drawSetupItem(int item, int mode);

// Writes the hint of a setup item on row 20.
void showSetupHint(int item);

// Draws the two rows of five cells of the setup bar.
void drawSetupGrid();
