#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>

#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/link_pacer.h"
#include "platform/terminal/pixel_image.h"
#include "platform/terminal/text_cells.h"
#include "platform/video.h"

namespace {

using pc::detail::CellFrame;
using pc::detail::CellWriter;
using pc::detail::ColourDepth;
using pc::detail::GraphicsCellRenderer;
using pc::detail::PictureArea;
using pc::detail::PixelProtocol;
using pc::detail::SymbolSet;
using pc::detail::TerminalCell;

constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBrown = 0xAA5500;

CellFrame blankFrame(int columns, int rows) {
    CellFrame frame;
    frame.resize(columns, rows);
    return frame;
}

TEST(TerminalCellWriterTest, OnlyTheChangedCellsAreSent) {
    CellWriter writer(ColourDepth::direct);
    CellFrame frame = blankFrame(80, 25);
    std::string first;
    writer.draw(frame, first);
    EXPECT_GE(first.size(), 80u * 25u);  // the first frame is sent whole

    std::string unchanged;
    writer.draw(frame, unchanged);
    EXPECT_EQ(unchanged, "");

    frame.at(9, 4) = {U'A', kWhite, kBlue};
    frame.at(11, 4) = {U'B', kWhite, kBlue};  // one unchanged cell between: written through
    frame.at(70, 20) = {U'°', kWhite, kBlue};
    std::string changes;
    writer.draw(frame, changes);
    EXPECT_EQ(changes,
              "\x1B[5;10H\x1B[38;2;255;255;255;48;2;0;0;170mA\x1B[39;49m \x1B[38;2;255;255;255;"
              "48;2;0;0;170mB\x1B[21;71H\xC2\xB0");

    writer.forget();  // the terminal was cleared: everything again
    std::string again;
    writer.draw(frame, again);
    EXPECT_GE(again.size(), 80u * 25u);
}

TEST(TerminalCellWriterTest, ColoursFollowTheTerminalsDepth) {
    struct Case {
        ColourDepth depth;
        uint32_t foreground;
        uint32_t background;
        const char* sequence;
    };
    const std::vector<Case> cases = {
        {ColourDepth::direct, kBrown, kBlue, "\x1B[38;2;170;85;0;48;2;0;0;170m"},
        {ColourDepth::indexed256, kBrown, kBlue, "\x1B[38;5;130;48;5;19m"},
        {ColourDepth::indexed256, 0x555555, 0xAAAAAA, "\x1B[38;5;240;48;5;248m"},
        // The 16 ANSI colours are ordered red-green-blue, the PC's blue-green-red.
        {ColourDepth::indexed16, kBrown, kBlue, "\x1B[33;44m"},
        {ColourDepth::indexed16, 0xFFFF55, 0xAA0000, "\x1B[93;41m"},
    };
    for (const Case& test : cases) {
        CellWriter writer(test.depth);
        CellFrame frame = blankFrame(1, 1);
        frame.at(0, 0) = {U'x', test.foreground, test.background};
        std::string out;
        writer.draw(frame, out);
        EXPECT_EQ(out, std::string("\x1B[0m\x1B[1;1H") + test.sequence + "x") << test.sequence;
    }
}

TEST(TerminalTextCellsTest, TheTextScreenIsCentredInItsColoursWithBlinkAndMouseCursor) {
    pc::TextScreen text;
    text.at(1, 1) = pc::makeCell(0xC9, 0x1F);   // ╔ white on blue
    text.at(2, 1) = pc::makeCell(0xF8, 0x9E);   // ° blinking yellow on blue
    text.at(80, 25) = pc::makeCell(0, 0x07);    // code 0 shows as a blank
    text.at(40, 13) = pc::makeCell('A', 0x1F);  // under the mouse cursor
    const PictureArea area{11, 3, 80, 25};
    for (const bool hidden : {false, true}) {
        CellFrame frame = blankFrame(100, 30);
        pc::detail::drawTextScreen(text, area, hidden, 40, 13, frame);
        EXPECT_EQ(frame.at(10, 2), (TerminalCell{U'╔', kWhite, kBlue}));
        EXPECT_EQ(frame.at(11, 2), (TerminalCell{U'°', hidden ? kBlue : 0xFFFF55u, kBlue}));
        EXPECT_EQ(frame.at(89, 26), (TerminalCell{U' ', 0xAAAAAAu, 0}));
        // 1F xor 77 is 68: dark grey on brown
        EXPECT_EQ(frame.at(49, 14), (TerminalCell{U'A', 0x555555u, kBrown}));
        EXPECT_EQ(frame.at(9, 2), TerminalCell{});  // around the screen: the terminal's own
    }
}

class TerminalGraphicsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pc::registerLinkedDriver(pc::LinkedDriver::egaVga);
        pc::registerLinkedFont(pc::LinkedFont::triplex);
    }
    void SetUp() override {
        pc::setInstalledAdapter(pc::kVgaDriver, 2);
        int driver = pc::kVgaDriver;
        int mode = 2;  // 640 x 480, 16 colours
        pc::initGraphics(driver, mode, "");
        ASSERT_EQ(pc::graphicsResult(), pc::kGraphicsOk);
    }
    void TearDown() override { pc::closeGraphics(); }

    // The graphics screen in cells, as a terminal of 80 x 25 shows it (67 x 25 for 4:3).
    static CellFrame cells(GraphicsCellRenderer& renderer) {
        CellFrame frame = blankFrame(80, 25);
        renderer.draw(pc::video().graphics, kArea, frame);
        return frame;
    }
    static const TerminalCell& cellOfPixel(const CellFrame& frame, int x, int y) {
        return frame.at(kArea.left - 1 + x * kArea.columns / 640,
                        kArea.top - 1 + y * kArea.rows / 480);
    }
    static std::string rowText(const CellFrame& frame, int row) {
        std::string text;
        for (int column = 0; column < frame.columns; ++column) {
            const char32_t character = frame.at(column, row).character;
            text += character < 128 ? static_cast<char>(character) : '#';
        }
        return text;
    }
    static constexpr PictureArea kArea{7, 1, 67, 25};
};

TEST_F(TerminalGraphicsTest, AStarOfOnePixelAndAThinLineStayVisible) {
    GraphicsCellRenderer renderer(SymbolSet::braille);
    pc::putPixel(300, 200, 15);
    pc::setColour(8);
    pc::line(0, 400, 639, 400);
    const CellFrame frame = cells(renderer);

    const TerminalCell& star = cellOfPixel(frame, 300, 200);
    EXPECT_GE(star.character, U'\u2801');  // one braille dot or a few, never a blank
    EXPECT_LE(star.character, U'\u28FF');
    EXPECT_EQ(star.foreground, kWhite);
    EXPECT_EQ(star.background, 0u);
    for (int x = 0; x < 640; x += 64) {
        const TerminalCell& lineCell = cellOfPixel(frame, x, 400);
        EXPECT_NE(lineCell.character, U' ') << x;
        // The line is drawn in grey on black, not as black dots on a grey cell.
        EXPECT_EQ(lineCell.foreground, 0x555555u) << x;
        EXPECT_EQ(lineCell.background, 0u) << x;
    }
    EXPECT_EQ(cellOfPixel(frame, 100, 100).character, U' ');
    EXPECT_EQ(cellOfPixel(frame, 100, 100).background, 0u);

    // The Linux console's half blocks show the star too.
    GraphicsCellRenderer halves(SymbolSet::halfBlocks);
    const CellFrame halfFrame = cells(halves);
    const TerminalCell& half = cellOfPixel(halfFrame, 300, 200);
    EXPECT_TRUE(half.character == U'▀' || half.character == U'▄') << int(half.character);
}

// Where a star meets a line, the cell keeps the sky's black behind both: the dots in the
// star's colour or the line's, never a grey block.
TEST_F(TerminalGraphicsTest, AStarOnALineKeepsTheSkysBlackBehindThem) {
    pc::setColour(8);
    pc::line(0, 400, 639, 400);
    pc::line(200, 0, 200, 479);
    pc::circle(320, 480, 300);
    std::vector<std::pair<int, int>> stars;
    for (int x = 20; x < 620; x += 7) stars.emplace_back(x, 398 + x % 5);
    for (int y = 20; y < 460; y += 5) stars.emplace_back(198 + y % 5, y);
    for (const auto& [x, y] : stars) pc::putPixel(x, y, 15);
    // The picture in terminals of 80 x 25 and 240 x 90.
    for (const PictureArea area : {kArea, PictureArea{1, 1, 240, 90}}) {
        GraphicsCellRenderer renderer(SymbolSet::braille);
        CellFrame frame = blankFrame(240, 90);
        renderer.draw(pc::video().graphics, area, frame);
        int grey = 0;
        for (const TerminalCell& cell : frame.cells) {
            if (cell.background != 0 && cell.background != pc::detail::kDefaultColour) ++grey;
        }
        EXPECT_EQ(grey, 0) << area.columns << " x " << area.rows;
    }
}

TEST_F(TerminalGraphicsTest, SmallTextIsWrittenAsCharactersWhereItStands) {
    GraphicsCellRenderer renderer(SymbolSet::braille);
    pc::setColour(14);
    pc::outTextXY(240, 464, "Updating: Real Time");
    pc::setTextStyle(pc::kTriplexFont, pc::kHorizontalText, 2);
    pc::outTextXY(8, 0, "Moon");
    CellFrame frame = cells(renderer);

    EXPECT_NE(rowText(frame, 24).find("Updating: Real Time"), std::string::npos)
        << rowText(frame, 24);
    const size_t updating = rowText(frame, 24).find("Updating");
    EXPECT_EQ(frame.at(static_cast<int>(updating), 24).foreground, 0xFFFF55u);
    EXPECT_EQ(frame.at(static_cast<int>(updating), 24).background, 0u);
    EXPECT_EQ(rowText(frame, 0).substr(kArea.left - 1, 5), "Moon ");

    // Text drawn over is no longer shown as characters.
    pc::setFillStyle(pc::kSolidFill, 1);
    pc::bar(0, 0, 200, 40);
    frame = cells(renderer);
    EXPECT_EQ(rowText(frame, 0).find("Moon"), std::string::npos);
    EXPECT_EQ(frame.at(kArea.left, 0).background, kBlue);
}

// A panel's lines lie closer than a terminal row: each takes a row of its own, and every text
// of the screen reads in full, at the sizes of terminal from 80 x 25 up.
TEST_F(TerminalGraphicsTest, EveryTextOfAPanelABoxAndTheCaptionsReadsInFull) {
    pc::setFillStyle(pc::kSolidFill, 1);
    pc::bar(8, 90, 230, 180);  // the object panel: lines 10 pixels apart
    pc::setColour(15);
    const std::vector<std::string> panel = {
        "Alt:  23.41  Az: 148.25", "Magnitude: -1.46", "Const: CMa",
        "       The Great Dog",    "Name: Sirius",     "Spectral type: A0"};
    for (size_t line = 0; line < panel.size(); ++line) {
        pc::outTextXY(16, 96 + 10 * static_cast<int>(line), panel[line]);
    }
    pc::outTextXY(16, 156, "Object: ");  // two texts on one line
    pc::outTextXY(16 + 8 * 8, 156, "Star");
    // A message box: lines 16 pixels apart, the typed text one character at a time.
    pc::bar(300, 200, 560, 290);
    for (const auto& [y, text] : {std::pair{208, "Enter Pattern (*,? are wild)"},
                                  {224, "ie. *12? would"},
                                  {240, "match abc123"}}) {
        pc::outTextXY(316, y, text);
    }
    pc::outTextXY(316, 256, "->");
    for (int index = 0; index < 6; ++index) {
        pc::outTextXY(316 + (index + 5) * 8, 256, std::string(1, "sirius"[index]));
    }
    // The bottom captions, either side of the centre.
    pc::setColour(14);
    pc::setTextJustify(pc::kRightText, pc::kTopText);
    pc::outTextXY(280, 470, "Updating: Real Time");
    pc::setTextJustify(pc::kLeftText, pc::kTopText);
    pc::outTextXY(360, 470, "Press Any Key");
    pc::outTextXY(360, 462, "s-Select  o-Outline");

    std::vector<std::string> texts = panel;
    texts.insert(texts.end(),
                 {"Object: Star", "Enter Pattern (*,? are wild)", "ie. *12? would", "match abc123",
                  "->   sirius", "Updating: Real Time", "Press Any Key", "s-Select  o-Outline"});
    // The picture's cells in terminals of 80 x 25, 100 x 30 and 120 x 40.
    for (const PictureArea area :
         {PictureArea{7, 1, 67, 25}, PictureArea{11, 1, 80, 30}, PictureArea{7, 1, 107, 40}}) {
        GraphicsCellRenderer renderer(SymbolSet::braille);
        CellFrame frame = blankFrame(area.left - 1 + area.columns + 6, area.rows);
        renderer.draw(pc::video().graphics, area, frame);
        std::string screen;
        for (int row = 0; row < frame.rows; ++row) screen += rowText(frame, row) + "\n";
        for (const std::string& text : texts) {
            EXPECT_NE(screen.find(text), std::string::npos)
                << text << " at " << area.columns << " x " << area.rows << "\n"
                << screen;
        }
    }
}

// The program's 8 x 8 arrow (a triangle with a tail down to the right), put over the screen by
// or with its tip at (x, y), as the program's pointer is; the kernel is told where it stands.
void showArrow(int x, int y) {
    std::vector<uint8_t> arrow(pc::imageSize(0, 0, 7, 7), 0);
    arrow[0] = 8;
    arrow[2] = 8;
    for (int k = 0; k <= 4; ++k) {
        for (int j = 0; j + k <= 4; ++j) arrow[4 + 8 * k + j] = 15;
    }
    for (int j = 0; j <= 5; ++j) arrow[4 + 8 * j + j] = 15;
    ASSERT_TRUE(pc::putImage(x, y, arrow, pc::PutMode::orWith));
    pc::notePointerShown(x, y, arrow);
}

// The pointer is an arrow character in the cell of its tip, white on the sky, and none of its
// pixels are left as dots around it; a star beside it stays a star.
TEST_F(TerminalGraphicsTest, ThePointerIsAnArrowInTheCellOfItsTip) {
    pc::setColour(8);
    pc::line(0, 300, 639, 300);  // a dome line through the arrow's box
    pc::putPixel(330, 240, 15);  // a star close by
    struct Case {
        SymbolSet symbols;
        PictureArea area;
        char32_t arrow;
    };
    for (const Case& test :
         {Case{SymbolSet::braille, kArea, U'↖'},
          Case{SymbolSet::braille, PictureArea{1, 1, 240, 90}, U'↖'},
          Case{SymbolSet::halfBlocks, kArea, U'↑'}, Case{SymbolSet::ascii, kArea, U'\\'}}) {
        for (const auto& [x, y] : {std::pair{318, 296}, {100, 100}, {0, 0}, {632, 472}}) {
            const std::vector<uint8_t> sky = pc::video().graphics.pixels;
            showArrow(x, y);
            GraphicsCellRenderer renderer(test.symbols);
            CellFrame frame = blankFrame(240, 90);
            renderer.draw(pc::video().graphics, test.area, frame);
            pc::video().graphics.pixels = sky;  // the arrow taken away, as the program does
            pc::notePointerHidden();
            CellFrame without = blankFrame(240, 90);
            GraphicsCellRenderer(test.symbols).draw(pc::video().graphics, test.area, without);

            const int column = test.area.left - 1 + x * test.area.columns / 640;
            const int row = test.area.top - 1 + y * test.area.rows / 480;
            const TerminalCell& tip = frame.at(column, row);
            EXPECT_EQ(tip.character, test.arrow) << x << "," << y << " " << test.area.columns;
            EXPECT_EQ(tip.foreground, kWhite);
            EXPECT_EQ(tip.background, 0u);
            // Every other cell is drawn as it is without the pointer.
            frame.at(column, row) = without.at(column, row);
            EXPECT_TRUE(frame.cells == without.cells) << x << "," << y << " " << test.area.columns;
        }
    }
    // Hidden, or forgotten with the screen cleared, the pointer leaves no arrow.
    showArrow(100, 100);
    pc::clearDevice();
    EXPECT_FALSE(pc::video().graphics.pointer.shown);
}

TEST_F(TerminalGraphicsTest, TextRewrittenInPlaceReplacesTheOldLabel) {
    pc::setColour(15);
    pc::outTextXY(200, 0, "1/01/1990  22:00:01");
    pc::outTextXY(200, 0, "1/01/1990  22:00:02");
    pc::outTextXY(200, 100, "South");
    const std::vector<pc::GraphicsLabel>& labels = pc::video().graphics.labels;
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, "1/01/1990  22:00:02");
    EXPECT_EQ(labels[1].text, "South");
    EXPECT_TRUE(pc::detail::labelShows(pc::video().graphics, labels[1]));
    pc::setColour(0);
    pc::outTextXY(200, 100, "South");  // erased by writing it in the background colour
    EXPECT_FALSE(pc::detail::labelShows(pc::video().graphics, labels[1]));
    pc::clearDevice();
    EXPECT_TRUE(pc::video().graphics.labels.empty());
}

// A renderer converts again only the cells whose part of the screen changed since its last
// frame and keeps the rest: after each change its frame is the one a fresh renderer draws of the
// whole screen, at the cells' edges, in the last row and column, and when the palette changes
// every cell; and a cell converts the same whatever is converted beside it.
TEST_F(TerminalGraphicsTest, ConvertingOnlyTheChangedCellsGivesTheWholeScreensCells) {
    struct Change {
        const char* name;
        void (*make)(const PictureArea& area);
    };
    const std::vector<Change> changes = {
        {"a sky",
         [](const PictureArea&) {
             pc::setColour(8);
             pc::line(0, 400, 639, 400);
             pc::circle(320, 480, 300);
             for (int x = 11; x < 640; x += 37) pc::putPixel(x, (x * 7) % 480, 15);
             pc::setColour(14);
             pc::outTextXY(10, 10, "Horizon 22:00");
         }},
        {"dots either side of cell edges",
         [](const PictureArea& area) {
             for (int column = 1; column < area.columns; column += 5) {
                 const int edge = column * 640 / area.columns;
                 pc::putPixel(edge - 1, 100, 15);
                 pc::putPixel(edge, 200, 12);
             }
             for (int row = 1; row < area.rows; row += 3) {
                 const int edge = row * 480 / area.rows;
                 pc::putPixel(50, edge - 1, 15);
                 pc::putPixel(60, edge, 10);
             }
         }},
        {"the last row and column",
         [](const PictureArea&) {
             pc::putPixel(639, 479, 15);
             pc::putPixel(320, 479, 15);
             pc::putPixel(639, 240, 15);
         }},
        {"stars moved",
         [](const PictureArea&) {
             for (int x = 11; x < 640; x += 37) {
                 pc::putPixel(x, (x * 7) % 480, 0);
                 pc::putPixel(x + 2, (x * 7 + 1) % 480, 15);
             }
             pc::putPixel(639, 479, 0);
         }},
        {"the text rewritten",
         [](const PictureArea&) {
             pc::setColour(14);
             pc::outTextXY(10, 10, "Horizon 22:01");
         }},
        {"the sky's colour changed", [](const PictureArea&) { pc::setPalette(0, 1); }},
        {"the stars' colour changed", [](const PictureArea&) { pc::setPalette(15, 62); }},
        {"the pointer shown", [](const PictureArea&) { showArrow(300, 200); }},
    };
    for (const SymbolSet symbols : {SymbolSet::braille, SymbolSet::halfBlocks}) {
        for (const PictureArea area : {kArea, PictureArea{1, 1, 240, 90}}) {
            pc::clearDevice();
            pc::setAllPalette(pc::getDefaultPalette());
            GraphicsCellRenderer partial(symbols);
            CellFrame frame = blankFrame(240, 90);
            for (const Change& change : changes) {
                change.make(area);
                partial.draw(pc::video().graphics, area, frame);
                CellFrame whole = blankFrame(240, 90);
                GraphicsCellRenderer(symbols).draw(pc::video().graphics, area, whole);
                EXPECT_TRUE(frame.cells == whole.cells)
                    << change.name << ", " << area.columns << " x " << area.rows;
            }
        }
    }
}

// The data of a kitty image: its pieces' base64 joined, decoded, inflated.
std::string kittyPixels(const std::string& image) {
    std::string base64;
    for (size_t at = image.find("\x1B_G"); at != std::string::npos;
         at = image.find("\x1B_G", at + 1)) {
        const size_t data = image.find(';', at) + 1;
        base64 += image.substr(data, image.find("\x1B\\", data) - data);
    }
    std::string packed;
    uint32_t bits = 0;
    int count = 0;
    for (const char c : base64) {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* found = std::strchr(alphabet, c);
        if (c == '=' || found == nullptr) break;
        bits = (bits << 6) | static_cast<uint32_t>(found - alphabet);
        count += 6;
        if (count >= 8) {
            count -= 8;
            packed += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    std::string pixels(640 * 480 * 3 + 1, '\0');
    uLongf size = pixels.size();
    if (uncompress(reinterpret_cast<Bytef*>(pixels.data()), &size,
                   reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK) {
        return "";
    }
    pixels.resize(size);
    return pixels;
}

TEST_F(TerminalGraphicsTest, KittyImagesAreCompressedAndSentOnlyWhenThePictureChanged) {
    // A sky of stars: one pixel each, as many as the bundled catalogue shows.
    uint32_t seed = 1;
    for (int star = 0; star < 9000; ++star) {
        seed = seed * 1103515245 + 12345;
        pc::putPixel(static_cast<int>((seed >> 8) % 640), static_cast<int>((seed >> 20) % 480),
                     static_cast<int>(7 + seed % 9));
    }
    pc::detail::PixelImageEncoder encoder(PixelProtocol::kitty);
    std::string image;
    ASSERT_TRUE(encoder.encode(pc::video().graphics, 80, 24, 10, 20, image));
    EXPECT_EQ(image.rfind("\x1B_Ga=T,f=24,o=z,s=640,v=480,c=80,r=24,i=1,p=1,C=1,q=2,m=1;", 0), 0u)
        << image.substr(0, 80);
    EXPECT_EQ(image.substr(image.size() - 2), "\x1B\\");
    EXPECT_LT(image.size(), 100'000u);
    // Every pixel arrives in its colour.
    const std::string pixels = kittyPixels(image);
    ASSERT_EQ(pixels.size(), 640u * 480u * 3u);
    const pc::GraphicsScreen& screen = pc::video().graphics;
    for (size_t index = 0; index < screen.pixels.size(); index += 97) {
        const pc::Rgb& colour = screen.palette[screen.pixels[index]];
        ASSERT_EQ(static_cast<uint8_t>(pixels[3 * index]), colour.red) << index;
        ASSERT_EQ(static_cast<uint8_t>(pixels[3 * index + 2]), colour.blue) << index;
    }
    std::string again;
    EXPECT_FALSE(encoder.encode(pc::video().graphics, 80, 24, 10, 20, again));
    EXPECT_EQ(again, "");
    pc::putPixel(1, 1, 15);
    EXPECT_TRUE(encoder.encode(pc::video().graphics, 80, 24, 10, 20, again));
}

TEST_F(TerminalGraphicsTest, SixelImagesCarryTheModesPaletteAtAWholeMultiple) {
    pc::putPixel(300, 200, 14);  // yellow
    pc::putPixel(301, 200, 12);  // light red
    pc::putPixel(302, 200, 4);   // red
    struct Case {
        int columns, rows, cellWidth, cellHeight;
        const char* raster;
    };
    for (const Case& test : {Case{80, 24, 10, 20, "\"1;1;640;480"},    // 800 x 480: once
                             Case{100, 40, 16, 32, "\"1;1;1280;960"},  // 1600 x 1280: twice
                             Case{80, 24, 6, 13, "\"1;1;416;312"}}) {  // 480 x 312: reduced
        pc::detail::PixelImageEncoder encoder(PixelProtocol::sixel);
        std::string image;
        ASSERT_TRUE(encoder.encode(pc::video().graphics, test.columns, test.rows, test.cellWidth,
                                   test.cellHeight, image));
        EXPECT_EQ(image.rfind(std::string("\x1BP0;1;0q") + test.raster, 0), 0u)
            << image.substr(0, 40);
        if (test.cellWidth == 6) continue;  // not every pixel survives
        // The registers are the screen's own colours, in percent, and only those it uses.
        for (const char* colour :
             {"#0;2;0;0;0", "#14;2;100;100;33", "#12;2;100;33;33", "#4;2;67;0;0"}) {
            EXPECT_NE(image.find(colour), std::string::npos) << colour;
        }
        EXPECT_EQ(image.find("#15;2"), std::string::npos);
        EXPECT_EQ(image.substr(image.size() - 2), "\x1B\\");
    }
}

TEST(TerminalLinkPacerTest, AFrameIsFollowedByThePauseTheLinkNeedsForIt) {
    using pc::detail::LinkPacer;
    const LinkPacer::Clock::time_point start{};
    struct Case {
        size_t bytes;
        std::chrono::microseconds pause;
    };
    for (const Case& test : {Case{200, std::chrono::microseconds(16'667)},  // the frame rate
                             Case{20'480, std::chrono::microseconds(100'000)},
                             Case{204'800, std::chrono::microseconds(1'000'000)}}) {
        LinkPacer pacer(200.0 * 1024, std::chrono::microseconds(16'667));
        pacer.sent(test.bytes, start);
        EXPECT_FALSE(pacer.due(start + test.pause - std::chrono::microseconds(10))) << test.bytes;
        EXPECT_TRUE(pacer.due(start + test.pause + std::chrono::microseconds(10))) << test.bytes;
    }
    // Frames of every size, each sent as soon as it is due, for ten seconds: at most the link's
    // 200 KiB a second.
    LinkPacer pacer(200.0 * 1024, std::chrono::microseconds(16'667));
    size_t total = 0;
    LinkPacer::Clock::time_point now = start;
    const LinkPacer::Clock::time_point end = start + std::chrono::seconds(10);
    for (size_t frame = 0; now < end; ++frame) {
        const size_t bytes = 1000 + (frame * 7919) % 60'000;
        total += bytes;
        pacer.sent(bytes, now);
        now = pacer.next();
    }
    EXPECT_LE(double(total) / 10.0, 200.0 * 1024 * 1.05);
}

TEST(TerminalCellWriterTest, OutsideUtf8FramesUseTheLineDrawingSetAndTheRestAscii) {
    CellWriter writer(ColourDepth::indexed16, pc::detail::CharacterSet::ascii);
    CellFrame frame = blankFrame(6, 1);
    const char32_t row[] = {U'╔', U'═', U'A', U'▀', U'⣿', U'°'};
    for (int column = 0; column < 6; ++column) frame.at(column, 0).character = row[column];
    std::string out;
    writer.draw(frame, out);
    EXPECT_EQ(out, "\x1B[0m\x1B[1;1H\x1B(0lq\x1B(BA#.\x1B(0f\x1B(B");
}

}  // namespace
