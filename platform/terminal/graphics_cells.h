// The graphics screen in a terminal as character cells: braille or block symbols chosen by the
// chafa library, small text as characters.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/terminal/cell_writer.h"
#include "platform/terminal/input_decoder.h"
#include "platform/video.h"

// chafa's own types, kept out of the headers.
struct ChafaCanvas;
struct ChafaCanvasConfig;
struct ChafaSymbolMap;

namespace pc::detail {

// The symbols a terminal's font can be trusted to have.
enum class SymbolSet {
    braille,     // braille dots: the fonts of desktop terminals
    halfBlocks,  // the half and full blocks of code page 437: the Linux console's font
    ascii,       // ASCII only: a terminal outside UTF-8
};

class ColourCount;

// Draws the graphics screen as cells. Fine lines and single pixels (stars) are kept: every dot of
// a cell shows the colour that stands out of the cell's background anywhere in the dot's part of
// the screen. Text too small to read as pixels is written as characters where it stands, laid
// out so that every text reads in full: lines of a panel that would fall on one terminal row
// take rows of their own. The program's own pointer, too small to keep its shape in dots, is an
// arrow character in the cell of its tip. Only the cells whose part of the screen changed since
// the last frame are converted again.
class GraphicsCellRenderer {
  public:
    explicit GraphicsCellRenderer(SymbolSet symbols);
    ~GraphicsCellRenderer();
    GraphicsCellRenderer(const GraphicsCellRenderer&) = delete;
    GraphicsCellRenderer& operator=(const GraphicsCellRenderer&) = delete;

    // Fills `area` of `frame` (cells from 1) with the screen.
    void draw(const GraphicsScreen& screen, const PictureArea& area, CellFrame& frame);

  private:
    // Text written as characters, and the colour number of the box it stands in.
    struct Overlay {
        const GraphicsLabel* label;
        uint8_t background;
    };
    // One line of small text: the labels written side by side at one height, their first
    // columns in the area (from 0), and the row it is shown on.
    struct TextLine {
        int top;
        int height;
        std::vector<size_t> overlays;  // left to right
        std::vector<int> columns;
        int row;
    };
    // A pooled cell: its background, then the colour of each dot, row by row.
    using CellPattern = std::array<uint32_t, 9>;
    struct PatternHash {
        size_t operator()(const CellPattern& pattern) const;
    };
    // How many dots of a cell the symbols show one by one.
    struct DotGrid {
        int across;
        int down;
    };
    // The pixels [first, last) across or down that one cell covers.
    struct Span {
        int first;
        int last;
    };
    void eraseSmallText(const GraphicsScreen& screen, const PictureArea& area);
    void erasePointer(const GraphicsScreen& screen);
    void takeSpans(const GraphicsScreen& screen);
    bool markChangedColumns(int width, Span band);
    bool cellChanged(Span across) const;
    void poolCell(const GraphicsScreen& screen, int column, int row);
    void convertBatch();
    TerminalCell dotsOnBackground(const CellPattern& pattern) const;
    std::vector<TextLine> layOutLabels(const GraphicsScreen& screen, const PictureArea& area) const;
    void writeLabels(const GraphicsScreen& screen, const PictureArea& area, CellFrame& frame) const;
    void writePointer(const GraphicsScreen& screen, const PictureArea& area,
                      CellFrame& frame) const;

    DotGrid grid_;
    char32_t pointerCharacter_;
    ChafaSymbolMap* symbols_ = nullptr;
    ChafaCanvasConfig* config_ = nullptr;
    ChafaCanvas* canvas_ = nullptr;  // one strip of cells to convert
    int columns_ = 0;
    int rows_ = 0;
    int screenWidth_ = 0;  // the screen the spans were taken for
    int screenHeight_ = 0;
    std::vector<Span> columnSpans_;
    std::vector<Span> rowSpans_;
    std::vector<Span> columnDots_;         // each column's dots across, grid_.across a column
    std::vector<Span> rowDots_;            // each row's dots down, grid_.down a row
    std::vector<uint8_t> changedColumns_;  // per pixel column: whether the band being looked at
                                           // changed there since the last frame
    std::vector<TerminalCell> cells_;      // the area's cells as last converted, without the text
    std::vector<uint8_t> work_;            // the screen's colour numbers with small text taken out
    std::vector<uint8_t> shownWork_;       // the same at the last frame
    std::array<Rgb, 256> shownPalette_{};
    std::vector<uint8_t> batchPixels_;  // RGBA, 8 x 8 a cell, as chafa takes them
    std::vector<size_t> batchCells_;
    std::vector<CellPattern> batchPatterns_;
    std::unordered_map<CellPattern, TerminalCell, PatternHash> converted_;
    std::unique_ptr<ColourCount> cellCounts_;
    std::unique_ptr<ColourCount> dotCounts_;
    std::vector<Overlay> overlays_;
};

// Whether a label's letters are still on the screen as written: most of its pixels keep its
// colour, and the box around them is not filled with that colour.
bool labelShows(const GraphicsScreen& screen, const GraphicsLabel& label);

}  // namespace pc::detail
