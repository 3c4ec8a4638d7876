#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/video.h"
#include "print/print_screen.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "tests/screen/graphics_screen.h"
#include "tests/support/files.h"
#include "tests/support/png_picture.h"
#include "tests/support/scripted_pc.h"

namespace {

namespace fs = std::filesystem;
using testing_pc::readWholeFile;

constexpr uint8_t kFf = 12;

// A print's byte stream read back as what the printer does: for each band, the graphics lines
// struck at each of its three level positions.
struct Band {
    std::vector<std::vector<uint8_t>> levels[3];
};
struct Stream {
    bool tested = false;  // it starts with the printer test, byte 2
    std::vector<Band> bands;
    bool ejected = false;  // it ends with a form feed
    std::string fault;     // what in it is not as a screen dump sends it
};

Stream readStream(const std::string& bytes) {
    Stream stream;
    size_t at = 0;
    auto take = [&](size_t count) {
        if (at + count > bytes.size()) throw std::string("the stream ends early");
        const std::string part = bytes.substr(at, count);
        at += count;
        return part;
    };
    auto expect = [&](const std::string& wanted, const char* what) {
        if (take(wanted.size()) != wanted)
            throw std::string("no ") + what + " at " + std::to_string(at);
    };
    try {
        stream.tested = take(1) == "\x02";
        Band band;
        int level = 0;
        while (at < bytes.size()) {
            if (bytes[at] == kFf) {
                ++at;
                stream.ejected = at == bytes.size();
                if (!stream.ejected) throw std::string("bytes after the form feed");
                if (level != 0) throw std::string("a band cut short");
                break;
            }
            expect("\x1b", "escape");
            const char command = take(1)[0];
            if (command == 'L') {
                const std::string count = take(2);
                const size_t n =
                    static_cast<uint8_t>(count[0]) + 256u * static_cast<uint8_t>(count[1]);
                const std::string data = take(n);
                expect("\r", "carriage return after graphics");
                band.levels[level].emplace_back(data.begin(), data.end());
            } else if (command == '3') {
                const uint8_t feed = static_cast<uint8_t>(take(1)[0]);
                expect("\n\r", "line feed and carriage return");
                if (feed != (level == 2 ? 20 : 2)) throw std::string("a wrong feed");
                if (++level == 3) {
                    stream.bands.push_back(std::move(band));
                    band = Band{};
                    level = 0;
                }
            } else {
                throw std::string("an unknown command");
            }
        }
    } catch (const std::string& fault) {
        stream.fault = fault;
    }
    return stream;
}

int graphicsLines(const Stream& stream) {
    int lines = 0;
    for (const Band& band : stream.bands) {
        for (const auto& level : band.levels) lines += static_cast<int>(level.size());
    }
    return lines;
}

// printScreen on a VGA screen of a PC driven by a script, its printer a file in a scratch
// directory, and the script's event log beside it.
class PrintScreenTest : public GraphicsScreenTest {
  protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = fs::path(::testing::TempDir()) / ("print." + std::string(test->name()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        setPrinter(directory / "printer.prn");
    }
    void TearDown() override {
        unsetenv("ZENTAR_PRINTER");
        GraphicsScreenTest::TearDown();
    }

    static void setPrinter(const fs::path& path) { setenv("ZENTAR_PRINTER", path.c_str(), 1); }
    // Powers the PC on with `script` after the log command, on a blank VGA screen.
    void powerOn(const std::string& script = "",
                 ForcedGraphicsMode mode = ForcedGraphicsMode::vga) {
        testing_pc::powerOn("log " + (directory / "log.txt").string() + "\n" + script +
                            "pass 1000000\n");
        ASSERT_EQ(registerGraphicsDrivers(), 0);
        enter(mode);
    }
    // Prints the screen and returns what the printer received, once the job is out.
    Stream print(int passes = 1) {
        printScreen(passes);
        pc::endDisplayPass();
        return readStream(readWholeFile(directory / "printer.prn"));
    }
    std::string log() const { return readWholeFile(directory / "log.txt"); }

    fs::path directory;
};

TEST_F(PrintScreenTest, ABlackScreenFeedsThePaperThreeTimesABandAndEjectsIt) {
    powerOn();
    printScreen(1);
    pc::endDisplayPass();
    std::string expected = "\x02";
    for (int band = 0; band < 80; ++band) {
        expected +=
            "\x1b"
            "3\x02\n\r"
            "\x1b"
            "3\x02\n\r"
            "\x1b"
            "3\x14\n\r";
    }
    expected += "\x0c";
    EXPECT_EQ(readWholeFile(directory / "printer.prn"), expected);
    EXPECT_NE(log().find("beep 5\n"), std::string::npos);
}

TEST_F(PrintScreenTest, AWhiteVgaScreenIsEightyBandsOf960DotsAtEachLevel) {
    powerOn();
    pc::setFillStyle(pc::kSolidFill, 15);
    pc::bar(0, 0, 639, 479);
    const std::vector<uint8_t> screen = pc::video().graphics.pixels;
    const Stream stream = print();
    ASSERT_EQ(stream.fault, "");
    EXPECT_TRUE(stream.tested);
    EXPECT_TRUE(stream.ejected);
    ASSERT_EQ(stream.bands.size(), 80u);
    for (const Band& band : stream.bands) {
        for (const auto& level : band.levels) {
            ASSERT_EQ(level.size(), 1u);
            EXPECT_EQ(level[0], std::vector<uint8_t>(960, 0xFF));
        }
    }
    const std::string bytes = readWholeFile(directory / "printer.prn");
    EXPECT_EQ(bytes.substr(1, 4), "\x1bL\xc0\x03");  // 960 = 192 + 3 x 256
    EXPECT_EQ(pc::video().graphics.pixels, screen) << "the screen is left as it was";
}

TEST_F(PrintScreenTest, EachLevelIsStruckAsOftenAsThePassesSay) {
    powerOn();
    pc::setFillStyle(pc::kSolidFill, 15);
    pc::bar(632, 0, 639, 479);  // the first band, white
    const Stream stream = print(3);
    ASSERT_EQ(stream.fault, "");
    ASSERT_EQ(stream.bands.size(), 80u);
    for (const auto& level : stream.bands[0].levels) EXPECT_EQ(level.size(), 3u);
    EXPECT_EQ(graphicsLines(stream), 9);
}

TEST_F(PrintScreenTest, WhiteIsStruckThreeTimesLightGreyTwiceRedNeverOtherColoursOnce) {
    struct Case {
        const char* what;
        int colour;
        std::vector<int> levels;  // the level positions that strike the pixel
    };
    const Case cases[] = {
        {"black", 0, {}},         {"red", 4, {}},      {"blue", 1, {0}},
        {"dark grey", 8, {0}},    {"yellow", 14, {0}}, {"light grey", 7, {0, 1}},
        {"white", 15, {0, 1, 2}},
    };
    // The pixel (600, 100): band 4 (columns 607 down to 600), its last column, so bit 0; row 100,
    // so graphics bytes 200 and 201.
    for (const Case& test : cases) {
        powerOn();
        pc::putPixel(600, 100, test.colour);
        const Stream stream = print();
        ASSERT_EQ(stream.fault, "") << test.what;
        ASSERT_EQ(stream.bands.size(), 80u) << test.what;
        EXPECT_EQ(graphicsLines(stream), static_cast<int>(test.levels.size())) << test.what;
        for (const int level : test.levels) {
            const auto& lines = stream.bands[4].levels[level];
            ASSERT_EQ(lines.size(), 1u) << test.what << " level " << level;
            std::vector<uint8_t> expected(960, 0);
            expected[200] = expected[201] = 0x01;
            EXPECT_EQ(lines[0], expected) << test.what << " level " << level;
        }
        fs::remove(directory / "printer.prn");
    }
}

TEST_F(PrintScreenTest, RedTextStaysOffThePaper) {
    powerOn();
    drawBottomCaption(1, "Printing", 4);
    drawBottomCaption(2, "Timeout, Check Printer", 4);
    const Stream stream = print();
    ASSERT_EQ(stream.fault, "");
    EXPECT_EQ(graphicsLines(stream), 0);
}

TEST_F(PrintScreenTest, TheCaptionShownWhilePrintingNeverReachesThePaper) {
    // In the 2- and 4-colour modes red shows in a colour the printer strikes.
    for (const ForcedGraphicsMode mode :
         {ForcedGraphicsMode::vga, ForcedGraphicsMode::cga, ForcedGraphicsMode::cgaMono,
          ForcedGraphicsMode::hercules, ForcedGraphicsMode::egaMono}) {
        const int m = static_cast<int>(mode);
        powerOn("", mode);
        // Something to print, and something under the caption's place.
        pc::setFillStyle(pc::kSolidFill, pc::getMaxColour());
        pc::bar(0, 0, 63, 31);
        pc::line(0, screenInfo.maxY - 13, screenInfo.maxX, screenInfo.maxY - 13);
        const std::vector<uint8_t> screen = pc::video().graphics.pixels;
        print();
        const std::string alone = readWholeFile(directory / "printer.prn");
        fs::remove(directory / "printer.prn");

        printScreenUnderCaption(1, 1, "Printing");
        pc::endDisplayPass();
        EXPECT_EQ(readWholeFile(directory / "printer.prn"), alone) << m;
        EXPECT_EQ(pc::video().graphics.pixels, screen) << m << ": the screen is put back";
        fs::remove(directory / "printer.prn");
    }
}

TEST_F(PrintScreenTest, EscBetweenBandsEjectsThePageWithoutTheSignal) {
    powerOn("key Esc\n");
    pc::setFillStyle(pc::kSolidFill, 15);
    pc::bar(0, 0, 639, 479);
    const Stream stream = print();
    ASSERT_EQ(stream.fault, "");
    EXPECT_TRUE(stream.ejected);
    EXPECT_GE(stream.bands.size(), 1u);
    EXPECT_LT(stream.bands.size(), 80u);
    EXPECT_EQ(log().find("beep"), std::string::npos);
}

TEST_F(PrintScreenTest, WhileThePrinterDoesNotAnswerTheCaptionBlinksUntilEsc) {
    setPrinter(directory / "missing" / "printer.prn");
    const fs::path caption = directory / "caption.png";
    powerOn("snap " + caption.string() + "\nkey Esc\n");
    const pc::DateTime before = pc::readDateTime();
    printScreen(1);
    const pc::DateTime after = pc::readDateTime();

    // The snapshot was taken in the rest between two tests of the printer.
    const testing_pc::Picture picture = testing_pc::readPicture(caption);
    ASSERT_EQ(picture.width, 640);
    constexpr uint32_t kRed = 0xAA0000;
    int red = 0;
    for (int y = 460; y < 472; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (picture.at(x, y) == kRed) {
                ++red;
                EXPECT_GE(x, 360) << "the caption starts 40 pixels right of the centre";
            }
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_EQ(testing_pc::litPixels(), 0) << "the caption is gone";
    // The printer was tested again only after a rest, not in a busy loop.
    const int hundredths = (after.minute * 60 + after.second) * 100 + after.hundredths -
                           ((before.minute * 60 + before.second) * 100 + before.hundredths);
    EXPECT_GE(hundredths, 50);
    EXPECT_FALSE(fs::exists(directory / "missing"));
    EXPECT_EQ(log().find("print"), std::string::npos);
}

TEST_F(PrintScreenTest, APageThatCannotBeDeliveredIsToldOnTheScreenAfterTheSignal) {
    setenv("ZENTAR_PRINTER", "|cat > /dev/null; false", 1);
    const fs::path notice = directory / "notice.png";
    powerOn("snap " + notice.string() + "\nkey Esc\n");
    printScreen(1);

    // The window in the middle of the screen, its lines in light red.
    const testing_pc::Picture picture = testing_pc::readPicture(notice);
    ASSERT_EQ(picture.width, 640);
    int lightRed = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (picture.at(x, y) != 0xFF5555u) continue;
            ++lightRed;
            EXPECT_TRUE(x > 200 && x < 440 && y > 160 && y < 320) << x << ", " << y;
        }
    }
    EXPECT_GT(lightRed, 100);
    EXPECT_EQ(testing_pc::litPixels(), 0) << "the window is gone, the screen as it was";
    const std::string events = log();
    EXPECT_NE(events.find("beep 5\nprint "), std::string::npos) << events;
    EXPECT_NE(events.find(" failed\n"), std::string::npos) << events;
}

}  // namespace
