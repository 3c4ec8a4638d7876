// The terminal's door: the input as the bytes a terminal sends (keys, mouse reports, answers to
// queries), decoded once in one read and once cut into reads at places the input's first bytes
// choose. Both must give the same events, every mouse report a cell on the screen's side of the
// numbers, and nothing may stay kept once the time-out has passed.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/terminal/input_decoder.h"

using pc::detail::TerminalEvent;
using pc::detail::TerminalInputDecoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first two bytes: the length of the reads, from 1 to 256 bytes.
    const size_t piece = 1 + (size_t{data[0]} | (size_t{data[1]} << 8)) % 256;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    TerminalInputDecoder whole;
    std::vector<TerminalEvent> once;
    whole.feed(bytes, once);
    whole.timeOut(once);

    TerminalInputDecoder cut;
    std::vector<TerminalEvent> pieces;
    for (size_t at = 0; at < bytes.size(); at += piece) cut.feed(bytes.substr(at, piece), pieces);
    cut.timeOut(pieces);

    if (once != pieces || whole.hasPending() || cut.hasPending()) __builtin_trap();
    for (const TerminalEvent& event : once) {
        if (event.kind != TerminalEvent::Kind::mouse) continue;
        if (event.column < 1 || event.row < 1 || event.buttons < 0 || event.buttons > 7)
            __builtin_trap();
        const pc::detail::DriverPosition at =
            pc::detail::driverPosition(event.column, event.row, {1, 1, 80, 25}, 640, 480);
        if (at.x < 0 || at.x >= 640 || at.y < 0 || at.y >= 480) __builtin_trap();
    }
    return 0;
}
