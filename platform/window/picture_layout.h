// How the window shows the PC's picture: the window's first and smallest sizes, where the
// picture goes in it, and the scaling that keeps every pixel line visible when a whole multiple
// does not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace pc::detail {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Every PC mode fills a 4:3 monitor: a mode `modeWidth` pixels across shows, at its own size,
// as modeWidth x modeWidth * 3 / 4 (the text screen's 640 x 400 as 640 x 480).
constexpr PictureRect pictureBox(int modeWidth) {
    return {0, 0, modeWidth, modeWidth * 3 / 4};
}

// Where the picture of a mode `modeWidth` pixels across goes in an output of the given size
// (pixels), centred, the rest black: the largest whole multiple of its box that fits, which keeps
// the picture sharp, as long as that fills at least seven eighths of the height that the largest
// 4:3 rectangle would; else (on most laptop screens, and when not even the box fits) that
// largest rectangle, which the window fills by scaling by area.
PictureRect placePicture(int outputWidth, int outputHeight, int modeWidth);

// The desktop's scale factor (1 at 96 dots an inch, 2 at 192) from the dots an inch its
// settings give; 1 when they give none. Kept between 1 and 4.
double desktopScale(double dotsPerInch);

// The smallest window in which the text screen stays readable: the text picture at its own size
// as the desktop's scale factor enlarges it, but never larger than the usable area.
PictureRect smallestWindow(double scale, int usableWidth, int usableHeight);

// The window's first size for a mode `modeWidth` pixels across, in a usable screen area of the
// given size: the picture's size there as placePicture chooses it, never smaller than the
// smallest window.
PictureRect firstWindowSize(int modeWidth, double scale, int usableWidth, int usableHeight);

// A rectangle of a picture: rows first..last, columns left..right.
struct PictureArea {
    int first = 0;
    int last = 0;
    int left = 0;
    int right = 0;
    friend bool operator==(const PictureArea&, const PictureArea&) = default;
};

// Scales pictures of 0xRRGGBB pixels of one size to another, by area: each target pixel is the
// average of the source area it covers, so that no line of the source is dropped, however thin;
// a whole multiple repeats each pixel. Kept from one picture to the next, it scales only the rows
// asked for, so that the window redraws what changed.
class PictureScaler {
  public:
    void configure(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);
    bool configuredFor(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) const;
    // Target rows firstRow..lastRow of the picture `source` (sourceWidth x sourceHeight pixels)
    // into `target` (targetWidth x targetHeight pixels).
    void scaleRows(const uint32_t* source, int firstRow, int lastRow, uint32_t* target);
    // The same for the target pixels of `area` alone; with `stride`, into a target whose rows
    // are that many pixels apart (the window's memory, where the picture is one part).
    void scaleArea(const uint32_t* source, const PictureArea& area, uint32_t* target);
    void scaleArea(const uint32_t* source, const PictureArea& area, uint32_t* target,
                   ptrdiff_t stride);
    // Target pixels left..right of target row `row` alone, as scaleArea gives them, without its
    // set-up: for the many short runs of a picture of moving stars.
    void scaleRun(const uint32_t* source, int row, int left, int right, uint32_t* target,
                  ptrdiff_t stride) const;
    // The same from a graphics screen's colour numbers (a byte a pixel) and its colours
    // (0xRRGGBB), for which no picture of colours need be kept.
    void scaleRun(const uint8_t* colourNumbers, const uint32_t* colours, int row, int left,
                  int right, uint32_t* target, ptrdiff_t stride) const;
    // The target rows (columns) that source rows (columns) first..last reach: what a change
    // there changes.
    std::pair<int, int> targetRows(int first, int last) const;
    std::pair<int, int> targetColumns(int left, int right) const;
    // Exactly the target rows (columns) whose pixels read source row (column) `index`, and the
    // source rows a target row reads: what a change of that one source pixel changes.
    std::pair<int, int> rowsReading(int index) const { return rowsReading_[size_t(index)]; }
    std::pair<int, int> columnsReading(int index) const { return columnsReading_[size_t(index)]; }
    std::pair<int, int> sourceRowsOf(int row) const { return sourceRows_[size_t(row)]; }
    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

  private:
    // The source pixels a target pixel covers along one axis, with the share of each (16.16
    // fixed point, summing to 65536).
    struct Span {
        int first = 0;
        std::vector<uint32_t> weights;
    };
    static std::vector<Span> spans(int sourceSize, int targetSize);
    template <typename Pixels>
    void scaleRunOf(const Pixels& source, int row, int left, int right, uint32_t* target,
                    ptrdiff_t stride) const;
    static std::pair<int, int> reach(int first, int last, int sourceSize, int targetSize);
    void scaleAcrossWhole(const uint32_t* source, const PictureArea& area, uint32_t* target,
                          ptrdiff_t stride);
    void scaleBothWays(const uint32_t* source, const PictureArea& area, uint32_t* target,
                       ptrdiff_t stride);

    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool rowsOnly_ = false;  // a whole multiple across: only the rows need shares
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<uint32_t> widened_;  // two source rows repeated across
    std::vector<uint32_t> across_;   // source rows scaled across, three channels a pixel
    std::vector<std::pair<int, int>> sourceRows_;  // a target row's source rows
    std::vector<uint32_t> lowerShares_;            // of a target row's second source row, in 256ths
    std::vector<int> columnSource_;  // a target column's source column (a whole multiple)
    std::vector<std::pair<int, int>> rowsReading_;     // a source row's target rows
    std::vector<std::pair<int, int>> columnsReading_;  // a source column's target columns
};

// Scales a whole picture by area, as PictureScaler does.
void scaleByArea(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                 std::vector<uint32_t>& target, int targetWidth, int targetHeight);

// Where `now` differs from `before`, two pictures of width x height pixels: for each band of
// kChangeTile rows, the runs of kChangeTile-pixel tiles in which something changed, each as the
// area of its changed rows and columns. A picture of many small changes (stars that move) goes
// out in small rectangles, few enough that each costs the display server little.
constexpr int kChangeTile = 8;
constexpr int kJoinedGap = 8;  // unchanged tiles between two changed ones that share an area
std::vector<PictureArea> changedAreas(const std::vector<uint32_t>& now,
                                      const std::vector<uint32_t>& before, int width, int height);

// Pixels left..right of one row of a picture.
struct PictureRun {
    int row = 0;
    int left = 0;
    int right = 0;
    friend bool operator==(const PictureRun&, const PictureRun&) = default;
};

// Where `now` differs from `before`, two graphics screens of width x height colour numbers (a
// byte a pixel), compared 64 pixels at a time: each row's runs of changed pixels, in the order
// of rows and columns. Changed pixels at most kRunJoin columns apart share a run.
constexpr int kRunJoin = 8;
void findChangedRuns(std::span<const uint8_t> now, std::span<const uint8_t> before, int width,
                     int height, std::vector<PictureRun>& runs);

// The target pixels that changed source runs (in the order findChangedRuns gives them) change
// through `scaler`: each target row's runs of columns, in order, those at most kRunJoin apart
// joined.
void targetRunsOf(const PictureScaler& scaler, std::span<const PictureRun> sourceRuns,
                  std::vector<PictureRun>& targetRuns);

// Target runs as rectangles banded as the X protocol's YXBanded clip lists are: rows with the
// same runs form one band of rectangles of one height, in the order of rows and columns.
std::vector<PictureRect> bandedRectangles(std::span<const PictureRun> runs);

// What it costs the display server (Xvfb, measured a frame apart, its caches cold) to copy
// rectangles out of the window's shared memory, in pixels copied: besides each pixel, a row of a
// rectangle as 60 pixels, a rectangle as 200 and a clip list as 2,000 (the one request is the
// same for every choice and not counted); a clip list longer than kMostClipRectangles costs it
// much more again. A whole 1280 x 960 window costs about 0.5 ms, 3,000 rectangles of stars
// about 0.45 ms, the same as 1,000 boxes of 8 rows about 0.35 ms.
constexpr int64_t kRowCost = 60;
constexpr int64_t kRectangleCost = 200;
constexpr int64_t kClipListCost = 2000;
constexpr size_t kMostClipRectangles = 4000;
constexpr size_t kFewRectangles = 64;  // sent as they are without weighing the others
constexpr int kCoarseBand = 8;         // rows of the bands of the coarser choice
constexpr int kCoarseJoin = 32;        // columns between two of its boxes that one box covers

// What sending `rectangles` costs the server, in pixels (above); the most there is when the
// list is too long to send.
int64_t sendingCost(std::span<const PictureRect> rectangles);

// Runs (in the order of rows and columns) as boxes, one band of boxes for each `band` rows of
// the picture, each as high as the band's rows that changed, covering the runs in those rows
// and joining those at most `join` columns apart: fewer rectangles in fewer bands, banded.
std::vector<PictureRect> snappedToBands(std::span<const PictureRun> runs, int band, int join);

// The rectangles to send of changed runs (in the order of rows and columns) for the least cost
// to the server: their bandedRectangles, those snapped to bands of kCoarseBand rows, or the one
// box around them. Empty when nothing changed.
std::vector<PictureRect> rectanglesToSend(std::span<const PictureRun> runs);

}  // namespace pc::detail
