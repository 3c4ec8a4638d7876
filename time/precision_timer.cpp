#include "time/precision_timer.h"

#include "platform/clock.h"

namespace {

constexpr uint16_t kControllerCommand = 0x20;
constexpr uint16_t kControllerMask = 0x21;
constexpr uint16_t kTimerChannel0 = 0x40;
constexpr uint16_t kTimerControl = 0x43;
constexpr uint8_t kReadRequestRegister = 0x0A;
constexpr uint8_t kLatchChannel0 = 0x00;
constexpr uint8_t kRateGenerator = 0x34;
constexpr uint8_t kSquareWave = 0x36;

bool armed = false;

void programChannel0(uint8_t mode) {
    pc::outPort(kTimerControl, mode);
    pc::outPort(kTimerChannel0, 0);  // a count of 0 is 65536
    pc::outPort(kTimerChannel0, 0);
}

}  // namespace

void startPrecisionTimer() {
    if (armed) return;
    armed = true;
    programChannel0(kRateGenerator);
}

void stopPrecisionTimer() {
    if (!armed) return;
    armed = false;
    programChannel0(kSquareWave);
}

TimeStamp precisionTimeStamp(uint8_t requestRegister, uint16_t latchedCount, uint16_t tickCount) {
    const uint16_t elapsed = static_cast<uint16_t>(65535 - latchedCount);
    uint32_t ticks = tickCount;
    if ((requestRegister & 1) != 0 && elapsed <= 255) ++ticks;
    return (ticks << 16) + elapsed;
}

TimeStamp readPrecisionTimer() {
    pc::disableInterrupts();
    pc::outPort(kControllerCommand, kReadRequestRegister);
    pc::outPort(kTimerControl, kLatchChannel0);
    const uint8_t request = pc::inPort(kControllerCommand);
    const uint8_t low = pc::inPort(kTimerChannel0);
    const uint8_t high = pc::inPort(kTimerChannel0);
    const uint8_t mask = pc::inPort(kControllerMask);
    pc::outPort(kControllerMask, 0xFF);
    const uint16_t ticks = static_cast<uint16_t>(pc::biosTickCount());
    pc::outPort(kControllerMask, mask);
    pc::enableInterrupts();
    return precisionTimeStamp(request, static_cast<uint16_t>(low | (high << 8)), ticks);
}

double elapsedMilliseconds(TimeStamp earlier, TimeStamp later) {
    return static_cast<double>(static_cast<uint32_t>(later - earlier)) * 1000.0 / pc::kTimerHertz;
}
