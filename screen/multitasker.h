// Cooperation with a DESQview-compatible multitasker. Only `detectMultitasker` is always issued;
// the other requests go out only when it found one.
#pragma once

#include <cstdint>

// Asks for the multitasker's version and remembers it: 0 when none answers.
int16_t detectMultitasker();
// The version the last detectMultitasker found; 0 before it ran or when none answered.
int16_t multitaskerVersion();
void beginCritical();
void endCritical();
void yieldTimeSlice();
