// The mouse driver: the services of the Microsoft mouse interface on software interrupt 33h.
// In text mode positions are on a 640 x 200 grid, 8 units a character cell; in graphics mode they
// are the screen's pixels.
#pragma once

#include <cstdint>

namespace pc {

struct MouseRegisters {
    uint16_t ax = 0;  // service number in, first result out
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
};

// Issues one driver service. Supported: 0 reset (AX = FFFFh when a driver is installed, BX the
// number of buttons), 1 show cursor, 2 hide cursor, 3 position and buttons, 4 set position,
// 5 press information of button BX (AX buttons down, BX presses since the last call, CX and DX
// the position of the last press), 6 release information of button BX (the same for releases),
// 7 and 8 horizontal and vertical range, 11 motion counts
// since the last call (CX, DX). With no driver installed the registers come back unchanged.
void mouseInterrupt(MouseRegisters& registers);

namespace detail {
// The pointing device moves to (x, y) or by (dx, dy), in the driver's coordinates. The motion
// counts grow by the device's own movement; the position follows it within the ranges. After a
// reset or a set position the device counts as standing where the driver's position is.
void mouseMoveTo(int x, int y);
void mouseMoveBy(int dx, int dy);
// Button bits: 1 left, 2 right, 4 middle.
void mouseButtons(int downMask);
int mouseButtonsDown();
// Whether the program moves a pointer of its own by the mouse's motion: it has read the motion
// counts within the last kMotionTrackingLapse microseconds, with the driver's cursor hidden. A
// front end then gives the driver all of the device's movement, even where its own pointer would
// stop (at the edge of a window).
bool mouseMotionTracked();
constexpr int64_t kMotionTrackingLapse = 1'000'000;
// Position of the driver's cursor and whether it is shown, for a front end to draw it.
bool mouseCursorShown();
int mouseX();
int mouseY();
void setMouseInstalled(bool installed);
}  // namespace detail

}  // namespace pc
