#include "platform/virtual_printer.h"

#include <cairo-pdf.h>
#include <cairo.h>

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

// The sheet as an image of one pixel a cell, in its inks' greys.
struct SheetImage {
    cairo_surface_t* surface = nullptr;
    explicit SheetImage(const PrintedSheet& sheet) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, sheet.width, sheet.length);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return;
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int row = 0; row < sheet.length; ++row) {
            auto* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
            for (int column = 0; column < sheet.width; ++column) {
                const uint32_t grey = inkGrey(sheet.at(column, row));
                out[column] = (grey << 16) | (grey << 8) | grey;
            }
        }
        cairo_surface_mark_dirty(surface);
    }
    ~SheetImage() { cairo_surface_destroy(surface); }
    SheetImage(const SheetImage&) = delete;
    SheetImage& operator=(const SheetImage&) = delete;
};

// Paints the sheet's image onto `target`, whose units are `perInch` to the inch, cell for cell
// without smoothing, so that every dot keeps its edges.
bool paintSheet(cairo_surface_t* target, const PrintedSheet& sheet, double perInch) {
    const SheetImage image(sheet);
    if (cairo_surface_status(image.surface) != CAIRO_STATUS_SUCCESS) return false;
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, perInch / kDotsPerInch, perInch / kFeedsPerInch);
    cairo_set_source_surface(cr, image.surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    const bool painted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return painted;
}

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

bool writeSheetPng(const PrintedSheet& sheet, const std::string& path) {
    const int width = sheet.width * kPictureDotsPerInch / kDotsPerInch;
    const int height = sheet.length * kPictureDotsPerInch / kFeedsPerInch;
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    bool written = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS &&
                   paintSheet(picture, sheet, kPictureDotsPerInch) &&
                   cairo_surface_write_to_png(picture, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(picture);
    return written;
}

struct PdfWriter::Surface {
    cairo_surface_t* pdf = nullptr;
    bool failed = false;
};

// A PDF's units are points, 72 to the inch.
constexpr double kPointsPerInch = 72.0;

PdfWriter::PdfWriter(const std::string& path) : surface_(std::make_unique<Surface>()) {
    surface_->pdf =
        cairo_pdf_surface_create(path.c_str(), kPointsPerInch * kLetterWidth / kDotsPerInch,
                                 kPointsPerInch * kLetterLength / kFeedsPerInch);
    surface_->failed = cairo_surface_status(surface_->pdf) != CAIRO_STATUS_SUCCESS;
}

PdfWriter::~PdfWriter() {
    cairo_surface_destroy(surface_->pdf);
}

void PdfWriter::addPage(const PrintedSheet& sheet) {
    if (surface_->failed) return;
    cairo_pdf_surface_set_size(surface_->pdf, kPointsPerInch * sheet.width / kDotsPerInch,
                               kPointsPerInch * sheet.length / kFeedsPerInch);
    if (!paintSheet(surface_->pdf, sheet, kPointsPerInch)) surface_->failed = true;
    cairo_surface_show_page(surface_->pdf);
    if (cairo_surface_status(surface_->pdf) != CAIRO_STATUS_SUCCESS) surface_->failed = true;
}

bool PdfWriter::close() {
    cairo_surface_finish(surface_->pdf);
    return !surface_->failed && cairo_surface_status(surface_->pdf) == CAIRO_STATUS_SUCCESS;
}

}  // namespace pc::detail
