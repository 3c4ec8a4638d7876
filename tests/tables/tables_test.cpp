#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "astro/ephemeris.h"
#include "astro/rise_set.h"
#include "platform/console.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "tables/distances_table.h"
#include "tables/positions_table.h"
#include "tables/rise_set_table.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"
#include "tests/support/zone_reference.h"
#include "time/simulated_clock.h"

namespace {

using TablesTest = ProgramTest;

using BodyFlags = std::array<int16_t, 11>;

constexpr BodyFlags kAllBodies{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// The Earth, Jupiter and the Moon only.
constexpr BodyFlags kThreeBodies{0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 1};

constexpr CivilTime kNewYear1990{1, 1, 1990, 0, 0, 0};

using Table = std::function<void(const BodyFlags&)>;

// The observer the tables are shown for: 45.05 N, 93.21 W, the classic theory.
const Observer kObserver{Ephemeris{}, 45.05, 93.21};

void distances(const BodyFlags& flags) {
    showDistancesTable(flags, WorkingClock{kNewYear1990, wholeHourZone(6, DstRule::USA), 0, 1});
}
void positions(const BodyFlags& flags) {
    showPositionsTable(flags, WorkingClock{kNewYear1990, wholeHourZone(6, DstRule::USA), 4, 1},
                       kObserver);
}
void riseSet(const BodyFlags& flags) {
    showRiseSetTable(flags, WorkingClock{kNewYear1990, wholeHourZone(6, DstRule::USA), 4, 1},
                     kObserver);
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The table's first pass as the screen shows it while the prompt waits.
void showFirstPass(const Table& table, const BodyFlags& flags) {
    screenInfo.mousePresent = 1;
    EXPECT_EQ(testing_pc::run("", [&] { table(flags); }), 3);
}

uint8_t attributeAt(int column, int row) {
    return pc::cellAttribute(pc::video().text.at(column, row));
}

// A row's body name and the colour it is written in.
struct BodyRow {
    std::string name;
    uint8_t attribute;
    friend bool operator==(const BodyRow&, const BodyRow&) = default;
    friend std::ostream& operator<<(std::ostream& out, const BodyRow& row) {
        return out << row.name << " " << static_cast<int>(row.attribute);
    }
};

// The rows from `first` on, up to the first row without a body name.
std::vector<BodyRow> bodyRows(int first) {
    std::vector<BodyRow> rows;
    for (int row = first; row <= 25; ++row) {
        const std::string name = trimmed(testing_pc::row(row).substr(0, 4));
        if (name.empty()) break;
        rows.push_back({name, attributeAt(40, row)});
    }
    return rows;
}

TEST_F(TablesTest, EachTableListsTheSelectedBodiesInTheirColoursUnderItsHeads) {
    const std::string update =
        "Press any Key (L) to Update  ( A-Auto Update (R), Escape-Quit (L-R) ) ...";
    struct Case {
        const char* name;
        Table table;
        int firstRow;  // of the body rows
        std::vector<std::string> heads;
        std::vector<BodyRow> allBodies;
        std::vector<BodyRow> threeBodies;
        int promptRowOfThree;
    };
    // White Sun, light cyan Mercury, light magenta Venus, light blue Earth, light red Mars,
    // light blue Jupiter, light green Saturn, green Uranus, cyan Neptune, dark grey Pluto,
    // yellow Moon.
    const std::vector<BodyRow> withoutEarth{
        {"Sun", 0x0F}, {"Mer", 0x0B}, {"Ven", 0x0D}, {"Mars", 0x0C}, {"Jup", 0x09},
        {"Sat", 0x0A}, {"Ura", 0x02}, {"Nep", 0x03}, {"Plu", 0x08},  {"Moon", 0x0E}};
    const Case cases[] = {
        {"Distances",
         distances,
         13,
         {"1 AU (Astronomical Units) = 92.96 MM (Million Miles)", "",
          "Body    Distance (AU)   Distance (AU)     Distance (MM)     Distance (MM)",
          "          from Sun       from Earth         from Sun         from Earth",
          std::string(74, '-'), ""},
         {{"Sun", 0x0F},
          {"Mer", 0x0B},
          {"Ven", 0x0D},
          {"Ear", 0x09},
          {"Mars", 0x0C},
          {"Jup", 0x09},
          {"Sat", 0x0A},
          {"Ura", 0x02},
          {"Nep", 0x03},
          {"Plu", 0x08}},
         {{"Ear", 0x09}, {"Jup", 0x09}},
         17},
        {"Positions",
         positions,
         11,
         {"Body       Right Asc       Declination       Altitude (deg)   Azimuth (deg)",
          std::string(75, '-'), ""},
         withoutEarth,
         {{"Jup", 0x09}, {"Moon", 0x0E}},
         17},
        {"Rise/Set",
         riseSet,
         11,
         {"Body        Phase     Mag      Rise      Set    Up    Total Rise", std::string(64, '-'),
          ""},
         withoutEarth,
         {{"Jup", 0x09}, {"Moon", 0x0E}},
         17},
    };
    for (const Case& test : cases) {
        showFirstPass(test.table, kAllBodies);
        const int headsRow = test.firstRow - static_cast<int>(test.heads.size());
        for (size_t line = 0; line < test.heads.size(); ++line) {
            const int row = headsRow + static_cast<int>(line);
            EXPECT_EQ(trimmed(testing_pc::row(row)), test.heads[line]) << test.name << " " << row;
        }
        EXPECT_EQ(bodyRows(test.firstRow), test.allBodies) << test.name;
        // Ten rows fill the screen down to the prompt on the last row.
        EXPECT_EQ(trimmed(testing_pc::row(25)), update) << test.name;

        showFirstPass(test.table, kThreeBodies);
        EXPECT_EQ(bodyRows(test.firstRow), test.threeBodies) << test.name;
        EXPECT_EQ(trimmed(testing_pc::row(test.promptRowOfThree)), update)
            << test.name << ": the gap before the prompt";
    }
}

TEST_F(TablesTest, TheRiseAndSetColumnsShowEachOutcome) {
    struct Case {
        RiseSetResult times;
        const char* expected;
    };
    const Case cases[] = {
        {{RiseSetStatus::Rises, 7.85, 16.5333, UpNow::Down, 8.6833},
         "      7:51     16:32            8:41"},
        {{RiseSetStatus::Rises, 20.0, 6.0, UpNow::Up, 10.0},
         "     20:00      6:00   \u2191       10:00"},
        {{RiseSetStatus::NeverRises, -99.9, -99.9, UpNow::Down, 0.0},
         "      Never Rises               0:00"},
        {{RiseSetStatus::NeverSets, 99.9, 99.9, UpNow::Up, 24.0},
         "       Never Sets      \u2191       24:00"},
        // Rise and set equal: the Up column is blank, the total stays in its column.
        {{RiseSetStatus::Rises, 6.0, 6.0, UpNow::Undecided, 24.0},
         "      6:00      6:00           24:00"},
    };
    for (const Case& test : cases) {
        testing_pc::powerOn("");
        pc::gotoXY(1, 1);
        printRiseSetColumns(test.times);
        pc::consolePut('|');
        const std::string row = testing_pc::row(1);
        EXPECT_EQ(row.substr(0, row.find('|')), test.expected);
    }
}

// The header's local time and "DST" mark in a named zone, at the moments of the reference
// table that a second reading of the tz database (Python's zoneinfo) made, 1970-2037 and the
// seconds around every change: the Positions table shows every moment, the Rise/Set table every
// seventh (their headers come from the same frame).
TEST_F(TablesTest, TheHeaderShowsTheLocalTimeOfANamedZoneAsTheTzDatabaseGivesIt) {
    const auto rows = testing_pc::zoneReference();
    ASSERT_GT(rows.size(), 1000u);
    constexpr BodyFlags kSunOnly{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    size_t index = 0;
    for (const auto& row : rows) {
        TimeZone zone;
        zone.name = row.zone;
        const CivilTime& l = row.local;
        char expected[80];
        std::snprintf(expected, sizeof expected,
                      "The following are for   %02d/%02d/%02d   %02d:%02d:%02d%s", l.month, l.day,
                      l.year, l.hour, l.minute, l.second, row.daylight ? " DST" : "");
        const bool riseSetToo = index++ % 7 == 0;
        for (const bool riseSet : {false, true}) {
            if (riseSet && !riseSetToo) continue;
            // Update mode 4: the first pass shows the moment given, without the system clock.
            showFirstPass(
                [&](const BodyFlags& flags) {
                    const WorkingClock clock{row.gmt, zone, 4, 1};
                    const Observer lisbon{Ephemeris{}, 38.7, 9.1};
                    if (riseSet) {
                        showRiseSetTable(flags, clock, lisbon);
                    } else {
                        showPositionsTable(flags, clock, lisbon);
                    }
                },
                kSunOnly);
            ASSERT_EQ(trimmed(testing_pc::row(3)), expected)
                << row.zone << (riseSet ? " Rise/Set" : " Positions");
        }
    }
}

}  // namespace
