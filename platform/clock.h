// The PC's clocks: the system date and time (local civil time), the BIOS tick count, the timer
// chip and interrupt controller on their I/O ports, and delays. All derive from one clock, which
// a script makes virtual.
#pragma once

#include <cstdint>

namespace pc {

struct DateTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
    int hundredths;
};

// The date and time the PC's clock shows.
DateTime readDateTime();

// The true moment the PC's clock runs on, as a UTC date and time, when the clock keeps the real
// time; false when it was set to a given local time (ZENTAR_CLOCK), which belongs to no known
// zone, so that only readDateTime tells the time. In real time the program takes the moment
// from here and shows it as the local time of its own place and zone, whatever zone the host
// is set to, as the owner of a PC keeps its clock at the local time of the place.
bool readUniversalTime(DateTime& utc);

// Waits `milliseconds`; under a script the time passes at once.
void delay(unsigned milliseconds);

// The BIOS tick count since midnight (18.2 ticks a second), as kept at 0040:006C.
uint32_t biosTickCount();

// I/O ports of the timer chip (40h channel 0, 43h mode and latch) and of the interrupt
// controller (20h command and request register, 21h interrupt mask).
uint8_t inPort(uint16_t port);
void outPort(uint16_t port, uint8_t value);
void disableInterrupts();
void enableInterrupts();

// The timer chip's input clock, in counts a second.
constexpr double kTimerHertz = 1193181.667;

namespace detail {
// Sets the clock to a local date and time (from ZENTAR_CLOCK), or to the real time when absent.
void setClock(const DateTime* start);
// Microseconds until the clock shows its next second (1 to 1,000,000).
int64_t microsecondsToNextSecond();
// Parses "YYYY-MM-DD HH:MM:SS"; false when the text is not such a moment.
bool parseDateTime(const char* text, DateTime& result);
}  // namespace detail

}  // namespace pc
