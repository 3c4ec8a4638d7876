#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/virtual_printer.h"

namespace {

using pc::detail::kLeftMargin;
using pc::detail::kTopMargin;
using pc::detail::PrintedSheet;
using pc::detail::VirtualPrinter;

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCr = 13;
constexpr uint8_t kLf = 10;
constexpr uint8_t kFf = 12;

std::vector<PrintedSheet> printed(std::initializer_list<uint8_t> stream, bool finish = true) {
    std::vector<PrintedSheet> sheets;
    VirtualPrinter printer([&](PrintedSheet&& sheet) { sheets.push_back(std::move(sheet)); });
    for (const uint8_t byte : stream) printer.receive(byte);
    if (finish) printer.finish();
    return sheets;
}

int struckCells(const PrintedSheet& sheet) {
    int cells = 0;
    for (const uint8_t strikes : sheet.strikes) cells += strikes != 0 ? 1 : 0;
    return cells;
}

TEST(VirtualPrinterTest, GraphicsBytesFirePinsWhereTheStreamPutsTheHead) {
    // Three columns: the top pin, the bottom pin, all eight; then a feed of 24/216 inch and the
    // second pin at the left margin again. Bytes 2 and 27 inside the graphics data are dots.
    const std::vector<PrintedSheet> sheets = printed({
        2,   kEsc, 'L', 4,    0,   0x80, 0x01, 0xFF, 27,  kCr, kEsc,
        '3', 24,   kLf, kEsc, 'L', 1,    0,    0x40, kCr, kFf,
    });
    ASSERT_EQ(sheets.size(), 1u);
    const PrintedSheet& sheet = sheets[0];
    EXPECT_EQ(sheet.width, 1020);  // a letter sheet at 120 dots an inch
    EXPECT_EQ(sheet.length, 2376);
    struct Dot {
        int column;  // from the left margin
        int row;     // the first of the pin's three rows, from the top margin
    };
    const Dot dots[] = {
        {0, 0},      {1, 21}, {2, 0},  {2, 3}, {2, 6},  {2, 9},  {2, 12},
        {2, 15},     {2, 18}, {2, 21}, {3, 9}, {3, 12}, {3, 18}, {3, 21},  // 27: pins 4, 5, 7 and 8
        {0, 24 + 3},  // 0x40 after the feed: pin 2
    };
    int expected = 0;
    for (const Dot& dot : dots) {
        for (int row = dot.row; row < dot.row + 3; ++row) {
            EXPECT_EQ(sheet.at(kLeftMargin + dot.column, kTopMargin + row), 1)
                << dot.column << ", " << row;
            ++expected;
        }
    }
    EXPECT_EQ(struckCells(sheet), expected);
}

TEST(VirtualPrinterTest, EveryStrikeDarkensTheDotAgain) {
    // The same dot twice, then once more 2/216 inch lower, where it overlaps the first by one row.
    const std::vector<PrintedSheet> sheets = printed({
        kEsc, 'L', 1, 0,   0x80, kCr, kEsc, 'L', 1,    0,   0x80, kCr,
        kEsc, '3', 2, kLf, kEsc, 'L', 1,    0,   0x80, kCr, kFf,
    });
    ASSERT_EQ(sheets.size(), 1u);
    const int column = kLeftMargin;
    EXPECT_EQ(sheets[0].at(column, kTopMargin), 2);
    EXPECT_EQ(sheets[0].at(column, kTopMargin + 1), 2);
    EXPECT_EQ(sheets[0].at(column, kTopMargin + 2), 3);
    EXPECT_EQ(sheets[0].at(column, kTopMargin + 3), 1);
    EXPECT_EQ(sheets[0].at(column, kTopMargin + 4), 1);
    EXPECT_EQ(sheets[0].at(column, kTopMargin + 5), 0);
    EXPECT_GT(pc::detail::inkGrey(0), pc::detail::inkGrey(1));
    EXPECT_GT(pc::detail::inkGrey(1), pc::detail::inkGrey(2));
    EXPECT_GT(pc::detail::inkGrey(2), pc::detail::inkGrey(3));
}

TEST(VirtualPrinterTest, EachFormFeedEjectsOneSheet) {
    EXPECT_EQ(printed({kEsc, 'L', 1, 0, 0xFF, kCr, kFf, kFf}).size(), 2u);  // the second blank
    EXPECT_EQ(printed({kEsc, 'L', 1, 0, 0xFF, kCr, kFf}, false).size(), 1u);
    // The end of the print ejects a sheet with dots on it, not an untouched one.
    EXPECT_EQ(printed({kEsc, 'L', 1, 0, 0xFF, kCr}).size(), 1u);
    EXPECT_EQ(printed({kEsc, 'L', 1, 0, 0xFF, kCr, kFf}).size(), 1u);
    EXPECT_TRUE(printed({2, kCr, kLf}).empty());
}

TEST(VirtualPrinterTest, APrintWiderOrLongerThanALetterSheetGetsALargerSheet) {
    // A 1024 x 768 screen: 1536 dots across, and a head line far down the sheet.
    std::vector<PrintedSheet> sheets;
    VirtualPrinter printer([&](PrintedSheet&& sheet) { sheets.push_back(std::move(sheet)); });
    for (const uint8_t byte : {kEsc, uint8_t{'L'}, uint8_t{0}, uint8_t{6}}) printer.receive(byte);
    for (int column = 0; column < 1536; ++column) printer.receive(column == 1535 ? 0x01 : 0);
    printer.receive(kCr);
    for (int feed = 0; feed < 20; ++feed) {  // 20 inches down
        for (const uint8_t byte : {kEsc, uint8_t{'J'}, uint8_t{216}}) printer.receive(byte);
    }
    for (const uint8_t byte : {kEsc, uint8_t{'L'}, uint8_t{1}, uint8_t{0}, uint8_t{0x80}, kFf}) {
        printer.receive(byte);
    }
    ASSERT_EQ(sheets.size(), 1u);
    const PrintedSheet& sheet = sheets[0];
    EXPECT_EQ(sheet.width, kLeftMargin + 1536 + kLeftMargin);
    EXPECT_GE(sheet.length, kTopMargin + 20 * 216 + 3 + kTopMargin);
    EXPECT_EQ(sheet.at(kLeftMargin + 1535, kTopMargin + 21), 1);
    EXPECT_EQ(sheet.at(kLeftMargin, kTopMargin + 20 * 216), 1);
}

}  // namespace
