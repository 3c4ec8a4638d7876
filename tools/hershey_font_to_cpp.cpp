// Builds the graphics kernel's stroked font from a Hershey font in the JHF text format.
//
//   hershey_font_to_cpp FONT.jhf NAME OUTPUT.cpp
//
// A JHF file holds one glyph after another: a 5-character glyph number, a 3-character count of
// coordinate pairs, then the pairs, each two characters whose codes minus 'R' give x and y (y
// grows downward). The first pair is the left and right edge of the character cell; a pair " R"
// lifts the pen. Lines may be broken anywhere; line ends are not part of the data.
//
// The glyphs stand for the characters 32 (blank) to 126 in order. A 96th glyph, in the place of
// character 127, is the small ring at capital height that serves as the degree sign; it becomes
// code-page-437 character 248. The output defines pc::fonts::NAME, a pc::fonts::StrokeFont; its
// metrics come from the letters: the top and foot of "H" and the lowest point of "p". Every
// glyph's cell holds its strokes (see checkAdvances).

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Point {
    int x;
    int y;
    bool draw;
};

struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<Point> points;
};

constexpr int kDegreeSign = 248;

// Reads the next `count` characters that are not line ends.
bool takeCharacters(const std::string& text, size_t& at, size_t count, std::string& out) {
    out.clear();
    while (out.size() < count && at < text.size()) {
        const char c = text[at++];
        if (c != '\n' && c != '\r') out += c;
    }
    return out.size() == count;
}

bool parseFont(const std::string& text, std::vector<Glyph>& glyphs, std::string& error) {
    size_t at = 0;
    std::string field;
    while (true) {
        while (at < text.size() && (text[at] == '\n' || text[at] == '\r')) ++at;
        if (at >= text.size()) return true;
        if (!takeCharacters(text, at, 8, field)) {
            error = "truncated glyph header";
            return false;
        }
        int pairs = 0;
        try {
            pairs = std::stoi(field.substr(5, 3));
        } catch (...) {
            error = "bad glyph header \"" + field + "\"";
            return false;
        }
        if (pairs < 1 || !takeCharacters(text, at, static_cast<size_t>(pairs) * 2, field)) {
            error = "truncated glyph " + std::to_string(glyphs.size());
            return false;
        }
        Glyph glyph;
        glyph.left = field[0] - 'R';
        glyph.right = field[1] - 'R';
        bool penDown = false;
        for (int i = 1; i < pairs; ++i) {
            const char a = field[static_cast<size_t>(i) * 2];
            const char b = field[static_cast<size_t>(i) * 2 + 1];
            if (a == ' ' && b == 'R') {
                penDown = false;
                continue;
            }
            glyph.points.push_back({a - 'R', b - 'R', penDown});
            penDown = true;
        }
        glyphs.push_back(std::move(glyph));
    }
}

// Gives every glyph a cell that holds its strokes, and fails on one that cannot have it. A
// glyph whose cell has no width (the font's "J" has equal edges) gets a right edge as far from
// its strokes as the left edge is, as the other letters have; a cell that does not reach round
// the strokes in any other way is a fault of the font.
bool checkAdvances(std::vector<Glyph>& glyphs, std::string& error) {
    for (size_t index = 0; index < glyphs.size(); ++index) {
        Glyph& glyph = glyphs[index];
        if (!glyph.points.empty()) {
            const auto [leftmost, rightmost] =
                std::minmax_element(glyph.points.begin(), glyph.points.end(),
                                    [](const Point& a, const Point& b) { return a.x < b.x; });
            if (glyph.right <= glyph.left && glyph.left <= leftmost->x) {
                glyph.right = rightmost->x + (leftmost->x - glyph.left);
            }
            if (leftmost->x < glyph.left || rightmost->x > glyph.right) {
                error = "glyph " + std::to_string(index) + " has strokes outside its cell";
                return false;
            }
        }
        if (glyph.right <= glyph.left) {
            error = "glyph " + std::to_string(index) + " has no width";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FONT.jhf NAME OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const char* inputPath = argv[1];
    const std::string name = argv[2];
    const char* outputPath = argv[3];

    std::ifstream in(inputPath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], inputPath);
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<Glyph> glyphs;
    std::string error;
    if (!parseFont(buffer.str(), glyphs, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], inputPath, error.c_str());
        return 1;
    }
    if (!checkAdvances(glyphs, error)) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], inputPath, error.c_str());
        return 1;
    }
    if (glyphs.size() < 95) {
        std::fprintf(stderr, "%s: %s has %zu glyphs, fewer than the 95 of characters 32..126\n",
                     argv[0], inputPath, glyphs.size());
        return 1;
    }

    std::vector<int> codeOf(glyphs.size(), -1);
    for (size_t i = 0; i < 95; ++i) codeOf[i] = static_cast<int>(32 + i);
    if (glyphs.size() > 95) codeOf[95] = kDegreeSign;

    const Glyph& capital = glyphs['H' - 32];
    const Glyph& descender = glyphs['p' - 32];
    if (capital.points.empty() || descender.points.empty()) {
        std::fprintf(stderr, "%s: %s lacks the letters H and p\n", argv[0], inputPath);
        return 1;
    }
    auto lowest = [](const Glyph& g) {
        return std::max_element(g.points.begin(), g.points.end(),
                                [](const Point& a, const Point& b) { return a.y < b.y; })
            ->y;
    };
    auto highest = [](const Glyph& g) {
        return std::min_element(g.points.begin(), g.points.end(),
                                [](const Point& a, const Point& b) { return a.y < b.y; })
            ->y;
    };

    std::ofstream out(outputPath);
    out << "// Generated by hershey_font_to_cpp from " << inputPath << "; do not edit.\n"
        << "#include \"platform/fonts.h\"\n\nnamespace pc::fonts {\nnamespace {\n\n"
        << "const StrokePoint kPoints[] = {\n";
    std::vector<size_t> first(glyphs.size());
    size_t total = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        first[i] = total;
        if (codeOf[i] < 0 || glyphs[i].points.empty()) continue;
        out << "    // " << codeOf[i] << "\n   ";
        for (const Point& p : glyphs[i].points) {
            out << " {" << p.x << ", " << p.y << ", " << (p.draw ? 1 : 0) << "},";
        }
        out << "\n";
        total += glyphs[i].points.size();
    }
    if (total == 0) out << "    {0, 0, 0},\n";
    out << "};\n\n}  // namespace\n\n"
        << "const StrokeFont " << name << " = {\n"
        << "    " << highest(capital) << ",\n"
        << "    " << lowest(capital) << ",\n"
        << "    " << lowest(descender) << ",\n"
        << "    {{\n";
    std::vector<int> glyphOfCode(256, -1);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (codeOf[i] >= 0) glyphOfCode[static_cast<size_t>(codeOf[i])] = static_cast<int>(i);
    }
    for (int code = 0; code < 256; ++code) {
        const int i = glyphOfCode[static_cast<size_t>(code)];
        if (i < 0) {
            out << "        {0, 0, 0, 0, 0},\n";
            continue;
        }
        const Glyph& g = glyphs[static_cast<size_t>(i)];
        out << "        {1, " << g.left << ", " << g.right << ", " << first[static_cast<size_t>(i)]
            << ", " << g.points.size() << "},  // " << code << "\n";
    }
    out << "    }},\n    std::span<const StrokePoint>(kPoints, " << total << "),\n};\n\n"
        << "}  // namespace pc::fonts\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], outputPath);
        return 1;
    }
    return 0;
}
