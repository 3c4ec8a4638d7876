// The PC's speaker.
#pragma once

#include <span>

namespace pc {

struct Tone {
    int hertz;
    int milliseconds;
};

// Sounds the notes in order, `repetitions` times over, then switches the speaker off. Returns when
// the last note has ended. A script's event log records it as "beep <repetitions>".
void playSignal(std::span<const Tone> notes, int repetitions);

// The short tone of the bell character.
void soundBell();

}  // namespace pc
