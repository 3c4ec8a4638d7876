// Text-screen frames, centred text and the framed pop-up windows of the menus.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/video.h"

// Writes `text` on `row` centred between columns `left` and `right`.
void centreText(int left, int right, std::string_view text, int row);

// Frames of code-page-437 box characters on the text screen, in the current colours. The double
// frame's bottom edge gets a junction at every 16th column from `left`.
void drawDoubleFrame(int left, int top, int right, int bottom);
void drawSingleFrame(int left, int top, int right, int bottom);

// The screen rectangle a pop-up window covers (its frame, shadow and all), saved when it opens
// and put back when it closes.
struct SavedWindow {
    uint8_t left = 0;
    uint8_t top = 0;
    uint8_t right = 0;
    uint8_t bottom = 0;
    std::vector<pc::TextCell> cells;
};

// Opens a framed pop-up window whose frame runs from column left to right - 1 and from row top
// to bottom, with a shadow and `caption` on its bottom edge; its interior becomes the active text
// window, cleared. Ends the program when the screen cannot be saved.
std::unique_ptr<SavedWindow> openMenuWindow(int left, int top, int right, int bottom,
                                            std::string_view caption);
// Makes the interior of the open menu window with these corners (as openMenuWindow was given
// them) the active text window again, in the menu windows' colours, after a window over it
// closed.
void useMenuWindow(int left, int top, int right, int bottom);
// Puts the saved rectangle back, restores the menu colours and the full-screen text window.
void closeMenuWindow(std::unique_ptr<SavedWindow> saved);
