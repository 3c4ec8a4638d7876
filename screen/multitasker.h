// Cooperation with a DESQview-compatible multitasker. Only `detectMultitasker` is always issued;
// the other requests go out only when start-up found one (shellState.multitaskerPresent).
#pragma once

#include <cstdint>

// The multitasker's version, 0 when none answers.
int16_t detectMultitasker();
void beginCritical();
void endCritical();
void yieldTimeSlice();
