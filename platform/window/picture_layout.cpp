/*
 * Works out where a picture goes in its window, scales it there by area, and finds the least
 * costly rectangles that bring a changed picture up to date. Sizes come first: a 4:3 rectangle, or
 * a whole multiple of the mode's box, inside the room there is. The scaler must be configured for
 * a source and target size before it scales; its tables then serve both the drawing and the
 * mapping of changes. Changes flow from two frames to runs of source pixels, through the scaler's
 * tables to runs of target pixels, and on to rectangles chosen by their estimated cost. Rows and
 * columns of runs and areas are inclusive at both ends; rectangles carry a width and height
 * instead.
 */
#include "platform/window/picture_layout.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace pc::detail {
namespace {

// The mode width whose box, times the desktop's scale, sets the smallest window.
constexpr int kTextPictureWidth = 640;
// The density that counts as scale 1.
constexpr double kPlainDotsPerInch = 96.0;

// The largest 4:3 rectangle in width x height, centred.
PictureRect fitFourThree(int width, int height) {
    // Full width is tried first, and the height decides when that is too tall. In 1000 x 600 the
    // height would be 750, so it becomes 600 high and 800 wide, placed at 100, 0.
    int w = width;
    int h = width * 3 / 4;
    if (h > height) {
        h = height;
        w = height * 4 / 3;
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// The size of the picture of a mode `modeWidth` pixels across in an area of width x height:
// the largest whole multiple of its box that fits, unless that leaves more than an eighth of the
// largest 4:3 size unused (or no multiple fits); then that largest size.
PictureRect pictureSize(int width, int height, int modeWidth) {
    const PictureRect box = pictureBox(modeWidth);
    const PictureRect largest = fitFourThree(width, height);
    // Whole division, so the smaller of the two counts is the largest multiple that fits both
    // ways; 0 means the box itself is too big.
    const int multiple = std::min(width / box.width, height / box.height);
    // In whole numbers, to avoid fractions: the multiple stays if it reaches 7/8 of the largest
    // height. A box of 640 x 480 in 1920 x 1080 fits twice, and 960 * 8 = 7680 is not below 1080 *
    // 7 = 7560, so it stays. In 1600 x 1200 the same 7680 is below 8400, and the largest size is
    // taken.
    if (multiple < 1 || box.height * multiple * 8 < largest.height * 7) {
        // Only the size counts here; the position is left at 0 for the caller to work out.
        return {0, 0, largest.width, largest.height};
    }
    return {0, 0, box.width * multiple, box.height * multiple};
}

}  // namespace

// Centres the size from pictureSize in the output. A size or mode of 0 or less is turned away
// first, before any division by the mode's box. An odd pixel left over goes to the right or the
// bottom.
PictureRect placePicture(int outputWidth, int outputHeight, int modeWidth) {
    if (modeWidth <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    const PictureRect size = pictureSize(outputWidth, outputHeight, modeWidth);
    return {(outputWidth - size.width) / 2, (outputHeight - size.height) / 2, size.width,
            size.height};
}

// 192 dots an inch give 2.0. The result is held between 1 and 4, so 72 gives 1 rather than 0.75,
// and 480 gives 4 rather than 5.
double desktopScale(double dotsPerInch) {
    // Written as a negated test so that a NaN also ends here, as do 0 (no setting) and negative
    // values.
    if (!(dotsPerInch > 0.0)) return 1.0;
    return std::clamp(dotsPerInch / kPlainDotsPerInch, 1.0, 4.0);
}

// The text picture's box at the desktop's scale or, when that exceeds the usable area in either
// direction, the largest 4:3 size that fits there.
PictureRect smallestWindow(double scale, int usableWidth, int usableHeight) {
    const PictureRect text = pictureBox(kTextPictureWidth);
    const int width = static_cast<int>(std::lround(text.width * scale));
    const int height = static_cast<int>(std::lround(text.height * scale));
    if (width <= usableWidth && height <= usableHeight) return {0, 0, width, height};
    const PictureRect fitted = fitFourThree(usableWidth, usableHeight);
    return {0, 0, fitted.width, fitted.height};
}

// Takes the larger of the two sizes on each side separately. Both were already fitted to the
// usable area, so the result does not exceed it either.
PictureRect firstWindowSize(int modeWidth, double scale, int usableWidth, int usableHeight) {
    const PictureRect smallest = smallestWindow(scale, usableWidth, usableHeight);
    const PictureRect size = pictureSize(usableWidth, usableHeight, modeWidth);
    return {0, 0, std::max(size.width, smallest.width), std::max(size.height, smallest.height)};
}

// For each target pixel, the source pixels it covers and the share of each, in 1/65536. From 3
// pixels to 2 the step is 1.5: target 0 covers source 0 wholly and half of source 1, so its shares
// are 43691 and 21845. The shares of a span add up to exactly 65536, which keeps a flat colour
// unchanged and bounds the sums in the scaling. Both sizes must be above 0.
std::vector<PictureScaler::Span> PictureScaler::spans(int sourceSize, int targetSize) {
    std::vector<Span> result(static_cast<size_t>(targetSize));
    const double step = static_cast<double>(sourceSize) / targetSize;
    for (int index = 0; index < targetSize; ++index) {
        const double from = index * step;
        // Capped, because the multiplication can round to a little past the last source pixel.
        const double to = std::min<double>((index + 1) * step, sourceSize);
        Span& span = result[static_cast<size_t>(index)];
        span.first = static_cast<int>(from);
        // A source pixel that is only touched at its edge is left out: an end of exactly 2.0 gives
        // a last pixel of 1. Since the end lies beyond the start, there is at least one pixel in
        // the span, and the search for the largest share has something to find.
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1);
        // Unsigned on purpose: when the rounded shares add up to more than 65536, the correction
        // below wraps around and still lands on the right value.
        uint32_t given = 0;
        for (int source = span.first; source <= last; ++source) {
            const double covered =
                std::min<double>(to, source + 1) - std::max<double>(from, source);
            const auto weight = static_cast<uint32_t>(std::lround(covered / step * 65536.0));
            span.weights.push_back(weight);
            given += weight;
        }
        // Rounding leaves the shares a little off 1; the largest takes the difference.
        auto largest = std::max_element(span.weights.begin(), span.weights.end());
        *largest = *largest + 65536 - given;
    }
    return result;
}

// Builds the tables for one pair of sizes. Every scaling and mapping method relies on them, so
// this must run first, with sizes above 0. Repeating the same sizes costs only a comparison, so it
// can be called for each frame.
void PictureScaler::configure(int sourceWidth, int sourceHeight, int targetWidth,
                              int targetHeight) {
    if (configuredFor(sourceWidth, sourceHeight, targetWidth, targetHeight)) return;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    // With at least as many target rows as source rows, a target row is no taller than a source
    // row and so meets two at most. 640 x 400 to 1280 x 960 qualifies; to 1000 x 960 does not, as
    // 1000 is no multiple of 640.
    rowsOnly_ = targetWidth % sourceWidth == 0 && targetHeight >= sourceHeight;
    columns_.clear();
    rows_.clear();
    if (!rowsOnly_) {
        columns_ = spans(sourceWidth, targetWidth);
        rows_ = spans(sourceHeight, targetHeight);
    }
    // Which source pixels each target pixel reads, as the scaling below reads them, and back.
    sourceRows_.assign(static_cast<size_t>(targetHeight), {0, 0});
    // The share of the lower source row in 1/256, used only when rowsOnly_ is set; 0 where a
    // target row reads a single row.
    lowerShares_.assign(static_cast<size_t>(targetHeight), 0);
    columnSource_.assign(static_cast<size_t>(targetWidth), 0);
    // Each range starts out empty, with its first beyond its last, so that the first target noted
    // sets both ends.
    rowsReading_.assign(static_cast<size_t>(sourceHeight), {targetHeight, -1});
    columnsReading_.assign(static_cast<size_t>(sourceWidth), {targetWidth, -1});
    const auto note = [](std::pair<int, int>& reading, int target) {
        reading.first = std::min(reading.first, target);
        reading.second = std::max(reading.second, target);
    };
    for (int y = 0; y < targetHeight; ++y) {
        std::pair<int, int> read;
        if (rowsOnly_) {
            // Must stay the same sum as in scaleAcrossWhole, or scaleRun would draw other pixels
            // than scaleArea. With 400 rows to 960, target row 2 runs from 213 to 320. It crosses
            // the boundary at 256, so it reads rows 0 and 1, and the lower share is 64 * 256 / 107
            // = 153.
            const int64_t from = int64_t{y} * sourceHeight * 256 / targetHeight;
            const int64_t to = int64_t{y + 1} * sourceHeight * 256 / targetHeight;
            const int first = static_cast<int>(from / 256);
            const int64_t boundary = int64_t{first + 1} * 256;
            // When this holds, the end lies past the boundary and the start before it, so the
            // division below never divides by 0 and the lower share stays under 256.
            const bool two = to > boundary && first + 1 < sourceHeight;
            read = {first, two ? first + 1 : first};
            lowerShares_[static_cast<size_t>(y)] =
                two ? static_cast<uint32_t>((to - boundary) * 256 / (to - from)) : 0;
        } else {
            const Span& span = rows_[static_cast<size_t>(y)];
            read = {span.first, span.first + static_cast<int>(span.weights.size()) - 1};
        }
        sourceRows_[static_cast<size_t>(y)] = read;
        for (int row = read.first; row <= read.second; ++row)
            note(rowsReading_[static_cast<size_t>(row)], y);
    }
    for (int x = 0; x < targetWidth; ++x) {
        if (rowsOnly_) {
            // At twice the width, target column 5 reads source column 2.
            columnSource_[static_cast<size_t>(x)] = x / (targetWidth / sourceWidth);
            note(columnsReading_[static_cast<size_t>(columnSource_[static_cast<size_t>(x)])], x);
            continue;
        }
        const Span& span = columns_[static_cast<size_t>(x)];
        for (size_t tap = 0; tap < span.weights.size(); ++tap)
            note(columnsReading_[static_cast<size_t>(span.first) + tap], x);
    }
}

// The tables depend on these four sizes alone, so equal sizes mean they can be kept.
bool PictureScaler::configuredFor(int sourceWidth, int sourceHeight, int targetWidth,
                                  int targetHeight) const {
    return sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ &&
           targetWidth == targetWidth_ && targetHeight == targetHeight_;
}

// The target rows to redraw when source rows first..last change. It may name a row too many on
// either side, whereas rowsReading_ holds the rows that really read a given source row.
std::pair<int, int> PictureScaler::targetRows(int first, int last) const {
    return reach(first, last, sourceHeight_, targetHeight_);
}

std::pair<int, int> PictureScaler::targetColumns(int left, int right) const {
    return reach(left, right, sourceWidth_, targetWidth_);
}

// The target pixels whose source area meets source pixels first..last, with one more on each side
// for the rounding of the shares.
std::pair<int, int> PictureScaler::reach(int first, int last, int sourceSize, int targetSize) {
    // The end is rounded up and left exclusive, which already supplies the extra pixel on that
    // side. With 400 rows to 960, source row 1 covers target 2.4 to 4.8, so rows 2 to 4; the
    // result is 1 to 5. Both ends are then cut to the target.
    const int64_t from = int64_t{first} * targetSize / sourceSize - 1;
    const int64_t to = (int64_t{last + 1} * targetSize + sourceSize - 1) / sourceSize;
    return {static_cast<int>(std::max<int64_t>(0, from)),
            static_cast<int>(std::min<int64_t>(targetSize - 1, to))};
}

// The rows are target rows, last one included, drawn over the full width.
void PictureScaler::scaleRows(const uint32_t* source, int firstRow, int lastRow, uint32_t* target) {
    scaleArea(source, {firstRow, lastRow, 0, targetWidth_ - 1}, target);
}

// For a target whose rows follow each other without a gap.
void PictureScaler::scaleArea(const uint32_t* source, const PictureArea& area, uint32_t* target) {
    scaleArea(source, area, target, targetWidth_);
}

// `target` points at the picture's top left pixel, not the area's, and `stride` counts pixels from
// one row to the next. The area is in target pixels and must lie inside the configured target.
// Both ways of scaling work in buffers kept in the scaler, so one scaler cannot run two of these
// calls at once.
void PictureScaler::scaleArea(const uint32_t* source, const PictureArea& area, uint32_t* target,
                              ptrdiff_t stride) {
    if (rowsOnly_) {
        scaleAcrossWhole(source, area, target, stride);
    } else {
        scaleBothWays(source, area, target, stride);
    }
}

namespace {

// Two pixels blended by shares of 256, red and blue together, then green, in 8.8 fixed point.
uint32_t blend(uint32_t a, uint32_t b, uint32_t aShare, uint32_t bShare) {
    // Red and blue share one multiplication, since the 8 bits between them take up the fraction.
    // The shares must add up to 256: then blue reaches at most 0xFF80 with its rounding half, and
    // does not carry into red. Blue 255 with a share of 103 over blue 0 gives (26265 + 128) >> 8 =
    // 103. The top byte comes out as 0.
    const uint32_t redBlue =
        (((a & 0xFF00FF) * aShare + (b & 0xFF00FF) * bShare + 0x800080) >> 8) & 0xFF00FF;
    const uint32_t green =
        (((a & 0x00FF00) * aShare + (b & 0x00FF00) * bShare + 0x008000) >> 8) & 0x00FF00;
    return redBlue | green;
}

}  // namespace

// The same sums as scaleAcrossWhole and scaleBothWays, pixel by pixel: integers, so the order of
// the sums changes nothing.
template <typename Pixels>
void PictureScaler::scaleRunOf(const Pixels& source, int row, int left, int right, uint32_t* target,
                               ptrdiff_t stride) const {
    // `out` is indexed by target column, so `target` is again the picture's top left pixel.
    // Nothing outside left..right is written, and no buffer of the scaler is used.
    uint32_t* out = target + row * stride;
    if (rowsOnly_) {
        const auto [first, second] = sourceRows_[static_cast<size_t>(row)];
        // Each source pixel once, repeated across its whole multiple.
        const size_t upper = static_cast<size_t>(first) * sourceWidth_;
        // Past the source's end when the last row is the upper one, but it is read only where the
        // target row has a second source row.
        const size_t lower = upper + sourceWidth_;
        const uint32_t lowerShare = second == first ? 0 : lowerShares_[static_cast<size_t>(row)];
        const int across = targetWidth_ / sourceWidth_;
        // The first stretch may begin inside a source pixel's repeat. At three times the width
        // with left 4, column 1 fills targets 4 and 5, then column 2 starts at 6.
        for (int x = left, column = columnSource_[static_cast<size_t>(left)]; x <= right;
             ++column) {
            const uint32_t pixel = second == first
                                       ? source(upper + column)
                                       : blend(source(upper + column), source(lower + column),
                                               256 - lowerShare, lowerShare);
            for (const int end = std::min(right, (column + 1) * across - 1); x <= end; ++x)
                out[x] = pixel;
        }
        return;
    }
    const Span& down = rows_[static_cast<size_t>(row)];
    for (int x = left; x <= right; ++x) {
        const Span& span = columns_[static_cast<size_t>(x)];
        uint64_t channels[3] = {0, 0, 0};
        for (size_t rowTap = 0; rowTap < down.weights.size(); ++rowTap) {
            const size_t in = (static_cast<size_t>(down.first) + rowTap) * sourceWidth_ +
                              static_cast<size_t>(span.first);
            // 32 bits are enough for a row's sum, as the shares add up to 65536 and 255 * 65536 is
            // 0xFF0000. The product with the row's share below needs 64.
            uint32_t red = 0;
            uint32_t green = 0;
            uint32_t blue = 0;
            for (size_t tap = 0; tap < span.weights.size(); ++tap) {
                const uint32_t pixel = source(in + tap);
                red += ((pixel >> 16) & 0xFF) * span.weights[tap];
                green += ((pixel >> 8) & 0xFF) * span.weights[tap];
                blue += (pixel & 0xFF) * span.weights[tap];
            }
            const uint64_t share = down.weights[rowTap];
            channels[0] += red * share;
            channels[1] += green * share;
            channels[2] += blue * share;
        }
        uint32_t pixel = 0;
        // Red goes in first and is moved up twice, ending in bits 16 to 23. Each sum has 32
        // fraction bits, so half of one is added before they are dropped.
        for (uint64_t channel : channels) {
            pixel = (pixel << 8) |
                    static_cast<uint32_t>(std::min<uint64_t>(255, (channel + (1ull << 31)) >> 32));
        }
        out[x] = pixel;
    }
}

void PictureScaler::scaleRun(const uint32_t* source, int row, int left, int right, uint32_t* target,
                             ptrdiff_t stride) const {
    scaleRunOf([source](size_t index) { return source[index]; }, row, left, right, target, stride);
}

// Looks the colours up as the pixels are read, so a short run needs no full picture of colours
// first. `colours` must have an entry for each number that occurs in the pixels read.
void PictureScaler::scaleRun(const uint8_t* colourNumbers, const uint32_t* colours, int row,
                             int left, int right, uint32_t* target, ptrdiff_t stride) const {
    scaleRunOf([colourNumbers, colours](size_t index) { return colours[colourNumbers[index]]; },
               row, left, right, target, stride);
}

// A whole multiple across, and at least as many rows as the source down (every whole multiple,
// the text screen and the modes whose pixels are taller than wide). Each target row covers at
// most two source rows: it is a copy of one, or the two blended by their shares.
void PictureScaler::scaleAcrossWhole(const uint32_t* source, const PictureArea& area,
                                     uint32_t* target, ptrdiff_t stride) {
    const int across = targetWidth_ / sourceWidth_;
    const int firstRow = area.first;
    const int lastRow = area.last;
    const int firstColumn = area.left / across;
    const int lastColumn = area.right / across;
    // The area is widened to whole source pixels, so target pixels just outside it are written
    // too. At three times the width, columns 4 to 7 become 3 to 8. They get their proper colours
    // from the source, but the target must have them.
    const int left = firstColumn * across;
    const int count = (lastColumn + 1) * across - left;
    const auto widen = [&](int row, uint32_t* out) {
        const uint32_t* in = source + static_cast<size_t>(row) * sourceWidth_;
        for (int x = firstColumn; x <= lastColumn; ++x)
            std::fill_n(out + x * across, across, in[x]);
    };
    // Room for two widened source rows. The pointers are taken after the resize, which may move
    // the storage.
    widened_.resize(static_cast<size_t>(targetWidth_) * 2);
    uint32_t* upper = widened_.data();
    uint32_t* lower = upper + targetWidth_;
    // No row is held yet. This starts afresh in each call, because the source's pixels may have
    // changed since the last one.
    int upperRow = -1;
    int lowerRow = -1;
    for (int y = firstRow; y <= lastRow; ++y) {
        // The row covers source rows from y * h / H to (y + 1) * h / H, in 1/256 of a row.
        const int64_t from = int64_t{y} * sourceHeight_ * 256 / targetHeight_;
        const int64_t to = int64_t{y + 1} * sourceHeight_ * 256 / targetHeight_;
        const int first = static_cast<int>(from / 256);
        const int64_t boundary = int64_t{first + 1} * 256;
        uint32_t* out = target + y * stride;
        // Going down, the lower row of one target row becomes the upper of a later one. Swapping
        // the pointers keeps it, so each source row is widened at most once a call.
        if (first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (first != upperRow) {
            widen(first, upper);
            upperRow = first;
        }
        // The target row lies within one source row, so its pixels are copied as they are, without
        // a blend.
        if (to <= boundary || first + 1 >= sourceHeight_) {
            std::copy_n(upper + left, count, out + left);
            continue;
        }
        if (lowerRow != first + 1) {
            widen(first + 1, lower);
            lowerRow = first + 1;
        }
        // The part of the target row below the boundary, out of its whole height, both in 1/256 of
        // a source row; configure stores the same value for scaleRun.
        const auto lowerShare = static_cast<uint32_t>((to - boundary) * 256 / (to - from));
        const uint32_t upperShare = 256 - lowerShare;
        for (int x = left; x < left + count; ++x)
            out[x] = blend(upper[x], lower[x], upperShare, lowerShare);
    }
}

// Any other factor: across first, into three 16.16 channels a pixel, for the source rows the
// target rows need, then down.
void PictureScaler::scaleBothWays(const uint32_t* source, const PictureArea& area, uint32_t* target,
                                  ptrdiff_t stride) {
    const int firstRow = area.first;
    const int lastRow = area.last;
    const Span& top = rows_[static_cast<size_t>(firstRow)];
    const Span& bottom = rows_[static_cast<size_t>(lastRow)];
    // Spans move down with the target row, so the first row's start and the last row's end enclose
    // all source rows in between.
    const int firstSource = top.first;
    const int lastSource = bottom.first + static_cast<int>(bottom.weights.size()) - 1;
    // Rows count from firstSource, but columns keep their place in the full target width. Columns
    // outside the area hold leftovers, which the second pass does not read.
    across_.resize(static_cast<size_t>(lastSource - firstSource + 1) * targetWidth_ * 3);
    for (int y = firstSource; y <= lastSource; ++y) {
        const uint32_t* in = source + static_cast<size_t>(y) * sourceWidth_;
        uint32_t* out = &across_[static_cast<size_t>(y - firstSource) * targetWidth_ * 3];
        for (int x = area.left; x <= area.right; ++x) {
            const Span& span = columns_[static_cast<size_t>(x)];
            uint64_t red = 0;
            uint64_t green = 0;
            uint64_t blue = 0;
            for (size_t tap = 0; tap < span.weights.size(); ++tap) {
                const uint32_t pixel = in[static_cast<size_t>(span.first) + tap];
                red += uint64_t{(pixel >> 16) & 0xFF} * span.weights[tap];
                green += uint64_t{(pixel >> 8) & 0xFF} * span.weights[tap];
                blue += uint64_t{pixel & 0xFF} * span.weights[tap];
            }
            // Fits without loss: the shares add up to 65536, so a channel is at most 255 * 65536.
            // Keeping the 16 fraction bits leaves the only rounding to the second pass, as in
            // scaleRunOf.
            out[x * 3] = static_cast<uint32_t>(red);
            out[x * 3 + 1] = static_cast<uint32_t>(green);
            out[x * 3 + 2] = static_cast<uint32_t>(blue);
        }
    }
    for (int y = firstRow; y <= lastRow; ++y) {
        const Span& span = rows_[static_cast<size_t>(y)];
        uint32_t* out = target + y * stride;
        for (int x = area.left; x <= area.right; ++x) {
            uint64_t channels[3] = {0, 0, 0};
            for (size_t tap = 0; tap < span.weights.size(); ++tap) {
                const size_t row = static_cast<size_t>(span.first - firstSource) + tap;
                const uint32_t* in = &across_[(row * targetWidth_ + static_cast<size_t>(x)) * 3];
                for (int channel = 0; channel < 3; ++channel)
                    channels[channel] += uint64_t{in[channel]} * span.weights[tap];
            }
            uint32_t pixel = 0;
            for (uint64_t channel : channels) {
                // Two 16.16 shares multiplied: 32 fraction bits, rounded.
                pixel = (pixel << 8) | static_cast<uint32_t>(
                                           std::min<uint64_t>(255, (channel + (1ull << 31)) >> 32));
            }
            out[x] = pixel;
        }
    }
}

// For a single picture: the tables are built for this call and dropped after it. `target` is
// resized here, while `source` must already hold sourceWidth * sourceHeight pixels.
void scaleByArea(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                 std::vector<uint32_t>& target, int targetWidth, int targetHeight) {
    PictureScaler scaler;
    scaler.configure(sourceWidth, sourceHeight, targetWidth, targetHeight);
    target.assign(static_cast<size_t>(targetWidth) * targetHeight, 0);
    scaler.scaleRows(source.data(), 0, targetHeight - 1, target.data());
}

// Compares two frames of the same size in strips of kChangeTile rows, marks the tiles that differ,
// and turns each group of marked tiles into an area cut down to its changed columns. Areas come
// strip by strip, left to right; equal frames give none.
std::vector<PictureArea> changedAreas(const std::vector<uint32_t>& now,
                                      const std::vector<uint32_t>& before, int width, int height) {
    std::vector<PictureArea> areas;
    // Rounded up, so a narrower last tile covers the rest of the width.
    const int tilesAcross = (width + kChangeTile - 1) / kChangeTile;
    std::vector<bool> changed(static_cast<size_t>(tilesAcross));
    for (int top = 0; top < height; top += kChangeTile) {
        const int bottom = std::min(height, top + kChangeTile) - 1;
        std::fill(changed.begin(), changed.end(), false);
        int firstRow = height;
        int lastRow = -1;
        for (int row = top; row <= bottom; ++row) {
            const uint32_t* a = &now[static_cast<size_t>(row) * width];
            const uint32_t* b = &before[static_cast<size_t>(row) * width];
            // Most of the work is saved here: a row without a change needs no look at its tiles.
            if (std::equal(a, a + width, b)) continue;
            firstRow = std::min(firstRow, row);
            lastRow = row;
            for (int tile = 0; tile < tilesAcross; ++tile) {
                const int left = tile * kChangeTile;
                const int right = std::min(width, left + kChangeTile);
                if (!changed[static_cast<size_t>(tile)] &&
                    !std::equal(a + left, a + right, b + left))
                    changed[static_cast<size_t>(tile)] = true;
            }
        }
        // Each run of changed tiles, as narrow as its changed columns, is one area.
        for (int tile = 0; tile < tilesAcross; ++tile) {
            if (!changed[static_cast<size_t>(tile)]) continue;
            // Changed tiles a few apart share the area: sending the few unchanged pixels
            // between costs the server less than a rectangle more.
            int last = tile;
            // `last` moves on as changed tiles are found, so the gap is measured from the latest
            // one: up to kJoinedGap unchanged tiles in a row are bridged.
            for (int next = tile + 1; next < tilesAcross && next <= last + 1 + kJoinedGap; ++next) {
                if (changed[static_cast<size_t>(next)]) last = next;
            }
            // Both edges start at the wrong end and move outwards as changes are found. Each row
            // is searched only where it could still widen the area, which leaves less to compare
            // row after row.
            int left = std::min(width, (last + 1) * kChangeTile) - 1;
            int right = tile * kChangeTile;
            for (int row = firstRow; row <= lastRow; ++row) {
                const uint32_t* a = &now[static_cast<size_t>(row) * width];
                const uint32_t* b = &before[static_cast<size_t>(row) * width];
                for (int x = tile * kChangeTile; x < left; ++x) {
                    if (a[x] != b[x]) {
                        left = x;
                        break;
                    }
                }
                for (int x = std::min(width, (last + 1) * kChangeTile) - 1; x > right; --x) {
                    if (a[x] != b[x]) {
                        right = x;
                        break;
                    }
                }
            }
            // All areas of a strip get the strip's first and last changed row, even where their
            // own tiles changed in fewer rows.
            areas.push_back({firstRow, lastRow, left, std::max(left, right)});
            tile = last;
        }
    }
    return areas;
}

namespace {

// Notes changed pixels left..right of `row`: onto the last run when it is near enough.
void addChange(std::vector<PictureRun>& runs, int row, int left, int right) {
    // Runs must arrive by row and then from left to right, as only the last one is looked at.
    // Touching runs differ by 1 here, which is also how a run cut at a block of 64 pixels arrives.
    if (!runs.empty() && runs.back().row == row && left - runs.back().right <= kRunJoin) {
        runs.back().right = std::max(runs.back().right, right);
        return;
    }
    runs.push_back({row, left, right});
}

// Copied rather than read through a cast pointer, as the pixels need not be aligned to 8 bytes.
uint64_t eightPixels(const uint8_t* pixels) {
    uint64_t word = 0;
    std::memcpy(&word, pixels, sizeof word);
    return word;
}

// A bit for each byte of `difference` that is not 0, the first byte's the lowest.
uint64_t changedBytes(uint64_t difference) {
    // Three folds bring all 8 bits of a byte down to its lowest bit; the bits that spill over from
    // the next byte do not reach that far. The multiplication then moves the lowest bit of byte k
    // to bit 56 + k, and the shift brings the eight down. A difference in the second byte alone
    // gives 2.
    uint64_t any = difference | (difference >> 4);
    any |= any >> 2;
    any |= any >> 1;
    any &= 0x0101010101010101;
    return (any * 0x0102040810204080) >> 56;
}

}  // namespace

// Compares two frames of one byte a pixel and leaves the runs in order of row, then column, which
// targetRunsOf and the rectangles rely on. Both frames must hold width * height pixels. Earlier
// contents of `runs` are dropped.
void findChangedRuns(std::span<const uint8_t> now, std::span<const uint8_t> before, int width,
                     int height, std::vector<PictureRun>& runs) {
    runs.clear();
    static_assert(std::endian::native == std::endian::little, "the first pixel in the low byte");
    for (int row = 0; row < height; ++row) {
        const uint8_t* a = now.data() + static_cast<size_t>(row) * width;
        const uint8_t* b = before.data() + static_cast<size_t>(row) * width;
        int x = 0;
        // 64 pixels at a time, as a bit a pixel: most blocks are as they were, and the changed
        // pixels of the others are found without a test for each.
        for (; x + 64 <= width; x += 64) {
            uint64_t differences[8];
            uint64_t any = 0;
            for (int word = 0; word < 8; ++word) {
                differences[word] = eightPixels(a + x + word * 8) ^ eightPixels(b + x + word * 8);
                any |= differences[word];
            }
            if (any == 0) continue;
            uint64_t changed = 0;
            for (int word = 0; word < 8; ++word)
                changed |= changedBytes(differences[word]) << (word * 8);
            while (changed != 0) {
                // Takes one stretch of set bits at a time. With bits 2, 4, 5 and 6 set, the first
                // pass notes x + 2 alone and clears up to bit 2, and the second notes x + 4 to x +
                // 6.
                const int first = std::countr_zero(changed);
                const int count = std::countr_one(changed >> first);
                addChange(runs, row, x + first, x + first + count - 1);
                // A stretch that reaches bit 63 ends the block; shifting a 64-bit value by 64
                // would be undefined.
                changed = first + count >= 64 ? 0 : changed & (~uint64_t{0} << (first + count));
            }
        }
        // The last width % 64 pixels, one by one: 16 of them in a row of 720.
        for (; x < width; ++x) {
            if (a[x] != b[x]) addChange(runs, row, x, x);
        }
    }
}

// Turns changed runs of the source into the runs of target pixels that read them. The scaler must
// be configured for that source, and sourceRuns must be ordered by row, then column; the result is
// ordered the same way.
void targetRunsOf(const PictureScaler& scaler, std::span<const PictureRun> sourceRuns,
                  std::vector<PictureRun>& targetRuns) {
    targetRuns.clear();
    if (sourceRuns.empty()) return;
    // Where each source row's runs begin in sourceRuns.
    const int sourceHeight = sourceRuns.back().row + 1;
    // One entry more than the rows, so that a row's runs end where the next row's begin. For runs
    // in rows 3, 3 and 5 the entries for rows 0 to 6 end up as 0, 0, 0, 0, 2, 2, 3, and row 4 is
    // empty.
    std::vector<size_t> begins(static_cast<size_t>(sourceHeight) + 1, sourceRuns.size());
    // Backwards, so that the first run of a row is the one that stays. The second pass gives a row
    // without runs the beginning of the next row that has some.
    for (size_t index = sourceRuns.size(); index-- > 0;)
        begins[static_cast<size_t>(sourceRuns[index].row)] = index;
    for (int row = sourceHeight; row-- > 0;)
        begins[static_cast<size_t>(row)] =
            std::min(begins[static_cast<size_t>(row)], begins[static_cast<size_t>(row) + 1]);
    std::vector<PictureRun> row;
    const int firstTarget = scaler.rowsReading(sourceRuns.front().row).first;
    const int lastTarget = scaler.rowsReading(sourceRuns.back().row).second;
    for (int y = firstTarget; y <= lastTarget; ++y) {
        const auto [top, bottom] = scaler.sourceRowsOf(y);
        if (top >= sourceHeight) break;
        const size_t from = begins[static_cast<size_t>(top)];
        // A target row may also read a source row below the last changed one, which has no entry
        // here.
        const size_t to = begins[static_cast<size_t>(std::min(bottom, sourceHeight - 1)) + 1];
        // Happens between changes that lie far apart: this target row reads only unchanged rows.
        if (from == to) continue;
        row.clear();
        for (size_t index = from; index < to; ++index) {
            const PictureRun& run = sourceRuns[index];
            // From the first target column that reads the run's left pixel to the last that reads
            // its right one.
            row.push_back({y, scaler.columnsReading(run.left).first,
                           scaler.columnsReading(run.right).second});
        }
        // Two or three source rows' runs, each in order: merged in order.
        if (bottom > top) {
            std::sort(row.begin(), row.end(),
                      [](const PictureRun& a, const PictureRun& b) { return a.left < b.left; });
        }
        for (const PictureRun& run : row) {
            // Runs apart in the source can overlap here, when one target pixel reads both or two
            // source rows changed in the same place. The larger right end is kept, as a later run
            // may end before an earlier one.
            if (!targetRuns.empty() && targetRuns.back().row == y &&
                run.left - targetRuns.back().right <= kRunJoin) {
                targetRuns.back().right = std::max(targetRuns.back().right, run.right);
            } else {
                targetRuns.push_back(run);
            }
        }
    }
}

// Covers exactly the pixels of the runs, stacking rows with identical runs into one band. Six rows
// from row 4 with a run 10..17 each become a single rectangle at 10, 4 of 8 x 6. One run more, or
// an edge moved by a pixel, starts a new band.
std::vector<PictureRect> bandedRectangles(std::span<const PictureRun> runs) {
    std::vector<PictureRect> rectangles;
    size_t bandBegin = 0;  // the last band's first rectangle
    int bandRow = -1;      // the last row of the last band
    for (size_t index = 0; index < runs.size();) {
        size_t end = index;
        while (end < runs.size() && runs[end].row == runs[index].row) ++end;
        const int row = runs[index].row;
        // The same runs as the band above, on the next row: the band grows a row.
        bool same = row == bandRow + 1 && rectangles.size() - bandBegin == end - index;
        for (size_t k = 0; same && k < end - index; ++k) {
            const PictureRect& above = rectangles[bandBegin + k];
            same = above.x == runs[index + k].left &&
                   above.width == runs[index + k].right - runs[index + k].left + 1;
        }
        if (same) {
            // All rectangles of the band grow together, so they keep the same top and height.
            for (size_t k = bandBegin; k < rectangles.size(); ++k) ++rectangles[k].height;
        } else {
            bandBegin = rectangles.size();
            for (size_t k = index; k < end; ++k)
                rectangles.push_back({runs[k].left, row, runs[k].right - runs[k].left + 1, 1});
        }
        bandRow = row;
        index = end;
    }
    return rectangles;
}

namespace {

// Needs at least one rectangle. Right and bottom are exclusive here, so their differences are the
// size.
PictureRect boxAround(std::span<const PictureRect> rectangles) {
    int left = rectangles.front().x;
    int right = left + rectangles.front().width;
    int top = rectangles.front().y;
    int bottom = top + rectangles.front().height;
    for (const PictureRect& r : rectangles) {
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
        top = std::min(top, r.y);
        bottom = std::max(bottom, r.y + r.height);
    }
    return {left, top, right - left, bottom - top};
}

}  // namespace

// Gathers the runs of each band of `band` rows, merges columns that overlap or lie up to `join`
// unchanged columns apart, and gives a box for each merged stretch. The boxes can cover unchanged
// pixels, but their height ends at the band's first and last changed rows.
std::vector<PictureRect> snappedToBands(std::span<const PictureRun> runs, int band, int join) {
    std::vector<PictureRect> result;
    if (runs.empty()) return result;
    int width = 0;
    for (const PictureRun& run : runs) width = std::max(width, run.right + 1);
    // A bit a column, each run's set as far as `join` columns past its end, so that runs that
    // close together come out as one; the boxes end `join` columns before their last bit.
    const int bits = width + join + 1;
    std::vector<uint64_t> columns(static_cast<size_t>(bits + 63) / 64);
    for (size_t begin = 0; begin < runs.size();) {
        // Bands are counted from row 0, not from the first change: with bands of 16, row 37
        // belongs to the one that ends before row 48.
        const int bandEnd = (runs[begin].row / band + 1) * band;  // the row below the band
        size_t end = begin;
        int top = runs[begin].row;
        int bottom = top;
        std::fill(columns.begin(), columns.end(), 0);
        for (; end < runs.size() && runs[end].row < bandEnd; ++end) {
            bottom = runs[end].row;
            const int from = runs[end].left;
            const int to = runs[end].right + join;  // the last bit, inclusive
            // Sets the bits a word at a time. Columns 60 to 70 are bits 60 to 63 of word 0 and
            // bits 0 to 6 of word 1.
            for (int word = from >> 6; word <= to >> 6; ++word) {
                const int low = std::max(from, word << 6) - (word << 6);
                const int high = std::min(to, (word << 6) + 63) - (word << 6);
                // The full word is a case of its own, because a shift by 64 would be undefined.
                const uint64_t ones = high == 63 ? ~uint64_t{0} : (uint64_t{1} << (high + 1)) - 1;
                columns[static_cast<size_t>(word)] |= ones & ~((uint64_t{1} << low) - 1);
            }
        }
        int left = -1;
        for (int x = 0; x < bits;) {
            // The shift fills up with zeros from the top, so the stretch is limited to what is
            // left of this word. A stretch that goes on in the next word changes nothing in
            // between: `left` only changes where set and clear bits meet.
            const uint64_t word = columns[static_cast<size_t>(x / 64)] >> (x % 64);
            const bool set = (word & 1) != 0;
            // The length of the stretch of equal bits from x within this word.
            const int stretch = std::min(64 - x % 64, set         ? std::countr_one(word)
                                                      : word == 0 ? 64
                                                                  : std::countr_zero(word));
            if (set && left < 0) left = x;
            if (!set && left >= 0) {
                // x is the first clear bit, so the last changed column is x - 1 - join. With join
                // 3, runs 10..12 and 15..20 set bits 10 to 23; x is 24, and the box is 11 wide,
                // from 10 to 20.
                result.push_back({left, top, x - 1 - join - left + 1, bottom - top + 1});
                left = -1;
            }
            x += stretch;
        }
        if (left >= 0) result.push_back({left, top, bits - 1 - join - left + 1, bottom - top + 1});
        begin = end;
    }
    return result;
}

// An estimate for comparing ways to send the same change, not a measured time. Each rectangle has
// a fixed cost, each of its rows another, and each pixel counts 1.
int64_t sendingCost(std::span<const PictureRect> rectangles) {
    if (rectangles.empty()) return 0;
    // Too many for one list: the highest value there is, so that any way with a real cost is
    // preferred.
    if (rectangles.size() > kMostClipRectangles) return INT64_MAX;
    // A single rectangle is not charged for a list.
    int64_t cost = rectangles.size() == 1 ? 0 : kClipListCost;
    for (const PictureRect& r : rectangles)
        cost += kRectangleCost + (kRowCost + r.width) * int64_t{r.height};
    return cost;
}

// Starts from the exact rectangles and gives them up only for a cheaper way. The result covers
// every changed pixel but may take in unchanged ones, so the caller must have the whole of each
// rectangle drawn.
std::vector<PictureRect> rectanglesToSend(std::span<const PictureRun> runs) {
    if (runs.empty()) return {};
    const std::vector<PictureRect> rectangles = bandedRectangles(runs);
    std::vector<PictureRect> best(rectangles.begin(), rectangles.end());
    int64_t cost = sendingCost(best);
    // A few dots go as they are; many, perhaps as fewer and larger boxes.
    if (rectangles.size() <= kFewRectangles) return best;
    // Taken by value, so that the winner can be moved out of the loop's own copy. The coarse bands
    // are tried first, then one box around everything.
    for (std::vector<PictureRect> other : {snappedToBands(runs, kCoarseBand, kCoarseJoin),
                                           std::vector<PictureRect>{boxAround(rectangles)}}) {
        const int64_t otherCost = sendingCost(other);
        // On equal cost the earlier choice stays, which favours the exact rectangles.
        if (otherCost < cost) {
            best = std::move(other);
            cost = otherCost;
        }
    }
    return best;
}

}  // namespace pc::detail
