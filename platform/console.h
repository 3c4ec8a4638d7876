// The PC's text console: the 80 x 25 colour text screen as the C run-time's console library and
// the video BIOS offer it, and the program's standard output and error output as DOS shows them.
// Columns and rows count from 1.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/video.h"

namespace pc {

// --- Console library: a text window, a cursor and the current attribute ---

// Makes columns left..right, rows top..bottom (screen coordinates) the active text window and
// puts the cursor at its top left. Invalid corners leave the window unchanged.
void textWindow(int left, int top, int right, int bottom);
// Moves the cursor to column, row of the active window; positions outside it are ignored.
void gotoXY(int column, int row);
int whereX();  // cursor column within the active window
int whereY();  // cursor row within the active window
// Foreground colour 0..15; 128 added makes it blink.
void textColour(int colour);
// Background colour; only its low three bits count (15 shows as light grey, 7).
void textBackground(int colour);
uint8_t textAttribute();
// Clears the active window in the current attribute; the cursor goes to its top left.
void clearWindow();
// Clears from the cursor to the right edge of the active window.
void clearToLineEnd();
// Console output at the cursor in the current attribute: "\n" moves down a row in the same
// column, "\r" back to the window's first column, "\b" one column left, "\a" sounds the
// speaker; the window scrolls up when output passes its last row.
void consoleWrite(std::string_view text);
void consolePut(char character);
int consolePrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Copies the cells of a screen rectangle out (readCells) or back (writeCells). `cells` holds
// (right - left + 1) x (bottom - top + 1) cells row by row. False when the rectangle does not
// lie on the screen or `cells` is too small.
bool readCells(int left, int top, int right, int bottom, std::span<TextCell> cells);
bool writeCells(int left, int top, int right, int bottom, std::span<const TextCell> cells);
// Whether console output goes straight to video memory or through the video BIOS. Both reach
// the same screen here; the setting is kept for the program to set as on the PC.
void setDirectVideo(bool direct);

// --- Video BIOS ---

// Sets the 80 x 25 colour text mode: a blank screen in light grey on black, the cursor at the top
// left, the full-screen window and attribute 7. Graphics mode ends.
void setTextMode();
struct CursorShape {
    int startLine;
    int endLine;
};
CursorShape cursorShape();
// A start line with bit 5 set (32) hides the cursor.
void setCursorShape(CursorShape shape);

// --- DOS standard streams ---

// Writes on the program's standard output as DOS shows it: at the cursor, keeping the screen's
// attributes, "\n" as a new line, tabs to the next multiple of 8, the screen scrolling at its end.
void writeStandardOutput(std::string_view text);
// The same on the error output, which also goes to the error output of this process so that a
// user in a terminal sees it.
void writeErrorOutput(std::string_view text);
int printOut(const char* format, ...) __attribute__((format(printf, 1, 2)));
int printErr(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace pc
