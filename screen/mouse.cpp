#include "screen/mouse.h"

#include "platform/mouse.h"
#include "platform/system.h"

namespace {

pc::MouseRegisters callDriver(uint16_t service, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::MouseRegisters registers{service, bx, cx, dx};
    pc::mouseInterrupt(registers);
    return registers;
}

int held(int button) {
    const uint16_t bit = static_cast<uint16_t>(1 << button);
    if ((mousePressInfo(button) & bit) == 0) return 0;
    while ((mousePressInfo(button) & bit) != 0) pc::waitForInput();
    return 1;
}

}  // namespace

bool mouseReset() {
    constexpr uint16_t kInstalled = 0xFFFF;
    return callDriver(0, 0xFFFF).ax == kInstalled;
}

uint16_t mouseButtonCount() {
    return callDriver(0).bx;
}

void mouseShowCursor() {
    callDriver(1);
}
void mouseHideCursor() {
    callDriver(2);
}

uint16_t mousePressInfo(int button) {
    const pc::MouseRegisters registers = callDriver(5, static_cast<uint16_t>(button));
    const size_t index = static_cast<size_t>(button);
    mousePresses.count[index] = static_cast<int16_t>(registers.bx);
    mousePresses.x[index] = static_cast<int16_t>(registers.cx);
    mousePresses.y[index] = static_cast<int16_t>(registers.dx);
    return registers.ax;
}

void mouseSetHorizontalRange(int minimum, int maximum) {
    callDriver(7, 0, static_cast<uint16_t>(minimum), static_cast<uint16_t>(maximum));
}

void mouseSetVerticalRange(int minimum, int maximum) {
    callDriver(8, 0, static_cast<uint16_t>(minimum), static_cast<uint16_t>(maximum));
}

void mouseMotion() {
    const pc::MouseRegisters registers = callDriver(11);
    mouseMotionCounts.horizontal = static_cast<int16_t>(registers.cx);
    mouseMotionCounts.vertical = static_cast<int16_t>(registers.dx);
}

int mouseLeftHeld() {
    return held(0);
}
int mouseRightHeld() {
    return held(1);
}
int mouseMiddleHeld() {
    return held(2);
}

int mouseChord() {
    // With no button down there is no chord: one look at the buttons settles it.
    const pc::MouseRegisters state = callDriver(3);
    if (state.bx == 0) return 0;
    int chord = 0;
    for (;;) {
        if ((mousePressInfo(0) & 1) != 0) chord |= 1;
        if ((mousePressInfo(1) & 2) != 0) chord |= 2;
        chord |= mousePressInfo(2) & 4;
        const bool stillDown = (mousePressInfo(0) & 1) != 0 || (mousePressInfo(1) & 2) != 0 ||
                               (mousePressInfo(2) & 4) != 0;
        if (!stillDown) return chord;
        // Waiting for the release: the machine may rest until the user lets go.
        pc::waitForInput();
    }
}
