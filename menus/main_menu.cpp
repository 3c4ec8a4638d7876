#include "menus/main_menu.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "menus/menu_window.h"
#include "menus/program_info.h"
#include "menus/setup_menus.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/system.h"
#include "screen/mouse.h"
#include "screen/multitasker.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "shell/settings.h"

namespace {

// The compass point 0 (N) .. 7 (NW) of a view azimuth (degrees), the eighth of the circle it
// lies in; the azimuth is brought into 0..360 first, as one read from a save file may lie far
// outside it (and one that is no number faces north).
int16_t compassPointOf(double azimuth) {
    if (!std::isfinite(azimuth)) return 0;
    double reduced = std::fmod(azimuth, 360.0);
    if (reduced < 0.0) reduced += 360.0;
    return static_cast<int16_t>(static_cast<int>(reduced / 45.0) % 8);
}

constexpr int kNoItem = -1;
constexpr int kItemCount = 10;
constexpr int kHighlighted = 128;
constexpr int kHighlightColour = 140;  // light red, blinking
constexpr int kWhite = 15;

constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEsc = 27;
constexpr int kDosShell = '^';  // also the scan code of Ctrl-F1
constexpr int kSizeObjectsKey = '6';

// The caption on the bottom edge of the sub-menu windows.
constexpr std::string_view kSubMenuCaption = " Esc=exit  Tab=next field  Retrn=set value ";

struct SetupItem {
    int left;
    int right;
    int row;
    std::string_view hint;
};

constexpr std::array<SetupItem, kItemCount> kSetupItems{{
    {2, 17, 22, "Press Retrn to Setup Display Time/Updating Parameters"},
    {17, 33, 22, "Press Retrn to Setup Star Display Paramters"},
    {33, 49, 22, "Press Retrn to Setup Planet Display Parameters"},
    {49, 65, 22, "Press Retrn to Change Observers Location on Earth"},
    {65, 79, 22, "Press Retrn to Toggle whether 'Trails are left by Moving Bodies'"},
    {2, 17, 24, "Press Retrn to Advance View Direction for Horizon Display"},
    {17, 33, 24, "Press Retrn to Change View Angle for Zenith Display"},
    {33, 49, 24, "Press Retrn to Change Map Coordinates for Sky Map Display"},
    {49, 65, 24, "Press Retrn to Save Menu Parameters to SAVE File"},
    {65, 79, 24, "Press Retrn to Restore Menu Parameters from SAVE File"},
}};

constexpr std::array<std::string_view, 8> kCompassPoints{" N", "NE", " E", "SE",
                                                         " S", "SW", " W", "NW"};

// The labels, three of which carry a value written in from a fixed position.
std::array<std::string, kItemCount> labels{
    "Time",         "Stars",           "Planets",    "Location",  "Trails ???",
    "View Dir -??", "View Angle ????", "Map Bounds", "Menu Save", "Restore",
};

void writeInto(std::string& label, size_t position, std::string_view value) {
    label.replace(position, value.size(), value);
}

void writeLabelValues() {
    writeInto(labels[4], 7, menuSettings.trails == 1 ? "On " : "Off");
    // A direction outside 0..7 (an azimuth beyond 0..359 from a save file) names its point.
    const int point = ((menuSettings.viewDirection % 8) + 8) % 8;
    writeInto(labels[5], 10, kCompassPoints[static_cast<size_t>(point)]);
    char angle[32];
    std::snprintf(angle, sizeof angle, "%4.1lf", menuSettings.zenithViewAngle);
    labels[6].replace(11, std::string::npos, angle);
}

void drawSetupGridRow(int row, char junction) {
    textGotoXY(2, row);
    pc::consolePut('\xC7');
    for (int column = 3; column < 79; ++column) {
        textGotoXY(column, row);
        pc::consolePut((column - 2) % 16 == 0 ? junction : '\xCD');
    }
    textGotoXY(79, row);
    pc::consolePut('\xB6');
    for (int column = 2; column <= 79; ++column) {
        textGotoXY(column, row + 1);
        const bool junctionColumn = (column - 2) % 16 == 0 && column != 2;
        pc::consolePut(column == 2 || column == 79 ? '\xBA' : junctionColumn ? '\xB3' : ' ');
    }
}

// The main menu's mouse: the left button's key by the position of its last press.
int keyUnderLeftPress() {
    const int x = mousePresses.x[0];
    switch (mousePresses.y[0]) {
        case 64:
            return x < 232 ? '1' : x < 408 ? '2' : '3';
        case 80:
            return x < 232 ? '4' : x < 408 ? '5' : '6';
        case 96:
            return x < 232 ? '7' : x < 408 ? '8' : '9';
        case 112:
            return x < 232 ? '0' : x < 408 ? 'i' : kEsc;
        default:
            return ' ';
    }
}

// Waits for a key or a chord that stands for one.
int readMenuInput() {
    const bool mouse = screenInfo.mousePresent != 0;
    if (mouse) mouseShowCursor();
    int key = -1;
    while (key < 0 && !pc::keyWaiting()) {
        const int chord = mouse ? mouseChord() : 0;
        switch (chord) {
            case 0:
                yieldTimeSlice();
                pc::waitForInput();
                break;
            case 1:
                key = keyUnderLeftPress();
                break;
            case 2:
                key = kTab;
                break;
            case 3:
            case 4:
                key = kReturn;
                break;
            default:
                break;
        }
    }
    if (pc::keyWaiting()) key = pc::readKey();
    if (mouse) mouseHideCursor();
    return key;
}

// Moves the highlight from the current item to the item `next` gives it.
template <typename Next>
void moveSelection(int& item, Next next) {
    if (item == kNoItem) {
        centreText(2, 79, "Setup Selections", 19);
    } else {
        drawSetupItem(item, 0);
    }
    item = next(item);
    drawSetupItem(item, kHighlighted);
    showSetupHint(item);
}

// Runs `subMenu` in a pop-up window with the given corners and caption.
template <typename SubMenu>
void inMenuWindow(int left, int top, int right, int bottom, std::string_view caption,
                  SubMenu subMenu) {
    std::unique_ptr<SavedWindow> window = openMenuWindow(left, top, right, bottom, caption);
    subMenu();
    closeMenuWindow(std::move(window));
}

void actOnSetupItem(int item, const MenuFileDialogues& dialogues) {
    switch (item) {
        case 0:
            inMenuWindow(7, 4, 77, 23, kSubMenuCaption, [] { timeMenu(7, 77); });
            break;
        case 1:
            inMenuWindow(7, 5, 77, 23, kSubMenuCaption, starMenu);
            break;
        case 2:
            inMenuWindow(9, 5, 55, 22, kSubMenuCaption, [] { bodiesMenu(9, 55); });
            break;
        case 3:
            inMenuWindow(kLocationMenuWindow.left, kLocationMenuWindow.top,
                         kLocationMenuWindow.right, kLocationMenuWindow.bottom, kSubMenuCaption,
                         locationMenu);
            break;
        case 4:
            menuSettings.trails = menuSettings.trails == 0 ? 1 : 0;
            writeLabelValues();
            drawSetupItem(item, kHighlighted);
            break;
        case 5:
            menuSettings.viewDirection = static_cast<int16_t>(menuSettings.viewDirection + 1);
            if (menuSettings.viewDirection > 7) menuSettings.viewDirection = 0;
            menuSettings.viewAzimuth = menuSettings.viewDirection * 45.0;
            writeLabelValues();
            drawSetupItem(item, kHighlighted);
            break;
        case 6:
            inMenuWindow(9, 7, 61, 15, kSubMenuCaption, zenithAngleMenu);
            writeLabelValues();
            drawSetupItem(item, kHighlighted);
            break;
        case 7:
            inMenuWindow(9, 7, 56, 16, kSubMenuCaption, mapBoundsMenu);
            break;
        case 8:
            inMenuWindow(5, 8, 76, 14, "", dialogues.save);
            break;
        case 9:
            inMenuWindow(5, 7, 76, 14, "", dialogues.restore);
            // The restored values may change every label, so the whole menu is drawn again.
            drawMainMenu();
            drawSetupItem(item, kHighlighted);
            break;
        default:
            break;
    }
}

bool confirmExit() {
    std::unique_ptr<SavedWindow> window = openMenuWindow(10, 10, 35, 16, "");
    textGotoXY(2, 2);
    pc::consoleWrite("  Exit Zentar? (Y/N)");
    textGotoXY(2, 4);
    pc::consoleWrite("Left-Right Button = Y");
    const int answer = waitKeyOrButton();
    closeMenuWindow(std::move(window));
    return answer == 'Y' || answer == 'y' || answer == 3;
}

void runDosShell() {
    pc::textBackground(0);
    textClear();
    pc::printOut("Type EXIT to return to ZENTAR\n\n");
    if (pc::runCommandInterpreter() < 0) {
        // Without a terminal there is no command interpreter to run.
        beep(1);
    }
    textClear();
    drawMainMenu();
}

void clearToBlack() {
    pc::textBackground(0);
    textClear();
}

}  // namespace

void drawSetupItem(int item, int mode) {
    const SetupItem& setup = kSetupItems[static_cast<size_t>(item)];
    pc::textColour(mode == kHighlighted ? kHighlightColour : kWhite);
    centreText(setup.left, setup.right, labels[static_cast<size_t>(item)], setup.row);
    pc::textColour(kWhite);
}

void showSetupHint(int item) {
    textGotoXY(3, 20);
    pc::consoleWrite(std::string(76, ' '));
    centreText(2, 79, kSetupItems[static_cast<size_t>(item)].hint, 20);
}

void drawSetupGrid() {
    drawSetupGridRow(21, '\xD1');
    drawSetupGridRow(23, '\xD8');
}

void drawMainMenu() {
    beginCritical();
    menuSettings.viewDirection = compassPointOf(menuSettings.viewAzimuth);
    writeLabelValues();
    pc::textBackground(menuSettings.menuBackground);
    pc::textColour(kWhite);
    textCursor(0);
    textClear();
    drawDoubleFrame(2, 1, 79, 25);
    drawSetupGrid();
    drawSingleFrame(5, 8, 75, 16);
    centreText(5, 75, "1 - Horizon           2 - Zenith             3 - Sky Map     ", 9);
    centreText(5, 75, "4 - Orbit (zenith)    5 - Orbit (ecliptic)   6 - Object Sizes", 11);
    centreText(5, 75, "7 - Distances         8 - Rise/Set Times     9 - Positions   ", 13);
    centreText(5, 75, "0 - Help Displays     I - Program Info       Esc to Exit     ", 15);
    for (int item = 0; item < kItemCount; ++item) drawSetupItem(item, 0);
    centreText(2, 79, "Z E N T A R", 3);
    centreText(2, 79, "Planetarium Simulator", 4);
    centreText(2, 79, "Press one of these keys to Select a Displays", 7);
    centreText(2, 79, "OR", 17);
    centreText(2, 79, "Use Arrow Keys to Select a Setup Menu Listed Below", 20);
    endCritical();
}

int16_t mainMenu(const MenuFileDialogues& dialogues) {
    int item = kNoItem;
    drawMainMenu();
    if (screenInfo.mousePresent != 0) {
        mouseSetHorizontalRange(40, 584);
        mouseSetVerticalRange(64, 112);
    }
    for (;;) {
        const int key = readMenuInput();
        if (key >= '0' && key <= '9') {
            if (key == kSizeObjectsKey) {
                inMenuWindow(9, 5, 63, 23, kSubMenuCaption, [] { sizeObjectsMenu(9, 63); });
            }
            clearToBlack();
            return static_cast<int16_t>(key - '0');
        }
        switch (key) {
            case kTab:
            case pc::kScanRight:
                moveSelection(item, [](int current) { return (current + 1) % kItemCount; });
                break;
            case pc::kScanLeft:
                moveSelection(
                    item, [](int current) { return current <= 0 ? kItemCount - 1 : current - 1; });
                break;
            case pc::kScanUp:
            case pc::kScanDown:
                moveSelection(item, [](int current) {
                    return current == kNoItem ? 0 : current < 5 ? current + 5 : current - 5;
                });
                break;
            case kReturn:
                if (item != kNoItem) actOnSetupItem(item, dialogues);
                break;
            case kEsc:
                if (confirmExit()) {
                    clearToBlack();
                    return -1;
                }
                break;
            case 'I':  // also the scan code of PgUp
            case 'i':
                inMenuWindow(8, 6, 56, 23, "", programInfoScreen);
                break;
            case kDosShell:
                runDosShell();
                break;
            default:
                break;
        }
    }
}
