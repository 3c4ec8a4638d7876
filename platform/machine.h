// Inside the emulated PC: how its devices reach the front end that feeds them input, shows the
// screen and keeps the time. Only platform/ includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pc::detail {

// Why a device asks the front end for input. Waits and the end of a display pass are the quiet
// points at which a script takes its snapshots.
enum class Poll {
    keyTest,    // the program looks whether a key is waiting
    delay,      // the program's own delay is running
    inputWait,  // the program waits for input and has nothing else to do (quiet)
    passEnd,    // a display pass has ended (quiet)
};
constexpr bool isQuiet(Poll poll) {
    return poll == Poll::inputWait || poll == Poll::passEnd;
}

// Where the program's input comes from: the user at a window or a terminal, or a script.
class InputSource {
  public:
    virtual ~InputSource() = default;
    virtual void poll(Poll why) = 0;
};

// What shows the screen and plays the sound: a window, a terminal, or nothing.
class Display {
  public:
    virtual ~Display() = default;
    // Handles the window's own events; `acceptInput` is false while a script drives the PC.
    virtual void pump(Poll why, bool acceptInput) = 0;
    // Waits a little for the user; returns at once without a window.
    virtual void waitForEvents(int milliseconds) = 0;
    virtual void playSquareWave(int hertz, int milliseconds) = 0;
    virtual void close() = 0;
    // The user's command interpreter runs in the terminal the program was started from: a front
    // end that shows the PC's screen in that terminal gives it back meanwhile.
    virtual void releaseTerminal() {}
    virtual void reclaimTerminal() {}
};

// How often the program has read the mouse state from the driver (buttons, position or
// motion); a script compares it to know whether the program has seen a change.
inline uint64_t mouseReads = 0;

struct Machine {
    std::unique_ptr<Display> display;
    std::unique_ptr<InputSource> input;
    bool virtualTime = false;  // a script runs: time moves only by sleeps and delays
    int64_t virtualMicroseconds = 0;
    uint64_t displayPasses = 0;  // display passes ended so far
    bool liveInput = false;      // the window's keyboard and mouse feed the PC
};
Machine& machine();

// Each device back in the state it has when the PC is switched on; powerOn and powerOnScripted
// call them all, so that every run (and every test) starts on a fresh PC.
void resetGraphicsKernel();  // no driver registered or installed, graphics off, VGA adapter
void resetVideoMemory();     // a blank text screen
void resetConsole();         // the full-screen window, attribute 7
void resetTimerChips();      // the timer chip and interrupt controller as the BIOS leaves them
void resetKeyboard();        // an empty buffer, no break handler
void resetMouseDriver();     // installed, at 0, 0, cursor hidden, no presses
void resetPrinterPort();     // no job being printed, nothing held
void resetDevices();

// Gives the front end the chance to deliver input, show the screen and run Ctrl-Break.
void poll(Poll why);

// Microseconds since power-on, real or virtual.
int64_t elapsedMicroseconds();
// Lets `microseconds` pass: virtual time moves at once, real time is waited out.
void passTime(int64_t microseconds);

// Ctrl-Break from the keyboard (or the window closing): runs the program's break handler now.
void ctrlBreak();

// Appends one line to the script's event log when one is kept. A line that cannot be written
// closes the log and leaves a fault for takeEventLogFault.
void logEvent(std::string_view line);
// Starts (or moves) the event log; false when the file cannot be opened for appending.
bool setEventLog(std::string path);
// Whether a line of the event log could not be written since the last call; clears it.
bool takeEventLogFault();

}  // namespace pc::detail
