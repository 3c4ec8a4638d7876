#include "platform/terminal/input_decoder.h"

#include <algorithm>
#include <cmath>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace pc::detail {
namespace {

constexpr char kEscape = '\x1B';
constexpr char kBell = '\x07';
// A control sequence longer than this is not one a terminal sends for a key or the mouse.
constexpr size_t kLongestSequence = 64;
// A string (OSC, DCS, APC) is kept whole up to this length while its end is awaited: until then
// a time-out can still turn it into typed keys (Alt and a letter). A longer one is a terminal's
// answer, dropped to its end.
constexpr size_t kLongestKeptString = 4096;
// Numbers in a sequence saturate here, far beyond any terminal's size.
constexpr int kLargestNumber = 65535;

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

// The numbers of a sequence's parameter text ("1;5"); a missing number is 0, a huge one
// kLargestNumber.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(';', start), text.size());
        int value = 0;
        for (size_t index = start; index < end && text[index] >= '0' && text[index] <= '9';
             ++index) {
            value = std::min(kLargestNumber, value * 10 + (text[index] - '0'));
        }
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
        const std::string_view rest = std::string_view(pending_).substr(start);
        if (dropping_ != Dropping::nothing) {
            const size_t dropped = drop(rest);
            if (dropped == 0 && dropping_ != Dropping::nothing) break;  // an Esc awaits its next
            start += dropped;
            continue;
        }
        size_t used = 0;
        if (decodeOne(rest, used, events) == Parse::incomplete) break;
        start += used;
    }
    pending_.erase(0, start);
}

void TerminalInputDecoder::timeOut(std::vector<TerminalEvent>& events) {
    // Nothing more came: what was being dropped has ended (its last Esc goes with it).
    if (dropping_ != Dropping::nothing) {
        dropping_ = Dropping::nothing;
        pending_.clear();
        return;
    }
    // A kept Esc was the Esc key, and what followed it was typed after it.
    while (!pending_.empty()) {
        std::string kept;
        kept.swap(pending_);
        if (kept[0] != kEscape) return;  // the start of a character that never ended
        events.push_back(key(kEsc));
        feed(std::string_view(kept).substr(1), events);
    }
}

size_t TerminalInputDecoder::drop(std::string_view bytes) {
    size_t index = 0;
    if (dropping_ == Dropping::controlSequence) {
        // Parameter and intermediate bytes go, then the final byte ends it; any other byte ends
        // it too and is read as itself.
        while (index < bytes.size() && bytes[index] >= 0x20 && bytes[index] <= 0x3F) ++index;
        if (index < bytes.size()) {
            if (bytes[index] >= 0x40 && bytes[index] <= 0x7E) ++index;
            dropping_ = Dropping::nothing;
        }
        return index;
    }
    // A string ends with BEL or with ST (Esc \); an Esc before anything else ends it as well, and
    // begins a sequence of its own.
    for (; index < bytes.size(); ++index) {
        if (bytes[index] == kBell) {
            dropping_ = Dropping::nothing;
            return index + 1;
        }
        if (bytes[index] != kEscape) continue;
        if (index + 1 >= bytes.size()) return index;  // the rest of ST may come next
        dropping_ = Dropping::nothing;
        return bytes[index + 1] == '\\' ? index + 2 : index;
    }
    return index;
}

TerminalInputDecoder::Parse TerminalInputDecoder::decodeOne(std::string_view bytes, size_t& used,
                                                            std::vector<TerminalEvent>& events) {
    const auto byte = static_cast<unsigned char>(bytes[0]);
    used = 1;
    if (byte == 0x1B) return decodeEscape(bytes, used, events);
    if (byte == 0x03) {
        events.push_back({TerminalEvent::Kind::ctrlBreak});
    } else if (byte == 0x1A) {
        events.push_back({TerminalEvent::Kind::suspend});  // Ctrl-Z, as the terminal's own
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
        while (end < bytes.size() && end < kLongestSequence && bytes[end] >= '0' &&
               bytes[end] <= '9') {
            ++end;
        }
        if (end >= bytes.size()) return Parse::incomplete;
        used = end;
        if (end >= kLongestSequence) return Parse::complete;  // no terminal sends this: drop it
        used = end + 1;
        const std::string_view modifier = bytes.substr(2, end - 2);
        const bool control = !modifier.empty() && ((modifier[0] - '1') & 4) != 0;
        const uint16_t word = bytes[end] == 'M' ? kEnter  // Enter on the keypad
                                                : letterKey(bytes[end], control);
        if (word != 0) events.push_back(key(word));
        return Parse::complete;
    }
    if (introducer == ']' || introducer == 'P' || introducer == '_' || introducer == '^' ||
        introducer == 'X') {
        return decodeString(bytes, used);
    }
    if (introducer != '[') {
        // Esc typed before another key.
        events.push_back(key(kEsc));
        return Parse::complete;
    }
    return decodeControlSequence(bytes, used, events);
}

TerminalInputDecoder::Parse TerminalInputDecoder::decodeString(std::string_view bytes,
                                                               size_t& used) {
    // OSC, DCS, APC, PM or SOS: a terminal's answer (a colour, a setting, an image's status),
    // up to BEL or ST.
    for (size_t index = 2; index < bytes.size() && index < kLongestKeptString; ++index) {
        if (bytes[index] == kBell) {
            used = index + 1;
            return Parse::complete;
        }
        if (bytes[index] != kEscape) continue;
        if (index + 1 >= bytes.size()) return Parse::incomplete;
        used = bytes[index + 1] == '\\' ? index + 2 : index;
        return Parse::complete;
    }
    if (bytes.size() < kLongestKeptString) return Parse::incomplete;
    used = kLongestKeptString;
    dropping_ = Dropping::string;
    return Parse::complete;
}

TerminalInputDecoder::Parse TerminalInputDecoder::decodeControlSequence(
    std::string_view bytes, size_t& used, std::vector<TerminalEvent>& events) {
    if (bytes.size() < 3) return Parse::incomplete;
    if (bytes[2] == '[') {
        // The Linux console's F1 to F5: CSI [ A .. E.
        if (bytes.size() < 4) return Parse::incomplete;
        used = 4;
        if (bytes[3] >= 'A' && bytes[3] <= 'E')
            events.push_back(key(functionKey(bytes[3] - 'A' + 1, false)));
        return Parse::complete;
    }
    // CSI: parameter bytes 0x30..0x3F, intermediate bytes 0x20..0x2F, one final byte 0x40..0x7E;
    // only the first kLongestSequence bytes are looked at, wherever the reads end.
    const std::string_view head = bytes.substr(0, kLongestSequence);
    size_t end = 2;
    while (end < head.size() && head[end] >= 0x30 && head[end] <= 0x3F) ++end;
    const std::string_view parameters = head.substr(2, end - 2);
    while (end < head.size() && head[end] >= 0x20 && head[end] <= 0x2F) ++end;
    if (end >= head.size()) {
        if (head.size() < kLongestSequence) return Parse::incomplete;
        used = end;  // no terminal sends this for a key: drop it to its end
        dropping_ = Dropping::controlSequence;
        return Parse::complete;
    }
    const char final = head[end];
    if (final < 0x40 || final > 0x7E) {
        used = end;  // broken off by another byte, which is read as itself
        return Parse::complete;
    }
    used = end + 1;
    if (final == 'M' && end == 2) {
        // X10 mouse report: three bytes of button, column and row, each plus 32.
        if (bytes.size() < 6) return Parse::incomplete;
        used = 6;
        const auto value = [&](size_t index) {
            return static_cast<unsigned char>(bytes[index]) - 32;
        };
        mouseReport(value(3), value(4), value(5), (value(3) & 3) == 3, events);
        return Parse::complete;
    }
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
    if (final == 'M') {
        // urxvt's mouse report: button plus 32, column, row in decimal.
        if (values.size() == 3 && values[0] >= 32) {
            mouseReport(values[0] - 32, values[1], values[2], ((values[0] - 32) & 3) == 3, events);
        }
        return Parse::complete;
    }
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
    if (code < 0 || (code & kWheel) != 0 || (code & 128) != 0) return;  // wheel, extra buttons
    column = std::max(1, column);
    row = std::max(1, row);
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
        if (cells <= 0 || units <= 0) return 0;
        // A cell outside the picture stands for its edge: clamped before it becomes an int, so
        // that a huge cell number cannot overflow.
        const double at = (double(cell) - first + 0.5) * units / cells;
        return static_cast<int>(std::floor(std::clamp(at, 0.0, units - 1.0)));
    };
    return {place(column, area.left, area.columns, width), place(row, area.top, area.rows, height)};
}

}  // namespace pc::detail
