#include "screen/text_console.h"

#include <optional>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace {

constexpr int kHiddenStartLine = 0x20;
std::optional<pc::CursorShape> keptShape;

}  // namespace

void textGotoXY(int column, int row) {
    pc::gotoXY(column, row);
}

void textClear() {
    pc::clearWindow();
}

void flushKeys() {
    while (pc::keyWaiting()) pc::readKey();
}

void textCursor(int visible) {
    if (!keptShape) keptShape = pc::cursorShape();
    if (visible != 0) {
        pc::setCursorShape(*keptShape);
    } else {
        pc::setCursorShape({kHiddenStartLine, keptShape->endLine});
    }
}
