#include "shell/shutdown.h"

#include <array>
#include <string>
#include <string_view>

#include "menus/menu_window.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "screen/graphics_modes.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "shell/shell.h"
#include "time/precision_timer.h"

namespace {

// The closing screen's lines are kept scrambled in the program and unscrambled as they are
// printed.
constexpr char kScrambleKey = 0x5A;

template <size_t N>
struct ScrambledText {
    std::array<char, N> bytes{};
    consteval explicit ScrambledText(const char (&text)[N]) {
        for (size_t index = 0; index < N; ++index)
            bytes[index] = static_cast<char>(text[index] ^ kScrambleKey);
    }
};

template <size_t N>
void printScrambled(const ScrambledText<N>& text) {
    std::string plain;
    for (size_t index = 0; index + 1 < N; ++index) {
        plain += static_cast<char>(text.bytes[index] ^ kScrambleKey);
    }
    pc::writeStandardOutput(plain);
}

}  // namespace

void showClosingScreen() {
    static constexpr ScrambledText kTitle("\n  ZENTAR Planetarium Simulator, version 15.06\n\n");
    static constexpr ScrambledText kThanks("  Thank you for watching the sky with ZENTAR.\n");
    static constexpr ScrambledText kFarewell("  Clear skies!\n\n");
    textClear();
    printScrambled(kTitle);
    printScrambled(kThanks);
    printScrambled(kFarewell);
}

void confirmedExit() {
    textCursor(1);
    textClear();
    showClosingScreen();
    exitProgram(0);
}

void closeHandler() {
    // A display may have the graphics screen and a menu a window of its own: the closing screen
    // needs the whole text screen.
    leaveGraphics();
    pc::textWindow(1, 1, 80, 25);
    confirmedExit();
}

namespace {

// The message of a Ctrl-Break, centred on row 12.
constexpr std::string_view kBreakMessage = "Ctrl-Break Terminated Program at Your Request.";

}  // namespace

int breakHandler() {
    ++shellState.breakCount;
    enterGraphics();
    leaveGraphics();
    textCursor(0);
    pc::textBackground(0);
    pc::textColour(140);
    textClear();
    stopPrecisionTimer();
    centreText(1, 80, kBreakMessage, 12);
    if (shellState.breakCount == 1) pc::delay(3000);
    pc::textColour(12);
    centreText(1, 80, kBreakMessage, 12);
    textGotoXY(1, 23);
    return 0;
}
