#include "platform/terminal/cell_writer.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace pc::detail {
namespace {

// Rows of cells are compared as bytes.
static_assert(std::has_unique_object_representations_v<TerminalCell>);

// Between two changed cells of a row, at most this many unchanged ones are written again rather
// than moving the cursor over them (a cursor move costs about as many bytes).
constexpr int kLongestRewrite = 4;

int red(uint32_t colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}
int green(uint32_t colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
int blue(uint32_t colour) {
    return static_cast<int>(colour & 0xFF);
}
int distance(uint32_t a, uint32_t b) {
    const int dr = red(a) - red(b);
    const int dg = green(a) - green(b);
    const int db = blue(a) - blue(b);
    return dr * dr + dg * dg + db * db;
}

// The ANSI colours in their order (black, red, green, yellow, blue, magenta, cyan, white, then
// the bright ones) as the PC's colours.
constexpr std::array<uint32_t, 16> kAnsiColours = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int nearestCubeStep(int value) {
    int best = 0;
    for (int step = 1; step < 6; ++step) {
        if (std::abs(kCubeLevels[step] - value) < std::abs(kCubeLevels[best] - value)) best = step;
    }
    return best;
}

void appendNumber(int value, std::string& out) {
    out += std::to_string(value);
}

}  // namespace

uint8_t nearestIndexed256(uint32_t colour) {
    const int r = nearestCubeStep(red(colour));
    const int g = nearestCubeStep(green(colour));
    const int b = nearestCubeStep(blue(colour));
    const auto cube =
        static_cast<uint32_t>((kCubeLevels[r] << 16) | (kCubeLevels[g] << 8) | kCubeLevels[b]);
    // The grey ramp 232..255 runs from 8 to 238 in steps of 10.
    const int average = (red(colour) + green(colour) + blue(colour)) / 3;
    const int step = std::min(23, std::max(0, (average - 3) / 10));
    const int level = 8 + 10 * step;
    const auto grey = static_cast<uint32_t>((level << 16) | (level << 8) | level);
    if (distance(colour, grey) < distance(colour, cube)) return static_cast<uint8_t>(232 + step);
    return static_cast<uint8_t>(16 + 36 * r + 6 * g + b);
}

uint8_t nearestIndexed16(uint32_t colour) {
    uint8_t best = 0;
    for (uint8_t index = 1; index < 16; ++index) {
        if (distance(colour, kAnsiColours[index]) < distance(colour, kAnsiColours[best]))
            best = index;
    }
    return best;
}

void appendUtf8(char32_t character, std::string& out) {
    const auto code = static_cast<uint32_t>(character);
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

char asciiFor(char32_t character, bool& lineDrawing) {
    lineDrawing = false;
    if (character >= 0x20 && character < 0x7F) return static_cast<char>(character);
    // The DEC special graphics set: single and double frames alike in single lines.
    struct Drawn {
        std::u32string_view characters;
        char letter;
    };
    static constexpr std::array<Drawn, 18> kLineDrawing = {{
        {U"─═", 'q'},
        {U"│║", 'x'},
        {U"┌╔╒╓", 'l'},
        {U"┐╗╕╖", 'k'},
        {U"└╚╘╙", 'm'},
        {U"┘╝╛╜", 'j'},
        {U"├╠╞╟", 't'},
        {U"┤╣╡╢", 'u'},
        {U"┬╦╤╥", 'w'},
        {U"┴╩╧╨", 'v'},
        {U"┼╬╪╫", 'n'},
        {U"░▒▓", 'a'},
        {U"°", 'f'},
        {U"±", 'g'},
        {U"≤", 'y'},
        {U"≥", 'z'},
        {U"π", '{'},
        {U"·∙◆♦", '~'},
    }};
    for (const Drawn& drawn : kLineDrawing) {
        if (drawn.characters.find(character) != std::u32string_view::npos) {
            lineDrawing = true;
            return drawn.letter;
        }
    }
    struct Near {
        std::u32string_view characters;
        char ascii;
    };
    static constexpr std::array<Near, 10> kNearest = {{
        {U"█▀▄▌▐■", '#'},
        {U"↑▲", '^'},
        {U"↓▼", 'v'},
        {U"→►", '>'},
        {U"←◄", '<'},
        {U"☺☻♥♣♠•◘○◙☼", '*'},
        {U"áàâäåª", 'a'},
        {U"éèêë", 'e'},
        {U"óòôöº", 'o'},
        {U"úùûü", 'u'},
    }};
    for (const Near& near : kNearest) {
        if (near.characters.find(character) != std::u32string_view::npos) return near.ascii;
    }
    // Braille dots: a dot where any is set.
    if (character >= 0x2800 && character <= 0x28FF) return character == 0x2800 ? ' ' : '.';
    return character < 0x20 || character == 0x7F ? ' ' : '?';
}

void CellWriter::appendCharacter(char32_t character, std::string& out) {
    if (characters_ == CharacterSet::utf8) {
        appendUtf8(character, out);
        return;
    }
    bool lineDrawing = false;
    const char ascii = asciiFor(character, lineDrawing);
    if (lineDrawing != lineDrawing_) {
        out += lineDrawing ? "\x1B(0" : "\x1B(B";
        lineDrawing_ = lineDrawing;
    }
    out += ascii;
}

void CellWriter::appendColour(uint32_t colour, bool foreground, std::string& out) const {
    if (colour == kDefaultColour) {
        out += foreground ? "39" : "49";
        return;
    }
    switch (depth_) {
        case ColourDepth::direct:
            out += foreground ? "38;2;" : "48;2;";
            appendNumber(red(colour), out);
            out += ';';
            appendNumber(green(colour), out);
            out += ';';
            appendNumber(blue(colour), out);
            break;
        case ColourDepth::indexed256:
            out += foreground ? "38;5;" : "48;5;";
            appendNumber(nearestIndexed256(colour), out);
            break;
        case ColourDepth::indexed16: {
            const int index = nearestIndexed16(colour);
            const int base = foreground ? 30 : 40;
            appendNumber(index < 8 ? base + index : base + 60 + index - 8, out);
            break;
        }
    }
}

void CellWriter::setColours(const TerminalCell& cell, std::string& out) {
    const bool newForeground = cell.foreground != foreground_;
    const bool newBackground = cell.background != background_;
    if (!newForeground && !newBackground) return;
    out += "\x1B[";
    if (newForeground) appendColour(cell.foreground, true, out);
    if (newForeground && newBackground) out += ';';
    if (newBackground) appendColour(cell.background, false, out);
    out += 'm';
    foreground_ = cell.foreground;
    background_ = cell.background;
}

void CellWriter::draw(const CellFrame& frame, std::string& out) {
    const bool whole = shown_.columns != frame.columns || shown_.rows != frame.rows ||
                       shown_.cells.size() != frame.cells.size();
    if (whole) {
        // Nothing is known of the terminal's colours either.
        out += "\x1B[0m";
        foreground_ = background_ = kDefaultColour;
        shown_ = frame;
        shown_.cells.assign(frame.cells.size(), TerminalCell{U'\0'});
    }
    for (int row = 0; row < frame.rows; ++row) {
        // Most rows of a frame are as shown: one comparison of the row passes them by.
        const size_t rowStart = static_cast<size_t>(row) * frame.columns;
        if (std::memcmp(frame.cells.data() + rowStart, shown_.cells.data() + rowStart,
                        sizeof(TerminalCell) * frame.columns) == 0)
            continue;
        int cursor = -1;  // the column the terminal's cursor stands at in this row, if known
        for (int column = 0; column < frame.columns; ++column) {
            if (frame.at(column, row) == shown_.at(column, row)) continue;
            if (cursor >= 0 && column > cursor && column - cursor <= kLongestRewrite) {
                for (int between = cursor; between < column; ++between) {
                    setColours(frame.at(between, row), out);
                    appendCharacter(frame.at(between, row).character, out);
                }
            } else if (cursor != column) {
                out += "\x1B[";
                appendNumber(row + 1, out);
                out += ';';
                appendNumber(column + 1, out);
                out += 'H';
            }
            const TerminalCell& cell = frame.at(column, row);
            setColours(cell, out);
            appendCharacter(cell.character, out);
            shown_.at(column, row) = cell;
            cursor = column + 1 < frame.columns ? column + 1 : -1;
        }
    }
    if (lineDrawing_) {
        out += "\x1B(B";  // what else goes to the terminal is ASCII
        lineDrawing_ = false;
    }
}

}  // namespace pc::detail
