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

// A display pass has ended: the front end shows the screen (at most about 60 times a second).
void endDisplayPass();

// The multitasker interface on interrupt 15h: AX the service, BX in and out. No multitasker
// runs here, so the version query (1022h) answers BX = 0 and the others do nothing.
uint16_t multitaskerService(uint16_t ax, uint16_t bx);

// The maths coprocessor found at start: 3, an 80387 or later (every machine now has one).
int coprocessorType();

// The current directory, without a trailing separator unless it is the root.
std::string currentDirectory();

// Runs the user's command interpreter in the terminal that started the program and waits for it
// to end. Returns -1 when there is no terminal to run it in.
int runCommandInterpreter();

}  // namespace pc
