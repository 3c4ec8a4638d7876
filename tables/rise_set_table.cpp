#include "tables/rise_set_table.h"

#include <string>

#include "astro/body_state.h"
#include "astro/ephemeris.h"
#include "astro/rise_set.h"
#include "catalog/object_code.h"
#include "platform/console.h"
#include "tables/formatting.h"
#include "tables/table_screen.h"

namespace {

constexpr TableLayout kRiseSetLayout{2, 4};

// The arrow of the Up column: the PC's character 24.
constexpr char kUpArrow = 24;

void printRiseSet(const Observer& observer, const std::array<int16_t, 11>& showBody,
                  const TimeZone& zone, const TablePass& pass) {
    const Ephemeris& ephemeris = observer.ephemeris;
    pc::consoleWrite("Body        Phase     Mag      Rise      Set    Up    Total Rise\n\r");
    pc::consoleWrite(std::string(64, '-'));
    pc::consoleWrite("\n\r\n\r");
    for (int body = kSun; body <= kMoon; ++body) {
        if (showBody[static_cast<size_t>(body)] != 1) continue;
        pc::textColour(kObjectColours[static_cast<size_t>(body)]);
        // The observer stands on the Earth.
        if (body == kEarth) continue;
        BodyState state;
        ephemeris.bodyPosition(body, pass.dayNumber, state);
        printBodyName(body);
        pc::consoleWrite("        ");
        // The Sun has no phase angle; its column shows a fixed 180.0 degrees.
        if (body == kSun) {
            pc::consoleWrite("180.0\370");
        } else {
            pc::consolePrint("%5.1lf\370", state.phaseAngle);
        }
        pc::consolePrint("  %5.1lf", ephemeris.bodyMagnitude(body, pass.dayNumber));

        printRiseSetColumns(
            riseSetTimes(ephemeris, body, pass.gmt, zone, observer.latitude, observer.longitude));
        pc::consoleWrite("\n\r");
    }
}

}  // namespace

void printRiseSetColumns(const RiseSetResult& times) {
    switch (times.status) {
        case RiseSetStatus::NeverRises:
            pc::consoleWrite("      Never Rises              ");
            printClockTime(0.0);
            break;
        case RiseSetStatus::NeverSets:
            pc::consolePrint("       Never Sets      %c       ", kUpArrow);
            printClockTime(24.0);
            break;
        case RiseSetStatus::Rises:
            pc::consoleWrite("     ");
            printClockTime(times.rise);
            pc::consoleWrite("     ");
            printClockTime(times.set);
            // When rise and set come out equal the column stays blank, at its full width so
            // that the total keeps its place.
            if (times.upNow == UpNow::Up) {
                pc::consolePrint("   %c", kUpArrow);
            } else {
                pc::consoleWrite("    ");
            }
            pc::consoleWrite("       ");
            printClockTime(times.hoursUp);
            break;
    }
}

void showRiseSetTable(const std::array<int16_t, 11>& showBody, const WorkingClock& clock,
                      const Observer& observer) {
    runTableScreen(clock, kRiseSetLayout, [&](const TablePass& pass) {
        printRiseSet(observer, showBody, clock.zone, pass);
    });
}
