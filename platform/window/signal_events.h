// The window's signals as events of its own: SIGINT (Ctrl+C in the terminal it was started from)
// and SIGTERM (a logout, a shutdown, `kill`) each wake the window's wait for events at once and
// arrive as an SDL event carrying the signal's number, so that the window can answer each in its
// own way. SDL's own handlers would make both one quit event.
#pragma once

#include <cstdint>
#include <thread>

namespace pc::detail {

class SignalEvents {
  public:
    SignalEvents() = default;
    SignalEvents(const SignalEvents&) = delete;
    SignalEvents& operator=(const SignalEvents&) = delete;
    ~SignalEvents() { stop(); }

    // Takes SIGINT and SIGTERM, where nobody has told the program to ignore them, and posts each
    // as an SDL event of type `eventType` (from SDL_RegisterEvents) with the signal's number in
    // its `user.code`. False when the pipe or the thread cannot be had; the signals then keep
    // their default action.
    bool start(uint32_t eventType);
    // Gives the signals back their earlier handling and ends the thread.
    void stop();

  private:
    std::thread reader_;
    bool started_ = false;
};

}  // namespace pc::detail
