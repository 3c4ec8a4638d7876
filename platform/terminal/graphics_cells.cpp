#include "platform/terminal/graphics_cells.h"

#include <chafa.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "platform/cp437.h"

namespace pc::detail {

// Counts the colour numbers of a part of the screen.
class ColourCount {
  public:
    void add(uint8_t colour, int times = 1) {
        if (counts_[colour] == 0) seen_.push_back(colour);
        counts_[colour] += times;
    }
    // The most frequent colour other than `except` (or any colour when except is over 255),
    // or -1 when there is none.
    int mostFrequent(int except = 256) const {
        int best = -1;
        int bestCount = 0;
        for (const uint8_t colour : seen_) {
            if (colour == except) continue;
            if (counts_[colour] > bestCount) {
                best = colour;
                bestCount = counts_[colour];
            }
        }
        return best;
    }
    void clear() {
        for (const uint8_t colour : seen_) counts_[colour] = 0;
        seen_.clear();
    }
    size_t colours() const { return seen_.size(); }
    int count(uint8_t colour) const { return counts_[colour]; }

  private:
    std::array<int, 256> counts_{};
    std::vector<uint8_t> seen_;
};

namespace {

// chafa works on cells of 8 x 8 pixels; the cells to convert go to it in strips of this many.
constexpr int kChafaCell = 8;
constexpr size_t kBatchCells = 32;
// The converted patterns kept for reuse at most.
constexpr size_t kMostPatterns = 1 << 16;
constexpr char32_t kBrailleBlank = 0x2800;
constexpr char32_t kBrailleFull = 0x28FF;
// Text whose letters are fewer cell rows tall than this is written as characters.
constexpr double kReadableRows = 3.0;
// Colour 0 is a cell's background where it holds at least 1 / kBackgroundShare of the cell.
constexpr int kBackgroundShare = 3;
// Texts side by side on one line at most this many blank characters apart are one text.
constexpr int kMostBlanksWithinText = 3;

uint32_t packed(const Rgb& colour) {
    return (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | colour.blue;
}

// Counts the colours of a part of the screen run by run, in the order the runs come: the same
// counts, seen in the same order, as pixel by pixel, without a store to one counter for each
// pixel of the sky.
void count(const std::vector<uint8_t>& pixels, int width, int left, int top, int right, int bottom,
           ColourCount& counts) {
    if (left >= right || top >= bottom) return;
    uint8_t colour = pixels[static_cast<size_t>(top) * width + left];
    int run = 0;
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = left; x < right; ++x) {
            if (row[x] == colour) {
                ++run;
                continue;
            }
            counts.add(colour, run);
            colour = row[x];
            run = 1;
        }
    }
    counts.add(colour, run);
}

// Whether every pixel of the part of the screen is `colour`.
bool allOf(const std::vector<uint8_t>& pixels, int width, int left, int top, int right, int bottom,
           uint8_t colour) {
    for (int y = top; y < bottom; ++y) {
        const uint8_t* row = pixels.data() + static_cast<size_t>(y) * width;
        for (int x = left; x < right; ++x) {
            if (row[x] != colour) return false;
        }
    }
    return true;
}

// The part [first, last) of `extent` pixels that cell `index` of `cells` covers; never empty.
void span(int index, int cells, int extent, int& first, int& last) {
    first = index * extent / cells;
    last = std::max(first + 1, (index + 1) * extent / cells);
    first = std::min(first, extent - 1);
    last = std::min(last, extent);
}

// The cell of `cells` across `extent` pixels whose part (see span) holds `pixel`.
int cellOf(int pixel, int cells, int extent) {
    int cell = 0;
    while (cell + 1 < cells && (cell + 1) * extent / cells <= pixel) ++cell;
    return cell;
}

bool smallText(const GraphicsScreen& screen, const GraphicsLabel& label, const PictureArea& area) {
    return double(label.height) * area.rows / screen.height < kReadableRows;
}

}  // namespace

size_t GraphicsCellRenderer::PatternHash::operator()(const CellPattern& pattern) const {
    size_t hash = 14695981039346656037ull;  // FNV-1a
    for (const uint32_t colour : pattern) {
        hash = (hash ^ colour) * 1099511628211ull;
    }
    return hash;
}

bool labelShows(const GraphicsScreen& screen, const GraphicsLabel& label) {
    const size_t size = screen.pixels.size();
    size_t kept = 0;
    for (const uint32_t index : label.pixels) {
        if (index < size && screen.pixels[index] == label.colour) ++kept;
    }
    if (kept * 5 < label.pixels.size() * 4) return false;
    const int left = std::max(0, label.left);
    const int top = std::max(0, label.top);
    const int right = std::min(screen.width, label.left + label.width);
    const int bottom = std::min(screen.height, label.top + label.height);
    size_t box = 0;
    size_t sameColour = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            ++box;
            if (screen.pixels[static_cast<size_t>(y) * screen.width + x] == label.colour)
                ++sameColour;
        }
    }
    return sameColour - std::min(sameColour, kept) <= (box - std::min(box, kept)) / 2;
}

namespace {

// The arrow that stands for the pointer: one pointing up and left where the font has it, the
// up arrow of code page 437 in the Linux console's font, the backslash in ASCII.
char32_t pointerCharacterFor(SymbolSet symbols) {
    switch (symbols) {
        case SymbolSet::braille:
            return U'↖';
        case SymbolSet::halfBlocks:
            return U'↑';
        case SymbolSet::ascii:
            return U'\\';
    }
    return U'↖';
}

}  // namespace

GraphicsCellRenderer::GraphicsCellRenderer(SymbolSet symbols)
    : grid_(symbols == SymbolSet::braille ? DotGrid{2, 4} : DotGrid{1, 2}),
      pointerCharacter_(pointerCharacterFor(symbols)),
      cellCounts_(std::make_unique<ColourCount>()),
      dotCounts_(std::make_unique<ColourCount>()) {
    // The strips are small: handing them to a pool of threads costs more than it saves.
    chafa_set_n_threads(1);
    symbols_ = chafa_symbol_map_new();
    if (symbols == SymbolSet::halfBlocks) {
        chafa_symbol_map_add_by_tags(
            symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                   CHAFA_SYMBOL_TAG_VHALF));
    } else if (symbols == SymbolSet::ascii) {
        chafa_symbol_map_add_by_tags(
            symbols_,
            static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_ASCII));
    } else {
        chafa_symbol_map_add_by_tags(
            symbols_, static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_SPACE | CHAFA_SYMBOL_TAG_SOLID |
                                                   CHAFA_SYMBOL_TAG_BRAILLE));
    }
    config_ = chafa_canvas_config_new();
    chafa_canvas_config_set_geometry(config_, kBatchCells, 1);
    chafa_canvas_config_set_canvas_mode(config_, CHAFA_CANVAS_MODE_TRUECOLOR);
    chafa_canvas_config_set_pixel_mode(config_, CHAFA_PIXEL_MODE_SYMBOLS);
    chafa_canvas_config_set_symbol_map(config_, symbols_);
    chafa_canvas_config_set_color_extractor(config_, CHAFA_COLOR_EXTRACTOR_MEDIAN);
    chafa_canvas_config_set_dither_mode(config_, CHAFA_DITHER_MODE_NONE);
    chafa_canvas_config_set_preprocessing_enabled(config_, FALSE);
    canvas_ = chafa_canvas_new(config_);
    batchPixels_.assign(static_cast<size_t>(kBatchCells) * kChafaCell * kChafaCell * 4, 0xFF);
}

GraphicsCellRenderer::~GraphicsCellRenderer() {
    chafa_canvas_unref(canvas_);
    chafa_canvas_config_unref(config_);
    chafa_symbol_map_unref(symbols_);
}

void GraphicsCellRenderer::eraseSmallText(const GraphicsScreen& screen, const PictureArea& area) {
    work_ = screen.pixels;
    overlays_.clear();
    ColourCount counts;
    for (const GraphicsLabel& label : screen.labels) {
        if (!smallText(screen, label, area) || !labelShows(screen, label)) continue;
        // The text's pixels take the colour of the box around them.
        const int left = std::max(0, label.left);
        const int top = std::max(0, label.top);
        const int right = std::min(screen.width, label.left + label.width);
        const int bottom = std::min(screen.height, label.top + label.height);
        if (left >= right || top >= bottom) continue;
        counts.clear();
        count(screen.pixels, screen.width, left, top, right, bottom, counts);
        const int around = counts.mostFrequent(label.colour);
        const auto background = static_cast<uint8_t>(around < 0 ? 0 : around);
        for (const uint32_t index : label.pixels) {
            if (index < work_.size()) work_[index] = background;
        }
        overlays_.push_back({&label, background});
    }
}

void GraphicsCellRenderer::erasePointer(const GraphicsScreen& screen) {
    const GraphicsPointerMark& mark = screen.pointer;
    if (!mark.shown || mark.pixels.empty()) return;
    const auto indexOf = [&](int x, int y) { return static_cast<uint32_t>(y * screen.width + x); };
    const auto underPointer = [&](int x, int y) {
        return std::binary_search(mark.pixels.begin(), mark.pixels.end(), indexOf(x, y));
    };
    // The colour of the first pixel from (x, y) in direction (dx, dy) that the arrow left as it
    // was, or -1 at the edge of the screen.
    const auto nearestUncovered = [&](int x, int y, int dx, int dy) {
        for (x += dx, y += dy; x >= 0 && y >= 0 && x < screen.width && y < screen.height;
             x += dx, y += dy) {
            if (!underPointer(x, y)) return int{work_[indexOf(x, y)]};
        }
        return -1;
    };
    ColourCount& counts = *cellCounts_;
    counts.clear();
    for (int y = std::max(0, mark.y); y < std::min(screen.height, mark.y + mark.height); ++y) {
        for (int x = std::max(0, mark.x); x < std::min(screen.width, mark.x + mark.width); ++x) {
            if (!underPointer(x, y)) counts.add(work_[indexOf(x, y)]);
        }
    }
    const int around = std::max(0, counts.mostFrequent());
    // The arrow's pixels take back what it was drawn over, near enough, so that no dots of it
    // are left around the character at its tip: the colour on both sides of a pixel across or
    // down (a line running under the arrow), else the colour most of the rest of its box has.
    for (const uint32_t index : mark.pixels) {
        if (index >= work_.size()) continue;
        const int x = static_cast<int>(index % static_cast<uint32_t>(screen.width));
        const int y = static_cast<int>(index / static_cast<uint32_t>(screen.width));
        const int left = nearestUncovered(x, y, -1, 0);
        const int up = nearestUncovered(x, y, 0, -1);
        int colour = around;
        if (left >= 0 && left == nearestUncovered(x, y, 1, 0)) {
            colour = left;
        } else if (up >= 0 && up == nearestUncovered(x, y, 0, 1)) {
            colour = up;
        }
        work_[index] = static_cast<uint8_t>(colour);
    }
}

void GraphicsCellRenderer::takeSpans(const GraphicsScreen& screen) {
    screenWidth_ = screen.width;
    screenHeight_ = screen.height;
    columnSpans_.resize(static_cast<size_t>(columns_));
    for (int column = 0; column < columns_; ++column) {
        Span& across = columnSpans_[static_cast<size_t>(column)];
        span(column, columns_, screen.width, across.first, across.last);
    }
    rowSpans_.resize(static_cast<size_t>(rows_));
    for (int row = 0; row < rows_; ++row) {
        Span& down = rowSpans_[static_cast<size_t>(row)];
        span(row, rows_, screen.height, down.first, down.last);
    }
    changedColumns_.assign(static_cast<size_t>(screen.width), 0);
    // Each dot's part of its cell, in screen pixels.
    const auto dotsOf = [](const std::vector<Span>& cells, int dots, std::vector<Span>& out) {
        out.resize(cells.size() * static_cast<size_t>(dots));
        for (size_t cell = 0; cell < cells.size(); ++cell) {
            for (int dot = 0; dot < dots; ++dot) {
                Span& part = out[cell * static_cast<size_t>(dots) + static_cast<size_t>(dot)];
                span(dot, dots, cells[cell].last - cells[cell].first, part.first, part.last);
                part.first += cells[cell].first;
                part.last += cells[cell].first;
            }
        }
    };
    dotsOf(columnSpans_, grid_.across, columnDots_);
    dotsOf(rowSpans_, grid_.down, rowDots_);
}

// Compares the rows of `band` with the last frame's, 8 pixels at a time, and marks the pixel
// columns where they differ; returns whether any did. A band of rows is one run of memory, so an
// unchanged one costs a single comparison.
bool GraphicsCellRenderer::markChangedColumns(int width, Span band) {
    const size_t start = static_cast<size_t>(band.first) * width;
    const size_t size = static_cast<size_t>(band.last - band.first) * width;
    if (std::memcmp(work_.data() + start, shownWork_.data() + start, size) == 0) return false;
    std::fill(changedColumns_.begin(), changedColumns_.end(), uint8_t{0});
    for (int y = band.first; y < band.last; ++y) {
        const uint8_t* now = work_.data() + static_cast<size_t>(y) * width;
        const uint8_t* before = shownWork_.data() + static_cast<size_t>(y) * width;
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            uint64_t nowWord = 0;
            uint64_t beforeWord = 0;
            std::memcpy(&nowWord, now + x, sizeof nowWord);
            std::memcpy(&beforeWord, before + x, sizeof beforeWord);
            if (nowWord == beforeWord) continue;
            for (int pixel = x; pixel < x + 8; ++pixel) {
                changedColumns_[static_cast<size_t>(pixel)] |= now[pixel] != before[pixel];
            }
        }
        for (; x < width; ++x) changedColumns_[static_cast<size_t>(x)] |= now[x] != before[x];
    }
    return true;
}

bool GraphicsCellRenderer::cellChanged(Span across) const {
    return std::any_of(changedColumns_.begin() + across.first,
                       changedColumns_.begin() + across.last,
                       [](uint8_t changed) { return changed != 0; });
}

void GraphicsCellRenderer::poolCell(const GraphicsScreen& screen, int column, int row) {
    const size_t cell = static_cast<size_t>(row) * columns_ + column;
    const int left = columnSpans_[static_cast<size_t>(column)].first;
    const int right = columnSpans_[static_cast<size_t>(column)].last;
    const int top = rowSpans_[static_cast<size_t>(row)].first;
    const int bottom = rowSpans_[static_cast<size_t>(row)].last;
    // A cell of one colour (most of the sky) needs no counting.
    const uint8_t first = work_[static_cast<size_t>(top) * screen.width + left];
    if (allOf(work_, screen.width, left, top, right, bottom, first)) {
        const uint32_t colour = packed(screen.palette[first]);
        cells_[cell] = {U' ', colour, colour};
        return;
    }
    ColourCount& counts = *cellCounts_;
    counts.clear();
    count(work_, screen.width, left, top, right, bottom, counts);
    // The background is the colour most of the cell has; but colour 0, the screen's background,
    // where it holds a good part of the cell: a line through a narrow cell does not turn the
    // sky behind it into a block of the line's colour.
    auto background = static_cast<uint8_t>(counts.mostFrequent());
    const int pixels = (right - left) * (bottom - top);
    if (counts.count(0) * kBackgroundShare >= pixels) background = 0;
    const uint32_t backgroundColour = packed(screen.palette[background]);
    if (counts.colours() == 1) {
        cells_[cell] = {U' ', backgroundColour, backgroundColour};
        return;
    }
    // Each dot shows what stands out of the cell's background anywhere in its part of the cell,
    // so that a single pixel (a star) or a thin line is not averaged away.
    CellPattern pattern{};
    pattern[0] = backgroundColour;
    const Span* dotsAcross = columnDots_.data() + static_cast<size_t>(column) * grid_.across;
    const Span* dotsDown = rowDots_.data() + static_cast<size_t>(row) * grid_.down;
    for (int down = 0; down < grid_.down; ++down) {
        for (int across = 0; across < grid_.across; ++across) {
            const Span dotAcross = dotsAcross[across];
            const Span dotDown = dotsDown[down];
            int standing = -1;  // a dot of the background alone shows the background
            if (!allOf(work_, screen.width, dotAcross.first, dotDown.first, dotAcross.last,
                       dotDown.last, background)) {
                dotCounts_->clear();
                count(work_, screen.width, dotAcross.first, dotDown.first, dotAcross.last,
                      dotDown.last, *dotCounts_);
                standing = dotCounts_->mostFrequent(background);
            }
            pattern[static_cast<size_t>(1 + down * grid_.across + across)] =
                packed(screen.palette[static_cast<size_t>(standing >= 0 ? standing : background)]);
        }
    }
    // A pattern met before (most stars look alike) needs no conversion.
    const auto known = converted_.find(pattern);
    if (known != converted_.end()) {
        cells_[cell] = known->second;
        return;
    }
    const int dotWidth = kChafaCell / grid_.across;
    const int dotHeight = kChafaCell / grid_.down;
    const int stride = kBatchCells * kChafaCell * 4;
    const size_t slot = batchCells_.size();
    for (int dot = 0; dot < grid_.across * grid_.down; ++dot) {
        const uint32_t colour = pattern[static_cast<size_t>(1 + dot)];
        const int down = dot / grid_.across;
        const int across = dot % grid_.across;
        for (int y = 0; y < dotHeight; ++y) {
            uint8_t* out = batchPixels_.data() +
                           static_cast<size_t>(down * dotHeight + y) * stride +
                           (slot * kChafaCell + static_cast<size_t>(across * dotWidth)) * 4;
            for (int x = 0; x < dotWidth; ++x, out += 4) {
                out[0] = static_cast<uint8_t>(colour >> 16);
                out[1] = static_cast<uint8_t>(colour >> 8);
                out[2] = static_cast<uint8_t>(colour);
            }
        }
    }
    batchCells_.push_back(cell);
    batchPatterns_.push_back(pattern);
    if (batchCells_.size() == kBatchCells) convertBatch();
}

TerminalCell GraphicsCellRenderer::dotsOnBackground(const CellPattern& pattern) const {
    const uint32_t around = pattern[0];
    const auto brightness = [](uint32_t colour) {
        return ((colour >> 16) & 0xFF) + ((colour >> 8) & 0xFF) + (colour & 0xFF);
    };
    uint32_t foreground = around;
    unsigned set = 0;
    for (int down = 0; down < grid_.down; ++down) {
        for (int across = 0; across < grid_.across; ++across) {
            const uint32_t colour = pattern[static_cast<size_t>(1 + down * grid_.across + across)];
            if (colour == around) continue;
            set |= 1u << (down * grid_.across + across);
            if (foreground == around || brightness(colour) > brightness(foreground)) {
                foreground = colour;
            }
        }
    }
    if (grid_.across == 1) {
        // Half blocks: the upper dot, the lower, or both.
        static constexpr std::array<char32_t, 4> kHalves = {U' ', U'▀', U'▄', U'█'};
        return {kHalves[set & 3], foreground, around};
    }
    // Braille: the dots of the left column are 1, 2, 3, 7 from the top, of the right 4, 5, 6, 8.
    static constexpr std::array<unsigned, 8> kBrailleBits = {0x01, 0x08, 0x02, 0x10,
                                                             0x04, 0x20, 0x40, 0x80};
    unsigned dots = 0;
    for (size_t dot = 0; dot < kBrailleBits.size(); ++dot) {
        if ((set & (1u << dot)) != 0) dots |= kBrailleBits[dot];
    }
    return {kBrailleBlank + dots, foreground, around};
}

void GraphicsCellRenderer::convertBatch() {
    if (batchCells_.empty()) return;
    chafa_canvas_draw_all_pixels(canvas_, CHAFA_PIXEL_RGBA8_UNASSOCIATED, batchPixels_.data(),
                                 kBatchCells * kChafaCell, kChafaCell,
                                 kBatchCells * kChafaCell * 4);
    for (size_t slot = 0; slot < batchCells_.size(); ++slot) {
        const auto x = static_cast<gint>(slot);
        gint foreground = 0;
        gint background = 0;
        chafa_canvas_get_colors_at(canvas_, x, 0, &foreground, &background);
        TerminalCell cell{chafa_canvas_get_char_at(canvas_, x, 0),
                          static_cast<uint32_t>(std::max(0, foreground)),
                          static_cast<uint32_t>(std::max(0, background))};
        const uint32_t around = batchPatterns_[slot][0];
        const bool blank = cell.character == U' ' || cell.character == kBrailleBlank;
        if (blank) {
            // A blank's foreground shows nowhere, and chafa leaves in it a colour it worked out
            // for another symbol or another cell of the strip: a blank is decided by its
            // background alone, so that a cell converts the same whatever is converted with it.
            // A blank in another colour than the cell's background (a cell full of a line's
            // dots) keeps the background behind its dots, as below.
            cell = cell.background == around ? TerminalCell{U' ', around, around}
                                             : dotsOnBackground(batchPatterns_[slot]);
        } else {
            // Dots are drawn in their colour on the cell's background, not the other way round,
            // so that a line keeps its width.
            if (cell.character >= kBrailleBlank && cell.character <= kBrailleFull &&
                cell.foreground == around && cell.background != around) {
                cell.character = kBrailleFull - (cell.character - kBrailleBlank);
                std::swap(cell.foreground, cell.background);
            }
            // Dots of two colours on the sky (a star on a line): chafa can give the cell one of
            // them as its background, a block of colour. The sky's colour stays behind, and the
            // dots take the brighter colour, so that the star shows.
            if (cell.foreground != around && cell.background != around) {
                cell = dotsOnBackground(batchPatterns_[slot]);
            }
        }
        // A blank's foreground shows nowhere (dots on the background can come out as one):
        // keep it from counting as a change.
        if (cell.character == kBrailleBlank || cell.character == U' ') {
            cell = {U' ', cell.background, cell.background};
        }
        cells_[batchCells_[slot]] = cell;
        if (converted_.size() >= kMostPatterns) converted_.clear();
        converted_.emplace(batchPatterns_[slot], cell);
    }
    batchCells_.clear();
    batchPatterns_.clear();
}

void GraphicsCellRenderer::writeLabels(const GraphicsScreen& screen, const PictureArea& area,
                                       CellFrame& frame) const {
    const std::vector<TextLine> lines = layOutLabels(screen, area);
    for (const TextLine& line : lines) {
        if (line.row < 0 || line.row >= area.rows) continue;
        for (size_t part = 0; part < line.overlays.size(); ++part) {
            const Overlay& overlay = overlays_[line.overlays[part]];
            const GraphicsLabel& label = *overlay.label;
            const uint32_t foreground = packed(screen.palette[label.colour]);
            const uint32_t background = packed(screen.palette[overlay.background]);
            const int start = line.columns[part];
            for (size_t index = 0; index < label.text.size(); ++index) {
                const int column = start + static_cast<int>(index);
                if (column < 0 || column >= area.columns) continue;
                const auto code = static_cast<uint8_t>(label.text[index]);
                frame.at(area.left - 1 + column, area.top - 1 + line.row) = {
                    kCp437ToUnicode[code], foreground, background};
            }
        }
    }
}

void GraphicsCellRenderer::writePointer(const GraphicsScreen& screen, const PictureArea& area,
                                        CellFrame& frame) const {
    const GraphicsPointerMark& mark = screen.pointer;
    if (!mark.shown || mark.x < 0 || mark.y < 0 || mark.x >= screen.width ||
        mark.y >= screen.height)
        return;
    // In the cell of the tip, over the text too: the arrow lies over everything on the screen.
    TerminalCell& cell = frame.at(area.left - 1 + cellOf(mark.x, area.columns, screen.width),
                                  area.top - 1 + cellOf(mark.y, area.rows, screen.height));
    const uint8_t tip = screen.pixels[static_cast<size_t>(mark.y) * screen.width + mark.x];
    cell = {pointerCharacter_, packed(screen.palette[tip]), cell.background};
}

std::vector<GraphicsCellRenderer::TextLine> GraphicsCellRenderer::layOutLabels(
    const GraphicsScreen& screen, const PictureArea& area) const {
    const auto cellColumn = [&](double x) {
        return static_cast<int>(x * area.columns / screen.width);
    };
    // The labels written side by side at the same height form one line of text.
    std::vector<size_t> order(overlays_.size());
    for (size_t index = 0; index < order.size(); ++index) order[index] = index;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const GraphicsLabel& first = *overlays_[a].label;
        const GraphicsLabel& second = *overlays_[b].label;
        return std::tie(first.top, first.height, first.left) <
               std::tie(second.top, second.height, second.left);
    });
    std::vector<TextLine> lines;
    for (const size_t index : order) {
        const GraphicsLabel& label = *overlays_[index].label;
        if (lines.empty() || lines.back().top != label.top || lines.back().height != label.height) {
            lines.push_back({label.top, label.height, {}, {}, 0});
        }
        lines.back().overlays.push_back(index);
    }
    for (TextLine& line : lines) {
        // Each part starts where its box starts when the text fits it, else centred on it; and
        // never before the end of the part to its left plus the blanks between them in the
        // screen's own characters. Parts a few blanks apart are pieces of one text (a value
        // written after its name, typed characters) and keep exactly those blanks.
        int end = 0;
        const GraphicsLabel* previous = nullptr;
        for (const size_t index : line.overlays) {
            const GraphicsLabel& label = *overlays_[index].label;
            const int length = static_cast<int>(label.text.size());
            const int first = cellColumn(label.left);
            const int last = cellColumn(label.left + label.width - 1);
            const int centred =
                static_cast<int>(cellColumn(label.left + label.width / 2.0) - length / 2.0 + 0.5);
            int start = last - first + 1 >= length ? first : centred;
            if (previous != nullptr) {
                const double characterWidth =
                    double(previous->width) / std::max<size_t>(1, previous->text.size());
                const int blanks = std::max(
                    0, static_cast<int>(std::lround(
                           (label.left - previous->left - previous->width) / characterWidth)));
                start =
                    blanks <= kMostBlanksWithinText ? end + blanks : std::max(start, end + blanks);
            }
            line.columns.push_back(start);
            end = start + length;
            previous = &label;
        }
        // Kept inside the picture, the whole line moved together.
        const int shift = std::max(-line.columns.front(), std::min(0, area.columns - end));
        for (int& column : line.columns) column += shift;
    }
    // Rows: each line on the row of its middle, unless a line above already holds cells it
    // needs (with a blank between), then on the next free row down; lines pushed past the last
    // row then move up as far as they must, in their order.
    const auto collides = [&](const TextLine& a, const TextLine& b) {
        if (a.row != b.row) return false;
        for (size_t i = 0; i < a.columns.size(); ++i) {
            const int aFirst = a.columns[i];
            const int aLast =
                aFirst + static_cast<int>(overlays_[a.overlays[i]].label->text.size());
            for (size_t j = 0; j < b.columns.size(); ++j) {
                const int bFirst = b.columns[j];
                const int bLast =
                    bFirst + static_cast<int>(overlays_[b.overlays[j]].label->text.size());
                if (aFirst <= bLast && bFirst <= aLast) return true;  // a blank kept between
            }
        }
        return false;
    };
    std::vector<TextLine*> placed;
    for (TextLine& line : lines) {
        line.row =
            std::clamp(static_cast<int>((line.top + line.height / 2.0) * area.rows / screen.height),
                       0, area.rows - 1);
        while (std::any_of(placed.begin(), placed.end(),
                           [&](const TextLine* other) { return collides(line, *other); })) {
            ++line.row;
        }
        placed.push_back(&line);
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TextLine* a, const TextLine* b) { return a->row > b->row; });
    for (size_t index = 0; index < placed.size(); ++index) {
        TextLine& line = *placed[index];
        line.row = std::min(line.row, area.rows - 1);
        while (std::any_of(placed.begin(), placed.begin() + static_cast<ptrdiff_t>(index),
                           [&](const TextLine* other) { return collides(line, *other); })) {
            --line.row;
        }
    }
    return lines;
}

void GraphicsCellRenderer::draw(const GraphicsScreen& screen, const PictureArea& area,
                                CellFrame& frame) {
    if (screen.width <= 0 || screen.height <= 0 || area.columns <= 0 || area.rows <= 0) return;
    eraseSmallText(screen, area);
    erasePointer(screen);
    // Only the cells whose part of the screen changed are converted again; the rest keep what
    // they were converted to.
    const bool geometry = area.columns != columns_ || area.rows != rows_ ||
                          screen.width != screenWidth_ || screen.height != screenHeight_;
    const bool whole =
        geometry || shownWork_.size() != work_.size() || shownPalette_ != screen.palette;
    if (whole) {
        columns_ = area.columns;
        rows_ = area.rows;
        cells_.assign(static_cast<size_t>(columns_) * rows_, TerminalCell{});
        shownPalette_ = screen.palette;
    }
    if (geometry) takeSpans(screen);
    for (int row = 0; row < rows_; ++row) {
        const Span down = rowSpans_[static_cast<size_t>(row)];
        if (!whole && !markChangedColumns(screen.width, down)) continue;
        for (int column = 0; column < columns_; ++column) {
            const Span across = columnSpans_[static_cast<size_t>(column)];
            if (!whole && !cellChanged(across)) continue;
            poolCell(screen, column, row);
        }
    }
    convertBatch();
    shownWork_.swap(work_);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            frame.at(area.left - 1 + column, area.top - 1 + row) =
                cells_[static_cast<size_t>(row) * columns_ + column];
        }
    }
    writeLabels(screen, area, frame);
    writePointer(screen, area, frame);
}

}  // namespace pc::detail
