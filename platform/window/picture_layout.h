// How the window shows the PC's picture: the window's first and smallest sizes, where the
// picture goes in it, and the scaling that keeps every pixel line visible when a whole multiple
// does not fit.
#pragma once

#include <cstdint>
#include <vector>

namespace pc::detail {

struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Every PC mode fills a 4:3 monitor: a mode `modeWidth` pixels across shows, at its own size,
// as modeWidth x modeWidth * 3 / 4 (the text screen's 640 x 400 as 640 x 480).
constexpr PictureRect pictureBox(int modeWidth) {
    return {0, 0, modeWidth, modeWidth * 3 / 4};
}

// Where the picture of a mode `modeWidth` pixels across goes in an output of the given size
// (pixels), centred, the rest black: the largest whole multiple of its box that fits, which keeps
// the picture sharp, as long as that fills at least seven eighths of the height that the largest
// 4:3 rectangle would; else (on most laptop screens, and when not even the box fits) that
// largest rectangle, which the window fills by scaling by area.
PictureRect placePicture(int outputWidth, int outputHeight, int modeWidth);

// The desktop's scale factor (1 at 96 dots an inch, 2 at 192) from the dots an inch its
// settings give; 1 when they give none. Kept between 1 and 4.
double desktopScale(double dotsPerInch);

// The smallest window in which the text screen stays readable: the text picture at its own size
// as the desktop's scale factor enlarges it, but never larger than the usable area.
PictureRect smallestWindow(double scale, int usableWidth, int usableHeight);

// The window's first size for a mode `modeWidth` pixels across, in a usable screen area of the
// given size: the picture's size there as placePicture chooses it, never smaller than the
// smallest window.
PictureRect firstWindowSize(int modeWidth, double scale, int usableWidth, int usableHeight);

// Scales a picture of 0xRRGGBB pixels to another size by area: each target pixel is the average
// of the source area it covers, so that no line of the source is dropped, however thin.
void scaleByArea(const std::vector<uint32_t>& source, int sourceWidth, int sourceHeight,
                 std::vector<uint32_t>& target, int targetWidth, int targetHeight);

}  // namespace pc::detail
