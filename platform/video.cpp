#include "platform/video.h"

#include "platform/machine.h"

namespace pc {

namespace {

// The video memory of a PC just switched on: a blank text screen in light grey on black.
VideoMemory poweredOn() {
    VideoMemory initial;
    initial.text.cells.fill(makeCell(' ', 0x07));
    return initial;
}

}  // namespace

VideoMemory& video() {
    static VideoMemory memory = poweredOn();
    return memory;
}

namespace detail {

void resetVideoMemory() {
    // The generation goes on counting, so that a front end still redraws.
    const uint64_t generation = video().generation;
    video() = poweredOn();
    video().generation = generation + 1;
}

}  // namespace detail

}  // namespace pc
