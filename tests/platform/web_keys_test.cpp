#include <gtest/gtest.h>

#include <string>

#include "platform/web/web_keys.h"

namespace {

using pc::detail::BrowserKey;
using pc::detail::KeyAction;
using pc::detail::translateBrowserKey;

struct KeyCase {
    BrowserKey key;
    KeyAction action;
    uint16_t word;  // scan code high, ASCII low
    const char* why;
};

TEST(WebKeysTest, BrowserKeysBecomeThePcsKeyWords) {
    const KeyCase cases[] = {
        {{"a"}, KeyAction::key, 0x0061, "a character types its ASCII code"},
        {{"A", false, true}, KeyAction::key, 0x0041, "Shift is already in the character"},
        {{"é"}, KeyAction::key, 0x0082, "a character beyond ASCII in code page 437"},
        {{"€"}, KeyAction::none, 0, "a character code page 437 lacks is the browser's"},
        {{"Enter"}, KeyAction::key, 0x1C0D, "Enter"},
        {{"Escape"}, KeyAction::key, 0x011B, "Esc"},
        {{"Backspace"}, KeyAction::key, 0x0E08, "Backspace"},
        {{"Tab"}, KeyAction::key, 0x0F09, "Tab"},
        {{"Tab", false, true}, KeyAction::key, 0x0F00, "Shift+Tab is the extended back-tab"},
        {{"ArrowUp"}, KeyAction::key, 0x4800, "the cursor keys are extended keys"},
        {{"PageDown"}, KeyAction::key, 0x5100, "PgDn"},
        {{"Delete"}, KeyAction::key, 0x5300, "Del"},
        {{"F1"}, KeyAction::key, 0x3B00, "F1 is scan code 59"},
        {{"F10"}, KeyAction::key, 0x4400, "F10 is scan code 68"},
        {{"F1", true}, KeyAction::key, 0x5E00, "Ctrl-F1 is scan code 94"},
        {{"F12"}, KeyAction::none, 0, "the PC's keyboard has no F12 for the program"},
        {{"F11"}, KeyAction::fullscreen, 0, "F11 is the page's fullscreen key"},
        {{"Enter", false, false, true}, KeyAction::fullscreen, 0, "so is Alt+Enter"},
        {{"Cancel", true}, KeyAction::ctrlBreak, 0, "Ctrl+Pause comes as Cancel"},
        {{"Pause", true}, KeyAction::ctrlBreak, 0, "Ctrl+Pause, where the browser names it so"},
        {{"Pause"}, KeyAction::pause, 0, "Pause alone halts the program"},
        {{"c", true}, KeyAction::ctrlBreak, 0, "Ctrl+C"},
        {{"s", true}, KeyAction::key, 0x0013, "Ctrl and a letter give its control code"},
        {{"r", true, false, false, true}, KeyAction::none, 0, "Meta keys are the browser's"},
        {{"x", false, false, true}, KeyAction::none, 0, "Alt and a letter are the browser's"},
        {{"@", true, false, true}, KeyAction::key, 0x0040, "AltGr (Ctrl+Alt) types its character"},
        {{"Shift", false, true}, KeyAction::none, 0, "a modifier alone is no key"},
    };
    for (const KeyCase& test : cases) {
        const auto translated = translateBrowserKey(test.key);
        EXPECT_EQ(translated.action, test.action) << test.why;
        EXPECT_EQ(translated.word, test.word) << test.why;
    }
}

}  // namespace
