#include "find/message_box.h"

#include <algorithm>

#include "find/pattern.h"
#include "platform/keyboard.h"
#include "screen/framed_window.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "screen/waits_and_signal.h"

namespace {

constexpr int kWindowCorner = 5;
constexpr int kFrameColour = 15;
constexpr int kTextColour = 11;
constexpr int kErased = 0;
constexpr int kLeftText = 0;
constexpr int kTopText = 2;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kEsc = 27;

// Text of the message box, in the 8 x 8 font.
void write(int x, int y, std::string_view text, int colour) {
    drawText(x, y, text, kLeftText, kTopText, 0, 0, 1, 1, colour);
}

bool takesPatternCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '?';
}

// The input line: characters are drawn one cell apart from the sixth cell of the top line.
std::string readLine(int length, int cellWidth, int cellHeight) {
    std::string text;
    const auto cellX = [cellWidth](size_t index) {
        return (static_cast<int>(index) + 5) * cellWidth;
    };
    write(2 * cellWidth, 2 * cellHeight, "->", kTextColour);
    for (;;) {
        const int key = pc::readKey();
        if (key == 0) {  // a cursor or function key, refused; its scan code follows
            beep(1);
            pc::readKey();
            continue;
        }
        if (key == kEnter) {
            if (!text.empty()) return text;
            beep(1);
        } else if (key == kBackspace) {
            if (text.empty()) {
                beep(1);
            } else {
                write(cellX(text.size() - 1), 2 * cellHeight, text.substr(text.size() - 1),
                      kErased);
                text.pop_back();
            }
        } else if (static_cast<int>(text.size()) == length) {
            beep(1);
        } else if (const char c = lowerCase(static_cast<char>(key)); takesPatternCharacter(c)) {
            write(cellX(text.size()), 2 * cellHeight, std::string(1, c), kTextColour);
            text.push_back(c);
        } else {
            beep(1);
        }
    }
}

}  // namespace

int messageBox(std::initializer_list<std::string_view> lines, int inputLength, std::string& reply) {
    const TextExtent cell = measureText("W", 0, 0, 1, 2);
    size_t longest = static_cast<size_t>(inputLength + 3);
    for (const std::string_view line : lines) longest = std::max(longest, line.size());
    const int rows = 3 + static_cast<int>(lines.size());
    const int opened =
        openFramedWindow(kWindowCorner, kWindowCorner, (static_cast<int>(longest) + 4) * cell.width,
                         rows * 2 * cell.height + 4, cell.height, cell.width, kFrameColour);
    int row = 4;
    for (const std::string_view line : lines) {
        write(2 * cell.width, row * cell.height, line, kTextColour);
        row += 2;
    }
    if (inputLength == 1) {
        reply.assign(1, static_cast<char>(pc::readKey()));
    } else if (inputLength > 1) {
        reply = readLine(inputLength, cell.width, cell.height);
    }
    return opened;
}

int showMessage(std::initializer_list<std::string_view> lines) {
    std::string reply;
    if (messageBox(lines, 1, reply) == 0) closeFramedWindow();
    return static_cast<unsigned char>(reply[0]);
}

namespace {

// The longest line a message box holds within the screen's width.
size_t longestLineOnScreen() {
    const TextExtent cell = measureText("W", 0, 0, 1, 2);
    const int cells = (screenInfo.maxX + 1 - kWindowCorner) / std::max(cell.width, 1);
    return static_cast<size_t>(std::max(cells - 4, 1));
}

// The question about `candidate`, whose text goes on two lines when one would run off the
// screen (a narrow screen): a star's name and "in" its constellation, or else broken at the last
// blank that leaves the first line short enough.
int askAbout(std::string_view candidate) {
    const size_t longest = longestLineOnScreen();
    if (candidate.size() <= longest) return showMessage({"Is this it?", candidate, "(Y / N / Q)"});
    size_t cut = candidate.rfind(" in ", longest);
    if (cut == std::string_view::npos) cut = candidate.rfind(' ', longest);
    if (cut == std::string_view::npos || cut == 0) cut = longest;
    const std::string_view first = candidate.substr(0, cut);
    std::string_view rest = candidate.substr(cut);
    if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    return showMessage({"Is this it?", first, rest.substr(0, longest), "(Y / N / Q)"});
}

}  // namespace

Answer askIsThisIt(std::string_view candidate) {
    for (;;) {
        const char key = lowerCase(static_cast<char>(askAbout(candidate)));
        if (key == 'y') return Answer::yes;
        if (key == 'n') return Answer::no;
        if (key == 'q' || key == kEsc) return Answer::quit;
    }
}
