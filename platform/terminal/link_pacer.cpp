#include "platform/terminal/link_pacer.h"

#include <algorithm>

namespace pc::detail {

void LinkPacer::sent(size_t bytes, Clock::time_point ended) {
    const auto carried = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(double(bytes) / bytesPerSecond_));
    next_ = ended + std::max(shortest_, carried);
}

}  // namespace pc::detail
