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

// The source pixels a target pixel covers along one axis, with the share of each (16.16 fixed
// point, summing to 65536).
struct Span {
    int first = 0;
    std::vector<uint32_t> weights;
};

std::vector<Span> spans(int sourceSize, int targetSize) {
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

// The common case made quick: a whole multiple across, and at least as many rows as the source
// down (the text screen and the modes whose pixels are taller than wide). Each target row covers
// at most two source rows: it is a copy of one, or the two blended by their shares.
void scaleRowsByArea(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                     std::vector<uint32_t>& target, int targetWidth, int targetHeight) {
    const int across = targetWidth / sourceWidth;
    // Kept from one picture to the next: the window scales every picture it shows.
    static std::vector<uint32_t> widened;
    widened.resize(static_cast<size_t>(sourceHeight) * targetWidth);
    for (int y = 0; y < sourceHeight; ++y) {
        const uint32_t* in = &source[static_cast<size_t>(y) * sourceWidth];
        uint32_t* out = &widened[static_cast<size_t>(y) * targetWidth];
        for (int x = 0; x < sourceWidth; ++x) std::fill_n(out + x * across, across, in[x]);
    }
    target.resize(static_cast<size_t>(targetWidth) * targetHeight);
    for (int y = 0; y < targetHeight; ++y) {
        // The row covers source rows from y * h / H to (y + 1) * h / H, in 1/256 of a row.
        const int64_t from = int64_t{y} * sourceHeight * 256 / targetHeight;
        const int64_t to = int64_t{y + 1} * sourceHeight * 256 / targetHeight;
        const int first = static_cast<int>(from / 256);
        const int64_t boundary = int64_t{first + 1} * 256;
        uint32_t* out = &target[static_cast<size_t>(y) * targetWidth];
        const uint32_t* upper = &widened[static_cast<size_t>(first) * targetWidth];
        if (to <= boundary || first + 1 >= sourceHeight) {
            std::copy_n(upper, targetWidth, out);
            continue;
        }
        const auto lowerShare = static_cast<uint32_t>((to - boundary) * 256 / (to - from));
        const uint32_t upperShare = 256 - lowerShare;
        const uint32_t* lower = upper + targetWidth;
        for (int x = 0; x < targetWidth; ++x) {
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

void scaleByArea(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                 std::vector<uint32_t>& target, int targetWidth, int targetHeight) {
    if (targetWidth % sourceWidth == 0 && targetHeight >= sourceHeight) {
        scaleRowsByArea(source, sourceWidth, sourceHeight, target, targetWidth, targetHeight);
        return;
    }
    const std::vector<Span> columns = spans(sourceWidth, targetWidth);
    const std::vector<Span> rows = spans(sourceHeight, targetHeight);
    // Across first, into three 16.16 channels a pixel, then down.
    std::vector<uint32_t> across(static_cast<size_t>(sourceHeight) * targetWidth * 3);
    for (int y = 0; y < sourceHeight; ++y) {
        const uint32_t* in = &source[static_cast<size_t>(y) * sourceWidth];
        uint32_t* out = &across[static_cast<size_t>(y) * targetWidth * 3];
        for (int x = 0; x < targetWidth; ++x) {
            const Span& span = columns[static_cast<size_t>(x)];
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
    target.assign(static_cast<size_t>(targetWidth) * targetHeight, 0);
    for (int y = 0; y < targetHeight; ++y) {
        const Span& span = rows[static_cast<size_t>(y)];
        for (int x = 0; x < targetWidth; ++x) {
            uint64_t channels[3] = {0, 0, 0};
            for (size_t tap = 0; tap < span.weights.size(); ++tap) {
                const uint32_t* in =
                    &across[(static_cast<size_t>(span.first + static_cast<int>(tap)) * targetWidth +
                             x) *
                            3];
                for (int channel = 0; channel < 3; ++channel)
                    channels[channel] += uint64_t{in[channel]} * span.weights[tap];
            }
            uint32_t pixel = 0;
            for (uint64_t channel : channels) {
                // Two 16.16 shares multiplied: 32 fraction bits, rounded.
                pixel = (pixel << 8) | static_cast<uint32_t>(
                                           std::min<uint64_t>(255, (channel + (1ull << 31)) >> 32));
            }
            target[static_cast<size_t>(y) * targetWidth + x] = pixel;
        }
    }
}

}  // namespace pc::detail
