#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace pc::detail::terminal_session {
namespace {

// The window title saved, the alternate screen, no cursor, no autowrap, and mouse reporting of
// presses, releases and motion in the SGR form.
constexpr char kTakeOver[] =
    "\x1B[22;0t\x1B[?1049h\x1B[?25l\x1B[?7l\x1B[?1000h\x1B[?1002h\x1B[?1003h\x1B[?1006h\x1B[0m"
    "\x1B[2J";
// Everything undone: ASCII characters, mouse reporting off, plain colours, autowrap and cursor on,
// the normal screen and the window title back.
constexpr char kGiveBack[] =
    "\x1B(B\x1B[?1006l\x1B[?1003l\x1B[?1002l\x1B[?1000l\x1B[0m\x1B[?7h\x1B[?25h\x1B[?1049l\x1B[23;"
    "0t";

// Every signal whose default action ends the process (SIGINT is Ctrl-Break, read as such).
constexpr std::array<int, 21> kEndingSignals = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPOLL, SIGPWR,  SIGSTKFLT,
    SIGSYS,    SIGTRAP, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT};
// Of these, the faults that come again when their handler returns.
bool isFault(int signal) {
    return signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL ||
           signal == SIGTRAP || signal == SIGSYS;
}

// What the signal handlers share with the rest: only plain values.
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t resized = 0;
volatile sig_atomic_t interrupted = 0;
volatile sig_atomic_t continued = 0;
volatile sig_atomic_t cursorShapeSet = 0;
// The user's cursor shape, given back once the program has set one of its own: the terminal's
// default ("\x1B[0 q") unless the terminal told another.
char userCursorShape[] = "\x1B[0 q";
termios savedModes{};
termios rawModes{};
int savedErrorOutput = -1;  // the terminal as error output, while the error output is kept
int keptErrorOutput = -1;   // a file in memory holding what was written on it meanwhile
bool handlersInstalled = false;
std::array<struct sigaction, kEndingSignals.size()> previousActions{};

// A pipe whose reading end wakes a wait for input when a signal has come, even one that came just
// before the wait began.
int wakePipe[2] = {-1, -1};

// Async-signal-safe from here to giveBack.
void writeAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
}

void giveBackErrorOutput() {
    if (savedErrorOutput < 0) return;
    dup2(savedErrorOutput, STDERR_FILENO);
    close(savedErrorOutput);
    savedErrorOutput = -1;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t got = pread(keptErrorOutput, buffer, sizeof buffer, offset);
        if (got <= 0) break;
        writeAll(STDERR_FILENO, buffer, static_cast<size_t>(got));
        offset += got;
    }
    close(keptErrorOutput);
    keptErrorOutput = -1;
}

void wake() {
    if (wakePipe[1] < 0) return;
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);  // full: awake anyway
    errno = savedErrno;
}

// The screen and the modes as they were; the error output stays kept (a stop gives them back
// for a while only).
void restoreScreenAndModes() {
    writeAll(STDOUT_FILENO, kGiveBack, sizeof kGiveBack - 1);
    if (cursorShapeSet != 0) writeAll(STDOUT_FILENO, userCursorShape, sizeof userCursorShape - 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
}

void giveBack() {
    if (taken == 0) return;
    taken = 0;
    restoreScreenAndModes();
    giveBackErrorOutput();
}

// Any signal that ends the program: the terminal is given back, then the signal takes its
// course as it would have without us (a sanitizer's report, a core dump, the end of the process).
void endingSignal(int signal, siginfo_t* info, void* /*context*/) {
    giveBack();
    for (size_t index = 0; index < kEndingSignals.size(); ++index) {
        if (kEndingSignals[index] == signal) sigaction(signal, &previousActions[index], nullptr);
    }
    // A fault comes again when the handler returns; any other signal is raised again, to come
    // as soon as the handler returns.
    const bool sent = info == nullptr || info->si_code <= 0;
    if (sent || !isFault(signal)) raise(signal);
}

// Ctrl-Z or SIGTSTP: the terminal is given back and the process stops, as the terminal's own
// suspend key stops a program; SIGCONT brings it back, and the display takes the terminal again.
void stopSignal(int /*signal*/) {
    const int savedErrno = errno;
    if (taken != 0) restoreScreenAndModes();
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(SIGTSTP);  // stops here until SIGCONT
    struct sigaction again {};
    again.sa_handler = stopSignal;
    sigemptyset(&again.sa_mask);
    sigaction(SIGTSTP, &again, nullptr);
    continued = 1;
    wake();
    errno = savedErrno;
}

void noteContinued(int) {
    continued = 1;
    wake();
}

void noteResize(int) {
    resized = 1;
    wake();
}
void noteInterrupt(int) {
    interrupted = 1;
    wake();
}

void installHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = true;
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) wakePipe[0] = wakePipe[1] = -1;
    for (size_t index = 0; index < kEndingSignals.size(); ++index) {
        struct sigaction previous {};
        sigaction(kEndingSignals[index], nullptr, &previous);
        previousActions[index] = previous;
        if (previous.sa_handler == SIG_IGN) continue;  // nohup's SIGHUP stays ignored
        struct sigaction action {};
        action.sa_sigaction = endingSignal;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(kEndingSignals[index], &action, nullptr);
    }
    struct sigaction flag {};
    flag.sa_flags = SA_RESTART;
    sigemptyset(&flag.sa_mask);
    flag.sa_handler = noteResize;
    sigaction(SIGWINCH, &flag, nullptr);
    flag.sa_handler = noteInterrupt;
    sigaction(SIGINT, &flag, nullptr);
    // SIGCONT ends a wait for input at once (no SA_RESTART), so the screen is drawn again soon.
    struct sigaction resume {};
    sigemptyset(&resume.sa_mask);
    resume.sa_handler = noteContinued;
    sigaction(SIGCONT, &resume, nullptr);
    struct sigaction previousStop {};
    sigaction(SIGTSTP, nullptr, &previousStop);
    if (previousStop.sa_handler != SIG_IGN) {
        struct sigaction stop {};
        sigemptyset(&stop.sa_mask);
        stop.sa_handler = stopSignal;
        sigaction(SIGTSTP, &stop, nullptr);
    }
    std::atexit(leave);
#if defined(__SANITIZE_ADDRESS__)
    // A sanitizer's report ends the process without exit handlers. GCC's UndefinedBehaviorSanitizer
    // is a library of its own beside AddressSanitizer's, with its own death callback, which the
    // name resolves past: it is looked up in that library itself.
    __sanitizer_set_death_callback(giveBack);
    if (void* library = dlopen("libubsan.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
        using SetDeathCallback = void (*)(void (*)());
        if (auto set = reinterpret_cast<SetDeathCallback>(
                dlsym(library, "__sanitizer_set_death_callback"))) {
            set(giveBack);
        }
        dlclose(library);
    }
#endif
}

// Keeps what is written on the error output while the terminal shows the PC's screen.
void keepErrorOutput() {
    if (isatty(STDERR_FILENO) == 0) return;
    const int kept = memfd_create("zentar-error-output", MFD_CLOEXEC);
    if (kept < 0) return;
    std::fflush(stderr);
    savedErrorOutput = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (savedErrorOutput < 0) {
        close(kept);
        return;
    }
    keptErrorOutput = kept;
    dup2(kept, STDERR_FILENO);
}

bool takeOver(std::string& error) {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        error = "standard input and output are not a terminal";
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &savedModes) != 0) {
        error = std::string("cannot read the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    termios& raw = rawModes;
    raw = savedModes;
    // No line editing, no echo, no signals from keys (Ctrl-C is read as a key), no flow
    // control, no translation of input or output.
    raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INPCK | ISTRIP | IXON | INLCR | IGNCR);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_cflag |= CS8;
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    installHandlers();
    if (tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) {
        error = std::string("cannot set the terminal's modes: ") + std::strerror(errno);
        return false;
    }
    taken = 1;
    keepErrorOutput();
    writeAll(STDOUT_FILENO, kTakeOver, sizeof kTakeOver - 1);
    return true;
}

}  // namespace

bool enter(std::string& error) {
    return takeOver(error);
}

void leave() {
    giveBack();
}

void suspend() {
    // The whole process group stops, as when the terminal's own suspend key is typed: a script
    // that started the program stops with it, and its shell sees the job stopped.
    if (taken != 0) kill(0, SIGTSTP);
}

bool takeContinued() {
    if (continued == 0) return false;
    continued = 0;
    if (taken == 0) return false;
    // The command interpreter had the terminal meanwhile: raw input and the PC's screen again.
    tcsetattr(STDIN_FILENO, TCSADRAIN, &rawModes);
    writeAll(STDOUT_FILENO, kTakeOver, sizeof kTakeOver - 1);
    return true;
}

void cursorShapeChanged() {
    cursorShapeSet = 1;
}

void noteUserCursorShape(int shape) {
    if (shape >= 0 && shape <= 6) userCursorShape[2] = static_cast<char>('0' + shape);
}

bool errorOutputKept() {
    struct stat kept {};
    std::fflush(stderr);
    return keptErrorOutput >= 0 && fstat(keptErrorOutput, &kept) == 0 && kept.st_size > 0;
}

bool reenter() {
    std::string error;
    return takeOver(error);
}

bool active() {
    return taken != 0;
}

Size size() {
    Size result;
    winsize window{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_col > 0 && window.ws_row > 0) {
        result.columns = window.ws_col;
        result.rows = window.ws_row;
        result.cellWidth = window.ws_xpixel / window.ws_col;
        result.cellHeight = window.ws_ypixel / window.ws_row;
    }
    return result;
}

bool takeResized() {
    const bool was = resized != 0;
    resized = 0;
    return was;
}

bool takeInterrupt() {
    const bool was = interrupted != 0;
    interrupted = 0;
    return was;
}

void write(std::string_view bytes) {
    writeAll(STDOUT_FILENO, bytes.data(), bytes.size());
}

namespace {
// The terminal is gone: the program ends as a hang-up ends it, even where SIGHUP is ignored.
[[noreturn]] void hungUp() {
    raise(SIGHUP);
    giveBack();
    _exit(128 + SIGHUP);
}
}  // namespace

size_t read(char* buffer, size_t capacity, int milliseconds) {
    std::array<pollfd, 2> ready{{{STDIN_FILENO, POLLIN, 0}, {wakePipe[0], POLLIN, 0}}};
    if (poll(ready.data(), wakePipe[0] >= 0 ? 2 : 1, milliseconds) <= 0) return 0;
    if ((ready[1].revents & POLLIN) != 0) {
        char drained[64];
        while (::read(wakePipe[0], drained, sizeof drained) > 0) {
        }
    }
    const pollfd& input = ready[0];
    if (input.revents == 0) return 0;  // a signal's wake-up
    if ((input.revents & POLLIN) == 0 && (input.revents & (POLLHUP | POLLERR)) != 0) hungUp();
    const ssize_t got = ::read(STDIN_FILENO, buffer, capacity);
    if (got == 0 || (got < 0 && errno == EIO)) hungUp();
    return got > 0 ? static_cast<size_t>(got) : 0;
}

}  // namespace pc::detail::terminal_session
