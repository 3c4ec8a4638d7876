#include "screen/multitasker.h"

#include "platform/system.h"
#include "shell/shell.h"

namespace {

constexpr uint16_t kVersionQuery = 0x1022;
constexpr uint16_t kBeginCritical = 0x101B;
constexpr uint16_t kEndCritical = 0x101C;
constexpr uint16_t kGiveUpTimeSlice = 0x1000;

void request(uint16_t service) {
    if (shellState.multitaskerPresent != 0) pc::multitaskerService(service, 0);
}

}  // namespace

int16_t detectMultitasker() {
    return static_cast<int16_t>(pc::multitaskerService(kVersionQuery, 0));
}

void beginCritical() {
    request(kBeginCritical);
}
void endCritical() {
    request(kEndCritical);
}
void yieldTimeSlice() {
    request(kGiveUpTimeSlice);
}
