// The PC's keyboard as the BIOS buffers it and the console library reads it: the ASCII code of a
// key, or 0 followed by the scan code of an extended key (Up 72, Left 75, Right 77, Down 80,
// Home 71, PgUp 73, End 79, PgDn 81, Ins 82, Del 83, F1..F10 59..68, Ctrl-F1 94).
#pragma once

#include <cstdint>

namespace pc {

// Scan codes of the extended keys.
enum ScanCode : uint8_t {
    kScanF1 = 59,
    kScanF10 = 68,
    kScanHome = 71,
    kScanUp = 72,
    kScanPgUp = 73,
    kScanLeft = 75,
    kScanRight = 77,
    kScanEnd = 79,
    kScanDown = 80,
    kScanPgDn = 81,
    kScanIns = 82,
    kScanDel = 83,
    kScanCtrlF1 = 94,
};

// True when a key is waiting to be read. Costs next to nothing, so the program may test the
// keyboard between every two stars it draws: the front end is asked for new input only at every
// kKeyTestsPerLook-th test (and whenever the program waits).
bool keyWaiting();
constexpr int kKeyTestsPerLook = 16;
// Reads the next key code without echo, waiting for one when none is there.
int readKey();

// Ctrl-Break runs the handler at once, wherever the program is; when it returns 0 the program is
// aborted, as DOS aborts it.
using BreakHandler = int (*)();
void setBreakHandler(BreakHandler handler);
// The exit status of a program aborted by Ctrl-Break.
constexpr int kBreakExitStatus = 130;

namespace detail {
// A key word as the BIOS stores it: the scan code in the high byte, the ASCII code in the low.
// Returns false when the buffer is full and the key is lost.
bool pushKey(uint16_t keyWord);
bool keyBufferEmpty();
void clearKeyBuffer();
}  // namespace detail

}  // namespace pc
