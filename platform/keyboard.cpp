#include "platform/keyboard.h"

#include <deque>
#include <optional>

#include "platform/machine.h"
#include "platform/system.h"

namespace pc {
namespace {

// The BIOS keyboard buffer holds 15 keys.
constexpr size_t kBufferSize = 15;

std::deque<uint16_t> buffer;
std::optional<uint8_t> pendingScanCode;  // the second half of an extended key
BreakHandler breakHandler = nullptr;

}  // namespace

bool keyWaiting() {
    if (pendingScanCode) return true;
    detail::poll(detail::Poll::keyTest);
    return !buffer.empty();
}

int readKey() {
    if (pendingScanCode) {
        const int scan = *pendingScanCode;
        pendingScanCode.reset();
        return scan;
    }
    while (buffer.empty()) detail::poll(detail::Poll::inputWait);
    const uint16_t word = buffer.front();
    buffer.pop_front();
    const int ascii = word & 0xFF;
    if (ascii == 0) pendingScanCode = static_cast<uint8_t>(word >> 8);
    return ascii;
}

void setBreakHandler(BreakHandler handler) {
    breakHandler = handler;
}

namespace detail {

bool pushKey(uint16_t keyWord) {
    if (buffer.size() >= kBufferSize) return false;
    buffer.push_back(keyWord);
    return true;
}

bool keyBufferEmpty() {
    return buffer.empty() && !pendingScanCode;
}

void clearKeyBuffer() {
    buffer.clear();
    pendingScanCode.reset();
}

void ctrlBreak() {
    // DOS throws away what was typed before the break.
    clearKeyBuffer();
    const int keepRunning = breakHandler != nullptr ? breakHandler() : 0;
    if (keepRunning == 0) terminate(kBreakExitStatus);
}

}  // namespace detail
}  // namespace pc
