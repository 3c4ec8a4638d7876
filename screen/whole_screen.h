// The whole graphics screen as the viewport for as long as a scope lasts.
#pragma once

#include "platform/graphics.h"

// Makes the whole screen the clipping viewport while it lives, whatever viewport was current,
// so that drawing and image copies work in screen coordinates; puts the viewport back after.
class WholeScreen {
  public:
    WholeScreen() : saved_(pc::getViewport()) {
        pc::setViewport(0, 0, pc::getMaxX(), pc::getMaxY(), true);
    }
    ~WholeScreen() {
        pc::setViewport(saved_.left, saved_.top, saved_.right, saved_.bottom, saved_.clip);
    }
    WholeScreen(const WholeScreen&) = delete;
    WholeScreen& operator=(const WholeScreen&) = delete;

  private:
    pc::ViewportSettings saved_;
};
