#include "platform/video.h"

namespace pc {

VideoMemory& video() {
    static VideoMemory memory = [] {
        VideoMemory initial;
        initial.text.cells.fill(makeCell(' ', 0x07));
        return initial;
    }();
    return memory;
}

}  // namespace pc
