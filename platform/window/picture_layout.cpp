#include "platform/window/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace pc::detail {
namespace {

constexpr int kTextPictureWidth = 640;
constexpr double kPlainDotsPerInch = 96.0;

// The largest 4:3 rectangle in width x height, centred.
PictureRect fitFourThree(int width, int height) {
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
    const int multiple = std::min(width / box.width, height / box.height);
    if (multiple < 1 || box.height * multiple * 8 < largest.height * 7) {
        return {0, 0, largest.width, largest.height};
    }
    return {0, 0, box.width * multiple, box.height * multiple};
}

}  // namespace

PictureRect placePicture(int outputWidth, int outputHeight, int modeWidth) {
    if (modeWidth <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    const PictureRect size = pictureSize(outputWidth, outputHeight, modeWidth);
    return {(outputWidth - size.width) / 2, (outputHeight - size.height) / 2, size.width,
            size.height};
}

double desktopScale(double dotsPerInch) {
    if (!(dotsPerInch > 0.0)) return 1.0;
    return std::clamp(dotsPerInch / kPlainDotsPerInch, 1.0, 4.0);
}

PictureRect smallestWindow(double scale, int usableWidth, int usableHeight) {
    const PictureRect text = pictureBox(kTextPictureWidth);
    const int width = static_cast<int>(std::lround(text.width * scale));
    const int height = static_cast<int>(std::lround(text.height * scale));
    if (width <= usableWidth && height <= usableHeight) return {0, 0, width, height};
    const PictureRect fitted = fitFourThree(usableWidth, usableHeight);
    return {0, 0, fitted.width, fitted.height};
}

PictureRect firstWindowSize(int modeWidth, double scale, int usableWidth, int usableHeight) {
    const PictureRect smallest = smallestWindow(scale, usableWidth, usableHeight);
    const PictureRect size = pictureSize(usableWidth, usableHeight, modeWidth);
    return {0, 0, std::max(size.width, smallest.width), std::max(size.height, smallest.height)};
}

std::vector<PictureScaler::Span> PictureScaler::spans(int sourceSize, int targetSize) {
    std::vector<Span> result(static_cast<size_t>(targetSize));
    const double step = static_cast<double>(sourceSize) / targetSize;
    for (int index = 0; index < targetSize; ++index) {
        const double from = index * step;
        const double to = std::min<double>((index + 1) * step, sourceSize);
        Span& span = result[static_cast<size_t>(index)];
        span.first = static_cast<int>(from);
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(to)) - 1);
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

void PictureScaler::configure(int sourceWidth, int sourceHeight, int targetWidth,
                              int targetHeight) {
    if (configuredFor(sourceWidth, sourceHeight, targetWidth, targetHeight)) return;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    rowsOnly_ = targetWidth % sourceWidth == 0 && targetHeight >= sourceHeight;
    columns_.clear();
    rows_.clear();
    if (!rowsOnly_) {
        columns_ = spans(sourceWidth, targetWidth);
        rows_ = spans(sourceHeight, targetHeight);
    }
}

bool PictureScaler::configuredFor(int sourceWidth, int sourceHeight, int targetWidth,
                                  int targetHeight) const {
    return sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ &&
           targetWidth == targetWidth_ && targetHeight == targetHeight_;
}

std::pair<int, int> PictureScaler::targetRows(int first, int last) const {
    return reach(first, last, sourceHeight_, targetHeight_);
}

std::pair<int, int> PictureScaler::targetColumns(int left, int right) const {
    return reach(left, right, sourceWidth_, targetWidth_);
}

// The target pixels whose source area meets source pixels first..last, with one more on each side
// for the rounding of the shares.
std::pair<int, int> PictureScaler::reach(int first, int last, int sourceSize, int targetSize) {
    const int64_t from = int64_t{first} * targetSize / sourceSize - 1;
    const int64_t to = (int64_t{last + 1} * targetSize + sourceSize - 1) / sourceSize;
    return {static_cast<int>(std::max<int64_t>(0, from)),
            static_cast<int>(std::min<int64_t>(targetSize - 1, to))};
}

void PictureScaler::scaleRows(const uint32_t* source, int firstRow, int lastRow, uint32_t* target) {
    scaleArea(source, {firstRow, lastRow, 0, targetWidth_ - 1}, target);
}

void PictureScaler::scaleArea(const uint32_t* source, const PictureArea& area, uint32_t* target) {
    if (rowsOnly_) {
        scaleAcrossWhole(source, area, target);
    } else {
        scaleBothWays(source, area, target);
    }
}

// A whole multiple across, and at least as many rows as the source down (every whole multiple,
// the text screen and the modes whose pixels are taller than wide). Each target row covers at
// most two source rows: it is a copy of one, or the two blended by their shares.
void PictureScaler::scaleAcrossWhole(const uint32_t* source, const PictureArea& area,
                                     uint32_t* target) {
    const int across = targetWidth_ / sourceWidth_;
    const int firstRow = area.first;
    const int lastRow = area.last;
    const int firstColumn = area.left / across;
    const int lastColumn = area.right / across;
    const int left = firstColumn * across;
    const int count = (lastColumn + 1) * across - left;
    const auto widen = [&](int row, uint32_t* out) {
        const uint32_t* in = source + static_cast<size_t>(row) * sourceWidth_;
        for (int x = firstColumn; x <= lastColumn; ++x)
            std::fill_n(out + x * across, across, in[x]);
    };
    widened_.resize(static_cast<size_t>(targetWidth_) * 2);
    uint32_t* upper = widened_.data();
    uint32_t* lower = upper + targetWidth_;
    int upperRow = -1;
    int lowerRow = -1;
    for (int y = firstRow; y <= lastRow; ++y) {
        // The row covers source rows from y * h / H to (y + 1) * h / H, in 1/256 of a row.
        const int64_t from = int64_t{y} * sourceHeight_ * 256 / targetHeight_;
        const int64_t to = int64_t{y + 1} * sourceHeight_ * 256 / targetHeight_;
        const int first = static_cast<int>(from / 256);
        const int64_t boundary = int64_t{first + 1} * 256;
        uint32_t* out = target + static_cast<size_t>(y) * targetWidth_;
        if (first == lowerRow) {
            std::swap(upper, lower);
            std::swap(upperRow, lowerRow);
        }
        if (first != upperRow) {
            widen(first, upper);
            upperRow = first;
        }
        if (to <= boundary || first + 1 >= sourceHeight_) {
            std::copy_n(upper + left, count, out + left);
            continue;
        }
        if (lowerRow != first + 1) {
            widen(first + 1, lower);
            lowerRow = first + 1;
        }
        const auto lowerShare = static_cast<uint32_t>((to - boundary) * 256 / (to - from));
        const uint32_t upperShare = 256 - lowerShare;
        for (int x = left; x < left + count; ++x) {
            // Red and blue together, then green, each in 8.8 fixed point.
            const uint32_t a = upper[x];
            const uint32_t b = lower[x];
            const uint32_t redBlue =
                (((a & 0xFF00FF) * upperShare + (b & 0xFF00FF) * lowerShare + 0x800080) >> 8) &
                0xFF00FF;
            const uint32_t green =
                (((a & 0x00FF00) * upperShare + (b & 0x00FF00) * lowerShare + 0x008000) >> 8) &
                0x00FF00;
            out[x] = redBlue | green;
        }
    }
}

// Any other factor: across first, into three 16.16 channels a pixel, for the source rows the
// target rows need, then down.
void PictureScaler::scaleBothWays(const uint32_t* source, const PictureArea& area,
                                  uint32_t* target) {
    const int firstRow = area.first;
    const int lastRow = area.last;
    const Span& top = rows_[static_cast<size_t>(firstRow)];
    const Span& bottom = rows_[static_cast<size_t>(lastRow)];
    const int firstSource = top.first;
    const int lastSource = bottom.first + static_cast<int>(bottom.weights.size()) - 1;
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
            out[x * 3] = static_cast<uint32_t>(red);
            out[x * 3 + 1] = static_cast<uint32_t>(green);
            out[x * 3 + 2] = static_cast<uint32_t>(blue);
        }
    }
    for (int y = firstRow; y <= lastRow; ++y) {
        const Span& span = rows_[static_cast<size_t>(y)];
        uint32_t* out = target + static_cast<size_t>(y) * targetWidth_;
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

void scaleByArea(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                 std::vector<uint32_t>& target, int targetWidth, int targetHeight) {
    PictureScaler scaler;
    scaler.configure(sourceWidth, sourceHeight, targetWidth, targetHeight);
    target.assign(static_cast<size_t>(targetWidth) * targetHeight, 0);
    scaler.scaleRows(source.data(), 0, targetHeight - 1, target.data());
}

std::vector<PictureArea> changedAreas(const std::vector<uint32_t>& now,
                                      const std::vector<uint32_t>& before, int width, int height) {
    std::vector<PictureArea> areas;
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
            for (int next = tile + 1; next < tilesAcross && next <= last + 1 + kJoinedGap; ++next) {
                if (changed[static_cast<size_t>(next)]) last = next;
            }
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
            areas.push_back({firstRow, lastRow, left, std::max(left, right)});
            tile = last;
        }
    }
    return areas;
}

}  // namespace pc::detail
