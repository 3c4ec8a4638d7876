// How often the terminal may be sent a new picture: no faster than the frame rate, and no faster
// than the link to the terminal carries the bytes (an SSH link carries far less than a local
// terminal takes), so that a large frame is followed by a longer pause instead of a backlog.
#pragma once

#include <chrono>
#include <cstddef>

namespace pc::detail {

class LinkPacer {
  public:
    using Clock = std::chrono::steady_clock;

    // `bytesPerSecond`: what the link is taken to carry; `shortest`: the time between two frames
    // at the least.
    LinkPacer(double bytesPerSecond, Clock::duration shortest)
        : bytesPerSecond_(bytesPerSecond), shortest_(shortest) {}

    // A frame of `bytes` went out; its write ended at `ended` (a blocking write ends when the
    // terminal, or the link, has taken the bytes).
    void sent(size_t bytes, Clock::time_point ended);
    // When the next frame may go.
    Clock::time_point next() const { return next_; }
    bool due(Clock::time_point now) const { return now >= next_; }

  private:
    double bytesPerSecond_;
    Clock::duration shortest_;
    Clock::time_point next_{};
};

}  // namespace pc::detail
