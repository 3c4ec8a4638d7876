#include "screen/graphics_pointer.h"

#include <new>
#include <vector>

#include "platform/graphics.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "screen/whole_screen.h"

namespace {

struct GraphicsPointer {
    std::vector<uint8_t> pointerImage;    // the arrow, captured once
    std::vector<uint8_t> backgroundCopy;  // the screen under the pointer while it is shown
    int16_t x = 0;
    int16_t y = 0;
    int16_t shown = 0;
};

GraphicsPointer& pointer() {
    static GraphicsPointer state;
    return state;
}

bool hasImages() {
    return !pointer().pointerImage.empty();
}

void saveBackground(GraphicsPointer& p) {
    pc::getImage(p.x, p.y, p.x + 7, p.y + 7, p.backgroundCopy);
}

void restoreBackground(const GraphicsPointer& p) {
    pc::putImage(p.x, p.y, p.backgroundCopy, pc::PutMode::copy);
}

// Puts the arrow over the screen at the pointer's position, keeping what lies under it, and
// tells the graphics kernel where it stands.
void drawArrow(GraphicsPointer& p) {
    saveBackground(p);
    pc::putImage(p.x, p.y, p.pointerImage, pc::PutMode::orWith);
    pc::notePointerShown(p.x, p.y, p.pointerImage);
}

void moveTo(int x, int y) {
    GraphicsPointer& p = pointer();
    if (p.shown == 0 || !hasImages()) {
        p.x = static_cast<int16_t>(x);
        p.y = static_cast<int16_t>(y);
        return;
    }
    const WholeScreen screen;
    restoreBackground(p);
    p.x = static_cast<int16_t>(x);
    p.y = static_cast<int16_t>(y);
    drawArrow(p);
}

int highestX() {
    return screenInfo.maxX - 7;
}
int highestY() {
    return screenInfo.maxY - 7;
}

}  // namespace

int pointerInit() {
    GraphicsPointer& p = pointer();
    p.x = 0;
    p.y = 0;
    p.shown = 0;
    const size_t size = pc::imageSize(0, 0, 7, 7);
    try {
        p.pointerImage.assign(size, 0);
        p.backgroundCopy.assign(size, 0);
    } catch (const std::bad_alloc&) {
        p.pointerImage.clear();
        p.backgroundCopy.clear();
        return -1;
    }
    const WholeScreen screen;
    saveBackground(p);
    // The arrow: a solid right-angled triangle in the top-left corner with a one-pixel tail
    // running down to the right, in colour 15 as it is (white on every screen). Its tip is the
    // corner pixel itself, so the pointer points at the pixel of its position.
    for (int k = 0; k <= 4; ++k) {
        for (int j = 0; j + k <= 4; ++j) pc::putPixel(j, k, 15);
    }
    for (int j = 0; j <= 5; ++j) pc::putPixel(j, j, 15);
    pc::getImage(0, 0, 7, 7, p.pointerImage);
    restoreBackground(p);
    return 0;
}

void pointerShow() {
    GraphicsPointer& p = pointer();
    if (p.shown != 0 || !hasImages()) return;
    const WholeScreen screen;
    drawArrow(p);
    p.shown = 1;
}

void pointerHide() {
    GraphicsPointer& p = pointer();
    if (p.shown == 0 || !hasImages()) return;
    const WholeScreen screen;
    restoreBackground(p);
    pc::notePointerHidden();
    p.shown = 0;
}

void pointerPosition(int16_t& x, int16_t& y) {
    x = pointer().x;
    y = pointer().y;
}

void pointerMoveTo(int x, int y) {
    if (x > highestX()) x = highestX();
    if (x < 0) x = 0;
    if (y > highestY()) y = highestY();
    if (y < 0) y = 0;
    moveTo(x, y);
}

void pointerHome() {
    pointerMoveTo(screenInfo.maxX - 10, 150);
}

void pointerToLeftPress() {
    pointerMoveTo(mousePresses.x[0], mousePresses.y[0]);
}

void pointerLeft(int n) {
    if (n < 0) return pointerRight(-n);
    int x = pointer().x - n;
    if (x < 0) x = highestX();
    moveTo(x, pointer().y);
}

void pointerRight(int n) {
    if (n < 0) return pointerLeft(-n);
    int x = pointer().x + n;
    if (x > highestX()) x = 0;
    moveTo(x, pointer().y);
}

void pointerUp(int n) {
    if (n < 0) return pointerDown(-n);
    int y = pointer().y - n;
    if (y < 0) y = highestY();
    moveTo(pointer().x, y);
}

void pointerDown(int n) {
    if (n < 0) return pointerUp(-n);
    int y = pointer().y + n;
    if (y > highestY()) y = 0;
    moveTo(pointer().x, y);
}
