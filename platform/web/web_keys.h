// The browser's keys as the PC's keyboard gives them: a KeyboardEvent's `key` and its modifiers
// become the key word the BIOS would store, Ctrl-Break, or the page's own fullscreen key.
#pragma once

#include <cstdint>
#include <string_view>

namespace pc::detail {

struct BrowserKey {
    std::string_view key;  // KeyboardEvent.key: "a", "Enter", "ArrowUp", "F1", "é", ...
    bool control = false;
    bool shift = false;
    bool alt = false;
    bool meta = false;
};

enum class KeyAction {
    none,        // not a key of the PC: the browser keeps it (Ctrl+R, a lone Shift)
    key,         // `word` goes into the keyboard buffer
    ctrlBreak,   // Ctrl+Pause (the browser's "Cancel"), Ctrl+C, Ctrl+ScrollLock
    pause,       // Pause: the program halts until the next key, which does nothing else
    fullscreen,  // F11 and Alt+Enter: the page goes fullscreen or back
};

struct TranslatedKey {
    KeyAction action = KeyAction::none;
    uint16_t word = 0;  // the scan code in the high byte, the ASCII code in the low
};

// What the key means to the PC, as the window front end maps the same keys.
TranslatedKey translateBrowserKey(const BrowserKey& key);

}  // namespace pc::detail
