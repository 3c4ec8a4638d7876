// The program's use of the mouse driver: reset, cursor, ranges, press information, motion and
// button chords (1 left, 2 right, 4 middle, summed; reported when the last button is released).
#pragma once

#include <array>
#include <cstdint>

// Position and count of the last press of each button (0 left, 1 right, 2 middle), as the last
// mousePressInfo of that button reported them, in the driver's coordinates.
struct MousePressInfo {
    std::array<int16_t, 3> x{};
    std::array<int16_t, 3> y{};
    std::array<int16_t, 3> count{};
};
inline MousePressInfo mousePresses;

// Movement since the previous mouseMotion, in the driver's units.
struct MouseMotion {
    int16_t horizontal = 0;
    int16_t vertical = 0;
};
inline MouseMotion mouseMotionCounts;

// Resets the driver; true when one is installed.
bool mouseReset();
// The number of buttons the driver reports.
uint16_t mouseButtonCount();
void mouseShowCursor();
void mouseHideCursor();
// The buttons down now (bit 0 left, 1 right, 2 middle); stores the press information of `button`.
uint16_t mousePressInfo(int button);
void mouseSetHorizontalRange(int minimum, int maximum);
void mouseSetVerticalRange(int minimum, int maximum);
// Stores the motion since the last call into mouseMotionCounts.
void mouseMotion();
// 1 when the button was down or pressed since the last look, after waiting for its release;
// else 0.
int mouseLeftHeld();
int mouseRightHeld();
int mouseMiddleHeld();
// Every button held from the first press until the last release, as one chord (a button pressed
// and released again since the last look counts); 0 at once when no button is down and none was
// pressed.
int mouseChord();

// Looks at the buttons between every two objects a display draws: installs the driver's event
// handler, so that a look reads the driver (as mouseChord) only when the mouse has moved or a
// button has changed since the last look, and otherwise costs next to nothing. One watch at a
// time; it removes the handler when it ends.
class MouseWatch {
  public:
    MouseWatch();
    ~MouseWatch();
    MouseWatch(const MouseWatch&) = delete;
    MouseWatch& operator=(const MouseWatch&) = delete;

    // mouseChord, or 0 at once when nothing has happened to the mouse since the last look.
    int chord() { return changed_ ? readChord() : 0; }

  private:
    // The driver's event handler: the mouse moved or a button changed.
    static void noteEvent(uint16_t conditions);
    static int readChord();
    // Whether the mouse has moved or a button changed since the watch last read the driver.
    inline static bool changed_ = true;
};
