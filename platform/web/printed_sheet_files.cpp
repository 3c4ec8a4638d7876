#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/virtual_printer.h"

// The virtual printer's sheets as files in the web page, which has no cairo: PNG pictures
// through libpng, and PDF documents written here, each page one grey image of its sheet.
namespace pc::detail {
namespace {

// The sheet's greys at `perInch` pixels an inch both ways, each pixel taking the cell under its
// centre, so that every dot keeps its edges.
std::vector<uint8_t> sheetGreys(const PrintedSheet& sheet, int perInch, int& width, int& height) {
    width = sheet.width * perInch / kDotsPerInch;
    height = sheet.length * perInch / kFeedsPerInch;
    std::vector<uint8_t> greys(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int row = std::min(sheet.length - 1, (2 * y + 1) * kFeedsPerInch / (2 * perInch));
        for (int x = 0; x < width; ++x) {
            const int column =
                std::min(sheet.width - 1, (2 * x + 1) * kDotsPerInch / (2 * perInch));
            greys[static_cast<size_t>(y) * width + x] = inkGrey(sheet.at(column, row));
        }
    }
    return greys;
}

// A PDF's units are points, 72 to the inch.
constexpr int kPointsPerInch = 72;

}  // namespace

bool writeSheetPng(const PrintedSheet& sheet, const std::string& path) {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> greys = sheetGreys(sheet, kPictureDotsPerInch, width, height);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = &greys[static_cast<size_t>(y) * width];
    bool written = false;
    if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

// The document's objects are written as they come, their places noted for the cross-reference
// table: 1 the catalogue, 2 the page tree (written last, when the pages are known), then three
// a page (the page, its content, its image).
struct PdfWriter::Surface {
    std::FILE* file = nullptr;
    bool failed = false;
    std::vector<long> offsets;  // of objects 1, 2, ...
    std::vector<int> pages;     // their object numbers

    void object(int number, const std::string& head, const std::vector<uint8_t>& stream = {},
                bool withStream = false) {
        if (file == nullptr) return;
        if (offsets.size() < static_cast<size_t>(number))
            offsets.resize(static_cast<size_t>(number));
        offsets[static_cast<size_t>(number - 1)] = std::ftell(file);
        std::fprintf(file, "%d 0 obj\n%s\n", number, head.c_str());
        if (withStream) {
            std::fputs("stream\n", file);
            if (std::fwrite(stream.data(), 1, stream.size(), file) != stream.size()) failed = true;
            std::fputs("\nendstream\n", file);
        }
        std::fputs("endobj\n", file);
    }
};

PdfWriter::PdfWriter(const std::string& path) : surface_(std::make_unique<Surface>()) {
    surface_->file = std::fopen(path.c_str(), "wb");
    surface_->failed = surface_->file == nullptr;
    if (surface_->file != nullptr) std::fputs("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n", surface_->file);
    surface_->object(1, "<< /Type /Catalog /Pages 2 0 R >>");
}

PdfWriter::~PdfWriter() {
    if (surface_->file != nullptr) std::fclose(surface_->file);
}

void PdfWriter::addPage(const PrintedSheet& sheet) {
    Surface& pdf = *surface_;
    if (pdf.failed) return;
    // The image at the sheet's own grid, one pixel a cell, stretched over the page.
    std::vector<uint8_t> greys(sheet.strikes.size());
    for (int row = 0; row < sheet.length; ++row) {
        for (int column = 0; column < sheet.width; ++column) {
            greys[static_cast<size_t>(row) * sheet.width + column] = inkGrey(sheet.at(column, row));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(greys.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress(packed.data(), &packedSize, greys.data(), static_cast<uLong>(greys.size())) !=
        Z_OK) {
        pdf.failed = true;
        return;
    }
    packed.resize(packedSize);
    const double pageWidth = double(kPointsPerInch) * sheet.width / kDotsPerInch;
    const double pageHeight = double(kPointsPerInch) * sheet.length / kFeedsPerInch;
    const int page = 3 + static_cast<int>(pdf.pages.size()) * 3;
    char text[512];
    std::snprintf(text, sizeof text,
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %.3f %.3f] /Contents %d 0 R "
                  "/Resources << /XObject << /Sheet %d 0 R >> >> >>",
                  pageWidth, pageHeight, page + 1, page + 2);
    pdf.object(page, text);
    char drawing[128];
    std::snprintf(drawing, sizeof drawing, "q %.3f 0 0 %.3f 0 0 cm /Sheet Do Q", pageWidth,
                  pageHeight);
    const std::string content = drawing;
    std::snprintf(text, sizeof text, "<< /Length %zu >>", content.size());
    pdf.object(page + 1, text, std::vector<uint8_t>(content.begin(), content.end()), true);
    std::snprintf(text, sizeof text,
                  "<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                  "/BitsPerComponent 8 /Interpolate false /Filter /FlateDecode /Length %zu >>",
                  sheet.width, sheet.length, packed.size());
    pdf.object(page + 2, text, packed, true);
    pdf.pages.push_back(page);
}

bool PdfWriter::close() {
    Surface& pdf = *surface_;
    if (pdf.file == nullptr) return false;
    std::string kids;
    for (int page : pdf.pages) kids += std::to_string(page) + " 0 R ";
    pdf.object(2, "<< /Type /Pages /Kids [ " + kids + "] /Count " +
                      std::to_string(pdf.pages.size()) + " >>");
    const long table = std::ftell(pdf.file);
    std::fprintf(pdf.file, "xref\n0 %zu\n0000000000 65535 f \n", pdf.offsets.size() + 1);
    for (long offset : pdf.offsets) std::fprintf(pdf.file, "%010ld 00000 n \n", offset);
    std::fprintf(pdf.file, "trailer\n<< /Size %zu /Root 1 0 R >>\nstartxref\n%ld\n%%%%EOF\n",
                 pdf.offsets.size() + 1, table);
    const bool written = !pdf.failed && std::ferror(pdf.file) == 0;
    const bool closed = std::fclose(pdf.file) == 0;
    pdf.file = nullptr;
    return written && closed;
}

}  // namespace pc::detail
