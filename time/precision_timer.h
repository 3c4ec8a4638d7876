// The precision interval timer: time stamps finer than the BIOS tick, read from the timer chip.
#pragma once

#include <cstdint>

// A time stamp: the BIOS tick count in the high 16 bits, the timer counts elapsed within the
// tick in the low 16 bits. The timer chip runs at 1193181.667 counts a second.
using TimeStamp = uint32_t;

// Arms the timer: channel 0 as a rate generator counting 65536. Does nothing when armed.
void startPrecisionTimer();
// Disarms it: channel 0 back to its square wave. Does nothing when not armed.
void stopPrecisionTimer();
TimeStamp readPrecisionTimer();
// Milliseconds from `earlier` to `later`, the difference taken as an unsigned 32-bit number.
double elapsedMilliseconds(TimeStamp earlier, TimeStamp later);

// The stamp of one reading: the interrupt request register, the latched count (the chip counts
// down from 65536) and the BIOS tick count. A timer interrupt still pending with a count that
// has only just wrapped belongs to the next tick, which the BIOS has not yet counted.
TimeStamp precisionTimeStamp(uint8_t requestRegister, uint16_t latchedCount, uint16_t tickCount);
