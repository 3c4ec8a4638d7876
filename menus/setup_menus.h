// The setup sub-menus of the main menu. Each runs inside a pop-up window that the main menu has
// opened (its interior is the active text window), edits its fields of menuSettings in turn until
// the user leaves with Esc, and then tidies the values it owns. Those that centre a title get the
// left and right columns of their window.
#pragma once

// Update mode and rate, and the local date and hour (then turned into the GMT date and hour).
void timeMenu(int left, int right);
// Stars and enlarged stars on or off, and the three magnitude cut-offs.
void starMenu();
// Which of the Sun, the Moon, the comets and the planets are shown.
void bodiesMenu(int left, int right);
// The corners of a sub-menu's window, as the main menu opens it.
struct MenuWindow {
    int left;
    int top;
    int right;
    int bottom;
};
inline constexpr MenuWindow kLocationMenuWindow{9, 5, 57, 23};

// The observer's longitude, latitude and time zone; a letter typed in a field finds a place by
// name.
void locationMenu();
// The altitude above which the Zenith display shows objects.
void zenithAngleMenu();
// The Sky Map's centre and width.
void mapBoundsMenu();
// The two objects of the size comparison.
void sizeObjectsMenu(int left, int right);
