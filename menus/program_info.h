// The program information page of the main menu: what the program found and loaded.
#pragma once

// Writes the page into the pop-up window the main menu opened (its interior the active text
// window) and waits until the user presses Esc or both mouse buttons. Changes nothing.
void programInfoScreen();
