#include "tables/positions_table.h"

#include <string>

#include "astro/body_state.h"
#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "platform/console.h"
#include "tables/formatting.h"
#include "tables/table_screen.h"

namespace {

constexpr TableLayout kPositionsLayout{2, 4};

constexpr const char* kColumnGap = "        ";

void printPositions(const Observer& observer, const std::array<int16_t, 11>& showBody,
                    const TablePass& pass) {
    const Ephemeris& ephemeris = observer.ephemeris;
    const Observation observation{observer, pass.dayNumber, pass.gmtHours};
    pc::consoleWrite(
        "Body       Right Asc       Declination       Altitude (deg)   Azimuth (deg)\n\r");
    pc::consoleWrite(std::string(75, '-'));
    pc::consoleWrite("\n\r\n\r");
    for (int body = kSun; body <= kMoon; ++body) {
        if (showBody[static_cast<size_t>(body)] != 1) continue;
        pc::textColour(kObjectColours[static_cast<size_t>(body)]);
        // The observer stands on the Earth.
        if (body == kEarth) continue;
        BodyState state;
        ephemeris.bodyPosition(body, pass.dayNumber, state);
        const double rightAscension = state.rightAscension;
        const double declination = state.declination;
        printBodyName(body);
        pc::consoleWrite(kColumnGap);
        printHoursMinutes(rightAscension);
        pc::consoleWrite(kColumnGap);
        printSignedDegrees(declination);
        pc::consoleWrite(kColumnGap);
        const HorizontalPlace place =
            toHorizontal(observation, ephemeris.seenFrom(state, observation));
        pc::consolePrint("  %6.2lf\370           %6.2lf\370\n\r", place.altitude, place.azimuth);
    }
}

}  // namespace

void showPositionsTable(const std::array<int16_t, 11>& showBody, const WorkingClock& clock,
                        const Observer& observer) {
    runTableScreen(clock, kPositionsLayout,
                   [&](const TablePass& pass) { printPositions(observer, showBody, pass); });
}
