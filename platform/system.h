// The rest of the PC: power on and off, the front end, the multitasker interface, the maths
// coprocessor and the command interpreter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pc {

// Powers the PC on. The front end follows the environment: ZENTAR_VIDEO ("window", "terminal"
// or "headless"; without it a window when a display can be opened, else the terminal when
// standard input and output are one and no script runs), ZENTAR_SCRIPT (a script whose
// input replaces the keyboard and mouse, with virtual time), ZENTAR_CLOCK ("YYYY-MM-DD HH:MM:SS",
// the clock's local time at start) and ZENTAR_PRINTER (where the printer's bytes go). When the
// PC cannot run, writes one line on the error output and returns false.
bool powerOn();

// Powers on without a window, driven by the script text given (for tests). `clock` as in
// ZENTAR_CLOCK; empty for the real time.
bool powerOnScripted(std::string_view scriptText, std::string_view clock = {});

// Ends the program with the low eight bits of `status` as its exit status.
[[noreturn]] void terminate(int status);

// Tests may catch the end of the program: the hook is called with the exit status instead of
// ending the process, and must not return (it may throw).
using ExitHook = void (*)(int status);
void setExitHook(ExitHook hook);

// The program waits for input and has nothing else to do: the front end may sleep until the user
// acts. A quiet point for a script.
void waitForInput();

// What the next display pass waits for, as a display tells the PC at the end of a pass: nothing
// (it starts at once), the monitor's next frame (as a program waits for the vertical retrace
// before it draws again), or the clock's next second (a display of the system clock has nothing
// new to show before then). `carryingOn` starts the next pass at once too, but the display is
// still carrying out what the user asked for (it draws itself again before it waits for the
// user's next input), so the end of this pass is no quiet point for a script.
enum class NextPass { atOnce, nextFrame, nextSecond, carryingOn };

// A display pass has ended: the front end shows the screen. In a window the next pass then waits
// for what `next` names, unless the user gave a key or a mouse button meanwhile, and while the
// window cannot be seen for the clock's next second; under a script no pass ever waits.
void endDisplayPass(NextPass next = NextPass::atOnce);

// The title a multitasking host shows for the program's window (the DOS box title service of
// interrupt 2Fh, function 168Eh): the program names what it shows ("Horizon"); "" for none.
void setApplicationTitle(std::string_view title);

// The close command of a multitasking host (interrupt 2Fh, function 168Fh): when the user closes
// the program's window, the handler runs at once, wherever the program is, as the Ctrl-Break
// handler does; it ends the program as the program sees fit. Without a handler a close is a
// Ctrl-Break.
using CloseHandler = void (*)();
void setCloseHandler(CloseHandler handler);

// The multitasker interface on interrupt 15h: AX the service, BX in and out. No multitasker
// runs here, so the version query (1022h) answers BX = 0 and the others do nothing.
uint16_t multitaskerService(uint16_t ax, uint16_t bx);

// The maths coprocessor found at start: 3, an 80387 or later (every machine now has one).
int coprocessorType();

// The environment the program was started with, as DOS hands it to a program: "NAME=value"
// strings, the last followed by a null pointer. (A web page's program gets no third argument of
// main, but has its environment all the same.)
const char* const* environmentStrings();

// The current directory, without a trailing separator unless it is the root.
std::string currentDirectory();

// Runs the user's command interpreter in the terminal that started the program and waits for it
// to end. Returns -1 when there is no terminal to run it in.
int runCommandInterpreter();

}  // namespace pc
