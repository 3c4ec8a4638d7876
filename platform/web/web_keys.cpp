#include "platform/web/web_keys.h"

#include <array>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace pc::detail {
namespace {

constexpr uint16_t keyWord(uint8_t scan, uint8_t ascii) {
    return static_cast<uint16_t>((scan << 8) | ascii);
}

struct NamedKey {
    std::string_view name;
    uint16_t word;
};

// The keys that have a name rather than a character. The keypad's keys come with the names of
// the keys printed on them (with NumLock off) or as digits, as the browser reports them.
constexpr std::array<NamedKey, 14> kNamedKeys{{
    {"Enter", keyWord(0x1C, 13)},
    {"Escape", keyWord(0x01, 27)},
    {"Backspace", keyWord(0x0E, 8)},
    {"ArrowUp", keyWord(kScanUp, 0)},
    {"ArrowDown", keyWord(kScanDown, 0)},
    {"ArrowLeft", keyWord(kScanLeft, 0)},
    {"ArrowRight", keyWord(kScanRight, 0)},
    {"Home", keyWord(kScanHome, 0)},
    {"End", keyWord(kScanEnd, 0)},
    {"PageUp", keyWord(kScanPgUp, 0)},
    {"PageDown", keyWord(kScanPgDn, 0)},
    {"Insert", keyWord(kScanIns, 0)},
    {"Delete", keyWord(kScanDel, 0)},
    {"Tab", keyWord(0x0F, 9)},
}};

// The one Unicode character of a UTF-8 `key`, or 0 when it holds none or more than one.
char32_t singleCharacter(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](size_t index) { return static_cast<unsigned char>(text[index]); };
    size_t length = 1;
    char32_t character = byte(0);
    if ((byte(0) & 0xE0) == 0xC0) {
        length = 2;
        character = byte(0) & 0x1F;
    } else if ((byte(0) & 0xF0) == 0xE0) {
        length = 3;
        character = byte(0) & 0x0F;
    } else if (byte(0) >= 0x80) {
        return 0;
    }
    if (text.size() != length) return 0;
    for (size_t index = 1; index < length; ++index) {
        character = (character << 6) | (byte(index) & 0x3F);
    }
    return character;
}

}  // namespace

TranslatedKey translateBrowserKey(const BrowserKey& key) {
    if (key.key == "F11" || (key.alt && key.key == "Enter")) return {KeyAction::fullscreen, 0};
    if (key.meta) return {};
    if (key.key == "Cancel" || (key.control && (key.key == "c" || key.key == "C" ||
                                                key.key == "ScrollLock" || key.key == "Pause"))) {
        return {KeyAction::ctrlBreak, 0};
    }
    if (key.key == "Pause") return {KeyAction::pause, 0};
    if (key.key == "Tab" && key.shift) return {KeyAction::key, keyWord(0x0F, 0)};
    for (const NamedKey& named : kNamedKeys) {
        if (key.key == named.name) return {KeyAction::key, named.word};
    }
    if (key.key.size() >= 2 && key.key[0] == 'F' && key.key.size() <= 3) {
        const int number =
            key.key.size() == 2 ? key.key[1] - '0' : (key.key[1] - '0') * 10 + (key.key[2] - '0');
        if (number >= 1 && number <= 10) {
            if (key.control && number == 1) return {KeyAction::key, keyWord(kScanCtrlF1, 0)};
            return {KeyAction::key, keyWord(static_cast<uint8_t>(kScanF1 + number - 1), 0)};
        }
    }
    const char32_t character = singleCharacter(key.key);
    if (character == 0) return {};
    // AltGr comes as Ctrl and Alt together: the character it types is the key.
    const bool altGraph = key.control && key.alt;
    if (key.control && !altGraph) {
        // Ctrl and a letter: the control code, as the BIOS gives it; other Ctrl keys are the
        // browser's.
        const char32_t lower = character >= 'A' && character <= 'Z' ? character + 32 : character;
        if (lower >= 'a' && lower <= 'z') {
            return {KeyAction::key, keyWord(0, static_cast<uint8_t>(lower - 'a' + 1))};
        }
        return {};
    }
    // Alt with a character is the browser's or the system's (menus, layouts' third level).
    if (key.alt && !altGraph) return {};
    const uint8_t code = cp437FromUnicode(character);
    if (code == 0) return {};
    return {KeyAction::key, code};
}

}  // namespace pc::detail
