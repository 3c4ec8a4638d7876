#include "screen/mouse.h"

#include "platform/mouse.h"
#include "platform/system.h"

namespace {

pc::MouseRegisters callDriver(uint16_t service, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    pc::MouseRegisters registers{service, bx, cx, dx};
    pc::mouseInterrupt(registers);
    return registers;
}

// Whether `button` is down or was pressed since the last look: a click given and taken back
// between two looks counts as a press.
bool pressedSinceLastLook(int button, uint16_t& buttonsDown) {
    buttonsDown = mousePressInfo(button);
    const size_t index = static_cast<size_t>(button);
    return (buttonsDown & (1 << button)) != 0 || mousePresses.count[index] > 0;
}

int held(int button) {
    const uint16_t bit = static_cast<uint16_t>(1 << button);
    uint16_t buttonsDown = 0;
    if (!pressedSinceLastLook(button, buttonsDown)) return 0;
    while ((mousePressInfo(button) & bit) != 0) pc::waitForInput();
    return 1;
}


}  // namespace

MouseWatch::MouseWatch() {
    changed_ = true;  // whatever happened before the watch began is read at the first look
    pc::setMouseEventHandler(pc::kEveryMouseEvent, noteEvent);
}

MouseWatch::~MouseWatch() {
    pc::setMouseEventHandler(0, nullptr);
}

void MouseWatch::noteEvent(uint16_t) {
    changed_ = true;
}

int MouseWatch::readChord() {
    changed_ = false;
    return mouseChord();
}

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
    // A button counts when it is down or was pressed since the last look, so that a quick click
    // between two looks is a chord too; with no button down and none pressed there is no chord.
    int chord = 0;
    for (;;) {
        uint16_t buttonsDown = 0;
        for (int button = 0; button < 3; ++button) {
            if (pressedSinceLastLook(button, buttonsDown)) chord |= 1 << button;
        }
        // The last look's button state is every button's, taken after the others were read.
        if ((buttonsDown & 7) == 0) return chord;
        // Waiting for the release: the machine may rest until the user lets go.
        pc::waitForInput();
    }
}
