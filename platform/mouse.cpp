#include "platform/mouse.h"

#include <algorithm>
#include <array>

#include "platform/machine.h"
#include "platform/video.h"

namespace pc {
namespace {

constexpr int kButtons = 3;

struct PressRecord {
    uint16_t count = 0;
    int x = 0;
    int y = 0;
};

struct MouseDriver {
    bool installed = true;
    int x = 0;
    int y = 0;
    int minX = 0;
    int maxX = 639;
    int minY = 0;
    int maxY = 199;
    int buttonsDown = 0;
    int cursorLevel = -1;  // shown while 0 or more, as the driver counts show and hide calls
    int motionX = 0;
    int motionY = 0;
    // Where the pointing device itself is, in the driver's coordinates but not held to its
    // ranges: the motion counts follow the device, so they stay true to the hand's movement
    // while the position stops at the edge of the range.
    int deviceX = 0;
    int deviceY = 0;
    std::array<PressRecord, kButtons> presses{};
    std::array<PressRecord, kButtons> releases{};
    // The screen the ranges were last set for: a mode set gives them the new screen's size.
    VideoMode rangesMode = VideoMode::text;
    int rangesWidth = 0;
    int rangesHeight = 0;
    int64_t lastMotionRead = -1;  // when the program last read the motion counts (microseconds)
};

MouseDriver driver;

bool textMode() {
    return video().mode == VideoMode::text;
}

// In text mode the driver reports the top-left corner of the cell the pointer is in.
int snap(int value) {
    return textMode() ? value / 8 * 8 : value;
}

void clampPosition() {
    driver.x = std::clamp(driver.x, driver.minX, driver.maxX);
    driver.y = std::clamp(driver.y, driver.minY, driver.maxY);
}

// The screen the driver's coordinates cover, reset with the driver.
void resetRanges() {
    driver.minX = 0;
    driver.minY = 0;
    if (textMode()) {
        driver.maxX = 639;
        driver.maxY = 199;
    } else {
        driver.maxX = video().graphics.width - 1;
        driver.maxY = video().graphics.height - 1;
    }
    driver.rangesMode = video().mode;
    driver.rangesWidth = video().graphics.width;
    driver.rangesHeight = video().graphics.height;
}

// The driver watches the BIOS's mode sets, as the mouse drivers of the PC do: after one the
// ranges are the whole new screen, so that the positions of a graphics display are not held to
// the rectangle a text menu set.
void followModeSet() {
    const VideoMemory& memory = video();
    if (memory.mode == driver.rangesMode &&
        (memory.mode == VideoMode::text || (memory.graphics.width == driver.rangesWidth &&
                                            memory.graphics.height == driver.rangesHeight))) {
        return;
    }
    resetRanges();
    clampPosition();
}

uint16_t word(int value) {
    return static_cast<uint16_t>(value);
}

}  // namespace

void mouseInterrupt(MouseRegisters& registers) {
    // The driver only reports what the front end has delivered at its last look; reading it
    // is cheap, as the sky displays read the buttons between every two stars.
    if (!driver.installed) return;
    followModeSet();
    const uint16_t service = registers.ax;
    switch (service) {
        case 0:
            resetRanges();
            driver.x = (driver.minX + driver.maxX + 1) / 2;
            driver.y = (driver.minY + driver.maxY + 1) / 2;
            driver.deviceX = driver.x;
            driver.deviceY = driver.y;
            driver.cursorLevel = -1;
            driver.presses = {};
            driver.releases = {};
            driver.motionX = driver.motionY = 0;
            registers.ax = 0xFFFF;
            registers.bx = kButtons;
            break;
        case 1:
            if (driver.cursorLevel < 0) ++driver.cursorLevel;
            video().touch();
            break;
        case 2:
            --driver.cursorLevel;
            video().touch();
            break;
        case 3:
            registers.bx = word(driver.buttonsDown);
            registers.cx = word(snap(driver.x));
            registers.dx = word(snap(driver.y));
            break;
        case 4:
            driver.x = static_cast<int16_t>(registers.cx);
            driver.y = static_cast<int16_t>(registers.dx);
            clampPosition();
            driver.deviceX = driver.x;
            driver.deviceY = driver.y;
            break;
        case 5:
        case 6: {
            const int button = std::min<int>(registers.bx, kButtons - 1);
            PressRecord& record =
                (service == 5 ? driver.presses : driver.releases)[static_cast<size_t>(button)];
            registers.ax = word(driver.buttonsDown);
            registers.bx = record.count;
            registers.cx = word(snap(record.x));
            registers.dx = word(snap(record.y));
            record.count = 0;
            break;
        }
        case 7:
            driver.minX = std::min<int16_t>(static_cast<int16_t>(registers.cx),
                                            static_cast<int16_t>(registers.dx));
            driver.maxX = std::max<int16_t>(static_cast<int16_t>(registers.cx),
                                            static_cast<int16_t>(registers.dx));
            clampPosition();
            break;
        case 8:
            driver.minY = std::min<int16_t>(static_cast<int16_t>(registers.cx),
                                            static_cast<int16_t>(registers.dx));
            driver.maxY = std::max<int16_t>(static_cast<int16_t>(registers.cx),
                                            static_cast<int16_t>(registers.dx));
            clampPosition();
            break;
        case 11:
            registers.cx = word(driver.motionX);
            registers.dx = word(driver.motionY);
            driver.motionX = driver.motionY = 0;
            driver.lastMotionRead = detail::elapsedMicroseconds();
            break;
        default:
            return;
    }
    // The services that report the buttons, the position or the motion have shown the program
    // the mouse as it now is.
    if (service == 3 || service == 5 || service == 6 || service == 11) {
        ++detail::mouseReads;
    }
}

namespace detail {

void mouseMoveTo(int x, int y) {
    followModeSet();
    driver.motionX += x - driver.deviceX;
    driver.motionY += y - driver.deviceY;
    driver.deviceX = x;
    driver.deviceY = y;
    driver.x = x;
    driver.y = y;
    clampPosition();
    if (driver.cursorLevel >= 0) video().touch();
}

void mouseMoveBy(int dx, int dy) {
    mouseMoveTo(driver.deviceX + dx, driver.deviceY + dy);
}

void mouseButtons(int downMask) {
    // The driver counts every press and every release, so that a click given and taken back
    // between two looks of the program still shows in the counts.
    for (int button = 0; button < kButtons; ++button) {
        const int bit = 1 << button;
        const bool wasDown = (driver.buttonsDown & bit) != 0;
        const bool isDown = (downMask & bit) != 0;
        if (wasDown == isDown) continue;
        PressRecord& record =
            (isDown ? driver.presses : driver.releases)[static_cast<size_t>(button)];
        ++record.count;
        record.x = driver.x;
        record.y = driver.y;
    }
    driver.buttonsDown = downMask;
}

int mouseButtonsDown() {
    return driver.buttonsDown;
}
bool mouseMotionTracked() {
    if (!driver.installed || driver.lastMotionRead < 0 || mouseCursorShown()) return false;
    return detail::elapsedMicroseconds() - driver.lastMotionRead < kMotionTrackingLapse;
}
bool mouseCursorShown() {
    return driver.installed && driver.cursorLevel >= 0;
}
int mouseX() {
    return snap(driver.x);
}
int mouseY() {
    return snap(driver.y);
}
void setMouseInstalled(bool installed) {
    driver.installed = installed;
}

void resetMouseDriver() {
    driver = MouseDriver{};
}

}  // namespace detail
}  // namespace pc
