// The window's picture in memory shared with the X server, when SDL draws on X11 without a
// graphics card: the window writes the pixels that changed, and the server copies only the
// rectangles it is sent, the many small ones of a frame of moving stars in one clip list.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/window/picture_layout.h"

namespace pc::detail {

class SharedImage {
  public:
    SharedImage();
    ~SharedImage();
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;

    // Whether the window is on an X server that shares memory with this process.
    static bool availableFor(SDL_Window* window);

    // Makes the image width x height pixels (0xRRGGBB), all black, unless it is that already;
    // false when the server will not share it.
    bool resize(SDL_Window* window, int width, int height);
    bool ready() const;
    int width() const;
    int height() const;
    uint32_t* pixels();
    ptrdiff_t stride() const;  // pixels from one row to the next

    // Sends the server the rectangles (window pixels, in the banded order of bandedRectangles):
    // one alone, more as the clip list of the one box around them; returns when the server has
    // copied them, so that the pixels may change again.
    void send(std::span<const PictureRect> rectangles);
    void release();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pc::detail
