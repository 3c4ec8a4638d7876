#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/zentar_run.h"
#include "tests/support/files.h"
#include "tests/support/png_picture.h"

namespace {

using e2e::runZentar;
using testing_pc::pdfPages;
using testing_pc::Picture;
using testing_pc::readPicture;

// Noon on midsummer day at the default observer: the Sun is up.
constexpr const char* kNoon = "1990-06-21 12:00:00";

// The picture of a printed sheet has 240 pixels an inch. The head prints 120 dots an inch across,
// from a quarter inch in, each screen row as two dots; its 8 pins are 1/72 inch apart, and a band
// of 8 screen columns is a head line of 24/216 inch, the first a third of an inch (72/216) down.
// So the screen pixel (x, y) of a 640 x 480 screen is struck here (within its first dot):
int sheetX(int screenY) {
    return 2 * (30 + 2 * screenY) + 1;
}
int sheetY(int screenX) {
    const int band = (639 - screenX) / 8;
    const int pin = 639 - 8 * band - screenX;
    const int feed = 72 + 24 * band + 3 * pin;  // the pin's top, in 1/216 inch
    return (2 * feed + 3) * 240 / (2 * 216);    // its middle
}
uint8_t grey(const Picture& sheet, int x, int y) {
    return static_cast<uint8_t>(sheet.at(x, y) & 0xFF);
}
constexpr uint8_t kPaper = 255;

TEST(PrintTest, TheHorizonDisplayPrintsAsTheChartTurnedAQuarterTurn) {
    const e2e::Run run =
        runZentar("log log.txt\ntype \"1\"\npass 2\nkey \"l\"\npass 2\nsnap after.png\n", "-s",
                  "ZENTAR_VIDEO=headless ZENTAR_PRINTER=chart.png " +
                      e2e::withBundledCatalogues("print-horizon"),
                  kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const std::string log = run.file("log.txt");
    EXPECT_TRUE(std::regex_match(log, std::regex("beep 5\nprint [0-9]+ chart-1.png\nexit 3\n")))
        << log;

    const Picture sheet = readPicture(run.directory / "chart-1.png");
    ASSERT_EQ(sheet.width, 2040);  // 8.5 x 11 inches
    ASSERT_EQ(sheet.height, 2640);
    // The dark grey horizon line, screen row 449 from x 10 to 629, runs down the sheet near its
    // right edge, one strike dark; the sky just above it is blank paper.
    int onLine = 0;
    int blankAbove = 0;
    for (int x = 10; x <= 629; ++x) {
        onLine += grey(sheet, sheetX(449), sheetY(x)) < kPaper ? 1 : 0;
        blankAbove += grey(sheet, sheetX(440), sheetY(x)) == kPaper ? 1 : 0;
    }
    EXPECT_EQ(onLine, 620);
    EXPECT_GT(blankAbove, 600);
    // The white disc of the Sun in the legend at the screen's top left prints at the bottom
    // left of the sheet, struck more often than the dark grey line.
    EXPECT_LT(grey(sheet, sheetX(10), sheetY(10)), grey(sheet, sheetX(449), sheetY(320)));

    // After the print the prompts and the "Printing" caption are gone from the screen.
    const Picture screen = readPicture(run.directory / "after.png");
    ASSERT_EQ(screen.width, 640);
    for (int y = 458; y < 474; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_NE(screen.at(x, y), 0xAA0000u) << x << ", " << y;
    }
}

TEST(PrintTest, WithoutASettingEachPrintOfEachSkyDisplayIsANewNumberedPdf) {
    unsetenv("ZENTAR_PRINTER");
    const std::string script =
        "log log.txt\ntype \"1\"\npass 2\nkey \"l\"\npass 2\nkey Esc\n"
        "type \"2\"\npass 2\nkey \"L\"\npass 2\nkey Esc\n"
        "type \"3\"\npass 2\nkey \"l\"\npass 2\nkey Esc\n";
    const e2e::Run run = runZentar(script, "-s", "ZENTAR_VIDEO=headless", kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const std::string log = run.file("log.txt");
    for (const char* name :
         {"zentar-print-001.pdf", "zentar-print-002.pdf", "zentar-print-003.pdf"}) {
        EXPECT_NE(log.find(std::string(" ") + name + "\n"), std::string::npos) << log;
        EXPECT_EQ(pdfPages(run.file(name)), 1) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(run.directory / "zentar-print-004.pdf"));
}

TEST(PrintTest, AnUnwritableTargetShowsTheTimeoutCaptionUntilEscAndLeavesNoFile) {
    const e2e::Run run = runZentar(
        "log log.txt\ntype \"1\"\npass 2\nkey \"l\"\nsnap caption.png\nkey Esc\npass 2\n"
        "snap after.png\n",
        "-s",
        "ZENTAR_VIDEO=headless ZENTAR_PRINTER=missing/chart.pdf " +
            e2e::withBundledCatalogues("print-unwritable"),
        kNoon);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("the printer does not answer"), std::string::npos);
    // "Printing" left of the centre, "Timeout, Check Printer" right of it, both red.
    const Picture caption = readPicture(run.directory / "caption.png");
    ASSERT_EQ(caption.width, 640);
    int redLeft = 0;
    int redRight = 0;
    for (int y = 458; y < 474; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (caption.at(x, y) != 0xAA0000u) continue;
            (x < 320 ? redLeft : redRight) += 1;
        }
    }
    EXPECT_GT(redLeft, 20);
    EXPECT_GT(redRight, 50);
    const Picture after = readPicture(run.directory / "after.png");
    ASSERT_EQ(after.width, 640);
    for (int y = 458; y < 474; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_NE(after.at(x, y), 0xAA0000u) << x << ", " << y;
    }
    EXPECT_FALSE(std::filesystem::exists(run.directory / "missing"));
    EXPECT_EQ(run.file("log.txt"), "exit 3\n");  // no print, and no signal
}

// Killed while a print goes out (a thousand strikes a line make it a long one), the program
// leaves no file behind: neither the spooled bytes nor a PDF that is not complete.
TEST(PrintTest, KilledWhilePrintingLeavesNoFileBehind) {
    const std::filesystem::path directory =
        std::filesystem::path(::testing::TempDir()) / "PrintTest.Killed";
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory / "tmp");
    std::ofstream(directory / "script.zs")
        << "log log.txt\ntype \"1\"\npass 2\nkey \"l\"\npass 2\n";
    const std::string command =
        "cd " + e2e::quoted(directory.string()) + " && (env -u DISPLAY -u WAYLAND_DISPLAY " +
        e2e::withBundledCatalogues("print-killed") +
        " ZENTAR_SCRIPT=script.zs ZENTAR_VIDEO=headless ZENTAR_PRINTER=chart.pdf TMPDIR=tmp "
        "ZENTAR_CLOCK='1990-06-21 12:00:00' " +
        e2e::quoted(ZENTAR_PROGRAM) +
        " -s -P1000 </dev/null 2>/dev/null & program=$!; "
        "for i in $(seq 600); do grep -q 'beep 5' log.txt 2>/dev/null && break; sleep 0.05; "
        "done; sleep 0.3; kill -9 $program; wait $program; true)";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"log.txt", "script.zs", "tmp"}));
    EXPECT_EQ(testing_pc::readWholeFile(directory / "log.txt"), "beep 5\n")
        << "killed before the end";
    EXPECT_TRUE(std::filesystem::is_empty(directory / "tmp"));
}

// A printer destination that takes nothing, a named pipe nobody reads, never stops the
// program: the print is told as not delivered on the screen, and closing the window ends the
// program at once, the print lost.
TEST(PrintTest, APipeNobodyReadsIsToldOnTheScreenAndClosingStillEndsTheProgram) {
    const std::string catalogues = e2e::withBundledCatalogues("print-pipe");
    const std::filesystem::path pipe = std::filesystem::path(::testing::TempDir()) / "print.fifo";
    std::filesystem::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const e2e::Run run = runZentar(
        "log log.txt\ntype \"1\"\npass 2\nkey \"l\"\nsnap notice.png\nclose\n", "-s",
        "ZENTAR_VIDEO=headless ZENTAR_PRINTER=" + e2e::quoted(pipe.string()) + " " + catalogues,
        kNoon);
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    EXPECT_TRUE(std::regex_match(
        run.file("log.txt"),
        std::regex("beep 5\nprint [0-9]+ .*print.fifo failed\nprint [0-9]+ .*print.fifo lost\n"
                   "exit 0\n")))
        << run.file("log.txt");
    const Picture notice = readPicture(run.directory / "notice.png");
    ASSERT_EQ(notice.width, 640);
    int lightRed = 0;
    for (int y = 160; y < 320; ++y) {
        for (int x = 200; x < 440; ++x) lightRed += notice.at(x, y) == 0xFF5555u ? 1 : 0;
    }
    EXPECT_GT(lightRed, 100) << "the Print Not Delivered window";
    std::filesystem::remove(pipe);
}

}  // namespace
