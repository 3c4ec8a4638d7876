/*
 * Writes through the platform's console calls and then reads the emulated screen's cells back to
 * see what landed where. Each test starts from a newly set text mode, and the checks use screen
 * columns and rows counted from 1, while the cursor position is counted from the window's corner.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/console.h"
#include "platform/snapshot.h"
#include "platform/video.h"

namespace {

// Both ends are included, so columns 11 to 14 give four characters.
std::string rowText(int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column) {
        text += static_cast<char>(pc::cellCharacter(pc::video().text.at(column, row)));
    }
    return text;
}

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override { pc::setTextMode(); }
};

TEST_F(ConsoleTest, ConsoleOutputFollowsTheConsoleLibrarysRules) {
    // "\n" moves down in the same column; "\r" goes back to the window's first column.
    pc::textWindow(11, 5, 30, 8);
    pc::consoleWrite("ab\ncd\r\nef");
    EXPECT_EQ(rowText(5, 11, 14), "ab  ");
    EXPECT_EQ(rowText(6, 11, 14), "  cd");
    EXPECT_EQ(rowText(7, 11, 14), "ef  ");
    // "ef" filled the window's columns 1 and 2 on its third row, so the cursor waits at 3, 3.
    EXPECT_EQ(pc::whereX(), 3);
    EXPECT_EQ(pc::whereY(), 3);
}

TEST_F(ConsoleTest, OutputWrapsAtTheWindowEdgeAndScrollsOnlyTheWindow) {
    pc::textWindow(1, 1, 80, 25);
    pc::gotoXY(1, 3);
    pc::consoleWrite("outside");
    pc::textWindow(11, 5, 14, 6);
    pc::consoleWrite("123456789");  // 4 columns: wraps twice and scrolls once
    // "1234" and "5678" fill both rows; the 9 needs a third, so "1234" scrolls away.
    EXPECT_EQ(rowText(5, 11, 14), "5678");
    EXPECT_EQ(rowText(6, 11, 14), "9   ");
    EXPECT_EQ(rowText(3, 1, 7), "outside");
}

TEST_F(ConsoleTest, ColoursMakeTheAttribute) {
    pc::textBackground(1);
    pc::textColour(140);  // blinking light red
    // 140 is 0x8C, blink bit 0x80 plus colour 12; background 1 adds 0x10.
    EXPECT_EQ(pc::textAttribute(), 0x9C);
    pc::textBackground(15);  // only the low three bits: light grey
    EXPECT_EQ(pc::textAttribute(), 0xFC);
    pc::clearWindow();
    EXPECT_EQ(pc::video().text.at(80, 25), pc::makeCell(' ', 0xFC));
}

TEST_F(ConsoleTest, StandardOutputKeepsAttributesExpandsTabsAndScrollsTheScreen) {
    pc::textColour(14);
    pc::textBackground(4);
    pc::clearWindow();
    pc::textColour(2);
    pc::gotoXY(1, 25);
    pc::writeStandardOutput("a\tb\nc");
    // The new line scrolled the whole screen: "a" and "b" are now on row 24.
    EXPECT_EQ(rowText(24, 1, 9), "a       b");
    EXPECT_EQ(rowText(25, 1, 1), "c");
    // The cells keep 0x4E from clearWindow, although text colour 2 is current.
    EXPECT_EQ(pc::cellAttribute(pc::video().text.at(1, 24)), 0x4E);
    EXPECT_EQ(pc::whereX(), 2);
}

TEST_F(ConsoleTest, CellRectanglesGoOutAndBackAndRefuseTheOffScreen) {
    pc::gotoXY(3, 2);
    pc::consoleWrite("xy");
    std::array<pc::TextCell, 6> cells{};
    ASSERT_TRUE(pc::readCells(2, 2, 4, 3, cells));
    // Cells go row by row, so index 1 is column 3 of row 2.
    EXPECT_EQ(pc::cellCharacter(cells[1]), 'x');
    pc::clearWindow();
    ASSERT_TRUE(pc::writeCells(2, 2, 4, 3, cells));
    EXPECT_EQ(rowText(2, 2, 4), " xy");
    EXPECT_FALSE(pc::readCells(78, 24, 81, 25, cells));
    EXPECT_FALSE(pc::readCells(1, 1, 3, 3, cells));  // 9 cells do not fit in 6
}

TEST_F(ConsoleTest, TextDumpShowsTheSymbolsOfTheLowCodesAndABlankForZero) {
    pc::consoleWrite(std::string_view("\x01\x18\xC9\xCD", 4));
    pc::video().text.at(5, 1) = pc::makeCell(0, 7);
    // Four symbols of three UTF-8 bytes each and one space make 13 bytes.
    EXPECT_EQ(pc::textRow(1).substr(0, 13), "☺↑╔═ ");
}

}  // namespace
