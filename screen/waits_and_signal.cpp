#include "screen/waits_and_signal.h"

#include <array>

#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/system.h"
#include "screen/mouse.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"

int waitKeyOrButton() {
    for (;;) {
        if (screenInfo.mousePresent != 0) {
            const int chord = mouseChord();
            if (chord != 0) return chord;
        }
        if (pc::keyWaiting()) return pc::readKey();
        yieldTimeSlice();
        pc::waitForInput();
    }
}

void beep(int count) {
    static constexpr std::array<pc::Tone, 3> kSignal{{{1046, 25}, {1318, 25}, {1568, 25}}};
    beginCritical();
    pc::playSignal(kSignal, count);
    endCritical();
}

void exitProgram(int code) {
    if (code != 0) beep(5);
    pc::terminate(code);
}
