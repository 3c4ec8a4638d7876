// Builds a bitmap glyph table of the PC's character generator from a Linux console font.
//
//   psf_font_to_cpp FONT.psf.gz ROWS NAME OUTPUT.cpp [SECOND.psf.gz]
//
// FONT is a gzip-compressed PSF (version 1 or 2) font, 8 pixels wide and ROWS pixels high, with a
// Unicode table. Each code-page-437 code is looked up through its Unicode character; the output
// defines pc::fonts::NAME as std::array<std::array<uint8_t, ROWS>, 256>, one byte a pixel row
// with bit 7 the leftmost pixel. Codes 0 and 32 are blank.
//
// A code whose character FONT lacks is taken from the SECOND font (8 pixels wide, of another
// height), stretched or squeezed to ROWS rows; the two solid pointers, codes 16 and 17, are drawn
// as triangles when neither font has them; anything else falls back to FONT's replacement
// character U+FFFD, or a blank. Codes that needed a stand-in are listed on the error output.
//
// Fonts with a reduced character set (the Uni2 fonts among them) give the double-line box
// characters U+2550..U+256C the glyphs of the single-line ones, which would turn the PC's double
// frames into single ones. Those 29 characters are drawn here instead: double lines on both sides
// of the font's own single horizontal and vertical lines, joined as the character shows them.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

struct PsfFont {
    int glyphCount = 0;
    int height = 0;
    int width = 0;
    int bytesPerGlyph = 0;
    std::vector<uint8_t> bitmaps;
    std::map<char32_t, int> glyphOf;  // the first glyph for each Unicode character
};

std::optional<std::vector<uint8_t>> readGzip(const char* path) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) return std::nullopt;
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0)
        data.insert(data.end(), buffer, buffer + got);
    const bool failed = got < 0;
    gzclose(file);
    if (failed) return std::nullopt;
    return data;
}

uint32_t little32(const std::vector<uint8_t>& data, size_t at) {
    return static_cast<uint32_t>(data[at]) | (static_cast<uint32_t>(data[at + 1]) << 8) |
           (static_cast<uint32_t>(data[at + 2]) << 16) |
           (static_cast<uint32_t>(data[at + 3]) << 24);
}

void addMapping(PsfFont& font, char32_t character, int glyph) {
    font.glyphOf.try_emplace(character, glyph);
}

// PSF1: a 4-byte header, 256 or 512 glyphs of 8 x charsize, then per glyph 16-bit characters
// ending in FFFF (FFFE starts a sequence of combining characters, which we skip).
bool parsePsf1(const std::vector<uint8_t>& data, PsfFont& font) {
    if (data.size() < 4) return false;
    const uint8_t mode = data[2];
    font.glyphCount = (mode & 0x01) != 0 ? 512 : 256;
    font.height = data[3];
    font.width = 8;
    font.bytesPerGlyph = font.height;
    const size_t tableStart = 4 + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
    if (data.size() < tableStart) return false;
    font.bitmaps.assign(data.begin() + 4, data.begin() + static_cast<long>(tableStart));
    if ((mode & 0x02) == 0) return true;
    size_t at = tableStart;
    for (int glyph = 0; glyph < font.glyphCount && at + 1 < data.size(); ++glyph) {
        bool inSequence = false;
        while (at + 1 < data.size()) {
            const char32_t value = data[at] | (data[at + 1] << 8);
            at += 2;
            if (value == 0xFFFF) break;
            if (value == 0xFFFE)
                inSequence = true;
            else if (!inSequence)
                addMapping(font, value, glyph);
        }
    }
    return true;
}

// PSF2: a 32-byte header with sizes, the glyphs, then per glyph UTF-8 characters ending in FF
// (FE starts a sequence).
bool parsePsf2(const std::vector<uint8_t>& data, PsfFont& font) {
    if (data.size() < 32) return false;
    const uint32_t headerSize = little32(data, 8);
    const uint32_t flags = little32(data, 12);
    font.glyphCount = static_cast<int>(little32(data, 16));
    font.bytesPerGlyph = static_cast<int>(little32(data, 20));
    font.height = static_cast<int>(little32(data, 24));
    font.width = static_cast<int>(little32(data, 28));
    const size_t tableStart =
        headerSize + static_cast<size_t>(font.glyphCount) * font.bytesPerGlyph;
    if (data.size() < tableStart) return false;
    font.bitmaps.assign(data.begin() + headerSize, data.begin() + static_cast<long>(tableStart));
    if ((flags & 0x01) == 0) return true;
    size_t at = tableStart;
    for (int glyph = 0; glyph < font.glyphCount && at < data.size(); ++glyph) {
        bool inSequence = false;
        while (at < data.size()) {
            const uint8_t lead = data[at];
            if (lead == 0xFF) {
                ++at;
                break;
            }
            if (lead == 0xFE) {
                inSequence = true;
                ++at;
                continue;
            }
            // UTF-8: the lead byte tells how many continuation bytes follow.
            int extra = 0;
            char32_t value = lead;
            if (lead >= 0xF0) {
                extra = 3;
                value = lead & 0x07;
            } else if (lead >= 0xE0) {
                extra = 2;
                value = lead & 0x0F;
            } else if (lead >= 0xC0) {
                extra = 1;
                value = lead & 0x1F;
            }
            ++at;
            for (int i = 0; i < extra && at < data.size(); ++i)
                value = (value << 6) | (data[at++] & 0x3F);
            if (!inSequence) addMapping(font, value, glyph);
        }
    }
    return true;
}

const uint8_t* findGlyph(const PsfFont& font, char32_t character) {
    const auto found = font.glyphOf.find(character);
    if (found == font.glyphOf.end()) return nullptr;
    return &font.bitmaps[static_cast<size_t>(found->second) * font.bytesPerGlyph];
}

// The PC's solid pointers right (code 16) and left (17), which the console fonts lack (their
// nearest characters are drawn as arrows, like codes 26 and 27): a triangle in the first seven
// columns, its base on one side and its point on the other, seven pixels wide in its middle row
// and narrowing by the same step above and below.
bool drawPointer(int code, uint8_t* glyph, int rows) {
    if (code != 16 && code != 17) return false;
    const int middle = rows <= 8 ? 3 : rows / 2 - 1;
    const int step = rows <= 8 ? 2 : 1;
    for (int row = 0; row < rows; ++row) {
        const int width = 7 - step * std::abs(row - middle);
        if (width <= 0) continue;
        const uint8_t bits = static_cast<uint8_t>(0xFF << (8 - width));
        glyph[row] = code == 16 ? bits : static_cast<uint8_t>(bits >> (7 - width));
    }
    return true;
}

// The arms of a box character from the centre of its cell: 0 none, 1 a single line, 2 a double
// line, for up, down, left and right.
struct BoxArms {
    char32_t character;
    int up, down, left, right;
};
constexpr BoxArms kDoubleBoxes[] = {
    {0x2550, 0, 0, 2, 2}, {0x2551, 2, 2, 0, 0}, {0x2552, 0, 1, 0, 2}, {0x2553, 0, 2, 0, 1},
    {0x2554, 0, 2, 0, 2}, {0x2555, 0, 1, 2, 0}, {0x2556, 0, 2, 1, 0}, {0x2557, 0, 2, 2, 0},
    {0x2558, 1, 0, 0, 2}, {0x2559, 2, 0, 0, 1}, {0x255A, 2, 0, 0, 2}, {0x255B, 1, 0, 2, 0},
    {0x255C, 2, 0, 1, 0}, {0x255D, 2, 0, 2, 0}, {0x255E, 1, 1, 0, 2}, {0x255F, 2, 2, 0, 1},
    {0x2560, 2, 2, 0, 2}, {0x2561, 1, 1, 2, 0}, {0x2562, 2, 2, 1, 0}, {0x2563, 2, 2, 2, 0},
    {0x2564, 0, 1, 2, 2}, {0x2565, 0, 2, 1, 1}, {0x2566, 0, 2, 2, 2}, {0x2567, 1, 0, 2, 2},
    {0x2568, 2, 0, 1, 1}, {0x2569, 2, 0, 2, 2}, {0x256A, 1, 1, 2, 2}, {0x256B, 2, 2, 1, 1},
    {0x256C, 2, 2, 2, 2},
};

// Where the font draws its single lines: the rows of the horizontal line (U+2500) and the columns
// of the vertical one (U+2502).
struct LineGeometry {
    int rowFirst, rowLast;
    int columnFirst, columnLast;
};

bool lineGeometry(const PsfFont& font, LineGeometry& geometry) {
    const uint8_t* horizontal = nullptr;
    const uint8_t* vertical = nullptr;
    if (const auto h = font.glyphOf.find(0x2500); h != font.glyphOf.end()) {
        horizontal = &font.bitmaps[static_cast<size_t>(h->second) * font.bytesPerGlyph];
    }
    if (const auto v = font.glyphOf.find(0x2502); v != font.glyphOf.end()) {
        vertical = &font.bitmaps[static_cast<size_t>(v->second) * font.bytesPerGlyph];
    }
    if (horizontal == nullptr || vertical == nullptr) return false;
    geometry = {font.height, -1, 8, -1};
    for (int row = 0; row < font.height; ++row) {
        if (horizontal[row] == 0xFF) {
            geometry.rowFirst = std::min(geometry.rowFirst, row);
            geometry.rowLast = std::max(geometry.rowLast, row);
        }
        for (int column = 0; column < 8; ++column) {
            if (((vertical[row] >> (7 - column)) & 1) == 0) continue;
            geometry.columnFirst = std::min(geometry.columnFirst, column);
            geometry.columnLast = std::max(geometry.columnLast, column);
        }
    }
    // Room for a double line on each side of the single one.
    return geometry.rowFirst >= 1 && geometry.rowLast + 1 < font.height &&
           geometry.columnFirst >= 2 && geometry.columnLast <= 5;
}

// Draws a double-line box character. A double horizontal line is two one-pixel lines just above
// and below the single line; a double vertical line two lines as wide as the single line, with
// the single line's room between them. Where two double lines meet, the outer lines join at the
// outer corner and the inner lines at the inner one.
bool drawDoubleBox(char32_t character, const LineGeometry& g, uint8_t* glyph, int rows) {
    const BoxArms* arms = nullptr;
    for (const BoxArms& a : kDoubleBoxes) {
        if (a.character == character) arms = &a;
    }
    if (arms == nullptr) return false;
    const int width = g.columnLast - g.columnFirst + 1;
    const int top = g.rowFirst - 1;               // the upper line of a double horizontal
    const int bottom = g.rowLast + 1;             // the lower one
    const int leftFirst = g.columnFirst - width;  // the left line of a double vertical
    const int rightFirst = g.columnLast + 1;      // the right one
    std::fill(glyph, glyph + rows, uint8_t{0});
    auto horizontal = [&](int row, int from, int to) {
        for (int column = from; column <= to; ++column) glyph[row] |= 0x80 >> column;
    };
    auto vertical = [&](int firstColumn, int from, int to) {
        for (int row = from; row <= to; ++row) {
            for (int column = firstColumn; column < firstColumn + width; ++column) {
                glyph[row] |= 0x80 >> column;
            }
        }
    };
    const int u = arms->up, d = arms->down, l = arms->left, r = arms->right;
    const bool verticalDouble = u == 2 || d == 2;
    const bool horizontalDouble = l == 2 || r == 2;
    const bool verticalThrough = u == 2 && d == 2;
    const bool horizontalThrough = l == 2 && r == 2;
    const int leftLast = leftFirst + width - 1;
    const int rightLast = rightFirst + width - 1;

    if (r == 1) {
        const int from = !verticalDouble                ? g.columnFirst
                         : (l != 0 || !verticalThrough) ? leftFirst
                                                        : rightFirst;
        for (int row = g.rowFirst; row <= g.rowLast; ++row) horizontal(row, from, 7);
    } else if (r == 2) {
        horizontal(top, !verticalDouble ? g.columnFirst : u == 2 ? rightFirst : leftFirst, 7);
        horizontal(bottom, !verticalDouble ? g.columnFirst : d == 2 ? rightFirst : leftFirst, 7);
    }
    if (l == 1) {
        const int to = !verticalDouble                ? g.columnLast
                       : (r != 0 || !verticalThrough) ? rightLast
                                                      : leftLast;
        for (int row = g.rowFirst; row <= g.rowLast; ++row) horizontal(row, 0, to);
    } else if (l == 2) {
        horizontal(top, 0, !verticalDouble ? g.columnLast : u == 2 ? leftLast : rightLast);
        horizontal(bottom, 0, !verticalDouble ? g.columnLast : d == 2 ? leftLast : rightLast);
    }
    if (d == 1) {
        const int from = !horizontalDouble                ? g.rowFirst
                         : (u != 0 || !horizontalThrough) ? top
                                                          : bottom;
        vertical(g.columnFirst, from, rows - 1);
    } else if (d == 2) {
        vertical(leftFirst, !horizontalDouble ? g.rowFirst : l == 2 ? bottom : top, rows - 1);
        vertical(rightFirst, !horizontalDouble ? g.rowFirst : r == 2 ? bottom : top, rows - 1);
    }
    if (u == 1) {
        const int to = !horizontalDouble                ? g.rowLast
                       : (d != 0 || !horizontalThrough) ? bottom
                                                        : top;
        vertical(g.columnFirst, 0, to);
    } else if (u == 2) {
        vertical(leftFirst, 0, !horizontalDouble ? g.rowLast : l == 2 ? top : bottom);
        vertical(rightFirst, 0, !horizontalDouble ? g.rowLast : r == 2 ? top : bottom);
    }
    return true;
}

// Copies a glyph of `fromRows` rows into `rows` rows: each target row takes the rows of the
// source that it covers, merged so that no lit pixel is lost.
void resample(const uint8_t* from, int fromRows, uint8_t* to, int rows) {
    for (int row = 0; row < rows; ++row) {
        const int begin = row * fromRows / rows;
        const int end = std::max(begin + 1, (row + 1) * fromRows / rows);
        uint8_t bits = 0;
        for (int r = begin; r < end; ++r) bits |= from[r];
        to[row] = bits;
    }
}

bool loadFont(const char* program, const char* path, PsfFont& font) {
    const auto data = readGzip(path);
    if (!data) {
        std::fprintf(stderr, "%s: cannot read %s\n", program, path);
        return false;
    }
    bool parsed = false;
    if (data->size() >= 2 && (*data)[0] == 0x36 && (*data)[1] == 0x04) {
        parsed = parsePsf1(*data, font);
    } else if (data->size() >= 4 && (*data)[0] == 0x72 && (*data)[1] == 0xB5 &&
               (*data)[2] == 0x4A && (*data)[3] == 0x86) {
        parsed = parsePsf2(*data, font);
    }
    if (!parsed) {
        std::fprintf(stderr, "%s: %s is not a PSF font\n", program, path);
        return false;
    }
    if (font.width != 8 || font.bytesPerGlyph != font.height) {
        std::fprintf(stderr, "%s: %s is not 8 pixels wide\n", program, path);
        return false;
    }
    if (font.glyphOf.empty()) {
        std::fprintf(stderr, "%s: %s has no Unicode table\n", program, path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s FONT.psf.gz ROWS NAME OUTPUT.cpp [SECOND.psf.gz]\n",
                     argv[0]);
        return 2;
    }
    const char* inputPath = argv[1];
    const int rows = std::atoi(argv[2]);
    const std::string name = argv[3];
    const char* outputPath = argv[4];
    const char* secondPath = argc == 6 ? argv[5] : nullptr;

    PsfFont font;
    if (!loadFont(argv[0], inputPath, font)) return 1;
    if (font.height != rows) {
        std::fprintf(stderr, "%s: %s is %d rows high, not %d\n", argv[0], inputPath, font.height,
                     rows);
        return 1;
    }
    PsfFont second;
    if (secondPath != nullptr && !loadFont(argv[0], secondPath, second)) return 1;

    LineGeometry lines{};
    const bool canDrawBoxes = lineGeometry(font, lines);

    std::vector<uint8_t> table(static_cast<size_t>(256) * rows, 0);
    std::string substituted;
    for (int code = 1; code < 256; ++code) {
        if (code == ' ') continue;
        const char32_t character = pc::kCp437ToUnicode[code];
        uint8_t* glyph = &table[static_cast<size_t>(code) * rows];
        if (canDrawBoxes && drawDoubleBox(character, lines, glyph, rows)) continue;
        if (const uint8_t* own = findGlyph(font, character)) {
            std::copy(own, own + rows, glyph);
            continue;
        }
        substituted += " " + std::to_string(code);
        if (const uint8_t* other = secondPath ? findGlyph(second, character) : nullptr) {
            resample(other, second.height, glyph, rows);
        } else if (!drawPointer(code, glyph, rows)) {
            if (const uint8_t* replacement = findGlyph(font, 0xFFFD)) {
                std::copy(replacement, replacement + rows, glyph);
            }
        }
    }
    // The console fonts lack a few code-page-437 characters, as expected: the generated file
    // names their stand-ins, and the build stays quiet about them.
    std::ofstream out(outputPath);
    out << "// Generated by psf_font_to_cpp from " << inputPath << "; do not edit.\n";
    if (!substituted.empty()) {
        out << "// The font lacks the codes" << substituted << ": they are stand-ins.\n";
    }
    out << "#include \"platform/fonts.h\"\n\nnamespace pc::fonts {\n\n"
        << "const std::array<std::array<uint8_t, " << rows << ">, 256> " << name << " = {{\n";
    char hex[8];
    for (int code = 0; code < 256; ++code) {
        out << "    {{";
        for (int row = 0; row < rows; ++row) {
            std::snprintf(hex, sizeof hex, "0x%02X", table[static_cast<size_t>(code) * rows + row]);
            out << (row == 0 ? "" : ", ") << hex;
        }
        out << "}},  // " << code << "\n";
    }
    out << "}};\n\n}  // namespace pc::fonts\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outputPath);
        return 1;
    }
    return 0;
}
