// The terminal the program runs in, taken over for the PC's screen: raw input, the alternate
// screen, mouse reporting, no cursor and no autowrap; and given back as it was on every way out:
// the program's end, an error end and every signal that ends the process. Ctrl-Z and SIGTSTP
// give it back and stop the process; when it continues, the terminal is taken again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc::detail::terminal_session {

// Takes the terminal over (standard input and output must be one). While it runs, what the
// process writes on its error output, when that is the terminal too, is kept and written out
// after the terminal is given back, so that it neither garbles the screen nor gets lost.
bool enter(std::string& error);
// Gives the terminal back as it was; does nothing when it is not taken. Safe to call twice.
void leave();
// Whether anything was written on the error output (and kept) since the terminal was taken.
bool errorOutputKept();
// Takes it again after leave (the user's command interpreter has ended).
bool reenter();
bool active();
// Stops the process as the terminal's suspend key does, the terminal given back meanwhile.
void suspend();
// Whether the process continued after a stop since the last call; the terminal is then taken
// again and its screen must be drawn anew.
bool takeContinued();
// The program set a cursor shape of its own: the user's comes back at the end.
void cursorShapeChanged();
// The user's cursor shape (DECSCUSR 0..6), as the terminal told it; without it the terminal's
// default comes back.
void noteUserCursorShape(int shape);

struct Size {
    int columns = 80;
    int rows = 25;
    int cellWidth = 0;  // pixels of a cell, 0 when the terminal does not tell
    int cellHeight = 0;
};
Size size();

// Whether the terminal changed size, or SIGINT came, since the last call.
bool takeResized();
bool takeInterrupt();

// Writes all of `bytes` to the terminal.
void write(std::string_view bytes);
// Waits up to `milliseconds` (0: not at all) for input, then reads what there is; returns the
// number of bytes read, 0 when none came. A resize, SIGINT or the process's continuing after a
// stop ends the wait at once (see takeResized, takeInterrupt, takeContinued).
size_t read(char* buffer, size_t capacity, int milliseconds);

}  // namespace pc::detail::terminal_session
