#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace pc::detail {
namespace {

constexpr char kEscape = '\x1B';
// A control sequence longer than this is not one a terminal sends for a key or the mouse.
constexpr size_t kLongestSequence = 64;

constexpr uint16_t keyWord(uint8_t scan, uint8_t ascii) {
    return static_cast<uint16_t>((scan << 8) | ascii);
}
constexpr uint16_t extendedKey(uint8_t scan) {
    return keyWord(scan, 0);
}
constexpr uint16_t kEnter = keyWord(0x1C, 13);
constexpr uint16_t kEsc = keyWord(0x01, 27);
constexpr uint16_t kTab = keyWord(0x0F, 9);
constexpr uint16_t kShiftTab = keyWord(0x0F, 0);
constexpr uint16_t kBackspace = keyWord(0x0E, 8);

TerminalEvent key(uint16_t word) {
    return {TerminalEvent::Kind::key, word};
}

// The numbers of a sequence's parameter text ("1;5"); a missing number is 0.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        int value = 0;
        std::from_chars(text.data() + start, text.data() + end, value);
        values.push_back(value);
        start = end + 1;
    }
    return values;
}

// Whether an xterm modifier parameter (1 + shift 1, alt 2, ctrl 4, meta 8) holds Ctrl.
bool withControl(const std::vector<int>& values) {
    return values.size() >= 2 && values[1] >= 1 && ((values[1] - 1) & 4) != 0;
}

uint16_t functionKey(int number, bool control) {
    if (number == 1 && control) return extendedKey(kScanCtrlF1);
    return extendedKey(static_cast<uint8_t>(kScanF1 + number - 1));
}

// The key of a letter-final sequence: CSI or SS3 with A..D, H, F, P..S.
uint16_t letterKey(char final, bool control) {
    switch (final) {
        case 'A':
            return extendedKey(kScanUp);
        case 'B':
            return extendedKey(kScanDown);
        case 'C':
            return extendedKey(kScanRight);
        case 'D':
            return extendedKey(kScanLeft);
        case 'H':
            return extendedKey(kScanHome);
        case 'F':
            return extendedKey(kScanEnd);
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return functionKey(final - 'P' + 1, control);
        case 'Z':
            return kShiftTab;
        case 'M':
            return kEnter;  // Enter on the keypad in application mode
        default:
            return 0;
    }
}

// The key of a numbered sequence, CSI n ~ (or n ^ and n $, rxvt's Ctrl and Shift forms).
uint16_t numberedKey(int number, bool control) {
    switch (number) {
        case 1:
        case 7:
            return extendedKey(kScanHome);
        case 2:
            return extendedKey(kScanIns);
        case 3:
            return extendedKey(kScanDel);
        case 4:
        case 8:
            return extendedKey(kScanEnd);
        case 5:
            return extendedKey(kScanPgUp);
        case 6:
            return extendedKey(kScanPgDn);
        default:
            break;
    }
    if (number >= 11 && number <= 15) return functionKey(number - 10, control);
    if (number >= 17 && number <= 21) return functionKey(number - 11, control);
    return 0;
}

}  // namespace

void TerminalInputDecoder::feed(std::string_view bytes, std::vector<TerminalEvent>& events) {
    pending_.append(bytes);
    size_t start = 0;
    while (start < pending_.size()) {
        size_t used = 0;
        const std::string_view rest = std::string_view(pending_).substr(start);
        if (decodeOne(rest, used, events) == Parse::incomplete) break;
        start += used;
    }
    pending_.erase(0, start);
}

void TerminalInputDecoder::timeOut(std::vector<TerminalEvent>& events) {
    // Nothing more came: a kept Esc was the Esc key, and what followed it was typed after it.
    while (!pending_.empty()) {
        std::string kept;
        kept.swap(pending_);
        if (kept[0] != kEscape) return;  // the start of a character that never ended
        events.push_back(key(kEsc));
        feed(std::string_view(kept).substr(1), events);
    }
}

TerminalInputDecoder::Parse TerminalInputDecoder::decodeOne(std::string_view bytes, size_t& used,
                                                            std::vector<TerminalEvent>& events) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    used = 1;
    if (byte == 0x1B) return decodeEscape(bytes, used, events);
    if (byte == 0x03) {
        events.push_back({TerminalEvent::Kind::ctrlBreak});
    } else if (byte == '\r' || byte == '\n') {
        events.push_back(key(kEnter));
    } else if (byte == '\t') {
        events.push_back(key(kTab));
    } else if (byte == 0x7F || byte == 0x08) {
        events.push_back(key(kBackspace));
    } else if (byte > 0 && byte < 0x80) {
        events.push_back(key(keyWord(0, byte)));
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        // A character in UTF-8: its lead byte tells how many bytes follow.
        const size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        char32_t character = byte & (0x7F >> length);
        for (size_t index = 1; index < length; ++index) {
            if (index >= bytes.size()) return Parse::incomplete;
            const auto next = static_cast<unsigned char>(bytes[index]);
            if ((next & 0xC0) != 0x80) {
                used = index;  // a broken character: drop what there was of it
                return Parse::complete;
            }
            character = (character << 6) | (next & 0x3F);
        }
        used = length;
        const uint8_t code = cp437FromUnicode(character);
        if (code != 0) events.push_back(key(keyWord(0, code)));
    }
    return Parse::complete;
}

TerminalInputDecoder::Parse TerminalInputDecoder::decodeEscape(std::string_view bytes, size_t& used,
                                                               std::vector<TerminalEvent>& events) {
    if (bytes.size() < 2) return Parse::incomplete;
    const char introducer = bytes[1];
    if (introducer == 'O') {
        // SS3: an optional modifier number, then one letter (xterm's application keys).
        size_t end = 2;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
        if (end >= bytes.size()) {
            if (end <= kLongestSequence) return Parse::incomplete;
            used = end;  // no terminal sends this: drop it
            return Parse::complete;
        }
        used = end + 1;
        const std::string_view modifier = bytes.substr(2, end - 2);
        const bool control = !modifier.empty() && ((modifier[0] - '1') & 4) != 0;
        const uint16_t word = letterKey(bytes[end], control);
        if (word != 0) events.push_back(key(word));
        return Parse::complete;
    }
    if (introducer != '[') {
        // Esc typed before another key.
        events.push_back(key(kEsc));
        return Parse::complete;
    }
    if (bytes.size() < 3) return Parse::incomplete;
    if (bytes[2] == '[') {
        // The Linux console's F1 to F5: CSI [ A .. E.
        if (bytes.size() < 4) return Parse::incomplete;
        used = 4;
        if (bytes[3] >= 'A' && bytes[3] <= 'E')
            events.push_back(key(functionKey(bytes[3] - 'A' + 1, false)));
        return Parse::complete;
    }
    // CSI: parameter bytes 0x30..0x3F, intermediate bytes 0x20..0x2F, one final byte.
    size_t end = 2;
    while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
    const std::string_view parameters = bytes.substr(2, end - 2);
    while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
    if (end >= bytes.size()) {
        if (end <= kLongestSequence) return Parse::incomplete;
        used = end;  // no terminal sends this: drop it
        return Parse::complete;
    }
    used = end + 1;
    const char final = bytes[end];
    if (!parameters.empty() && parameters[0] == '<') {
        if (final != 'M' && final != 'm') return Parse::complete;
        const std::vector<int> values = numbers(parameters.substr(1));
        if (values.size() == 3) mouseReport(values[0], values[1], values[2], final == 'm', events);
        return Parse::complete;
    }
    if (!parameters.empty() && (parameters[0] < '0' || parameters[0] > ';')) {
        return Parse::complete;  // a private report (a terminal's answer), not a key
    }
    const std::vector<int> values = numbers(parameters);
    uint16_t word = 0;
    if (final == '~' || final == '^' || final == '$') {
        word = numberedKey(values[0], withControl(values) || final == '^');
    } else {
        word = letterKey(final, withControl(values));
    }
    if (word != 0) events.push_back(key(word));
    return Parse::complete;
}

void TerminalInputDecoder::mouseReport(int code, int column, int row, bool release,
                                       std::vector<TerminalEvent>& events) {
    constexpr int kWheel = 64;
    if ((code & kWheel) != 0 || (code & 128) != 0) return;  // wheel and extra buttons: no button
    const int button = code & 3;
    static constexpr int kButtonBits[4] = {1, 4, 2, 0};  // left, middle, right, none
    const int bit = kButtonBits[button];
    if (release) {
        buttons_ = bit != 0 ? buttons_ & ~bit : 0;
    } else if (bit != 0) {
        buttons_ |= bit;  // a press, or a drag (code + kMotion) with the button held
    }
    events.push_back({TerminalEvent::Kind::mouse, 0, column, row, buttons_});
}

DriverPosition driverPosition(int column, int row, const PictureArea& area, int width, int height) {
    const auto place = [](int cell, int first, int cells, int units) {
        if (cells <= 0) return 0;
        const double at = (cell - first + 0.5) * units / cells;
        return std::clamp(static_cast<int>(std::floor(at)), 0, units - 1);
    };
    return {place(column, area.left, area.columns, width), place(row, area.top, area.rows, height)};
}

}  // namespace pc::detail
