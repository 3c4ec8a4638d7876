#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "astro/body_position.h"
#include "astro/body_state.h"
#include "astro/ephemeris.h"
#include "astro/moon.h"
#include "astro/rise_set.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "tests/e2e/zentar_run.h"
#include "time/calendar.h"

namespace {

using e2e::runZentar;

// The PC's clock for 1 January 1990 0 h GMT in the default zone 6.
constexpr const char* kNewYear1990Local = "1989-12-31 18:00:00";
constexpr double kLatitude = 45.05;  // the default observer
constexpr double kLongitude = 93.21;

// Half a minute in hours or degrees, and half a hundredth: the rounding of the table columns.
constexpr double kHalfMinute = 1.0 / 120 + 1e-9;
constexpr double kHalfHundredth = 0.005 + 1e-9;

const std::string kMenuTitleRow =
    " ║                                 Z E N T A R                                ║ ";

// The short names of the rows, by body code 0..10.
const std::vector<std::string> kNames{"Sun", "Mer", "Ven", "Ear", "Mars", "Jup",
                                      "Sat", "Ura", "Nep", "Plu", "Moon"};

int bodyCode(const std::string& name) {
    for (size_t code = 0; code < kNames.size(); ++code) {
        if (kNames[code] == name) return static_cast<int>(code);
    }
    return -1;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// A text dump's row with the degree sign as "d" and the up-arrow as "^", for sscanf.
std::string plain(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\u00b0", "d"},
                                   std::pair<std::string, std::string>{"\u2191", "^"}}) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// The GMT moment a table dump's header shows on `row` (4, or 3 in the Distances table):
// "MM/DD/YYYY   HH:MM:SS GMT". The
// program's start-up takes a few seconds of the PC's clock, so the tables are checked at the
// moment they say they show.
struct Moment {
    CivilTime gmt;
    double dayNumber = 0;
    double gmtHours = 0;
};
Moment headerMoment(const e2e::Run& run, const std::string& dump, int row = 4) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    const std::string line = run.row(dump, row);
    EXPECT_EQ(std::sscanf(line.c_str(), " %d/%d/%d %d:%d:%d GMT", &month, &day, &year, &hour,
                          &minute, &second),
              6)
        << line;
    Moment moment;
    moment.gmt = {static_cast<int16_t>(month),  static_cast<int16_t>(day),
                  static_cast<int16_t>(year),   static_cast<int16_t>(hour),
                  static_cast<int16_t>(minute), static_cast<int16_t>(second)};
    moment.dayNumber = dayNumber(month, day, year, hour, minute, second);
    moment.gmtHours = decimalHours(hour, minute, second);
    return moment;
}

// Whether the rows are checked against the precise theory rather than the classic one.
enum class Theory { classic, precise };

void equatorial(int body, double days, double& rightAscension, double& declination) {
    BodyState state;
    if (body == 0) {
        sunPosition(days, state);
    } else if (body == 10) {
        moonPosition(days, state);
    } else {
        planetPosition(body, days, state);
    }
    eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, rightAscension,
                         declination);
}

// Checks rows 11 to 20 of a Positions dump, body by body, against the engine at the moment of
// its header for the observer at `latitude`, `longitude`.
void expectPositionRows(const e2e::Run& run, const std::string& dump, double latitude = kLatitude,
                        double longitude = kLongitude, Theory theory = Theory::classic) {
    const Moment moment = headerMoment(run, dump);
    const double days = moment.dayNumber;
    std::vector<std::string> names;
    for (int row = 11; row <= 20; ++row) {
        const std::string line = plain(run.row(dump, row));
        char name[5] = {};
        int raHours = 0, raMinutes = 0, decDegrees = 0, decMinutes = 0;
        char sign = 0;
        double altitude = 0, azimuth = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%4s %dh %dm %c%dd %d' %lfd %lfd", name, &raHours,
                              &raMinutes, &sign, &decDegrees, &decMinutes, &altitude, &azimuth),
                  8)
            << line;
        names.push_back(name);
        const int body = bodyCode(name);
        double ra = 0, dec = 0, expectedAltitude = 0, expectedAzimuth = 0;
        if (theory == Theory::precise) {
            const Ephemeris precise(EphemerisTheory::Precise);
            const Observation observation{precise, latitude, longitude, days, moment.gmtHours};
            const BodySighting sighting = sightBody(observation, body);
            ra = sighting.state.rightAscension;
            dec = sighting.state.declination;
            expectedAltitude = sighting.horizon.altitude;
            expectedAzimuth = sighting.horizon.azimuth;
        } else {
            equatorial(body, days, ra, dec);
            equatorialToHorizontal(ra, dec, latitude, longitude, days, moment.gmtHours,
                                   expectedAltitude, expectedAzimuth);
        }
        const double shownDec = (sign == '-' ? -1 : 1) * (decDegrees + decMinutes / 60.0);
        EXPECT_NEAR(raHours + raMinutes / 60.0, ra, kHalfMinute) << line;
        EXPECT_NEAR(shownDec, dec, kHalfMinute) << line;
        EXPECT_NEAR(altitude, expectedAltitude, kHalfHundredth) << line;
        EXPECT_NEAR(azimuth, expectedAzimuth, kHalfHundredth) << line;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sun", "Mer", "Ven", "Mars", "Jup", "Sat", "Ura",
                                               "Nep", "Plu", "Moon"}));
}

TEST(TablesTest, PositionsAtNewYear1990FollowTheEngineAndEscReturnsToTheMenu) {
    const e2e::Run run = runZentar("type \"9\"\ntext positions.txt\nkey Esc\ntext menu.txt\n", "",
                                   "ZENTAR_VIDEO=headless", kNewYear1990Local);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    // The header: local time, GMT, day number and update mode; the first minute of 1990 GMT.
    const std::string local = run.row("positions.txt", 3);
    const std::string gmt = run.row("positions.txt", 4);
    EXPECT_EQ(local.substr(0, 43), "The following are for   12/31/1989   18:00:");
    EXPECT_EQ(gmt.substr(0, 43), "                        01/01/1990   00:00:");
    EXPECT_EQ(local.substr(43, 2), gmt.substr(43, 2)) << "the same seconds";
    EXPECT_EQ(trimmed(local.substr(45)), "");
    EXPECT_EQ(trimmed(gmt.substr(45)), " GMT");
    const std::string days = trimmed(run.row("positions.txt", 6));
    EXPECT_EQ(days.substr(0, 34), "Days since Jan 0 1980:   3,654.000");
    EXPECT_EQ(days.substr(36), "          Updating: Real Time");
    // The Sun near the December solstice, below the horizon at local 6 p.m.
    const std::string sun = "Sun         18h 45m         -23° 02'           -";
    EXPECT_EQ(run.row("positions.txt", 11).substr(0, sun.size()), sun);
    expectPositionRows(run, "positions.txt");
    EXPECT_EQ(run.row("menu.txt", 3), kMenuTitleRow);
}

TEST(TablesTest, ThePreciseSkyShowsThePrecisePositionsInTheSameTable) {
    const e2e::Run run =
        runZentar("type \"9\"\ntext positions.txt\n", "",
                  "ZENTAR_VIDEO=headless ZENTAR_EPHEMERIS=precise", kNewYear1990Local);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const std::string days = trimmed(run.row("positions.txt", 6));
    EXPECT_EQ(days.substr(0, 34), "Days since Jan 0 1980:   3,654.000");
    // The same columns; the Sun a minute of declination south of the classic theory's.
    const std::string sun = "Sun         18h 45m         -23° 03'           -";
    EXPECT_EQ(run.row("positions.txt", 11).substr(0, sun.size()), sun);
    expectPositionRows(run, "positions.txt", kLatitude, kLongitude, Theory::precise);
}

TEST(TablesTest, APlaceSetInTheLocationMenuIsThePlaceOfThePositions) {
    // Greenwich's longitude and London's latitude, typed into the Location menu.
    const e2e::Run run = runZentar(
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n"
        "type \"0\"\nkey Enter\ntype \"51.5\"\nkey Esc\n"
        "type \"9\"\ntext positions.txt\n",
        "", "ZENTAR_VIDEO=headless", kNewYear1990Local);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    expectPositionRows(run, "positions.txt", 51.5, 0.0);
}

TEST(TablesTest, DistancesFollowTheEngineAndTheMoonHasNoRow) {
    const e2e::Run run = runZentar("type \"7\"\ntext distances.txt\nclick LR\ntext menu.txt\n", "",
                                   "ZENTAR_VIDEO=headless", kNewYear1990Local);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    EXPECT_EQ(run.file("distances.txt").find("Moon"), std::string::npos);
    const double days = headerMoment(run, "distances.txt", 3).dayNumber;
    std::vector<std::string> names;
    for (int row = 13; row <= 22; ++row) {
        std::string line = run.row("distances.txt", row);
        for (size_t at = line.find(','); at != std::string::npos; at = line.find(',', at)) {
            line.erase(at, 1);
        }
        char name[5] = {};
        double fromSun = 0, fromEarth = 0, milesFromSun = 0, milesFromEarth = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%4s %lf %lf %lf %lf", name, &fromSun, &fromEarth,
                              &milesFromSun, &milesFromEarth),
                  5)
            << line;
        names.push_back(name);
        BodyState state;
        bodyDistances(bodyCode(name), days, state);
        EXPECT_NEAR(fromSun, state.distanceFromSun, 0.0005 + 1e-9) << line;
        EXPECT_NEAR(fromEarth, state.distanceFromEarth, 0.0005 + 1e-9) << line;
        EXPECT_NEAR(milesFromSun, state.distanceFromSun * 92.957, 0.0005 + 1e-9) << line;
        EXPECT_NEAR(milesFromEarth, state.distanceFromEarth * 92.957, 0.0005 + 1e-9) << line;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Sun", "Mer", "Ven", "Ear", "Mars", "Jup", "Sat",
                                               "Ura", "Nep", "Plu"}));
    // The Sun is at 0 from itself, the Earth at 0 from itself, each at the other's distance.
    EXPECT_EQ(run.row("distances.txt", 13).substr(0, 31), "Sun        0.000          0.983");
    EXPECT_EQ(run.row("distances.txt", 16).substr(0, 31), "Ear        0.983          0.000");
    EXPECT_EQ(run.row("menu.txt", 3), kMenuTitleRow);
}

TEST(TablesTest, RiseAndSetAtLatitude70FollowTheEngineWithBodiesThatNeverRiseOrSet) {
    const e2e::Run run = runZentar(
        // The Location menu (item 3): longitude, latitude, zone.
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n"
        "type \"93.21\"\nkey Enter\ntype \"70\"\nkey Enter\ntype \"6\"\nkey Esc\n"
        "type \"8\"\ntext riseset.txt\nkey Esc\n",
        "", "ZENTAR_VIDEO=headless", kNewYear1990Local);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    const Moment moment = headerMoment(run, "riseset.txt");
    const double days = moment.dayNumber;
    for (int row = 11; row <= 20; ++row) {
        const std::string line = plain(run.row("riseset.txt", row));
        char name[5] = {};
        double phase = 0, magnitude = 0;
        int consumed = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "%4s %lfd %lf%n", name, &phase, &magnitude, &consumed),
                  3)
            << line;
        const int body = bodyCode(name);
        ASSERT_NE(body, -1) << line;
        ASSERT_NE(body, 3) << "the Earth has no row";
        BodyState state;
        if (body == 0) {
            EXPECT_EQ(line.substr(12, 6), "180.0d") << "the Sun's phase is fixed";
        } else {
            body == 10 ? moonPosition(days, state) : planetPosition(body, days, state);
            EXPECT_NEAR(phase, state.phaseAngle, 0.05 + 1e-9) << line;
        }
        EXPECT_NEAR(magnitude, bodyMagnitude(body, days), 0.05 + 1e-9) << line;

        const RiseSetResult times =
            riseSetTimes(body, moment.gmt, wholeHourZone(6, DstRule::USA), 70.0, kLongitude);
        const std::string rest = line.substr(static_cast<size_t>(consumed));
        if (times.status == RiseSetStatus::NeverRises) {
            EXPECT_EQ(trimmed(rest), "      Never Rises               0:00") << line;
        } else if (times.status == RiseSetStatus::NeverSets) {
            EXPECT_EQ(trimmed(rest), "       Never Sets      ^       24:00") << line;
        } else {
            const bool shownUp = rest.find('^') != std::string::npos;
            std::string columns = rest;
            if (shownUp) columns[columns.find('^')] = ' ';
            int riseH = 0, riseM = 0, setH = 0, setM = 0, upH = 0, upM = 0;
            ASSERT_EQ(std::sscanf(columns.c_str(), "%d:%d %d:%d %d:%d", &riseH, &riseM, &setH,
                                  &setM, &upH, &upM),
                      6)
                << line;
            EXPECT_NEAR(riseH + riseM / 60.0, times.rise, kHalfMinute) << line;
            EXPECT_NEAR(setH + setM / 60.0, times.set, kHalfMinute) << line;
            EXPECT_NEAR(upH + upM / 60.0, times.hoursUp, kHalfMinute) << line;
            EXPECT_EQ(shownUp, times.upNow == UpNow::Up) << line;
        }
    }
    // In the polar night the Sun stays down; Jupiter, high in Gemini, stays up.
    EXPECT_EQ(run.row("riseset.txt", 11).substr(0, 4), "Sun ");
    EXPECT_NE(run.row("riseset.txt", 11).find("Never Rises               0:00"), std::string::npos);
    EXPECT_EQ(run.row("riseset.txt", 15).substr(0, 4), "Jup ");
    EXPECT_NE(run.row("riseset.txt", 15).find("Never Sets      ↑       24:00"), std::string::npos);
}

TEST(TablesTest, AutoUpdateByDaysShowsTheNextDayOnEachPassAndLeavesTheSettingsClock) {
    const e2e::Run run = runZentar(
        // The Time menu (item 0): update mode 4, rate 1.
        "key Tab\nkey Enter\ntype \"4\"\nkey Enter\ntype \"1\"\nkey Esc\n"
        "type \"9\"\ntext first.txt\n"
        "type \"a\"\ntext second.txt\npass\ntext third.txt\n"
        "key Esc\ntext stopped.txt\nkey Esc\ntext menu.txt\n"
        "type \"9\"\ntext again.txt\nkey Esc\n",
        "", "ZENTAR_VIDEO=headless", kNewYear1990Local);
    EXPECT_EQ(run.status, 3) << run.errorOutput;
    // Each pass shows the next day at the same time of day.
    const Moment first = headerMoment(run, "first.txt");
    EXPECT_EQ(first.gmt.month, 1);
    EXPECT_EQ(first.gmt.day, 1);
    EXPECT_EQ(first.gmt.year, 1990);
    const char* dumps[] = {"first.txt", "second.txt", "third.txt"};
    for (int pass = 0; pass < 3; ++pass) {
        const std::string dump = dumps[pass];
        EXPECT_DOUBLE_EQ(headerMoment(run, dump).dayNumber, first.dayNumber + pass) << dump;
        EXPECT_EQ(trimmed(run.row(dump, 6)).substr(36), "          Updating: 1 Day") << dump;
        expectPositionRows(run, dump);
    }
    const std::string stop = "Press any Key (ANY) to STOP Auto Updating";
    EXPECT_EQ(trimmed(run.row("first.txt", 25)).substr(0, 28), "Press any Key (L) to Update ");
    EXPECT_EQ(trimmed(run.row("second.txt", 25)), stop);
    EXPECT_EQ(trimmed(run.row("third.txt", 25)), stop);
    EXPECT_EQ(trimmed(run.row("stopped.txt", 25)).substr(0, 28), "Press any Key (L) to Update ");
    EXPECT_EQ(run.row("menu.txt", 3), kMenuTitleRow);
    // The table's clock was its own: the next visit starts from the settings' moment again.
    EXPECT_EQ(run.row("again.txt", 4), run.row("first.txt", 4));
}

}  // namespace
