// The virtual 9-pin printer: takes the ESC/P byte stream that a program sends to the printer
// port and puts dots on paper as an Epson-compatible dot-matrix printer would, one sheet per form
// feed; and writes the sheets as PNG pictures or as the pages of a PDF. Only platform/ includes
// this header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pc::detail {

// The paper's grid: dots across at 120 an inch (the head's graphics density, ESC L), and the
// paper's feed in 1/216 inch, the finest line feed (ESC 3). The pins are 1/72 inch apart.
constexpr int kDotsPerInch = 120;
constexpr int kFeedsPerInch = 216;
constexpr int kPinPitch = kFeedsPerInch / 72;
constexpr int kPins = 8;

// A sheet is at least a US letter sheet, 8.5 x 11 inches, with the head's left end a quarter inch
// in from the left edge and the first line a third of an inch below the top; a print that is
// wider or longer gets a sheet large enough to hold it, with the same margins.
constexpr int kLetterWidth = 1020;   // dots
constexpr int kLetterLength = 2376;  // feeds
constexpr int kLeftMargin = 30;      // dots
constexpr int kTopMargin = 72;       // feeds

// One sheet as the printer ejected it: how often the ribbon struck each cell of the grid. A dot
// covers one column and a pin's height (kPinPitch feeds); every strike darkens it further.
struct PrintedSheet {
    int width = kLetterWidth;    // columns of 1/120 inch
    int length = kLetterLength;  // rows of 1/216 inch
    std::vector<uint8_t> strikes = std::vector<uint8_t>(size_t{kLetterWidth} * kLetterLength);

    uint8_t at(int column, int row) const {
        return strikes[static_cast<size_t>(row) * static_cast<size_t>(width) + column];
    }
    // Strikes the cell, making the sheet larger when the cell lies beyond it.
    void strike(int column, int row);
};

class VirtualPrinter {
  public:
    // `sheetDone` receives each sheet as it leaves the printer.
    explicit VirtualPrinter(std::function<void(PrintedSheet&&)> sheetDone);

    // One byte of the stream. The printer knows CR, LF, FF, ESC L (graphics of 120 dots an inch),
    // ESC 3 n and ESC 2 (line spacing n/216 and 1/6 inch), ESC J n (an immediate feed of n/216)
    // and ESC @ (reset); characters, other control codes and other ESC sequences leave no mark.
    void receive(uint8_t byte);

    // The end of the print: a sheet with dots on it that no form feed has ejected is ejected now.
    void finish();

  private:
    enum class State { text, escape, spacing, feed, countLow, countHigh, graphics };

    void startSheet();
    void ejectSheet();

    std::function<void(PrintedSheet&&)> sheetDone_;
    PrintedSheet sheet_;
    bool marked_ = false;  // the sheet holds at least one dot
    int head_ = 0;         // column of the head, from the left margin
    int line_ = 0;         // row of the top pin, from the top margin
    int spacing_ = 36;     // line feed in 1/216 inch
    State state_ = State::text;
    int graphicsLeft_ = 0;  // graphics bytes still to come
};

// The grey of a cell struck `strikes` times, 255 (paper) to 0 (black).
uint8_t inkGrey(int strikes);

// A sheet as a picture of kPictureDotsPerInch both ways.
constexpr int kPictureDotsPerInch = 240;
// Writes `sheet` as a PNG file; false when it cannot be written.
bool writeSheetPng(const PrintedSheet& sheet, const std::string& path);

// A PDF file written one page a sheet, each page of its sheet's size.
class PdfWriter {
  public:
    explicit PdfWriter(const std::string& path);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void addPage(const PrintedSheet& sheet);
    // Finishes the file; false when any of it could not be written.
    bool close();

  private:
    struct Surface;
    std::unique_ptr<Surface> surface_;
};

}  // namespace pc::detail
