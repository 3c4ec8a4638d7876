#include "screen/multitasker.h"

#include "platform/system.h"

namespace {

constexpr uint16_t kVersionQuery = 0x1022;
constexpr uint16_t kBeginCritical = 0x101B;
constexpr uint16_t kEndCritical = 0x101C;
constexpr uint16_t kGiveUpTimeSlice = 0x1000;

int16_t foundVersion = 0;

void request(uint16_t service) {
    if (foundVersion != 0) pc::multitaskerService(service, 0);
}

}  // namespace

int16_t detectMultitasker() {
    foundVersion = static_cast<int16_t>(pc::multitaskerService(kVersionQuery, 0));
    return foundVersion;
}

int16_t multitaskerVersion() {
    return foundVersion;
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
