// The small framed windows in which find talks to the user over a graphics display: notices,
// questions answered by one key, and the line in which the name pattern is typed.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Opens a framed window at (5, 5), frame in white, with `lines` (up to four) in light cyan, and
// leaves it open; the caller closes it with closeFramedWindow when this returned 0. The window
// is 2 cells a line high, with room for 3 lines more, and 4 cells wider than its longest line
// or the input length + 3. `inputLength` 0 returns at once (a notice that stays while the caller
// works); 1 waits for one key and gives its code as `reply`'s one character; above 1 reads a
// line after the "->" prompt: letters, digits, "*" and "?", at most `inputLength` of them, in
// lower case and without echo but drawn into the field, Backspace erasing and Enter ending a
// line that is not empty; any other key, and a key beyond the field's length, sounds the signal
// (the second code of a cursor or function key is dropped). Returns 0, or -1 when the window
// could not be opened: the lines are then written straight onto the screen, the input read the
// same way.
int messageBox(std::initializer_list<std::string_view> lines, int inputLength, std::string& reply);

// Shows `lines` in a message box, waits for one key and closes the box; returns the key's code.
int showMessage(std::initializer_list<std::string_view> lines);

enum class Answer { yes, no, quit };

// Asks "Is this it?" of `candidate`, answered (Y / N / Q), until one of them, or Esc for quit,
// is pressed; either case counts. A candidate too long for one line within the screen is shown
// on two, broken at a blank ("Vega" / "in Lyra").
Answer askIsThisIt(std::string_view candidate);
