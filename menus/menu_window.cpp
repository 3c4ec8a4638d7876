#include "menus/menu_window.h"

#include <new>

#include "platform/console.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "shell/settings.h"

namespace {

constexpr char kDoubleTopLeft = '\xC9';
constexpr char kDoubleHorizontal = '\xCD';
constexpr char kDoubleTopRight = '\xBB';
constexpr char kDoubleBottomLeft = '\xC8';
constexpr char kDoubleBottomRight = '\xBC';
constexpr char kDoubleVertical = '\xBA';
constexpr char kDoubleBottomJunction = '\xCF';
constexpr char kSingleTopLeft = '\xDA';
constexpr char kSingleHorizontal = '\xC4';
constexpr char kSingleTopRight = '\xBF';
constexpr char kSingleBottomLeft = '\xC0';
constexpr char kSingleBottomRight = '\xD9';
constexpr char kSingleVertical = '\xB3';

constexpr uint8_t kShadowAttribute = 8;  // dark grey on black

struct FrameCharacters {
    char topLeft, horizontal, topRight, bottomLeft, bottomRight, vertical, bottomJunction;
};

void putAt(int column, int row, char character) {
    textGotoXY(column, row);
    pc::consolePut(character);
}

void drawFrame(int left, int top, int right, int bottom, const FrameCharacters& frame) {
    putAt(left, top, frame.topLeft);
    for (int column = left + 1; column < right; ++column) putAt(column, top, frame.horizontal);
    putAt(right, top, frame.topRight);
    putAt(left, bottom, frame.bottomLeft);
    for (int column = left + 1; column < right; ++column) {
        putAt(column, bottom, (column - left) % 16 == 0 ? frame.bottomJunction : frame.horizontal);
    }
    putAt(right, bottom, frame.bottomRight);
    for (int row = top + 1; row < bottom; ++row) {
        putAt(left, row, frame.vertical);
        putAt(right, row, frame.vertical);
    }
}

[[noreturn]] void windowFailure(const char* message) {
    pc::writeErrorOutput(message);
    textCursor(1);
    exitProgram(-1);
}

}  // namespace

void centreText(int left, int right, std::string_view text, int row) {
    const float start = static_cast<float>(left + right) / 2.0f -
                        (static_cast<float>(text.size()) / 2.0f - 0.5f) + 1.0f;
    textGotoXY(static_cast<int>(start), row);
    pc::consoleWrite(text);
}

void drawDoubleFrame(int left, int top, int right, int bottom) {
    drawFrame(left, top, right, bottom,
              {kDoubleTopLeft, kDoubleHorizontal, kDoubleTopRight, kDoubleBottomLeft,
               kDoubleBottomRight, kDoubleVertical, kDoubleBottomJunction});
}

void drawSingleFrame(int left, int top, int right, int bottom) {
    drawFrame(left, top, right, bottom,
              {kSingleTopLeft, kSingleHorizontal, kSingleTopRight, kSingleBottomLeft,
               kSingleBottomRight, kSingleVertical, kSingleHorizontal});
}

std::unique_ptr<SavedWindow> openMenuWindow(int left, int top, int right, int bottom,
                                            std::string_view caption) {
    const int savedLeft = left - 2;
    const int savedBottom = bottom + 1;
    const size_t cellCount =
        static_cast<size_t>(right - savedLeft + 1) * static_cast<size_t>(savedBottom - top + 1);
    std::unique_ptr<SavedWindow> saved(new (std::nothrow) SavedWindow);
    if (!saved) windowFailure("\nInternal Error on memory request for menu window\n");
    saved->left = static_cast<uint8_t>(savedLeft);
    saved->top = static_cast<uint8_t>(top);
    saved->right = static_cast<uint8_t>(right);
    saved->bottom = static_cast<uint8_t>(savedBottom);
    saved->cells.resize(cellCount);
    if (!pc::readCells(savedLeft, top, right, savedBottom, saved->cells)) {
        windowFailure("\nError saving screen memory for menu window \n");
    }

    // The shadow darkens what lies left of and below the window, keeping its characters.
    std::vector<pc::TextCell> shaded = saved->cells;
    const int width = right - savedLeft + 1;
    auto shade = [&](int column, int row) {
        pc::TextCell& cell =
            shaded[static_cast<size_t>((row - top) * width + (column - savedLeft))];
        cell = pc::makeCell(pc::cellCharacter(cell), kShadowAttribute);
    };
    for (int row = top + 1; row <= bottom + 1; ++row) {
        shade(left - 2, row);
        shade(left - 1, row);
    }
    for (int row = bottom; row <= bottom + 1; ++row) {
        for (int column = left - 1; column <= right - 2; ++column) shade(column, row);
    }
    pc::writeCells(savedLeft, top, right, savedBottom, shaded);

    useMenuWindow(left, top, right, bottom);
    pc::textWindow(1, 1, pc::kTextColumns, pc::kTextRows);
    drawSingleFrame(left, top, right - 1, bottom);
    centreText(left + 1, right - 2, caption, bottom);
    useMenuWindow(left, top, right, bottom);
    textClear();
    return saved;
}

void useMenuWindow(int left, int top, int right, int bottom) {
    if (menuSettings.reverseSubMenus != 0) {
        pc::textBackground(15);
        pc::textColour(menuSettings.menuBackground);
    } else {
        pc::textBackground(menuSettings.menuBackground);
        pc::textColour(15);
    }
    pc::textWindow(left + 1, top + 1, right - 2, bottom - 1);
}

void closeMenuWindow(std::unique_ptr<SavedWindow> saved) {
    if (!saved ||
        !pc::writeCells(saved->left, saved->top, saved->right, saved->bottom, saved->cells)) {
        windowFailure("\nInternal error restoring menu window\n");
    }
    pc::textBackground(menuSettings.menuBackground);
    pc::textColour(15);
    pc::textWindow(1, 1, pc::kTextColumns, pc::kTextRows);
}
