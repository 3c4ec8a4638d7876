#include "screen/framed_window.h"

#include <cstdint>
#include <new>
#include <vector>

#include "platform/graphics.h"
#include "screen/graphics_text.h"

namespace {

struct FramedWindow {
    std::vector<uint8_t> windowCopy;     // the screen rectangle under the window
    pc::ViewportSettings outerViewport;  // current when the window opened
    pc::ViewportSettings windowViewport;
};

// The open windows, the newest last.
std::vector<FramedWindow>& openWindows() {
    static std::vector<FramedWindow> windows;
    return windows;
}

void select(const pc::ViewportSettings& v) {
    pc::setViewport(v.left, v.top, v.right, v.bottom, v.clip);
}

// The screen is copied and put back in screen coordinates, whatever the viewport.
void selectWholeScreen() {
    pc::setViewport(0, 0, pc::getMaxX(), pc::getMaxY(), true);
}

// One frame character in font 0 at scale 1/2, justified as given, in the window's viewport.
void frameCharacter(int x, int y, unsigned char character, int horizontal, int vertical,
                    int colour) {
    const char text[2] = {static_cast<char>(character), '\0'};
    drawText(x, y, text, horizontal, vertical, 0, 0, 1, 2, colour);
}

constexpr int kLeft = 0;
constexpr int kRight = 2;
constexpr int kBottom = 0;
constexpr int kTop = 2;

}  // namespace

int openFramedWindow(int x, int y, int width, int height, int cellHeight, int cellWidth,
                     int colour) {
    if (cellWidth == 0) {
        const TextExtent cell = measureText("A", 0, 0, 1, 2);
        cellWidth = cell.width;
        cellHeight = cell.height;
    }
    if (width < 0 || height < 0 || cellWidth <= 0 || cellHeight <= 0) return -1;

    // 1. Copy the screen rectangle, keep the current viewport.
    FramedWindow window;
    window.outerViewport = pc::getViewport();
    const size_t size = pc::imageSize(x, y, x + width, y + height);
    if (size == 0) return -1;
    try {
        window.windowCopy.resize(size);
        openWindows().reserve(openWindows().size() + 1);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    selectWholeScreen();
    pc::getImage(x, y, x + width, y + height, window.windowCopy);

    // 2. The window's own viewport, cleared.
    window.windowViewport = {x, y, x + width, y + height, true};
    select(window.windowViewport);
    pc::clearViewport();
    openWindows().push_back(std::move(window));

    // 3. Corners.
    frameCharacter(0, 0, 201, kLeft, kTop, colour);
    frameCharacter(width, 0, 187, kRight, kTop, colour);
    frameCharacter(0, height, 200, kLeft, kBottom, colour);
    frameCharacter(width, height, 188, kRight, kBottom, colour);
    // 4. Top and bottom edges between the corners.
    const int across = (width - 2 * cellWidth) / cellWidth;
    for (int i = 1; i <= across; ++i) {
        frameCharacter(i * cellWidth, 0, 205, kLeft, kTop, colour);
        frameCharacter(i * cellWidth, height, 205, kLeft, kBottom, colour);
    }
    // 5. Left and right edges, and one more above each lower corner so that the sides meet them.
    const int down = (height - 2 * cellHeight) / cellHeight;
    for (int j = 1; j <= down; ++j) {
        frameCharacter(0, j * cellHeight, 186, kLeft, kTop, colour);
        frameCharacter(width, j * cellHeight, 186, kRight, kTop, colour);
    }
    frameCharacter(0, height - cellHeight, 186, kLeft, kBottom, colour);
    frameCharacter(width, height - cellHeight, 186, kRight, kBottom, colour);
    return 0;
}

void closeFramedWindow() {
    auto& windows = openWindows();
    if (windows.empty()) return;
    const FramedWindow& window = windows.back();
    selectWholeScreen();
    pc::putImage(window.windowViewport.left, window.windowViewport.top, window.windowCopy,
                 pc::PutMode::copy);
    select(window.outerViewport);
    windows.pop_back();
}

void selectScreenViewport() {
    if (!openWindows().empty()) select(openWindows().back().outerViewport);
}

void selectWindowViewport() {
    if (!openWindows().empty()) select(openWindows().back().windowViewport);
}
