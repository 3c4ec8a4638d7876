#include "platform/machine.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/headless/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/printer.h"
#include "platform/system.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_display.h"
#else
#include "platform/terminal/terminal_display.h"
#include "platform/window/window_display.h"
#endif

namespace pc {
namespace detail {
namespace {

using SteadyClock = std::chrono::steady_clock;
const SteadyClock::time_point kPowerOnTime = SteadyClock::now();

// The keyboard and mouse of a window or a terminal: its display delivers them as it pumps its
// events.
class LiveInput final : public InputSource {
  public:
    void poll(Poll) override {}
};

// No keyboard, no mouse and no script: a wait for input could never end.
class NoInput final : public InputSource {
  public:
    void poll(Poll why) override {
        if (why != Poll::inputWait) return;
        std::fputs("zentar: waiting for input, but there is no keyboard and no script\n", stderr);
        terminate(1);
    }
};

// The longest a wait for input sleeps before the program looks again: loops that test something
// besides the input between their waits (the printer's status) go on at this pace.
constexpr int64_t kLongestIdleSleep = 250'000;
// How often a window beside the command interpreter looks whether it has ended.
constexpr int64_t kCommandInterpreterLook = 100'000;

ExitHook exitHook = nullptr;
CloseHandler closeHandler = nullptr;
std::ofstream eventLog;
bool eventLogFault = false;  // a line of the event log could not be written

#ifndef __EMSCRIPTEN__
bool displayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}
#endif

// Reads the script file at `path`: at most one byte more than a script may hold, so that an
// endless input (a device such as /dev/zero) ends the reading and is refused by the loader as a
// script too long. False when it cannot be opened or read (a directory cannot).
bool readScriptFile(const char* path, std::string& contents) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    contents.clear();
    std::array<char, 65536> buffer{};
    while (contents.size() <= kLongestScript) {
        const size_t wanted = std::min(buffer.size(), kLongestScript + 1 - contents.size());
        const size_t got = std::fread(buffer.data(), 1, wanted, file);
        contents.append(buffer.data(), got);
        if (got < wanted) break;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

bool setClockFrom(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        setClock(nullptr);
        return true;
    }
    DateTime start{};
    if (!parseDateTime(text, start)) {
        std::fprintf(stderr,
                     "zentar: ZENTAR_CLOCK '%s' is not a moment of the form YYYY-MM-DD HH:MM:SS\n",
                     text);
        return false;
    }
    setClock(&start);
    return true;
}

}  // namespace

void Display::sleepFor(int64_t microseconds) {
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

Machine& machine() {
    static Machine pc = [] {
        Machine initial;
        initial.input = std::make_unique<NoInput>();
        return initial;
    }();
    return pc;
}

void poll(Poll why) {
    Machine& pc = machine();
    pc.input->poll(why);
    if (isQuiet(why)) printerQuietPoint();
    if (!pc.display) return;
    if (why == Poll::inputWait && pc.liveInput) {
        pc.display->waitForInput(elapsedMicroseconds() + kLongestIdleSleep, WakeOn::anyInput);
    } else {
        pc.display->pump(why, pc.liveInput);
    }
}

int64_t nextPassStart(NextPass next, bool inputDuringPass, bool screenShown, int64_t passStart,
                      int64_t now, int64_t toNextSecond) {
    if (next == NextPass::atOnce || next == NextPass::carryingOn || inputDuringPass) return now;
    if (next == NextPass::nextSecond || !screenShown) return now + toNextSecond;
    return std::max(now, passStart + kFrameMicroseconds);
}

int runInTerminal(const std::string& command) {
    Machine& pc = machine();
    // As system() does: the keys Ctrl+C and Ctrl+\ in the terminal are the command's, so the
    // program ignores their signals meanwhile, and the command starts with their defaults.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction savedInterrupt {};
    struct sigaction savedQuit {};
    sigaction(SIGINT, &ignore, &savedInterrupt);
    sigaction(SIGQUIT, &ignore, &savedQuit);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    std::string shellName = "sh";
    std::string option = "-c";
    std::string text = command;
    char* arguments[] = {shellName.data(), option.data(), text.data(), nullptr};
    pid_t child = 0;
    int status = -1;
    if (posix_spawn(&child, "/bin/sh", nullptr, &attributes, arguments, environ) == 0) {
        pc.commandInterpreter = child;
        // A window stays shown and closable meanwhile; a terminal is the command's alone.
        for (;;) {
            const bool beside = pc.display && pc.display->waitBesideTerminal(
                                                  elapsedMicroseconds() + kCommandInterpreterLook);
            const pid_t ended = waitpid(child, &status, beside ? WNOHANG : 0);
            if (ended == child) break;
            if (ended < 0 && errno != EINTR) {
                status = -1;
                break;
            }
        }
        pc.commandInterpreter = 0;
    }
    posix_spawnattr_destroy(&attributes);
    sigaction(SIGINT, &savedInterrupt, nullptr);
    sigaction(SIGQUIT, &savedQuit, nullptr);
    return status;
}

void hangUpCommandInterpreter() {
    Machine& pc = machine();
    if (pc.commandInterpreter <= 0) return;
    // As a terminal that goes away hangs up the shell in it, which passes that on to its jobs.
    kill(pc.commandInterpreter, SIGHUP);
    int status = 0;
    waitpid(pc.commandInterpreter, &status, 0);
    pc.commandInterpreter = 0;
}

void closeRequest() {
    machine().closeRequested = true;
    if (closeHandler == nullptr) {
        ctrlBreak();
        return;
    }
    closeHandler();
}

int64_t elapsedMicroseconds() {
    const Machine& pc = machine();
    if (pc.virtualTime) return pc.virtualMicroseconds;
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - kPowerOnTime)
        .count();
}

void passTime(int64_t microseconds) {
    Machine& pc = machine();
    if (microseconds <= 0) return;
    if (pc.virtualTime) {
        pc.virtualMicroseconds += microseconds;
        return;
    }
    const int64_t end = elapsedMicroseconds() + microseconds;
    for (int64_t left = microseconds; left > 0; left = end - elapsedMicroseconds()) {
        const int64_t slice = std::min<int64_t>(left, 5000);
        if (pc.display) {
            pc.display->pump(Poll::delay, pc.liveInput);
            pc.display->sleepFor(slice);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(slice));
        }
    }
}

void resetDevices() {
    resetGraphicsKernel();
    resetVideoMemory();
    resetConsole();
    resetTimerChips();
    resetKeyboard();
    resetMouseDriver();
    resetPrinterPort();
    closeHandler = nullptr;
    Machine& pc = machine();
    pc.inputArrivals = pc.arrivalsAtPassStart = 0;
    pc.passStartedAt = 0;
    pc.closeRequested = false;
    if (eventLog.is_open()) eventLog.close();
    eventLogFault = false;
}

void logEvent(std::string_view line) {
    if (!eventLog.is_open()) return;
    eventLog << line << '\n';
    eventLog.flush();
    if (!eventLog) {
        eventLog.close();
        eventLogFault = true;
    }
}

bool setEventLog(std::string path) {
    if (eventLog.is_open()) eventLog.close();
    eventLog.clear();
    eventLog.open(path, std::ios::app);
    return eventLog.is_open();
}

bool takeEventLogFault() {
    const bool fault = eventLogFault;
    eventLogFault = false;
    return fault;
}

}  // namespace detail

bool powerOn() {
    using namespace detail;
    Machine& pc = machine();
    resetDevices();
    const char* videoChoice = std::getenv("ZENTAR_VIDEO");
    const char* scriptPath = std::getenv("ZENTAR_SCRIPT");
    const std::string video = videoChoice != nullptr ? videoChoice : "";
    if (!video.empty() && video != "window" && video != "terminal" && video != "headless") {
        std::fprintf(stderr,
                     "zentar: ZENTAR_VIDEO must be 'window', 'terminal' or 'headless', not '%s'\n",
                     video.c_str());
        return false;
    }
    if (!setClockFrom(std::getenv("ZENTAR_CLOCK"))) return false;

    const bool scripted = scriptPath != nullptr && scriptPath[0] != '\0';
    if (scripted) {
        std::string text;
        if (!readScriptFile(scriptPath, text)) {
            std::fprintf(stderr, "zentar: cannot read the script '%s'\n", scriptPath);
            return false;
        }
        std::string error;
        pc.input = loadScript(text, scriptPath, error);
        if (!pc.input) {
            std::fprintf(stderr, "zentar: %s\n", error.c_str());
            return false;
        }
        pc.virtualTime = true;
    }

#ifdef __EMSCRIPTEN__
    // In a web page the page shows the screen, whether the user or a script gives the input.
    pc.display = openWebDisplay();
#else
    // Without a choice: a window where one can be opened; else, without a script, the terminal
    // the program was started from.
    const bool wantWindow = video == "window" || (video.empty() && displayAvailable());
    if (wantWindow) {
        std::string error;
        pc.display = openWindowDisplay(error);
        const bool terminalInstead = video.empty() && !scripted && terminalAvailable();
        if (!pc.display && (video == "window" || (!scripted && !terminalInstead))) {
            std::fprintf(stderr, "zentar: cannot open a window: %s\n", error.c_str());
            return false;
        }
    }
    const bool wantTerminal =
        video == "terminal" || (video.empty() && !scripted && !pc.display && terminalAvailable());
    if (wantTerminal) {
        std::string error;
        pc.display = openTerminalDisplay(error);
        if (!pc.display) {
            std::fprintf(stderr, "zentar: cannot show the screen in the terminal: %s\n",
                         error.c_str());
            return false;
        }
    }
#endif
    if (!scripted) {
        if (!pc.display) {
            std::fputs(
                "zentar: no display to open a window on (DISPLAY is not set) and no script "
                "(ZENTAR_SCRIPT) to run without one\n",
                stderr);
            return false;
        }
        pc.input = std::make_unique<LiveInput>();
        pc.liveInput = true;
    }
    return true;
}

bool powerOnScripted(std::string_view scriptText, std::string_view clock) {
    using namespace detail;
    Machine& pc = machine();
    resetDevices();
    const std::string clockText(clock);
    if (!setClockFrom(clockText.c_str())) return false;
    std::string error;
    pc.input = loadScript(scriptText, "test script", error);
    if (!pc.input) {
        std::fprintf(stderr, "zentar: %s\n", error.c_str());
        pc.input = std::make_unique<NoInput>();
        return false;
    }
    pc.virtualTime = true;
    pc.virtualMicroseconds = 0;
    pc.display.reset();
    pc.liveInput = false;
    pc.displayPasses = 0;
    return true;
}

void terminate(int status) {
    detail::Machine& pc = detail::machine();
    detail::hangUpCommandInterpreter();
    detail::closePrinter();
    detail::logEvent("exit " + std::to_string(status & 0xFF));
    // A log that could not be written fails the run, as a snapshot that could not be does.
    if (detail::takeEventLogFault()) {
        std::fputs("zentar: cannot write the event log\n", stderr);
        status = 2;
    }
    if (detail::exitHook != nullptr) {
        detail::exitHook(status);
        std::abort();
    }
    std::fflush(stdout);
    // The user who closed the window has seen enough; after any other end the last picture
    // stays a moment, where a user can read the closing screen.
    if (pc.display) pc.display->close(pc.liveInput && !pc.closeRequested);
    std::exit(status & 0xFF);
}

void setExitHook(ExitHook hook) {
    detail::exitHook = hook;
}

void waitForInput() {
    detail::poll(detail::Poll::inputWait);
}

void endDisplayPass(NextPass next) {
    detail::Machine& pc = detail::machine();
    ++pc.displayPasses;
    pc.passPacing = next;
    detail::poll(next == NextPass::carryingOn ? detail::Poll::keyTest : detail::Poll::passEnd);
    if (!pc.liveInput || !pc.display) return;
    const int64_t now = detail::elapsedMicroseconds();
    const int64_t start =
        detail::nextPassStart(next, pc.inputArrivals != pc.arrivalsAtPassStart, pc.display->shown(),
                              pc.passStartedAt, now, detail::microsecondsToNextSecond());
    if (start > now) pc.display->waitForInput(start, detail::WakeOn::keyOrButton);
    pc.passStartedAt = detail::elapsedMicroseconds();
    pc.arrivalsAtPassStart = pc.inputArrivals;
}

void setApplicationTitle(std::string_view title) {
    detail::Machine& pc = detail::machine();
    if (pc.display) pc.display->setTitle(title);
}

void setCloseHandler(CloseHandler handler) {
    detail::closeHandler = handler;
}

uint16_t multitaskerService(uint16_t ax, uint16_t bx) {
    constexpr uint16_t kVersionQuery = 0x1022;
    return ax == kVersionQuery ? 0 : bx;
}

int coprocessorType() {
    return 3;
}

const char* const* environmentStrings() {
    return environ;
}

std::string currentDirectory() {
    std::error_code fault;
    const std::filesystem::path here = std::filesystem::current_path(fault);
    return fault ? std::string(".") : here.string();
}

int runCommandInterpreter() {
#ifdef __EMSCRIPTEN__
    detail::showPageNotice(
        "There is no DOS shell in the browser: ZENTAR runs in a web page, which has no "
        "command interpreter.");
    return -1;
#else
    if (isatty(STDIN_FILENO) == 0) return -1;
    const char* shell = std::getenv("SHELL");
    const std::string command = (shell != nullptr && shell[0] != '\0') ? shell : "/bin/sh";
    detail::Machine& pc = detail::machine();
    if (pc.display) pc.display->releaseTerminal();
    const int status = detail::runInTerminal(command);
    if (pc.display) pc.display->reclaimTerminal();
    return status;
#endif
}

}  // namespace pc
