#include "tables/distances_table.h"

#include <cstdio>
#include <string>

#include "astro/body_state.h"
#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "platform/console.h"
#include "tables/formatting.h"
#include "tables/table_screen.h"

namespace {

// Millions of miles in one astronomical unit; the caption shows it rounded to 92.96.
constexpr double kMillionMilesPerAu = 92.957;

constexpr TableLayout kDistancesLayout{1, 2};

// A distance in AU as millions of miles, "%8.3lf" with thousands separators.
std::string millionMiles(double au) {
    char text[64];
    std::snprintf(text, sizeof text, "%8.3lf", au * kMillionMilesPerAu);
    std::string grouped = text;
    groupDigits(grouped);
    return grouped;
}

void printDistances(const Ephemeris& ephemeris, const std::array<int16_t, 11>& showBody,
                    const TablePass& pass) {
    pc::consoleWrite("1 AU (Astronomical Units) = 92.96 MM (Million Miles)\n\r\n\r");
    pc::consoleWrite(
        "Body    Distance (AU)   Distance (AU)     Distance (MM)     Distance (MM)\n\r");
    pc::consoleWrite("          from Sun       from Earth         from Sun         from Earth\n\r");
    pc::consoleWrite(std::string(74, '-'));
    pc::consoleWrite("\n\r\n\r");
    for (int body = kSun; body <= kMoon; ++body) {
        if (showBody[static_cast<size_t>(body)] != 1) continue;
        pc::textColour(kObjectColours[static_cast<size_t>(body)]);
        // The Moon's distance is not part of the engine's theory.
        if (body == kMoon) continue;
        printBodyName(body);
        BodyState state;
        ephemeris.bodyDistances(body, pass.dayNumber, state);
        pc::consolePrint("     %7.3lf        %7.3f           %s           %s\n\r",
                         state.distanceFromSun, state.distanceFromEarth,
                         millionMiles(state.distanceFromSun).c_str(),
                         millionMiles(state.distanceFromEarth).c_str());
    }
}

}  // namespace

void showDistancesTable(const std::array<int16_t, 11>& showBody, const WorkingClock& clock,
                        const Ephemeris& ephemeris) {
    runTableScreen(clock, kDistancesLayout,
                   [&](const TablePass& pass) { printDistances(ephemeris, showBody, pass); });
}
