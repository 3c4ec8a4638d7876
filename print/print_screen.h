// The dump of the graphics screen to a 9-pin dot-matrix printer (Epson ESC/P) on printer 0.
#pragma once

#include <cstdint>
#include <string_view>

// Prints the whole graphics screen turned a quarter turn anticlockwise: one band of 8 screen
// columns a print-head line, from the screen's right edge at the top of the page, each screen
// row two dots across (row 0 at the left margin). Three grey levels are struck 2/216 inch apart,
// each `passes` times (1..1000): white three strikes, light grey (7) two, every other colour one;
// black and red (4) are never printed, so the red captions of the displays stay off the paper.
// Waits first until the printer answers (see checkPrinter); Esc between two bands ejects the page
// and stops. A complete print ends with a form feed and the signal sounded five times; then the
// printer takes the page: while it does not, the time-out caption blinks as in checkPrinter until
// it does or Esc, and a page it could not deliver is told in a framed window ("Print Not
// Delivered", "Check Printer", "Press any Key") until a key. The screen is left as it was.
void printScreen(int passes);

// Tests the printer by printing the byte 2. While it does not answer, "Timeout, Check Printer"
// blinks in red at the foot of the screen and the test is repeated after a rest; Esc gives up.
// Returns 0 when the printer answers, -1 when the user gave up.
int16_t checkPrinter();

// printScreen of the screen as it stands, while `caption` shows in red at the foot of the screen
// (drawBottomCaption on `side`): the caption is left off the paper in every mode, also where red
// shows in a colour the printer strikes (the 2- and 4-colour modes), and the screen is put back
// as it was before the caption afterwards.
void printScreenUnderCaption(int passes, int side, std::string_view caption);
