// The comet file's door: the comets read from it, and each comet's place, distances and
// magnitude on the first and the last day the program shows and one between. Every comet the
// reader keeps must be one the engine can follow without a maths error: an error there would
// stop every pass of a display with the maths-error screen.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "astro/body_state.h"
#include "astro/comets.h"
#include "catalog/comet_file.h"
#include "platform/checked_math.h"
#include "time/calendar.h"

namespace {

int stopAtMathError(pc::MathErrorReport& report) {
    std::fprintf(stderr, "maths error: %s(%g, %g), kind %d\n", report.name, report.arg1,
                 report.arg2, report.kind);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pc::setMathErrorHook(stopAtMathError);
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    const CometFile file = readCometFile(stream);
    const double days[] = {dayNumber(1, 1, 1901, 0, 0, 0), dayNumber(6, 15, 1990, 12, 0, 0),
                           dayNumber(12, 31, 2100, 23, 59, 59)};
    for (CometRecord* comet = file.first; comet != nullptr;) {
        for (const double day : days) {
            BodyState state;
            cometPosition(*comet, day, state);
            cometDistances(*comet, day, state);
            static_cast<void>(cometMagnitude(*comet, day));
        }
        CometRecord* next = comet->next;
        delete comet;
        comet = next;
    }
    return 0;
}
