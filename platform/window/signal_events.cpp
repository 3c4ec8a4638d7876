#include "platform/window/signal_events.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

namespace pc::detail {
namespace {

constexpr std::array<int, 2> kSignals = {SIGINT, SIGTERM};
// What the thread reads to know that it is to end, as no signal has the number 0.
constexpr unsigned char kStopByte = 0;

// What the handler shares with the rest: only plain values.
int gPipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> gPreviousActions{};
std::array<bool, kSignals.size()> gTaken{};

// Async-signal-safe: writes the signal's number into the pipe, nothing else.
void signalArrived(int signal) {
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
    errno = savedErrno;
}

void readSignals(uint32_t eventType) {
    for (;;) {
        unsigned char byte = kStopByte;
        const ssize_t got = read(gPipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kStopByte) return;
        SDL_Event event{};
        event.type = eventType;
        event.user.code = byte;
        SDL_PushEvent(&event);
    }
}

}  // namespace

bool SignalEvents::start(uint32_t eventType) {
    if (started_) return true;
    if (pipe2(gPipe, O_CLOEXEC) != 0) return false;
    reader_ = std::thread(readSignals, eventType);
    for (size_t index = 0; index < kSignals.size(); ++index) {
        struct sigaction previous {};
        sigaction(kSignals[index], nullptr, &previous);
        // A program started in the background by a shell without job control ignores SIGINT,
        // as nohup has it ignore SIGHUP: that stays so.
        gTaken[index] = previous.sa_handler != SIG_IGN;
        if (!gTaken[index]) continue;
        struct sigaction action {};
        action.sa_handler = signalArrived;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kSignals[index], &action, &gPreviousActions[index]);
    }
    started_ = true;
    return true;
}

void SignalEvents::stop() {
    if (!started_) return;
    for (size_t index = 0; index < kSignals.size(); ++index) {
        if (gTaken[index]) sigaction(kSignals[index], &gPreviousActions[index], nullptr);
    }
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &kStopByte, 1);
    reader_.join();
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
    started_ = false;
}

}  // namespace pc::detail
