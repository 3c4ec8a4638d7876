// The terminal's character cells and the escape sequences that bring them on the screen: a frame
// of cells is compared with the cells already shown and only the changed ones are sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc::detail {

// How many colours the terminal shows: 24-bit, the 256 of xterm, or the 16 of the ANSI set
// (taken to be the PC's own 16, as on the Linux console).
enum class ColourDepth { direct, indexed256, indexed16 };

// What characters the terminal takes: UTF-8, or ASCII and the line-drawing set of DEC terminals
// (a terminal in an 8-bit locale).
enum class CharacterSet { utf8, ascii };

// A colour as 0xRRGGBB, or the terminal's own default colour.
inline constexpr uint32_t kDefaultColour = 0xFF000000;

struct TerminalCell {
    char32_t character = U' ';
    uint32_t foreground = kDefaultColour;
    uint32_t background = kDefaultColour;
    friend bool operator==(const TerminalCell&, const TerminalCell&) = default;
};

// The whole terminal as cells, row by row from the top left.
struct CellFrame {
    int columns = 0;
    int rows = 0;
    std::vector<TerminalCell> cells;
    void resize(int width, int height) {
        columns = width;
        rows = height;
        cells.assign(static_cast<size_t>(width) * height, TerminalCell{});
    }
    // column and row from 0
    TerminalCell& at(int column, int row) {
        return cells[static_cast<size_t>(row) * columns + column];
    }
    const TerminalCell& at(int column, int row) const {
        return cells[static_cast<size_t>(row) * columns + column];
    }
};

// The index of the colour nearest to an 0xRRGGBB colour among xterm's 256 (its colour cube and
// grey ramp) and among the 16 ANSI colours.
uint8_t nearestIndexed256(uint32_t colour);
uint8_t nearestIndexed16(uint32_t colour);

class CellWriter {
  public:
    explicit CellWriter(ColourDepth depth, CharacterSet characters = CharacterSet::utf8)
        : depth_(depth), characters_(characters) {}
    // The terminal was cleared or changed size: the next frame is sent whole.
    void forget() { shown_.cells.clear(); }
    // Appends to `out` the sequences that turn the cells shown into `frame`. Autowrap is taken
    // to be off, so that writing the last column does not scroll.
    void draw(const CellFrame& frame, std::string& out);

  private:
    void setColours(const TerminalCell& cell, std::string& out);
    void appendColour(uint32_t colour, bool foreground, std::string& out) const;
    void appendCharacter(char32_t character, std::string& out);

    ColourDepth depth_;
    CharacterSet characters_;
    bool lineDrawing_ = false;  // the terminal writes in its line-drawing set
    CellFrame shown_;
    uint32_t foreground_ = kDefaultColour;  // the colours the terminal now writes in
    uint32_t background_ = kDefaultColour;
};

// Appends a character in UTF-8.
void appendUtf8(char32_t character, std::string& out);

// A character as ASCII: the letter of the DEC line-drawing set that draws it (with
// `lineDrawing` set), else the ASCII character nearest in look.
char asciiFor(char32_t character, bool& lineDrawing);

}  // namespace pc::detail
