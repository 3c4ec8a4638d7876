// What a front end last showed of the PC's screen, so that it shows it again only when the
// picture would differ: the video memory's changes, the blink phase of blinking characters and of
// the hardware cursor, and where the mouse driver's text cursor stands. Only platform/ includes
// this header.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/snapshot.h"

namespace pc::detail {

// Blinking characters and the hardware cursor turn between shown and hidden at this pace.
constexpr auto kBlinkHalfPeriod = std::chrono::milliseconds(267);

class ShownScreen {
  public:
    using Clock = std::chrono::steady_clock;

    // The screen as the monitor shows it at `now`, into `image`: the picture of the video
    // memory, and on the text screen the hardware cursor (an underline in the cell's foreground
    // colour, in the visible blink phase, unless the cursor shape hides it) and the mouse
    // driver's text cursor (the cell under it inverted). Notes it as shown.
    void render(Clock::time_point now, ScreenImage& image);

    // Notes the graphics screen as shown at `now`, for a front end that reads the video memory
    // itself (the window, which converts only the pixels that changed).
    void noteGraphicsShown(Clock::time_point now);

    // Whether a picture rendered at `now` would differ from the one last rendered.
    bool changed(Clock::time_point now) const;

    // How long a front end waiting for input may sleep, at most `longest` microseconds: until the
    // blink phase turns when something on the text screen blinks.
    int64_t sleepBeforeChange(Clock::time_point now, int64_t longest) const;

  private:
    bool blinks() const;

    uint64_t generation_ = ~uint64_t{0};  // none yet
    bool blinkHidden_ = false;
    bool hasBlinking_ = false;  // a cell with its blink bit set
    int mouseX_ = -1;
    int mouseY_ = -1;
};

}  // namespace pc::detail
