#include "platform/speaker.h"

#include <string>

#include "platform/machine.h"

namespace pc {

void playSignal(std::span<const Tone> notes, int repetitions) {
    detail::Machine& pc = detail::machine();
    for (int round = 0; round < repetitions; ++round) {
        for (const Tone& note : notes) {
            if (pc.display) pc.display->playSquareWave(note.hertz, note.milliseconds);
            detail::passTime(int64_t{note.milliseconds} * 1000);
            detail::poll(detail::Poll::delay);
        }
    }
    detail::logEvent("beep " + std::to_string(repetitions));
}

void soundBell() {
    constexpr Tone kBell{800, 100};
    detail::Machine& pc = detail::machine();
    if (pc.display) pc.display->playSquareWave(kBell.hertz, kBell.milliseconds);
}

}  // namespace pc
