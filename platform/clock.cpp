#include "platform/clock.h"

#include <cstdio>
#include <ctime>

#include "platform/machine.h"

namespace pc {
namespace {

constexpr int64_t kMicrosecondsPerDay = 86'400'000'000;

// Seconds of the Unix epoch (taken as local civil time) when the clock was set.
int64_t startSeconds = 0;
int startHundredths = 0;
// In real time, the host zone's offset folded into startSeconds (seconds east of UTC); the clock
// has no true moment when it was set to a given local time.
bool keepsRealTime = false;
int64_t hostOffsetSeconds = 0;

// The timer chip: channel 0 counts down from 65536 and ends a BIOS tick each time it wraps.
struct TimerChip {
    bool latched = false;
    uint16_t latch = 0;
    bool readHighByteNext = false;
    uint8_t channel0Mode = 3;
    bool writeHighByteNext = false;
};
TimerChip timer;

// The interrupt controller's mask register.
struct InterruptController {
    uint8_t mask = 0;
};
InterruptController controller;

int64_t nowMicroseconds() {
    return (startSeconds * 1'000'000) + (int64_t{startHundredths} * 10'000) +
           detail::elapsedMicroseconds();
}

// Timer counts since midnight of the clock's local day.
int64_t countsSinceMidnight() {
    const int64_t dayMicroseconds = nowMicroseconds() % kMicrosecondsPerDay;
    return static_cast<int64_t>(static_cast<double>(dayMicroseconds) * (kTimerHertz / 1e6));
}

// The date and time of `micro` microseconds since 1970 (read as a civil time of no zone).
DateTime dateTimeAt(int64_t micro) {
    const std::time_t seconds = static_cast<std::time_t>(micro / 1'000'000);
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return DateTime{fields.tm_year + 1900,
                    fields.tm_mon + 1,
                    fields.tm_mday,
                    fields.tm_hour,
                    fields.tm_min,
                    fields.tm_sec,
                    static_cast<int>(micro % 1'000'000 / 10'000)};
}

}  // namespace

DateTime readDateTime() {
    return dateTimeAt(nowMicroseconds());
}

bool readUniversalTime(DateTime& utc) {
    if (!keepsRealTime) return false;
    utc = dateTimeAt(nowMicroseconds() - hostOffsetSeconds * 1'000'000);
    return true;
}

void delay(unsigned milliseconds) {
    detail::passTime(int64_t{milliseconds} * 1000);
    detail::poll(detail::Poll::delay);
}

uint32_t biosTickCount() {
    return static_cast<uint32_t>(countsSinceMidnight() / 65536);
}

uint8_t inPort(uint16_t port) {
    switch (port) {
        case 0x20:
            // The request register (after command 0Ah) never shows a pending timer interrupt:
            // the tick count and the counter derive from the same instant.
            return 0;
        case 0x21:
            return controller.mask;
        case 0x40: {
            uint16_t value = timer.latch;
            if (!timer.latched) {
                const int64_t inTick = countsSinceMidnight() % 65536;
                value = static_cast<uint16_t>(65535 - inTick);
            }
            const bool high = timer.readHighByteNext;
            timer.readHighByteNext = !high;
            if (high) timer.latched = false;
            return static_cast<uint8_t>(high ? value >> 8 : value & 0xFF);
        }
        default:
            return 0xFF;
    }
}

void outPort(uint16_t port, uint8_t value) {
    switch (port) {
        case 0x20:
            break;
        case 0x21:
            controller.mask = value;
            break;
        case 0x40:
            timer.writeHighByteNext = !timer.writeHighByteNext;
            break;
        case 0x43:
            if ((value & 0xF0) == 0x00) {  // latch channel 0
                const int64_t inTick = countsSinceMidnight() % 65536;
                timer.latch = static_cast<uint16_t>(65535 - inTick);
                timer.latched = true;
                timer.readHighByteNext = false;
            } else if ((value & 0xC0) == 0x00) {  // program channel 0
                timer.channel0Mode = static_cast<uint8_t>((value >> 1) & 0x07);
                timer.writeHighByteNext = false;
            }
            break;
        default:
            break;
    }
}

void disableInterrupts() {}
void enableInterrupts() {}

namespace detail {

void setClock(const DateTime* start) {
    if (start != nullptr) {
        std::tm fields{};
        fields.tm_year = start->year - 1900;
        fields.tm_mon = start->month - 1;
        fields.tm_mday = start->day;
        fields.tm_hour = start->hour;
        fields.tm_min = start->minute;
        fields.tm_sec = start->second;
        startSeconds = timegm(&fields);
        startHundredths = start->hundredths;
        keepsRealTime = false;
        hostOffsetSeconds = 0;
        return;
    }
    // The real local time, with the offset of the local zone folded in, so that the PC's clock
    // shows what the wall clock shows.
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    startSeconds = static_cast<int64_t>(now.tv_sec) + local.tm_gmtoff;
    startHundredths = static_cast<int>(now.tv_nsec / 10'000'000);
    keepsRealTime = true;
    hostOffsetSeconds = local.tm_gmtoff;
}

int64_t microsecondsToNextSecond() {
    return 1'000'000 - nowMicroseconds() % 1'000'000;
}

bool parseDateTime(const char* text, DateTime& result) {
    DateTime moment{};
    char tail = 0;
    const int fields =
        std::sscanf(text, "%4d-%2d-%2d %2d:%2d:%2d%c", &moment.year, &moment.month, &moment.day,
                    &moment.hour, &moment.minute, &moment.second, &tail);
    if (fields != 6) return false;
    if (moment.month < 1 || moment.month > 12 || moment.day < 1 || moment.day > 31 ||
        moment.hour > 23 || moment.minute > 59 || moment.second > 59 || moment.hour < 0 ||
        moment.minute < 0 || moment.second < 0 || moment.year < 1) {
        return false;
    }
    // Reject dates such as 31 April by a round trip through the calendar.
    std::tm fieldsTm{};
    fieldsTm.tm_year = moment.year - 1900;
    fieldsTm.tm_mon = moment.month - 1;
    fieldsTm.tm_mday = moment.day;
    const std::time_t seconds = timegm(&fieldsTm);
    std::tm back{};
    gmtime_r(&seconds, &back);
    if (back.tm_mday != moment.day || back.tm_mon != moment.month - 1) return false;
    result = moment;
    return true;
}

void resetTimerChips() {
    timer = TimerChip{};
    controller = InterruptController{};
}

}  // namespace detail
}  // namespace pc
