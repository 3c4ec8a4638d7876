// Waiting for the user, the attention signal, and the end of the program.
#pragma once

// Waits for a key or a mouse chord and returns it: the chord (1 left, 2 right, 4 middle, summed)
// as soon as the mouse reports one, else the key's code (0 for an extended key, whose scan code
// follows at the next read).
int waitKeyOrButton();

// Sounds the three-note signal `count` times.
void beep(int count);

// Ends the program with `code` as its exit status (0 a normal end, -1 an error end), sounding the
// signal five times first when the code is not 0.
[[noreturn]] void exitProgram(int code);
