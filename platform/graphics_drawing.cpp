// The graphics kernel's drawing requests: viewports, pixels, lines, rectangles, circles, fills
// and images.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_state.h"
#include "platform/video.h"

namespace pc {

using detail::GraphicsKernel;
using detail::kernel;
using detail::plotClipped;

namespace {

// Fill patterns 0..11: eight rows from the top, bit 7 the leftmost pixel.
constexpr std::array<std::array<uint8_t, 8>, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // thin slashes
    {0x03, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0x81},  // thick slashes
    {0xC0, 0x60, 0x30, 0x18, 0x0C, 0x06, 0x03, 0x81},  // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // thin backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // cross-hatch
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // interleaved pixels
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // wide dots
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // close dots
}};

// The 16-pixel patterns of the line styles, bit 15 first.
uint16_t linePattern(const GraphicsKernel& k) {
    // The pattern passed to setLineStyle counts only for the user style; the other styles ignore
    // the one stored in the state.
    switch (k.lineStyle) {
        case LineStyle::solid:
            return 0xFFFF;
        case LineStyle::dotted:
            return 0xCCCC;
        case LineStyle::centre:
            return 0xFC78;
        case LineStyle::dashed:
            return 0xF8F8;
        case LineStyle::user:
            return k.linePattern;
    }
    return 0xFFFF;
}

// The clip test is also the bounds check for the write. When updateClip finds graphics off it
// leaves an empty rectangle, so every pixel fails here and k.pixels is not touched.
void plotLinePixel(GraphicsKernel& k, int x, int y) {
    if (x < k.clipLeft || x > k.clipRight || y < k.clipTop || y > k.clipBottom) return;
    uint8_t& pixel = k.pixels[static_cast<size_t>(y) * k.width + x];
    // Exclusive-or with the same colour undoes itself: 5 ^ 3 gives 6, and 6 ^ 3 gives 5 again.
    pixel = k.writeMode == WriteMode::exclusiveOr ? pixel ^ k.colour : k.colour;
}

// A line between two screen points, both ends included, in the line style and write mode. Each
// pixel is drawn once, so that exclusive-or drawing twice restores the screen.
void drawLine(GraphicsKernel& k, int x1, int y1, int x2, int y2) {
    // The ends are widened before subtracting, so two coordinates far apart cannot overflow an
    // int.
    const int64_t dx = std::abs(int64_t{x2} - x1);
    const int64_t dy = std::abs(int64_t{y2} - y1);
    // A thick line reaches one pixel to each side of its path, so the early rejection below must
    // allow for a path that runs just outside the clipping area.
    const int margin = k.lineThickness > 1 ? 1 : 0;
    if (std::max(x1, x2) < k.clipLeft - margin || std::min(x1, x2) > k.clipRight + margin ||
        std::max(y1, y2) < k.clipTop - margin || std::min(y1, y2) > k.clipBottom + margin) {
        return;
    }
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const uint16_t pattern = linePattern(k);
    // An integer line walk: the longer axis moves at every step and the shorter one when the error
    // drops below 0. From (0, 0) to (5, 2) the error starts at 2, and y runs 0, 0, 1, 1, 2, 2 for
    // x from 0 to 5. When the shorter distance is 0 the error never falls, so the sign chosen for
    // that axis does not matter.
    int64_t error = (xMajor ? dx : dy) / 2;
    const int64_t steps = std::max(dx, dy);
    int x = x1;
    int y = y1;
    for (int64_t step = 0; step <= steps; ++step) {
        // Step 0 tests bit 15, step 15 bit 0, and step 16 starts again at bit 15. Steps outside
        // the clipping area count too, so a dashed line keeps its phase where it enters the
        // viewport.
        if ((pattern >> (15 - step % 16)) & 1) {
            if (margin == 0) {
                plotLinePixel(k, x, y);
            } else {
                // The extra pixels lie across the main axis. Since that axis advances at every
                // step, no pixel of the line is visited twice and exclusive-or stays reversible.
                for (int offset = -1; offset <= 1; ++offset) {
                    plotLinePixel(k, xMajor ? x : x + offset, xMajor ? y + offset : y);
                }
            }
        }
        // Past the clipping area along the main axis: nothing more can be drawn.
        if (xMajor ? (sx > 0 ? x > k.clipRight + 1 : x < k.clipLeft - 1)
                   : (sy > 0 ? y > k.clipBottom + 1 : y < k.clipTop - 1)) {
            // Only the far side ends the walk. A start before the clipping area is stepped through
            // pixel by pixel, which keeps both the error and the pattern phase right at the edge.
            break;
        }
        if (xMajor) {
            x += sx;
            error -= dy;
            if (error < 0) {
                y += sy;
                error += dx;
            }
        } else {
            y += sy;
            error -= dx;
            if (error < 0) {
                x += sx;
                error += dy;
            }
        }
    }
}

// Reports a change of the screen to video memory. Drawing requests call it once per request, not
// per pixel, and a line that was clipped away entirely still reports one.
void touch() {
    video().touch();
}

bool fillBit(const GraphicsKernel& k, int x, int y) {
    // kUserFill is 12, one past the end of the table, so the user pattern has to be picked before
    // the table is indexed.
    const auto& rows = k.fillPattern == kUserFill
                           ? k.userFillPattern
                           : kFillPatterns[static_cast<size_t>(k.fillPattern)];
    // x and y are screen coordinates, which makes neighbouring fills join without a seam. Pattern
    // 3 at (6, 1) reads row 0x02 shifted right by 1, so the pixel is set; at (7, 1) the shift is 0
    // and it is not.
    return ((rows[static_cast<size_t>(y & 7)] >> (7 - (x & 7))) & 1) != 0;
}

uint8_t fillColourAt(const GraphicsKernel& k, int x, int y) {
    return fillBit(k, x, y) ? k.fillColour : 0;
}

// The four points of an ellipse quadrant point (x, y), each once.
void plotMirrored(GraphicsKernel& k, int cx, int cy, int x, int y) {
    plotClipped(k, cx + x, cy + y, k.colour);
    // On an axis a point and its mirror image are the same pixel, so the mirrored plot is skipped
    // there.
    if (x != 0) plotClipped(k, cx - x, cy + y, k.colour);
    if (y != 0) plotClipped(k, cx + x, cy - y, k.colour);
    if (x != 0 && y != 0) plotClipped(k, cx - x, cy - y, k.colour);
}

// An ellipse outline with radii rx and ry about a screen point by the midpoint method: an
// unbroken ring (neighbouring pixels touch at least at a corner) with each pixel drawn once.
void drawEllipse(GraphicsKernel& k, int cx, int cy, int rx, int ry) {
    // A radius of 0 leaves a straight line: rx 5 and ry 0 give 11 pixels in a row, and two zero
    // radii a single pixel. The region method below would have a zero square to work with, so this
    // case is handled apart.
    if (rx == 0 || ry == 0) {
        for (int x = -rx; x <= rx; ++x) {
            for (int y = -ry; y <= ry; ++y) plotClipped(k, cx + x, cy + y, k.colour);
        }
        return;
    }
    // Doubles hold the fourth powers in a2 * b2, which overflow an int quickly: two radii of 300
    // already give 8,100,000,000.
    const double a2 = double(rx) * rx;
    const double b2 = double(ry) * ry;
    int x = 0;
    int y = ry;
    // Upper region: the slope is below 1 in size, x steps each time.
    double decision = b2 - a2 * ry + a2 / 4;
    // A negative decision means the midpoint between the two candidate pixels lies inside the
    // ellipse, so y stays. With both radii 4 the decision starts at -44 and this loop plots (0,
    // 4), (1, 4) and (2, 3); it hands over at (3, 3), which the lower region plots first.
    while (b2 * x < a2 * y) {
        plotMirrored(k, cx, cy, x, y);
        ++x;
        if (decision < 0) {
            decision += b2 * (2 * x + 1);
        } else {
            --y;
            decision += b2 * (2 * x + 1) - 2 * a2 * y;
        }
    }
    // Lower region: y steps each time.
    decision = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
    // The decision was computed afresh for the handover point, which has not been plotted yet. For
    // radii of 4 this loop plots (3, 3), (3, 2), (4, 1) and (4, 0). Here a positive decision means
    // the midpoint is outside, so x stays.
    while (y >= 0) {
        plotMirrored(k, cx, cy, x, y);
        --y;
        if (decision > 0) {
            decision += a2 * (1 - 2 * y);
        } else {
            ++x;
            decision += b2 * 2 * x + a2 * (1 - 2 * y);
        }
    }
}

// Derives the origin and clip rectangle from the viewport, so it has to run after the viewport,
// the screen size or the active flag changes. The drawing code indexes video memory on the
// strength of this rectangle alone.
void updateClip(GraphicsKernel& k) {
    const ViewportSettings& v = k.viewport;
    k.originX = v.left;
    k.originY = v.top;
    // Right below left makes an empty rectangle: pixel tests fail and loops over it run zero
    // times, which is how line and floodFill draw nothing without testing the active flag
    // themselves.
    if (!k.active) {
        k.clipLeft = k.clipTop = 0;
        k.clipRight = k.clipBottom = -1;
        return;
    }
    // The screen edges limit drawing even with clipping off. On a screen 320 wide, a viewport from
    // -10 to 50 clips to 0..50, or to 0..319 without clipping. One wholly off the screen yields an
    // empty range.
    k.clipLeft = v.clip ? std::max(v.left, 0) : 0;
    k.clipTop = v.clip ? std::max(v.top, 0) : 0;
    k.clipRight = v.clip ? std::min(v.right, k.width - 1) : k.width - 1;
    k.clipBottom = v.clip ? std::min(v.bottom, k.height - 1) : k.height - 1;
}

void fillScreenRectangle(GraphicsKernel& k, int left, int top, int right, int bottom,
                         uint8_t colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, k.width - 1);
    bottom = std::min(bottom, k.height - 1);
    for (int y = top; y <= bottom; ++y) {
        uint8_t* row = k.pixels + static_cast<size_t>(y) * k.width;
        std::fill(row + left, row + right + 1, colour);
    }
}

}  // namespace

// --- Viewports ---

void setViewport(int left, int top, int right, int bottom, bool clip) {
    GraphicsKernel& k = kernel();
    // Rejected before anything is stored, so the old viewport, clip rectangle and current position
    // all stay.
    if (left > right || top > bottom) return detail::fail(kGraphicsError);
    k.viewport = {left, top, right, bottom, clip};
    k.currentX = k.currentY = 0;
    updateClip(k);
}

ViewportSettings getViewport() {
    return kernel().viewport;
}

void clearViewport() {
    GraphicsKernel& k = kernel();
    if (!k.active) return;
    const ViewportSettings& v = k.viewport;
    // The viewport's own corners are used, not the clip rectangle, so a viewport with clipping off
    // still clears only its own area.
    fillScreenRectangle(k, v.left, v.top, v.right, v.bottom, 0);
    k.currentX = k.currentY = 0;
    touch();
}

void clearDevice() {
    GraphicsKernel& k = kernel();
    if (!k.active) return;
    fillScreenRectangle(k, 0, 0, k.width - 1, k.height - 1, 0);
    // The labels and the pointer mark are kept beside the pixels, so blanking the pixels would
    // leave them behind. clearViewport touches neither.
    video().graphics.labels.clear();
    video().graphics.pointer = GraphicsPointerMark{};
    k.currentX = k.currentY = 0;
    touch();
}

// --- Pixels ---

void putPixel(int x, int y, int colour) {
    GraphicsKernel& k = kernel();
    // The colour is cut to a byte and then masked: with a mask of 15, colour 17 is written as 1
    // and -1 as 15.
    plotClipped(k, x + k.originX, y + k.originY, static_cast<uint8_t>(colour) & k.colourMask);
    touch();
}

PixelAccess pixelAccess() {
    const GraphicsKernel& k = kernel();
    PixelAccess access;
    // With graphics off the defaults stay in force: width 0 makes get return 0, and the empty clip
    // rectangle makes put write no pixel.
    if (k.active) {
        access.pixels_ = k.pixels;
        access.width_ = k.width;
        access.height_ = k.height;
        access.clipLeft_ = k.clipLeft;
        access.clipTop_ = k.clipTop;
        access.clipRight_ = k.clipRight;
        access.clipBottom_ = k.clipBottom;
    }
    access.originX_ = k.originX;
    access.originY_ = k.originY;
    access.colourMask_ = k.colourMask;
    // Set whether or not graphics is on, because put increments the count even for a pixel it
    // clips away.
    access.changes_ = &video().generation;
    return access;
}

int getPixel(int x, int y) {
    const GraphicsKernel& k = kernel();
    x += k.originX;
    y += k.originY;
    if (!k.active || x < 0 || y < 0 || x >= k.width || y >= k.height) return 0;
    return k.pixels[static_cast<size_t>(y) * k.width + x];
}

// --- Lines ---

void setLineStyle(LineStyle style, uint16_t pattern, int thickness) {
    GraphicsKernel& k = kernel();
    if (thickness != 1 && thickness != 3) return detail::fail(kGraphicsError);
    k.lineStyle = style;
    k.linePattern = pattern;
    k.lineThickness = thickness;
}

void setWriteMode(WriteMode mode) {
    kernel().writeMode = mode;
}

void line(int x1, int y1, int x2, int y2) {
    GraphicsKernel& k = kernel();
    drawLine(k, x1 + k.originX, y1 + k.originY, x2 + k.originX, y2 + k.originY);
    touch();
}

void lineTo(int x, int y) {
    GraphicsKernel& k = kernel();
    // The current position is relative to the viewport, as line expects, so the origin is added
    // once, inside line. The position moves to the end point even if nothing was visible.
    line(k.currentX, k.currentY, x, y);
    k.currentX = x;
    k.currentY = y;
}

void lineRel(int dx, int dy) {
    const GraphicsKernel& k = kernel();
    lineTo(k.currentX + dx, k.currentY + dy);
}

void moveTo(int x, int y) {
    kernel().currentX = x;
    kernel().currentY = y;
}

void moveRel(int dx, int dy) {
    kernel().currentX += dx;
    kernel().currentY += dy;
}

int getX() {
    return kernel().currentX;
}
int getY() {
    return kernel().currentY;
}

void rectangle(int left, int top, int right, int bottom) {
    GraphicsKernel& k = kernel();
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    left += k.originX;
    right += k.originX;
    top += k.originY;
    bottom += k.originY;
    // Four sides that share no pixel, so that exclusive-or drawing twice restores the screen.
    drawLine(k, left, top, right, top);
    // A rectangle one row high has the same top and bottom side; drawing it twice would erase it
    // in exclusive-or mode.
    if (bottom != top) drawLine(k, left, bottom, right, bottom);
    // The vertical sides leave out the corner rows. With only two rows, top + 1 and bottom - 1
    // would be those rows in reverse order, and the corners would be drawn again.
    if (bottom - top > 1) {
        drawLine(k, left, top + 1, left, bottom - 1);
        if (right != left) drawLine(k, right, top + 1, right, bottom - 1);
    }
    touch();
}

void circle(int x, int y, int radius) {
    GraphicsKernel& k = kernel();
    if (!k.active || radius < 0) return;
    // With an aspect x of 8333, a radius of 100 becomes 83 rows. A small radius can round to 0,
    // which drawEllipse draws as a horizontal line.
    const int verticalRadius =
        static_cast<int>(std::lround(double(radius) * k.info->aspectX / 10000.0));
    drawEllipse(k, x + k.originX, y + k.originY, radius, verticalRadius);
    touch();
}

// --- Fills ---

void setFillStyle(int pattern, int colour) {
    GraphicsKernel& k = kernel();
    // kUserFill is refused here because it needs eight rows to go with it; setFillPattern selects
    // it.
    if (pattern < kEmptyFill || pattern >= kUserFill) return detail::fail(kGraphicsError);
    k.fillPattern = pattern;
    k.fillColour = static_cast<uint8_t>(colour) & k.colourMask;
}

void setFillPattern(const std::array<uint8_t, 8>& pattern, int colour) {
    GraphicsKernel& k = kernel();
    k.userFillPattern = pattern;
    k.fillPattern = kUserFill;
    k.fillColour = static_cast<uint8_t>(colour) & k.colourMask;
}

void bar(int left, int top, int right, int bottom) {
    GraphicsKernel& k = kernel();
    if (!k.active) return;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    // The corners are moved to screen coordinates and cut to the clip rectangle, so the loops need
    // no test per pixel and run zero times for a bar that lies outside. The write mode plays no
    // part.
    left = std::max(left + k.originX, k.clipLeft);
    right = std::min(right + k.originX, k.clipRight);
    top = std::max(top + k.originY, k.clipTop);
    bottom = std::min(bottom + k.originY, k.clipBottom);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            k.pixels[static_cast<size_t>(y) * k.width + x] = fillColourAt(k, x, y);
        }
    }
    touch();
}

void floodFill(int x, int y, int border) {
    GraphicsKernel& k = kernel();
    x += k.originX;
    y += k.originY;
    // Also covers graphics being off, since the clip rectangle is then empty; the code below may
    // therefore rely on a valid screen.
    if (x < k.clipLeft || x > k.clipRight || y < k.clipTop || y > k.clipBottom) return;
    const uint8_t borderColour = static_cast<uint8_t>(border) & k.colourMask;
    auto at = [&k](int px, int py) -> uint8_t& {
        return k.pixels[static_cast<size_t>(py) * k.width + px];
    };
    if (at(x, y) == borderColour) return;

    // Scan lines: fill the run through a seed, then look for runs above and below it. Visited
    // pixels are marked apart from their colour, since a patterned fill leaves some of them in
    // the background colour.
    std::vector<bool> visited(static_cast<size_t>(k.width) * k.height, false);
    auto open = [&](int px, int py) {
        return at(px, py) != borderColour && !visited[static_cast<size_t>(py) * k.width + px];
    };
    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [seedX, seedY] = seeds.back();
        seeds.pop_back();
        // The same run can be queued from several neighbouring runs, so a seed may have been
        // filled since it was pushed.
        if (!open(seedX, seedY)) continue;
        int left = seedX;
        int right = seedX;
        while (left > k.clipLeft && open(left - 1, seedY)) --left;
        while (right < k.clipRight && open(right + 1, seedY)) ++right;
        for (int px = left; px <= right; ++px) {
            visited[static_cast<size_t>(seedY) * k.width + px] = true;
            at(px, seedY) = fillColourAt(k, px, seedY);
        }
        for (const int row : {seedY - 1, seedY + 1}) {
            if (row < k.clipTop || row > k.clipBottom) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool fillable = open(px, row);
                // One seed per unbroken stretch is enough, as the seed later widens to its whole
                // run, even beyond left and right. Under a run from 10 to 20, a border pixel at 14
                // gives seeds at 10 and 15. Only pixels directly above or below are tried, so the
                // fill does not slip through diagonal gaps in a border.
                if (fillable && !inRun) seeds.emplace_back(px, row);
                inRun = fillable;
            }
        }
    }
    touch();
}

// --- Images ---

size_t imageSize(int left, int top, int right, int bottom) {
    if (left > right || top > bottom) return 0;
    // Widened first, so that extreme corners cannot overflow before the size check.
    const int64_t width = int64_t{right} - left + 1;
    const int64_t height = int64_t{bottom} - top + 1;
    if (width > 0xFFFF || height > 0xFFFF) return 0;
    // Four header bytes and one byte a pixel: a rectangle from (0, 0) to (9, 4) is 10 x 5 pixels
    // and takes 54 bytes.
    return static_cast<size_t>(4 + width * height);
}

bool getImage(int left, int top, int right, int bottom, std::span<uint8_t> image) {
    const size_t size = imageSize(left, top, right, bottom);
    if (size == 0 || image.size() < size) {
        detail::fail(kGraphicsError);
        return false;
    }
    const int width = right - left + 1;
    const int height = bottom - top + 1;
    // A width of 320 (0x0140) is stored as 0x40, 0x01; putImage and notePointerShown read it back
    // in this order.
    image[0] = static_cast<uint8_t>(width & 0xFF);
    image[1] = static_cast<uint8_t>(width >> 8);
    image[2] = static_cast<uint8_t>(height & 0xFF);
    image[3] = static_cast<uint8_t>(height >> 8);
    size_t out = 4;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // getPixel adds the viewport's origin and supplies the zeros off the screen. While
            // graphics is off the whole image is therefore zeros, and the request still succeeds.
            image[out++] = static_cast<uint8_t>(getPixel(left + column, top + row));
        }
    }
    return true;
}

bool putImage(int x, int y, std::span<const uint8_t> image, PutMode mode) {
    GraphicsKernel& k = kernel();
    if (image.size() < 4) {
        detail::fail(kGraphicsError);
        return false;
    }
    const int width = image[0] | (image[1] << 8);
    const int height = image[2] | (image[3] << 8);
    // The size in the header is checked against the buffer before any pixel is read. A longer
    // buffer is accepted and its tail ignored.
    if (image.size() < 4 + static_cast<size_t>(width) * height) {
        detail::fail(kGraphicsError);
        return false;
    }
    // Checked after the image, so a malformed image fails even while graphics is off, and a good
    // one succeeds without drawing.
    if (!k.active) return true;
    const int left = x + k.originX;
    const int top = y + k.originY;
    // The visible part in the image's own rows and columns. An image 16 wide at screen column -5,
    // clipped at 0, shows columns 5 to 15. A width or height of 0 gives a last index of -1 and
    // nothing is drawn.
    const int firstRow = std::max(0, k.clipTop - top);
    const int lastRow = std::min(height - 1, k.clipBottom - top);
    const int firstColumn = std::max(0, k.clipLeft - left);
    const int lastColumn = std::min(width - 1, k.clipRight - left);
    for (int row = firstRow; row <= lastRow; ++row) {
        const uint8_t* source = image.data() + 4 + static_cast<size_t>(row) * width;
        uint8_t* target = k.pixels + static_cast<size_t>(top + row) * k.width + left;
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const uint8_t s = source[column] & k.colourMask;
            uint8_t& d = target[column];
            switch (mode) {
                case PutMode::copy:
                    d = s;
                    break;
                case PutMode::exclusiveOr:
                    d = d ^ s;
                    break;
                case PutMode::orWith:
                    d = d | s;
                    break;
                case PutMode::andWith:
                    d = d & s;
                    break;
                case PutMode::invert:
                    // The complement stays within the mode's colours: with a mask of 15, colour 3
                    // becomes 12.
                    d = ~s & k.colourMask;
                    break;
            }
        }
    }
    touch();
    return true;
}

void notePointerShown(int x, int y, std::span<const uint8_t> image) {
    const GraphicsKernel& k = kernel();
    GraphicsPointerMark& mark = video().graphics.pointer;
    // The old mark goes first, and the change is reported before the checks below, so an unusable
    // image still takes a previous pointer away.
    mark = GraphicsPointerMark{};
    touch();
    if (!k.active || image.size() < 4) return;
    const int width = image[0] | (image[1] << 8);
    const int height = image[2] | (image[3] << 8);
    if (image.size() < 4 + static_cast<size_t>(width) * height) return;
    mark = {true, x, y, width, height, {}};
    // Rows and columns off the screen are skipped: with y at -3 the first row used is 3. This
    // keeps each stored index within the screen.
    for (int row = std::max(0, -y); row < height && y + row < k.height; ++row) {
        for (int column = std::max(0, -x); column < width && x + column < k.width; ++column) {
            // A pixel of 0 changes nothing when put by or, so it is no part of the pointer's
            // shape.
            if ((image[4 + static_cast<size_t>(row) * width + column] & k.colourMask) == 0)
                continue;
            // Stored as an index into the screen's pixels: on a screen 640 wide, the pixel at
            // column 5 of row 10 is 6405.
            mark.pixels.push_back(static_cast<uint32_t>((y + row) * k.width + x + column));
        }
    }
}

void notePointerHidden() {
    GraphicsPointerMark& mark = video().graphics.pointer;
    // Hiding a pointer that is not shown reports no change, so repeated calls cause no needless
    // redraw.
    if (!mark.shown) return;
    mark = GraphicsPointerMark{};
    touch();
}

}  // namespace pc
