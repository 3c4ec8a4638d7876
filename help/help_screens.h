// The help displays: the notation of the mouse buttons, then one page for each graphics display
// with what it shows and its keys and mouse chords.
#pragma once

// Shows the seven pages in turn on the text screen. Any key or the left button goes on to the
// next page; Esc or both buttons together return at once, and so does any key after the last.
void showHelpDisplays();
