// Finding the observer's place by name: a framed window over the location menu that lists the
// gazetteer's cities matching what the user types, to choose one.
#pragma once

// The window, its frame from column left to right - 1 and row top to bottom, over the location
// menu.
struct PlaceSearchWindow {
    int left;
    int top;
    int right;
    int bottom;
};
inline constexpr PlaceSearchWindow kPlaceSearchWindow{4, 3, 78, 23};

// Runs the search, with `firstKey` already typed, until the user chooses a city (Return or the
// right button: the observer goes there, with its zone, and the time menu's local time becomes
// that of the place) or gives up (Esc or both buttons). Typing adds to the name, Backspace takes
// back, Up and Down (or Tab and the left button) move the choice. The active text window is the
// full screen afterwards, as after every menu window; true when a place was chosen.
bool findPlaceByName(int firstKey);
