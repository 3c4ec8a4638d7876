#include "platform/virtual_printer.h"

#include <algorithm>
#include <cmath>

namespace pc::detail {
namespace {

constexpr uint8_t kCarriageReturn = 13;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kEscape = 27;

constexpr int kDefaultSpacing = 36;  // 1/6 inch
// A sheet grows by at least this much when a print reaches past it, so that a long print does
// not lay the sheet out anew at every line.
constexpr int kGrowthFeeds = kFeedsPerInch;
constexpr int kGrowthDots = kDotsPerInch;

// How much light a strike of the ribbon lets through.
constexpr double kInkTransmission = 0.55;

}  // namespace

void PrintedSheet::strike(int column, int row) {
    if (column < 0 || row < 0) return;
    if (column >= width - kLeftMargin) {
        const int wider = std::max(column + 1 + kLeftMargin, width + kGrowthDots);
        std::vector<uint8_t> laidOut(static_cast<size_t>(wider) * static_cast<size_t>(length));
        for (int r = 0; r < length; ++r) {
            std::copy_n(strikes.begin() + static_cast<ptrdiff_t>(r) * width, width,
                        laidOut.begin() + static_cast<ptrdiff_t>(r) * wider);
        }
        strikes = std::move(laidOut);
        width = wider;
    }
    if (row >= length - kTopMargin) {
        length = std::max(row + 1 + kTopMargin, length + kGrowthFeeds);
        strikes.resize(static_cast<size_t>(width) * static_cast<size_t>(length));
    }
    uint8_t& cell = strikes[static_cast<size_t>(row) * static_cast<size_t>(width) + column];
    if (cell < 255) ++cell;
}

VirtualPrinter::VirtualPrinter(std::function<void(PrintedSheet&&)> sheetDone)
    : sheetDone_(std::move(sheetDone)) {}

void VirtualPrinter::startSheet() {
    sheet_ = PrintedSheet{};
    marked_ = false;
    head_ = 0;
    line_ = 0;
}

void VirtualPrinter::ejectSheet() {
    sheetDone_(std::move(sheet_));
    startSheet();
}

void VirtualPrinter::receive(uint8_t byte) {
    switch (state_) {
        case State::text:
            if (byte == kEscape) {
                state_ = State::escape;
            } else if (byte == kCarriageReturn) {
                head_ = 0;
            } else if (byte == kLineFeed) {
                line_ += spacing_;
            } else if (byte == kFormFeed) {
                ejectSheet();
            }
            return;
        case State::escape:
            state_ = State::text;
            if (byte == 'L') state_ = State::countLow;
            if (byte == '3') state_ = State::spacing;
            if (byte == 'J') state_ = State::feed;
            if (byte == '2') spacing_ = kDefaultSpacing;
            if (byte == '@') spacing_ = kDefaultSpacing;
            return;
        case State::spacing:
            spacing_ = byte;
            state_ = State::text;
            return;
        case State::feed:
            line_ += byte;
            state_ = State::text;
            return;
        case State::countLow:
            graphicsLeft_ = byte;
            state_ = State::countHigh;
            return;
        case State::countHigh:
            graphicsLeft_ += byte * 256;
            state_ = graphicsLeft_ > 0 ? State::graphics : State::text;
            return;
        case State::graphics:
            // One column of the head: bit 7 fires the top pin.
            for (int pin = 0; pin < kPins; ++pin) {
                if ((byte & (0x80 >> pin)) == 0) continue;
                const int top = kTopMargin + line_ + pin * kPinPitch;
                for (int row = top; row < top + kPinPitch; ++row) {
                    sheet_.strike(kLeftMargin + head_, row);
                }
                marked_ = true;
            }
            ++head_;
            if (--graphicsLeft_ == 0) state_ = State::text;
            return;
    }
}

void VirtualPrinter::finish() {
    if (marked_) ejectSheet();
    state_ = State::text;
}

uint8_t inkGrey(int strikes) {
    return static_cast<uint8_t>(std::lround(255.0 * std::pow(kInkTransmission, strikes)));
}

}  // namespace pc::detail
