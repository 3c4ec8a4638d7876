#include "platform/terminal/pixel_image.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>

namespace pc::detail {
namespace {

// The kitty protocol takes its data in pieces of at most this many base64 characters.
constexpr size_t kKittyPiece = 4096;
// The one image the program shows, and its one placement, replaced frame by frame.
constexpr std::string_view kKittyImage = "i=1,p=1";

void appendNumber(int value, std::string& out) {
    out += std::to_string(value);
}

void appendBase64(const uint8_t* data, size_t size, std::string& out) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    size_t index = 0;
    for (; index + 3 <= size; index += 3) {
        const uint32_t triple =
            (uint32_t{data[index]} << 16) | (uint32_t{data[index + 1]} << 8) | data[index + 2];
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += kAlphabet[(triple >> 6) & 63];
        out += kAlphabet[triple & 63];
    }
    if (index < size) {
        const uint32_t first = data[index];
        const uint32_t second = index + 1 < size ? data[index + 1] : 0;
        const uint32_t triple = (first << 16) | (second << 8);
        out += kAlphabet[(triple >> 18) & 63];
        out += kAlphabet[(triple >> 12) & 63];
        out += index + 1 < size ? kAlphabet[(triple >> 6) & 63] : '=';
        out += '=';
    }
}

// One sixel character repeated `count` times, with the repeat introducer where it is shorter.
void appendSixels(char sixel, int count, std::string& out) {
    if (count > 3) {
        out += '!';
        appendNumber(count, out);
        out += sixel;
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

}  // namespace

bool PixelImageEncoder::encode(const GraphicsScreen& screen, int columns, int rows, int cellWidth,
                               int cellHeight, std::string& out) {
    if (screen.width <= 0 || screen.height <= 0 || columns <= 0 || rows <= 0 || cellWidth <= 0 ||
        cellHeight <= 0) {
        return false;
    }
    if (screen.pixels == shownPixels_ && screen.palette == shownPalette_ &&
        columns == shownColumns_ && rows == shownRows_ && screen.width == shownWidth_ &&
        !shownPixels_.empty()) {
        return false;
    }
    if (protocol_ == PixelProtocol::kitty) {
        encodeKitty(screen, columns, rows, out);
    } else {
        // The largest whole multiple of the screen that the cells hold; below the screen's own
        // size, the largest size of its shape that they hold.
        const int across = columns * cellWidth;
        const int down = rows * cellHeight;
        const int scale = std::min(across / screen.width, down / screen.height);
        int width = screen.width * scale;
        int height = screen.height * scale;
        if (scale == 0) {
            width = std::min(across, down * screen.width / screen.height);
            height = std::min(down, across * screen.height / screen.width);
        }
        encodeSixel(screen, std::max(1, width), std::max(1, height), out);
    }
    shownPixels_ = screen.pixels;
    shownPalette_ = screen.palette;
    shownColumns_ = columns;
    shownRows_ = rows;
    shownWidth_ = screen.width;
    return true;
}

void PixelImageEncoder::encodeSixel(const GraphicsScreen& screen, int width, int height,
                                    std::string& out) {
    // The image's pixels as colour numbers, each taken from the screen pixel it lies on.
    work_.resize(static_cast<size_t>(width) * height);
    std::array<bool, 256> used{};
    for (int y = 0; y < height; ++y) {
        const uint8_t* source =
            screen.pixels.data() + static_cast<size_t>(y * screen.height / height) * screen.width;
        uint8_t* target = work_.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            target[x] = source[x * screen.width / width];
            used[target[x]] = true;
        }
    }
    // DCS q: pixels that no colour sets stay as they are; the raster's size; then the colour
    // registers, in percent of full intensity.
    out += "\x1BP0;1;0q\"1;1;";
    appendNumber(width, out);
    out += ';';
    appendNumber(height, out);
    for (int colour = 0; colour < 256; ++colour) {
        if (!used[static_cast<size_t>(colour)]) continue;
        const Rgb& rgb = screen.palette[static_cast<size_t>(colour)];
        out += '#';
        appendNumber(colour, out);
        out += ";2;";
        appendNumber((rgb.red * 100 + 127) / 255, out);
        out += ';';
        appendNumber((rgb.green * 100 + 127) / 255, out);
        out += ';';
        appendNumber((rgb.blue * 100 + 127) / 255, out);
    }
    // Bands of six rows: each colour of the band in turn, from the left margin, up to its last
    // pixel in the band.
    std::vector<uint8_t> bits(static_cast<size_t>(width));
    for (int top = 0; top < height; top += 6) {
        const int bandRows = std::min(6, height - top);
        std::array<bool, 256> inBand{};
        for (int row = 0; row < bandRows; ++row) {
            const uint8_t* line = work_.data() + static_cast<size_t>(top + row) * width;
            for (int x = 0; x < width; ++x) inBand[line[x]] = true;
        }
        bool first = true;
        for (int colour = 0; colour < 256; ++colour) {
            if (!inBand[static_cast<size_t>(colour)]) continue;
            std::fill(bits.begin(), bits.end(), uint8_t{0});
            int last = -1;
            for (int row = 0; row < bandRows; ++row) {
                const uint8_t* line = work_.data() + static_cast<size_t>(top + row) * width;
                for (int x = 0; x < width; ++x) {
                    if (line[x] != colour) continue;
                    bits[static_cast<size_t>(x)] |= static_cast<uint8_t>(1 << row);
                    last = std::max(last, x);
                }
            }
            if (!first) out += '$';
            first = false;
            out += '#';
            appendNumber(colour, out);
            char run = static_cast<char>(63 + bits[0]);
            int count = 0;
            for (int x = 0; x <= last; ++x) {
                const char sixel = static_cast<char>(63 + bits[static_cast<size_t>(x)]);
                if (sixel != run) {
                    appendSixels(run, count, out);
                    run = sixel;
                    count = 0;
                }
                ++count;
            }
            appendSixels(run, count, out);
        }
        out += '-';
    }
    out += "\x1B\\";
}

void PixelImageEncoder::encodeKitty(const GraphicsScreen& screen, int columns, int rows,
                                    std::string& out) {
    const size_t pixels = static_cast<size_t>(screen.width) * screen.height;
    std::vector<uint8_t> rgb(pixels * 3);
    for (size_t index = 0; index < pixels; ++index) {
        const Rgb& colour = screen.palette[screen.pixels[index]];
        rgb[3 * index] = colour.red;
        rgb[3 * index + 1] = colour.green;
        rgb[3 * index + 2] = colour.blue;
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rgb.size()));
    work_.resize(packedSize);
    if (compress2(work_.data(), &packedSize, rgb.data(), static_cast<uLong>(rgb.size()),
                  Z_BEST_SPEED) != Z_OK) {
        return;
    }
    std::string data;
    appendBase64(work_.data(), packedSize, data);
    // Transmit and show at once, RGB compressed with zlib, scaled to the cells, the cursor left
    // where it is, no answer wanted; the data in pieces.
    for (size_t at = 0; at < data.size() || at == 0; at += kKittyPiece) {
        const bool more = at + kKittyPiece < data.size();
        out += "\x1B_G";
        if (at == 0) {
            out += "a=T,f=24,o=z,s=";
            appendNumber(screen.width, out);
            out += ",v=";
            appendNumber(screen.height, out);
            out += ",c=";
            appendNumber(columns, out);
            out += ",r=";
            appendNumber(rows, out);
            out += ',';
            out += kKittyImage;
            out += ",C=1,q=2,";
        }
        out += more ? "m=1;" : "m=0;";
        out.append(data, at, kKittyPiece);
        out += "\x1B\\";
        if (data.empty()) break;
    }
}

}  // namespace pc::detail
