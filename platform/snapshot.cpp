#include "platform/snapshot.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/cp437.h"
#include "platform/fonts.h"
#include "platform/graphics.h"

namespace pc {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

uint32_t packed(Rgb colour) {
    return (uint32_t{colour.red} << 16) | (uint32_t{colour.green} << 8) | colour.blue;
}

void renderText(const TextScreen& text, bool blinkHidden, ScreenImage& image) {
    image.width = kTextColumns * kGlyphWidth;
    image.height = kTextRows * kGlyphHeight;
    image.pixels.assign(static_cast<size_t>(image.width * image.height), 0);
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const TextCell cell = text.at(column, row);
            const uint8_t attribute = cellAttribute(cell);
            const uint32_t background = packed(kStandardColours[(attribute >> 4) & 0x07]);
            const uint32_t foreground = packed(kStandardColours[attribute & 0x0F]);
            const bool hidden = blinkHidden && (attribute & 0x80) != 0;
            const auto& glyph = fonts::kGlyphs8x16[cellCharacter(cell)];
            for (int line = 0; line < kGlyphHeight; ++line) {
                const uint8_t bits = hidden ? 0 : glyph[static_cast<size_t>(line)];
                uint32_t* out = &image.pixels[static_cast<size_t>(
                    ((row - 1) * kGlyphHeight + line) * image.width + (column - 1) * kGlyphWidth)];
                for (int x = 0; x < kGlyphWidth; ++x) {
                    out[x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
                }
            }
        }
    }
}

void renderGraphics(const GraphicsScreen& graphics, ScreenImage& image) {
    image.width = graphics.width;
    image.height = graphics.height;
    image.pixels.resize(graphics.pixels.size());
    std::array<uint32_t, 256> colours{};
    for (size_t index = 0; index < colours.size(); ++index)
        colours[index] = packed(graphics.palette[index]);
    for (size_t index = 0; index < graphics.pixels.size(); ++index) {
        image.pixels[index] = colours[graphics.pixels[index]];
    }
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool writeFile(const std::string& path, const std::string& contents) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    return std::fclose(file) == 0 && written;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

void renderScreen(const VideoMemory& memory, bool blinkHidden, ScreenImage& image) {
    if (memory.mode == VideoMode::graphics) {
        renderGraphics(memory.graphics, image);
    } else {
        renderText(memory.text, blinkHidden, image);
    }
}

void renderIndexedScreen(const VideoMemory& memory, IndexedImage& image) {
    if (memory.mode == VideoMode::graphics) {
        const GraphicsScreen& graphics = memory.graphics;
        image.width = graphics.width;
        image.height = graphics.height;
        image.pixels = graphics.pixels;
        size_t colours = static_cast<size_t>(std::max(getPaletteSize(), 2));
        for (uint8_t pixel : image.pixels) colours = std::max<size_t>(colours, pixel + size_t{1});
        image.palette.assign(graphics.palette.begin(),
                             graphics.palette.begin() + static_cast<std::ptrdiff_t>(colours));
        return;
    }
    const TextScreen& text = memory.text;
    image.width = kTextColumns * kGlyphWidth;
    image.height = kTextRows * kGlyphHeight;
    image.pixels.assign(static_cast<size_t>(image.width * image.height), 0);
    image.palette.assign(kStandardColours.begin(), kStandardColours.end());
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const TextCell cell = text.at(column, row);
            const uint8_t attribute = cellAttribute(cell);
            const uint8_t background = (attribute >> 4) & 0x07;
            const uint8_t foreground = attribute & 0x0F;
            const auto& glyph = fonts::kGlyphs8x16[cellCharacter(cell)];
            for (int line = 0; line < kGlyphHeight; ++line) {
                const uint8_t bits = glyph[static_cast<size_t>(line)];
                uint8_t* out = &image.pixels[static_cast<size_t>(
                    ((row - 1) * kGlyphHeight + line) * image.width + (column - 1) * kGlyphWidth)];
                for (int x = 0; x < kGlyphWidth; ++x) {
                    out[x] = (bits & (0x80 >> x)) != 0 ? foreground : background;
                }
            }
        }
    }
}

namespace {

// Writes an indexed picture whose palette and rows are ready. The PNG library's error jump lands
// here, where no C++ object lives: nothing it skips would need destroying.
bool encodePng(std::FILE* file, int width, int height, const png_color* palette, int colours,
               png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, colours);
    // A screen of a few flat colours compresses well as runs of equal bytes; row filters and a
    // thorough search would cost many times the time for a few per cent.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writeScreenPng(const std::string& path) {
    IndexedImage image;
    renderIndexedScreen(video(), image);
    std::vector<png_color> palette(image.palette.size());
    for (size_t index = 0; index < palette.size(); ++index) {
        palette[index] = {image.palette[index].red, image.palette[index].green,
                          image.palette[index].blue};
    }
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    for (size_t y = 0; y < rows.size(); ++y) {
        rows[y] = image.pixels.data() + y * static_cast<size_t>(image.width);
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    if (!encodePng(file.get(), image.width, image.height, palette.data(),
                   static_cast<int>(palette.size()), rows.data())) {
        return false;
    }
    return std::fflush(file.get()) == 0;
}

std::string textRow(int row) {
    std::string out;
    for (int column = 1; column <= kTextColumns; ++column) {
        appendUtf8(out, kCp437ToUnicode[cellCharacter(video().text.at(column, row))]);
    }
    return out;
}

std::string textDump() {
    std::string out;
    for (int row = 1; row <= kTextRows; ++row) out += textRow(row) + '\n';
    return out;
}

std::string attributeDump() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int row = 1; row <= kTextRows; ++row) {
        for (int column = 1; column <= kTextColumns; ++column) {
            const uint8_t attribute = cellAttribute(video().text.at(column, row));
            if (column > 1) out += ' ';
            out += kHex[attribute >> 4];
            out += kHex[attribute & 0x0F];
        }
        out += '\n';
    }
    return out;
}

bool writeTextDump(const std::string& path) {
    return writeFile(path, textDump());
}
bool writeAttributeDump(const std::string& path) {
    return writeFile(path, attributeDump());
}

}  // namespace pc
