// The maths coprocessor the program reports, and its handler for errors of the maths functions.
#pragma once

#include "platform/checked_math.h"

// 0 none, 1 8087, 2 80287, 3 80387 or later; set once at start.
inline int coprocessorType = 0;

// Repairs an arc cosine pushed just past -1 or 1 by rounding (returns 1, silently); reports any
// other error on the screen, waits for a key and returns 0.
int handleMathError(pc::MathErrorReport& report);

// Records the coprocessor and installs handleMathError as the maths library's error hook.
void installMathErrorHandler();
