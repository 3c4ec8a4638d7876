// The civil date and time shared by the clock routines, the settings and every display.
#pragma once

#include <cstdint>

// A civil moment: six 16-bit fields, always in this order. The settings hold the simulated
// moment as a GMT CivilTime; the displays take a copy of it as their working clock.
struct CivilTime {
    int16_t month = 1;    // 1..12
    int16_t day = 1;      // 1..monthLength
    int16_t year = 1990;  // four digits
    int16_t hour = 0;     // 0..23
    int16_t minute = 0;   // 0..59
    int16_t second = 0;   // 0..59
};

// The daylight-saving rule chosen by the command line (see dstRule in shell/settings.h).
enum class DstRule { Disabled, USA, European, Australian };
