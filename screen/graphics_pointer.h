// The 8 x 8 arrow pointer that the keyboard or the mouse moves over the graphics screen. Its
// position is its top-left corner in screen coordinates, kept within 0..maxX - 7 and
// 0..maxY - 7, where the arrow's tip stands: the pixel the pointer points at. Hide it before
// drawing under it or leaving graphics, show it again afterwards. While it is shown the graphics
// kernel is told where it stands.
#pragma once

#include <cstdint>

// Captures the arrow image once (right after the first entry into graphics) and puts the pointer
// at (0, 0), hidden. Returns 0, or -1 when the images cannot be allocated; the pointer is then
// never drawn, but its position is still kept.
int pointerInit();

// Shows the pointer at its position (combined with the screen by or), or takes it away again,
// putting back what lay under it.
void pointerShow();
void pointerHide();

void pointerPosition(int16_t& x, int16_t& y);

// Moves to (x, y), clamped to the screen (to the upper bound first, then to 0).
void pointerMoveTo(int x, int y);
// Moves to (maxX - 10, 150).
void pointerHome();
// Moves to where the left mouse button was last pressed, as the last chord's press information
// tells it: pick mode asked for with a click starts where the user clicked.
void pointerToLeftPress();
// Moves n pixels; passing an edge of the screen wraps to the opposite edge. A negative n moves
// the other way, as the mouse's motion counts come signed.
void pointerLeft(int n);
void pointerRight(int n);
void pointerUp(int n);
void pointerDown(int n);
