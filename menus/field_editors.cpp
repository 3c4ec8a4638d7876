#include "menus/field_editors.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/console.h"
#include "screen/waits_and_signal.h"

namespace {

// The editors' text buffers hold at most this many characters (their terminator aside), so a
// wider field still types no further.
constexpr int kNumberCapacity = 79;
constexpr int kFileNameCapacity = 9;
constexpr int kTextCapacity = 131;

bool isDigit(int key) {
    return key >= '0' && key <= '9';
}
bool isSign(int key) {
    return key == '+' || key == '-';
}
bool isBlank(char character) {
    return std::isspace(static_cast<unsigned char>(character)) != 0;
}

// What a typing editor collected: the text and the key that ended it.
struct TypedField {
    std::string text;
    int key;
};

// The loop the four typing editors share. The first acceptable key clears the old value shown
// in the field; Backspace takes back the last character; Return and Esc end the editor, Tab
// only while nothing is typed.
// With `lettersEnd`, a letter typed before anything else (not the scan code after the 0 of an
// extended key) ends the editor too, with nothing typed.
template <typename Acceptable>
TypedField typeField(int width, int capacity, Acceptable acceptable, bool lettersEnd = false) {
    const int limit = std::min(width, capacity);
    std::string text;
    int previous = -1;
    for (;;) {
        const int key = readMenuKey();
        const bool letter = std::isalpha(key) != 0 && key < 128;
        if (lettersEnd && letter && text.empty() && previous != 0) return {text, key};
        previous = key;
        if (static_cast<int>(text.size()) < limit && acceptable(text, key)) {
            if (text.empty()) {
                pc::consoleWrite(std::string(static_cast<size_t>(width), ' '));
                pc::consoleWrite(std::string(static_cast<size_t>(width), '\b'));
            }
            pc::consolePut(static_cast<char>(key));
            text += static_cast<char>(key);
        }
        if (key == kKeyBackspace && !text.empty()) {
            text.pop_back();
            pc::consoleWrite("\b \b");
        }
        if (key == kKeyReturn || key == kKeyEsc || (key == kKeyTab && text.empty())) {
            return {text, key};
        }
    }
}

bool acceptsNumberStart(const std::string& text, int key) {
    return isDigit(key) || (isSign(key) && text.empty());
}

// editYesNo and editSign: one answer typed over the value shown, taken back by Backspace.
template <typename Value, typename Answer>
int answerField(Value& target, int answerWidth, Answer answer) {
    bool answered = false;
    Value value = target;
    int key = 0;
    do {
        key = readMenuKey();
        if (!answered) answered = answer(key, value);
        if (key == kKeyBackspace && answered) {
            answered = false;
            const std::string back(static_cast<size_t>(answerWidth), '\b');
            pc::consoleWrite(back + std::string(static_cast<size_t>(answerWidth), ' ') + back);
        }
    } while (key != kKeyReturn && key != kKeyTab && key != kKeyEsc);
    if (answered) target = value;
    return key;
}

}  // namespace

int readMenuKey() {
    const int key = waitKeyOrButton();
    switch (key) {
        case 1:
            return kKeyTab;
        case 2:
            return kKeyReturn;
        case 3:
            return kKeyEsc;
        default:
            return key;
    }
}

int editInteger(int16_t& target, int width) {
    const TypedField field = typeField(width, kNumberCapacity, acceptsNumberStart);
    if (!field.text.empty()) target = decimalInteger(field.text);
    return field.key;
}

int editReal(double& target, int width) {
    return editRealOrLetter(target, width, false);
}

int editRealOrLetter(double& target, int width, bool lettersEnd) {
    const TypedField field = typeField(
        width, kNumberCapacity,
        [](const std::string& text, int key) {
            return acceptsNumberStart(text, key) ||
                   (key == '.' && text.find('.') == std::string::npos);
        },
        lettersEnd);
    if (!field.text.empty()) target = decimalReal(field.text);
    return field.key;
}

int editIntegerOrLetter(int16_t& target, int width) {
    const TypedField field = typeField(width, kNumberCapacity, acceptsNumberStart, true);
    if (!field.text.empty()) target = decimalInteger(field.text);
    return field.key;
}

int editFileName(std::string& target, int width) {
    const TypedField field = typeField(width, kFileNameCapacity, [](const std::string&, int key) {
        return key >= '0' && key <= 'z';
    });
    if (field.key == kKeyReturn || (field.key == kKeyEsc && !field.text.empty())) {
        target = field.text;
    }
    return field.key;
}

int editText(std::string& target, int width) {
    const TypedField field = typeField(
        width, kTextCapacity, [](const std::string&, int key) { return key >= ' ' && key <= 'z'; });
    if (field.key == kKeyReturn || (field.key == kKeyEsc && !field.text.empty())) {
        target = field.text;
    }
    return field.key;
}

int editYesNo(int16_t& target) {
    return answerField(target, 3, [](int key, int16_t& value) {
        if (key == 'Y' || key == 'y') {
            pc::consoleWrite("Yes");
            value = 1;
            return true;
        }
        if (key == 'N' || key == 'n') {
            pc::consoleWrite("No ");
            value = 0;
            return true;
        }
        return false;
    });
}

int editSign(char& target) {
    return answerField(target, 1, [](int key, char& value) {
        if (!isSign(key)) return false;
        pc::consolePut(static_cast<char>(key));
        value = static_cast<char>(key);
        return true;
    });
}

int64_t decimalLong(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && isSign(text[at])) negative = text[at++] == '-';
    // The size of the most negative value, which is one more than the largest positive one.
    constexpr uint64_t kLargest = uint64_t{std::numeric_limits<int64_t>::max()} + 1;
    uint64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
        magnitude = magnitude > (kLargest - digit) / 10 ? kLargest : magnitude * 10 + digit;
    }
    if (negative) {
        return magnitude == kLargest ? std::numeric_limits<int64_t>::min()
                                     : -static_cast<int64_t>(magnitude);
    }
    return static_cast<int64_t>(std::min(magnitude, kLargest - 1));
}

int16_t decimalInteger(std::string_view text) {
    return static_cast<int16_t>(std::clamp<int64_t>(decimalLong(text),
                                                    std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

double decimalReal(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && isBlank(text[at])) ++at;
    const size_t start = at;
    if (at < text.size() && isSign(text[at])) ++at;
    size_t digits = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) ++digits;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && isDigit(text[at]); ++at) ++digits;
    }
    if (digits == 0) return 0.0;
    size_t end = at;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && isSign(text[exponent])) ++exponent;
        const size_t exponentStart = exponent;
        while (exponent < text.size() && isDigit(text[exponent])) ++exponent;
        if (exponent > exponentStart) end = exponent;
    }
    // Only the decimal number itself reaches strtod, so hexadecimal, "inf" and "nan" never do.
    const std::string number(text.substr(start, end - start));
    return std::strtod(number.c_str(), nullptr);
}
