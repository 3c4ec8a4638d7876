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
int testsBeforeLook = 1;  // key tests left until the front end is asked again

}  // namespace

bool keyWaiting() {
    if (pendingScanCode || !buffer.empty()) return true;
    // The sky displays test the keyboard between every two stars, so a test costs next to
    // nothing: the front end is asked for input only at every kKeyTestsPerLook-th test, and a
    // key arrives a few stars later.
    if (--testsBeforeLook > 0) return false;
    testsBeforeLook = kKeyTestsPerLook;
    detail::poll(detail::Poll::keyTest);
    return !buffer.empty();
}

int readKey() {
    int code = 0;
    if (pendingScanCode) {
        code = *pendingScanCode;
        pendingScanCode.reset();
    } else {
        while (buffer.empty()) detail::poll(detail::Poll::inputWait);
        const uint16_t word = buffer.front();
        buffer.pop_front();
        code = word & 0xFF;
        if (code == 0) pendingScanCode = static_cast<uint8_t>(word >> 8);
    }
    // The front end learns at once that the key was taken, so that a script goes on from here.
    detail::poll(detail::Poll::keyTest);
    return code;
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
    testsBeforeLook = 1;
}

void ctrlBreak() {
    // DOS throws away what was typed before the break.
    clearKeyBuffer();
    const int keepRunning = breakHandler != nullptr ? breakHandler() : 0;
    if (keepRunning == 0) terminate(kBreakExitStatus);
}

void resetKeyboard() {
    buffer.clear();
    pendingScanCode.reset();
    breakHandler = nullptr;
    testsBeforeLook = 1;
}

}  // namespace detail
}  // namespace pc
