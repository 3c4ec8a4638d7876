// The PC speaker's sound on this machine's audio device, for the front ends that have one.
#pragma once

#include <cstdint>

namespace pc::detail {

class SpeakerAudio {
  public:
    // Opens the default audio device. On a machine without one this fails silently: the sound
    // libraries' complaints about missing cards are kept off the terminal.
    bool open();
    bool isOpen() const { return device_ != 0; }
    // Queues a square wave; the sound plays while the program goes on.
    void playSquareWave(int hertz, int milliseconds);
    // Whether queued sound is still playing.
    bool playing() const;
    void close();

  private:
    uint32_t device_ = 0;
    long phase_ = 0;
};

}  // namespace pc::detail
