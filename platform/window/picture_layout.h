// How the window shows the PC's picture: the window's first and smallest sizes, where the
// picture goes in it, and the scaling that keeps every pixel line visible when a whole multiple
// does not fit.
#pragma once

#include <cstdint>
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
    // The same for the target pixels of `area` alone.
    void scaleArea(const uint32_t* source, const PictureArea& area, uint32_t* target);
    // The target rows (columns) that source rows (columns) first..last reach: what a change
    // there changes.
    std::pair<int, int> targetRows(int first, int last) const;
    std::pair<int, int> targetColumns(int left, int right) const;

  private:
    // The source pixels a target pixel covers along one axis, with the share of each (16.16
    // fixed point, summing to 65536).
    struct Span {
        int first = 0;
        std::vector<uint32_t> weights;
    };
    static std::vector<Span> spans(int sourceSize, int targetSize);
    static std::pair<int, int> reach(int first, int last, int sourceSize, int targetSize);
    void scaleAcrossWhole(const uint32_t* source, const PictureArea& area, uint32_t* target);
    void scaleBothWays(const uint32_t* source, const PictureArea& area, uint32_t* target);

    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool rowsOnly_ = false;  // a whole multiple across: only the rows need shares
    std::vector<Span> columns_;
    std::vector<Span> rows_;
    std::vector<uint32_t> widened_;  // two source rows repeated across
    std::vector<uint32_t> across_;   // source rows scaled across, three channels a pixel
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

}  // namespace pc::detail
