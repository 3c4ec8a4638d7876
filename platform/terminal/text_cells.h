// The PC's text screen as a terminal's character cells.
#pragma once

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/input_decoder.h"
#include "platform/video.h"

namespace pc::detail {

// Puts the 80 x 25 text screen into `area` of `frame`: code page 437 as Unicode in the 16
// colours. Blinking characters vanish in the hidden phase of the blink; the mouse driver's text
// cursor, on the cell at mouseColumn, mouseRow (from 1; 0 for none), inverts the cell's colours
// as the driver's default cursor does.
void drawTextScreen(const TextScreen& text, const PictureArea& area, bool blinkHidden,
                    int mouseColumn, int mouseRow, CellFrame& frame);

}  // namespace pc::detail
