#include "platform/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/machine.h"
#include "platform/speaker.h"

namespace pc {
namespace {

constexpr uint8_t kBlank = ' ';
constexpr uint8_t kDefaultAttribute = 0x07;

struct Console {
    int left = 1;
    int top = 1;
    int right = kTextColumns;
    int bottom = kTextRows;
    uint8_t attribute = kDefaultAttribute;
    bool directVideo = true;
};

Console console;

// What the program wrote on its standard output since the whole text screen was last cleared,
// for a front end that shows the screen elsewhere than in the terminal to leave there at the end.
constexpr size_t kTranscriptLimit = 8192;
std::string transcript;

TextScreen& screen() {
    return video().text;
}

void fillRow(int row, int from, int to, uint8_t attribute) {
    for (int column = from; column <= to; ++column) {
        screen().at(column, row) = makeCell(kBlank, attribute);
    }
}

// Scrolls rows top..bottom of columns left..right up by one, blanking the last row.
void scrollUp(int left, int top, int right, int bottom, uint8_t attribute) {
    for (int row = top; row < bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            screen().at(column, row) = screen().at(column, row + 1);
        }
    }
    fillRow(bottom, left, right, attribute);
}

// Where output goes and how: the console library writes within its window in its attribute;
// DOS writes over the whole screen and keeps the attributes already there.
struct OutputArea {
    int left;
    int top;
    int right;
    int bottom;
    bool keepAttributes;
    uint8_t attribute;  // written with the characters unless attributes are kept
};

OutputArea consoleArea() {
    return {console.left, console.top, console.right, console.bottom, false, console.attribute};
}

OutputArea wholeScreen() {
    return {1, 1, kTextColumns, kTextRows, true, 0};
}

// One character of output at the cursor: "\n" down a row, "\r" to the first column, "\b" back
// one, "\a" the bell; the area scrolls up when output passes its last row.
void putCharacter(char character, const OutputArea& area) {
    TextScreen& text = screen();
    int column = text.cursorColumn;
    int row = text.cursorRow;
    switch (character) {
        case '\n':
            ++row;
            break;
        case '\r':
            column = area.left;
            break;
        case '\b':
            if (column > area.left) --column;
            break;
        case '\a':
            soundBell();
            break;
        default: {
            TextCell& cell = text.at(column, row);
            const uint8_t attribute = area.keepAttributes ? cellAttribute(cell) : area.attribute;
            cell = makeCell(static_cast<uint8_t>(character), attribute);
            if (++column > area.right) {
                column = area.left;
                ++row;
            }
        }
    }
    if (row > area.bottom) {
        // A new line at the bottom of the screen takes the attribute of the corner cell.
        const uint8_t attribute =
            area.keepAttributes ? cellAttribute(text.at(area.right, area.bottom)) : area.attribute;
        scrollUp(area.left, area.top, area.right, area.bottom, attribute);
        row = area.bottom;
    }
    text.cursorColumn = column;
    text.cursorRow = row;
}

// DOS's console device: the run-time turns "\n" into CR LF, and DOS expands tabs.
void dosWrite(std::string_view output) {
    for (char character : output) {
        if (character == '\n') {
            putCharacter('\r', wholeScreen());
            putCharacter('\n', wholeScreen());
        } else if (character == '\t') {
            do {
                putCharacter(' ', wholeScreen());
            } while ((screen().cursorColumn - 1) % 8 != 0);
        } else {
            putCharacter(character, wholeScreen());
        }
    }
    video().touch();
}

std::string formatText(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

bool onScreen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= kTextColumns && bottom <= kTextRows && left <= right &&
           top <= bottom;
}

}  // namespace

void textWindow(int left, int top, int right, int bottom) {
    if (!onScreen(left, top, right, bottom)) return;
    console.left = left;
    console.top = top;
    console.right = right;
    console.bottom = bottom;
    screen().cursorColumn = left;
    screen().cursorRow = top;
    video().touch();
}

void gotoXY(int column, int row) {
    const int x = console.left + column - 1;
    const int y = console.top + row - 1;
    if (column < 1 || row < 1 || x > console.right || y > console.bottom) return;
    screen().cursorColumn = x;
    screen().cursorRow = y;
    video().touch();
}

int whereX() {
    return screen().cursorColumn - console.left + 1;
}
int whereY() {
    return screen().cursorRow - console.top + 1;
}

void textColour(int colour) {
    console.attribute = static_cast<uint8_t>((console.attribute & 0x70) | (colour & 0x8F));
}

void textBackground(int colour) {
    console.attribute = static_cast<uint8_t>((console.attribute & 0x8F) | ((colour << 4) & 0x70));
}

uint8_t textAttribute() {
    return console.attribute;
}

void clearWindow() {
    if (console.left == 1 && console.top == 1 && console.right == kTextColumns &&
        console.bottom == kTextRows) {
        transcript.clear();
    }
    for (int row = console.top; row <= console.bottom; ++row) {
        fillRow(row, console.left, console.right, console.attribute);
    }
    screen().cursorColumn = console.left;
    screen().cursorRow = console.top;
    video().touch();
}

void clearToLineEnd() {
    fillRow(screen().cursorRow, screen().cursorColumn, console.right, console.attribute);
    video().touch();
}

void consoleWrite(std::string_view text) {
    const OutputArea area = consoleArea();
    for (char character : text) putCharacter(character, area);
    video().touch();
}

void consolePut(char character) {
    putCharacter(character, consoleArea());
    video().touch();
}

int consolePrint(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatText(format, arguments);
    va_end(arguments);
    consoleWrite(text);
    return static_cast<int>(text.size());
}

bool readCells(int left, int top, int right, int bottom, std::span<TextCell> cells) {
    if (!onScreen(left, top, right, bottom)) return false;
    const size_t width = static_cast<size_t>(right - left + 1);
    if (cells.size() < width * static_cast<size_t>(bottom - top + 1)) return false;
    size_t index = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            cells[index++] = screen().at(column, row);
    }
    return true;
}

bool writeCells(int left, int top, int right, int bottom, std::span<const TextCell> cells) {
    if (!onScreen(left, top, right, bottom)) return false;
    const size_t width = static_cast<size_t>(right - left + 1);
    if (cells.size() < width * static_cast<size_t>(bottom - top + 1)) return false;
    size_t index = 0;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column)
            screen().at(column, row) = cells[index++];
    }
    video().touch();
    return true;
}

void setDirectVideo(bool direct) {
    console.directVideo = direct;
}

void setTextMode() {
    VideoMemory& memory = video();
    memory.mode = VideoMode::text;
    memory.text.cells.fill(makeCell(kBlank, kDefaultAttribute));
    memory.text.cursorColumn = 1;
    memory.text.cursorRow = 1;
    console = Console{.directVideo = console.directVideo};
    transcript.clear();
    memory.touch();
}

CursorShape cursorShape() {
    return {screen().cursorStartLine, screen().cursorEndLine};
}

void setCursorShape(CursorShape shape) {
    screen().cursorStartLine = shape.startLine;
    screen().cursorEndLine = shape.endLine;
    video().touch();
}

void writeStandardOutput(std::string_view text) {
    dosWrite(text);
    transcript.append(text);
    if (transcript.size() > kTranscriptLimit) {
        transcript.erase(0, transcript.size() - kTranscriptLimit);
    }
}

void writeErrorOutput(std::string_view text) {
    dosWrite(text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

int printOut(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatText(format, arguments);
    va_end(arguments);
    writeStandardOutput(text);
    return static_cast<int>(text.size());
}

int printErr(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string text = formatText(format, arguments);
    va_end(arguments);
    writeErrorOutput(text);
    return static_cast<int>(text.size());
}

namespace detail {

void resetConsole() {
    console = Console{};
    transcript.clear();
}

const std::string& standardOutputSinceClear() {
    return transcript;
}

}  // namespace detail
}  // namespace pc
