#include <cairo-pdf.h>
#include <cairo.h>

#include "platform/virtual_printer.h"

// The virtual printer's sheets as files, drawn with cairo: PNG pictures and PDF pages.
namespace pc::detail {
namespace {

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
