// Inside the emulated PC: how its devices reach the front end that feeds them input, shows the
// screen and keeps the time. Only platform/ includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system.h"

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

// What ends a front end's sleep: any input (a key, a mouse button or the mouse's motion), or only a
// key or a mouse button (motion alone changes nothing that a display pass shows).
enum class WakeOn { anyInput, keyOrButton };

// What shows the screen and plays the sound: a window, a terminal, or nothing.
class Display {
  public:
    virtual ~Display() = default;
    // Handles the front end's own events and shows the screen when it is due; `acceptInput` is
    // false while a script drives the PC.
    virtual void pump(Poll why, bool acceptInput) = 0;
    // Sleeps until the user acts as `wake` says or until `deadline` (microseconds since power-on,
    // as elapsedMicroseconds counts them), handling the front end's events and showing the screen
    // meanwhile. Returns at once when such input arrives while it looks first.
    virtual void waitForInput(int64_t deadline, WakeOn wake) = 0;
    // Whether the user can see the screen: false while the window is minimised or hidden.
    virtual bool shown() const = 0;
    // The program's own name for what it shows, as the title of its window ("" for none).
    virtual void setTitle(std::string_view applicationTitle) = 0;
    virtual void playSquareWave(int hertz, int milliseconds) = 0;
    // The program has ended. With `holdLastFrame` the front end keeps its last picture in sight
    // for a moment before it goes.
    virtual void close(bool holdLastFrame) = 0;
    // Lets real time pass while the program's own delay runs: the thread sleeps, except in a web
    // page, which gives the browser its turn meanwhile.
    virtual void sleepFor(int64_t microseconds);
    // The user's command interpreter runs in the terminal the program was started from: a front
    // end that shows the PC's screen in that terminal gives it back meanwhile.
    virtual void releaseTerminal() {}
    virtual void reclaimTerminal() {}
    // While that program runs: a front end with a screen of its own (the window) keeps it shown
    // and answers its own events (a resize, a close, a signal) until `deadline`, giving the
    // keyboard and the mouse to nobody, and returns true; one that shares the terminal with that
    // program returns false at once, and the caller simply waits for the program.
    virtual bool waitBesideTerminal(int64_t /*deadline*/) { return false; }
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
    // Keys and mouse buttons the user has given so far, counted by the front end; a display pass
    // after input starts at once.
    uint64_t inputArrivals = 0;
    uint64_t arrivalsAtPassStart = 0;
    int64_t passStartedAt = 0;  // microseconds since power-on when the current pass began
    NextPass passPacing =
        NextPass::nextSecond;     // what the last display pass said the next waits for
    bool closeRequested = false;  // the user has closed the window
    int commandInterpreter = 0;   // the process of the command interpreter while it runs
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

// Ctrl-Break from the keyboard: runs the program's break handler now.
void ctrlBreak();

// The user closed the window: runs the program's close handler now, or Ctrl-Break when the
// program installed none.
void closeRequest();

// A front end has given the PC a key or a mouse button.
inline void inputArrived() {
    ++machine().inputArrivals;
}

// The longest a pass may take and still leave the next one in the same frame of a monitor that
// shows about 60 pictures a second.
constexpr int64_t kFrameMicroseconds = 16'667;

// When the next display pass may start (microseconds since power-on) after one that began at
// `passStart` and ended at `now`: at once for `atOnce` or when input arrived during the pass; the
// next frame after `passStart` for `nextFrame`; the clock's next second for `nextSecond`, and for
// every pass while nobody can see the screen. `toNextSecond` is the time left until the PC's
// clock shows its next second.
int64_t nextPassStart(NextPass next, bool inputDuringPass, bool screenShown, int64_t passStart,
                      int64_t now, int64_t toNextSecond);

// Runs `command` with /bin/sh in the terminal the program was started from, as system() does,
// and returns its wait status (-1 when it could not be started). A window stays shown and
// closable meanwhile (Display::waitBesideTerminal).
int runInTerminal(const std::string& command);
// The program ends while the command interpreter runs: it is hung up, as by a closed terminal,
// and waited for.
void hangUpCommandInterpreter();

// What the program wrote on its standard output (code page 437) since the whole text screen was
// last cleared: the closing screen, at the end of the program.
const std::string& standardOutputSinceClear();

// Appends one line to the script's event log when one is kept. A line that cannot be written
// closes the log and leaves a fault for takeEventLogFault.
void logEvent(std::string_view line);
// Starts (or moves) the event log; false when the file cannot be opened for appending.
bool setEventLog(std::string path);
// Whether a line of the event log could not be written since the last call; clears it.
bool takeEventLogFault();

}  // namespace pc::detail
