#include "tables/table_screen.h"

#include <algorithm>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "screen/mouse.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "tables/formatting.h"
#include "time/calendar.h"
#include "time/simulated_clock.h"

namespace {

constexpr int kHeaderColour = 7;   // light grey
constexpr int kPromptColour = 14;  // yellow
constexpr int kButtonColour = 10;  // light green: the mouse buttons in the prompts

constexpr int kEsc = 27;
constexpr int kRightButton = 2;
constexpr int kBothButtons = 3;

// An extended key (0, then its scan code) read as one: the scan code above the ASCII range.
constexpr int kExtendedKey = 0x100;

// What the user gave at the update prompt: a mouse chord, or a key.
struct TableInput {
    int chord = 0;  // 1 left, 2 right, 4 middle, summed; 0 when a key came
    int key = 0;    // the key's ASCII code, or kExtendedKey + the scan code of an extended key
};

// Reads one key. An extended key is taken whole, so that its scan code is never read later as
// a key of its own (F7's scan code is the code of "A").
int readWholeKey() {
    const int key = pc::readKey();
    return key == 0 ? kExtendedKey + pc::readKey() : key;
}

TableInput waitForTableInput() {
    for (;;) {
        if (screenInfo.mousePresent != 0) {
            const int chord = mouseChord();
            if (chord != 0) return {chord, 0};
        }
        if (pc::keyWaiting()) return {0, readWholeKey()};
        yieldTimeSlice();
        pc::waitForInput();
    }
}

void newLines(int count) {
    for (int line = 0; line < count; ++line) pc::consoleWrite("\n\r");
}

void printHeader(const WorkingClock& clock, const TablePass& pass, const std::string& updating) {
    const LocalTime local = localTimeOf(pass.gmt, clock.zone);
    const CivilTime& shown = local.civil;
    const CivilTime& gmt = pass.gmt;
    pc::consolePrint("The following are for   %02d/%02d/%02d   %02d:%02d:%02d", shown.month,
                     shown.day, shown.year, shown.hour, shown.minute, shown.second);
    pc::consoleWrite(local.daylight ? " DST\n\r" : "    \n\r");
    pc::consolePrint("%24s%02d/%02d/%02d   %02d:%02d:%02d GMT\n\r\n\r", "", gmt.month, gmt.day,
                     gmt.year, gmt.hour, gmt.minute, gmt.second);
    std::string days = formatted("%12.5lf", pass.dayNumber);
    groupDigits(days);
    pc::consolePrint("Days since Jan 0 1980: %s          %s\n\r\n\r", days.c_str(),
                     updating.c_str());
}

}  // namespace

void tableHome() {
    textGotoXY(1, 1);
}

void showUpdatePrompt() {
    pc::textColour(kPromptColour);
    pc::consoleWrite("Press any Key ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(L)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(" to Update  ( A-Auto Update ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(R)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(", Escape-Quit ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(L-R)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(" ) ...");
}

void showStopPrompt() {
    pc::textColour(kPromptColour);
    pc::consoleWrite("Press any Key ");
    pc::textColour(kButtonColour);
    pc::consoleWrite("(ANY)");
    pc::textColour(kPromptColour);
    pc::consoleWrite(" to STOP Auto Updating");
}

void runTableScreen(const WorkingClock& clock, TableLayout layout,
                    const std::function<void(const TablePass&)>& printTable) {
    const pc::CursorShape formerCursor = pc::cursorShape();
    textCursor(0);
    CivilTime workingClock = clock.gmt;
    const std::string updating = updatingText(clock.updateMode, clock.updateRate);
    bool autoUpdate = false;
    bool quit = false;
    while (!quit) {
        tableHome();
        pc::textColour(kHeaderColour);
        if (clock.updateMode == 0) readSystemClock(workingClock, clock.zone);
        const CivilTime& gmt = workingClock;
        const TablePass pass{
            gmt, dayNumber(gmt.month, gmt.day, gmt.year, gmt.hour, gmt.minute, gmt.second),
            decimalHours(gmt.hour, gmt.minute, gmt.second)};
        newLines(layout.linesAboveHeader);
        printHeader(clock, pass, updating);
        printTable(pass);
        ClockStep step = ClockStep::stepped;
        if (clock.updateMode != 0) {
            step = stepClock(workingClock, clock.updateMode, clock.updateRate);
            if (step == ClockStep::reachedEdge) beep(1);
        }

        if (autoUpdate) {
            if (keyPressed()) {
                readWholeKey();
                autoUpdate = false;
            } else if (screenInfo.mousePresent != 0 && mouseChord() != 0) {
                autoUpdate = false;
            } else {
                newLines(layout.linesAbovePrompt);
                showStopPrompt();
            }
        }
        if (!autoUpdate) {
            newLines(layout.linesAbovePrompt);
            showUpdatePrompt();
        }
        // The whole table is on the screen: the window may show it now.
        pc::endDisplayPass(passPacing(clock.updateMode, clock.updateRate, step));
        if (autoUpdate) continue;

        const TableInput input = waitForTableInput();
        pc::consoleWrite("\r");
        pc::clearToLineEnd();
        if (input.chord == kBothButtons || (input.chord == 0 && input.key == kEsc)) {
            quit = true;
        } else if (input.chord == kRightButton ||
                   (input.chord == 0 && (input.key == 'A' || input.key == 'a'))) {
            autoUpdate = true;
        }
        // Any other key, the left button or another chord: simply the next pass.
    }
    pc::setCursorShape(formerCursor);
}
