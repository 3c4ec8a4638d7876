#include "print/print_screen.h"

#include <iterator>
#include <new>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "screen/framed_window.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "screen/waits_and_signal.h"
#include "screen/whole_screen.h"

namespace {

constexpr int kKeyEsc = 27;

// Printer 0, the first parallel port.
constexpr int kPrinter = 0;

// ESC/P control codes.
constexpr uint8_t kPrinterTest = 2;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kGraphics120 = 'L';  // ESC L n1 n2: n1 + 256 n2 columns at 120 dots an inch
constexpr uint8_t kLineSpacing = '3';  // ESC 3 n: line feeds of n/216 inch

// The levels of a band are struck 2/216 inch apart; the last one then feeds the paper on to the
// next band, 24/216 inch (the head's 8 dots) below the first.
constexpr uint8_t kLevelFeed = 2;
constexpr uint8_t kBandFeed = 20;

// The time-out caption: shown while the printer is tested again, then dark for a moment.
constexpr const char* kTimeoutCaption = "Timeout, Check Printer";
constexpr int kCaptionSide = 2;
constexpr int kRed = 4;
constexpr int kBlack = 0;
constexpr unsigned kCaptionShownMs = 500;
constexpr unsigned kCaptionDarkMs = 250;

constexpr int kWhite = 15;
constexpr int kLightRed = 12;
constexpr int kLightGrey = 7;

// An image of the graphics kernel begins with its width and height, two bytes each.
constexpr size_t kImageHeader = 4;

void send(uint8_t byte) {
    pc::printerPrint(kPrinter, byte);
}

bool escPressed() {
    return keyPressed() && pc::readKey() == kKeyEsc;
}

// One blink of the time-out caption: shown while the printer is looked at again after a rest,
// then dark for a moment. The rest is a wait for input: the user sees the caption, and may press
// Esc or put the printer right.
template <typename Look>
uint8_t blinkTimeout(Look look) {
    drawBottomCaption(kCaptionSide, kTimeoutCaption, kRed);
    pc::delay(kCaptionShownMs);
    pc::waitForInput();
    const uint8_t status = look();
    drawBottomCaption(kCaptionSide, kTimeoutCaption, kBlack);
    pc::delay(kCaptionDarkMs);
    return status;
}

// The notice that the page did not reach the printer's destination, in a framed window over the
// middle of the screen, until a key or a button; then the screen is as it was.
void tellNotDelivered() {
    const TextExtent cell = measureText("W", 0, 0, 1, 2);
    constexpr std::string_view kLines[] = {"Print Not Delivered", "Check Printer", "Press any Key"};
    const int width = (static_cast<int>(kLines[0].size()) + 4) * cell.width;
    const int height = (2 * static_cast<int>(std::size(kLines)) + 3) * cell.height;
    const int x = (screenInfo.maxX - width) / 2;
    const int y = (screenInfo.maxY - height) / 2;
    const bool framed = openFramedWindow(x, y, width, height, cell.height, cell.width, kWhite) == 0;
    const int left = framed ? 0 : x;
    const int top = framed ? 0 : y;
    for (size_t line = 0; line < std::size(kLines); ++line) {
        drawText(left + (width - static_cast<int>(kLines[line].size()) * cell.width) / 2,
                 top + (2 * static_cast<int>(line) + 2) * cell.height, kLines[line], 0, 2, 0, 0, 1,
                 1, kLightRed);
    }
    waitKeyOrButton();
    if (framed) closeFramedWindow();
}

// After the form feed: the printer takes the page. While it is busy with it the program waits;
// while it does not take it the time-out caption blinks until it does, or Esc gives up (the
// printer keeps the page meanwhile); a page it could not deliver is told in a window.
void awaitPrinted() {
    uint8_t status = pc::printerStatus(kPrinter);
    for (;;) {
        if ((status & pc::kPrinterIoError) != 0 && (status & pc::kPrinterTimeOut) == 0) {
            tellNotDelivered();
            return;
        }
        if ((status & pc::kPrinterNotBusy) != 0) return;
        if (escPressed()) return;
        if ((status & pc::kPrinterTimeOut) != 0) {
            status = blinkTimeout([] { return pc::printerStatus(kPrinter); });
        } else {
            pc::waitForInput();
            status = pc::printerStatus(kPrinter);
        }
    }
}

// One level of a band: `passes` graphics lines of each row's byte twice, when the level has any
// dot; then the feed to the next level position.
void strikeLevel(const std::vector<uint8_t>& rows, bool marked, int passes, uint8_t feed) {
    if (marked) {
        const int columns = 2 * static_cast<int>(rows.size());
        for (int pass = 0; pass < passes; ++pass) {
            send(kEscape);
            send(kGraphics120);
            send(static_cast<uint8_t>(columns % 256));
            send(static_cast<uint8_t>(columns / 256));
            for (const uint8_t row : rows) {
                send(row);
                send(row);
            }
            send(kCarriageReturn);
        }
    }
    send(kEscape);
    send(kLineSpacing);
    send(feed);
    send(kLineFeed);
    send(kCarriageReturn);
}

}  // namespace

int16_t checkPrinter() {
    uint8_t status = pc::printerPrint(kPrinter, kPrinterTest);
    while ((status & pc::kPrinterTimeOut) != 0) {
        if (escPressed()) return -1;
        status = blinkTimeout([] { return pc::printerPrint(kPrinter, kPrinterTest); });
    }
    return 0;
}

namespace {

// The print of a page of maxX + 1 by maxY + 1 pixels whose colour numbers `colourAt`(x, y)
// gives, in screen coordinates.
template <typename ColourAt>
void printPage(int passes, const ColourAt& colourAt) {
    if (checkPrinter() == -1) return;
    const int w = screenInfo.maxX;
    const int h = screenInfo.maxY;

    // One byte a screen row for each level: bit 7 the band's rightmost column.
    std::vector<uint8_t> level1(static_cast<size_t>(h) + 1);
    std::vector<uint8_t> level2(level1.size());
    std::vector<uint8_t> level3(level1.size());
    for (int x = w; x >= 7; x -= 8) {
        bool marked1 = false;
        bool marked2 = false;
        bool marked3 = false;
        for (int y = h; y >= 0; --y) {
            uint8_t byte1 = 0;
            uint8_t byte2 = 0;
            uint8_t byte3 = 0;
            for (int offset = 0; offset < 8; ++offset) {
                const int colour = colourAt(x - offset, y);
                const uint8_t bit = static_cast<uint8_t>(0x80 >> offset);
                if (colour != 0 && colour != kRed) byte1 |= bit;
                if (colour == kLightGrey || colour == kWhite) byte2 |= bit;
                if (colour == kWhite) byte3 |= bit;
            }
            const size_t row = static_cast<size_t>(y);
            level1[row] = byte1;
            level2[row] = byte2;
            level3[row] = byte3;
            marked1 = marked1 || byte1 != 0;
            marked2 = marked2 || byte2 != 0;
            marked3 = marked3 || byte3 != 0;
        }
        strikeLevel(level1, marked1, passes, kLevelFeed);
        strikeLevel(level2, marked2, passes, kLevelFeed);
        strikeLevel(level3, marked3, passes, kBandFeed);
        if (escPressed()) {
            send(kFormFeed);
            return;
        }
    }
    send(kFormFeed);
    beep(5);
    awaitPrinted();
}

// An image of the whole screen as it stands (pc::getImage), or empty when there is no memory
// for it.
std::vector<uint8_t> copyOfScreen() {
    std::vector<uint8_t> copy;
    const WholeScreen screen;
    try {
        copy.resize(pc::imageSize(0, 0, screenInfo.maxX, screenInfo.maxY));
    } catch (const std::bad_alloc&) {
        return {};
    }
    if (!pc::getImage(0, 0, screenInfo.maxX, screenInfo.maxY, copy)) return {};
    return copy;
}

}  // namespace

void printScreen(int passes) {
    // Pixels are read in screen coordinates, whatever the viewport.
    const pc::ViewportSettings viewport = pc::getViewport();
    printPage(passes,
              [&](int x, int y) { return pc::getPixel(x - viewport.left, y - viewport.top); });
}

void printScreenUnderCaption(int passes, int side, std::string_view caption) {
    const std::vector<uint8_t> page = copyOfScreen();
    drawBottomCaption(side, caption, kRed);
    if (page.empty()) {
        printScreen(passes);
        drawBottomCaption(side, caption, kBlack);
        return;
    }
    // The image: its width and height, then a byte a pixel, row by row.
    const size_t width = static_cast<size_t>(screenInfo.maxX) + 1;
    printPage(passes, [&](int x, int y) {
        return page[kImageHeader + static_cast<size_t>(y) * width + static_cast<size_t>(x)];
    });
    const WholeScreen screen;
    pc::putImage(0, 0, page, pc::PutMode::copy);
}
