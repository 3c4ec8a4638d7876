// A framed pop-up window on the graphics screen that saves what lies under it and puts it back
// when it closes.
#pragma once

// Opens a window over the screen rectangle (x, y)-(x + width, y + height): saves what lies there,
// makes the rectangle the clipping viewport, clears it and draws a double frame of code-page-437
// box characters in `colour` (mapped), one character cell (cellWidth x cellHeight pixels) wide.
// A cell width of 0 measures the cell of font 0 instead. Returns 0, or -1 when the screen
// rectangle cannot be saved (then nothing is drawn and the viewport is unchanged). The caller
// writes the window's text inside the window viewport. Opening a window while one is open keeps
// both: closing the newer one shows the older one again.
int openFramedWindow(int x, int y, int width, int height, int cellHeight, int cellWidth,
                     int colour);

// Puts back what lay under the window opened last and the viewport current before it; does
// nothing when no window is open.
void closeFramedWindow();

// While a window is open: make the viewport that was current before it the current one again,
// or go back into the window's viewport.
void selectScreenViewport();
void selectWindowViewport();
