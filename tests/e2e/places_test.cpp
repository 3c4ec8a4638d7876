#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/zentar_run.h"

namespace {

using e2e::runZentar;

// Seconds since 1970 of the Positions table's GMT line ("%02d/%02d/%04d   %02d:%02d:%02d GMT").
std::time_t gmtShown(const std::string& line) {
    std::tm fields{};
    int month = 0;
    int day = 0;
    int year = 0;
    if (std::sscanf(line.c_str(), " %d/%d/%d %d:%d:%d GMT", &month, &day, &year, &fields.tm_hour,
                    &fields.tm_min, &fields.tm_sec) != 6) {
        return 0;
    }
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    return timegm(&fields);
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// What a row of a text dump holds inside the Location menu's window (screen columns 10 to 55),
// without the blanks around it.
std::string inMenu(const e2e::Run& run, const std::string& dump, int row) {
    const std::string line = run.row(dump, row);
    std::string inside;
    int column = 0;
    for (size_t at = 0; at < line.size(); ++column) {
        // A character of the dump is one to four bytes of UTF-8.
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(line[at]);
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        if (column >= 9 && column < 55) inside += line.substr(at, length);
        at += length;
    }
    return trimmed(inside);
}

// The Location menu (setup item 3) from the main menu.
constexpr const char* kOpenLocationMenu = "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n";
// Leaves a display or a menu window, then the program.
constexpr const char* kQuit = "key Esc\ntype \"y\"\n";
constexpr const char* kLeave = "key Esc\nkey Esc\ntype \"y\"\n";

// Started with no save file and no ZENTAR_CLOCK, the first sky is that of the true moment:
// the Positions table's GMT line is the host's UTC clock, whatever zone the host is set to and
// whatever zone the program's default place keeps.
TEST(PlacesTest, TheFirstSkyIsThatOfTheTrueMomentInEveryHostZone) {
    for (const char* hostZone : {"UTC", "Asia/Tokyo", "America/Los_Angeles"}) {
        const std::time_t before = std::time(nullptr);
        const e2e::Run run =
            runZentar(std::string("key \"9\"\ntext positions.txt\n") + kLeave, "-s",
                      std::string("ZENTAR_VIDEO=headless TZ=") + hostZone, "");
        const std::time_t after = std::time(nullptr);
        ASSERT_EQ(run.status, 0) << hostZone << ": " << run.errorOutput;
        const std::time_t shown = gmtShown(run.row("positions.txt", 4));
        EXPECT_GE(shown, before - 2) << hostZone << ": " << run.row("positions.txt", 4);
        EXPECT_LE(shown, after + 2) << hostZone << ": " << run.row("positions.txt", 4);
    }
}

// The search of the Location menu finds each city from its first letters; the choice puts the
// observer there, and the menu shows the place and its zone.
TEST(PlacesTest, TheLocationMenuFindsPlacesByName) {
    const struct {
        const char* typed;
        const char* place;
        const char* zone;
        const char* longitude;  // as the menu shows it, positive west
        const char* latitude;
    } cases[] = {
        {"lisbon", "Lisbon, Portugal", "Europe/Lisbon  GMT+0:00", "+9.1", "+38.7"},
        {"kolkata", "Kolkata, India", "Asia/Kolkata  GMT+5:30", "-88.4", "+22.6"},
        {"kathmandu", "Kathmandu, Nepal", "Asia/Kathmandu  GMT+5:45", "-85.3", "+27.7"},
        {"st. john's", "St. John's, Canada", "America/St_Johns  GMT-3:30", "+52.7", "+47.6"},
        {"adelaide", "Adelaide, Australia", "Australia/Adelaide  GMT+9:30", "-138.6", "-34.9"},
        {"santiago", "Santiago, Chile", "America/Santiago  GMT-4:00", "+70.6", "-33.5"},
        {"phoenix", "Phoenix, United States of America", "America/Phoenix  GMT-7:00", "+112.1",
         "+33.4"},
        {"tromso", "Tromsoe, Norway", "Europe/Oslo  GMT+1:00", "-19.0", "+69.6"},
    };
    std::string script = kOpenLocationMenu;
    int index = 0;
    for (const auto& c : cases) {
        // The first letter opens the search, the rest goes on typing the name.
        script += std::string("type \"") + c.typed + "\"\nkey Enter\ntext place" +
                  std::to_string(index++) + ".txt\n";
    }
    // The chosen place is no longer the one given by hand once a number is typed.
    script += "type \"10\"\nkey Enter\ntext typed.txt\n";
    const e2e::Run run = runZentar(script + kLeave, "-s");
    ASSERT_EQ(run.status, 0) << run.errorOutput;
    index = 0;
    for (const auto& c : cases) {
        const std::string dump = "place" + std::to_string(index++) + ".txt";
        // The menu's interior starts at column 11 of row 6.
        EXPECT_EQ(inMenu(run, dump, 6), c.place) << c.typed;
        EXPECT_EQ(inMenu(run, dump, 14), c.zone) << c.typed;
        EXPECT_NE(run.row(dump, 7).find(c.longitude), std::string::npos)
            << c.typed << ": " << run.row(dump, 7);
        EXPECT_NE(run.row(dump, 10).find(c.latitude), std::string::npos)
            << c.typed << ": " << run.row(dump, 10);
    }
    EXPECT_EQ(inMenu(run, "typed.txt", 6), "");
    EXPECT_EQ(inMenu(run, "typed.txt", 14), "Europe/Oslo  GMT+1:00")
        << "a longitude typed by hand keeps the zone";
}

// ZENTAR_PLACE sets the place at start-up by name or by its numbers on a map; Menu Save keeps
// the place and its zone after the 31 lines, and a restart without ZENTAR_PLACE restores them.
TEST(PlacesTest, ZentarPlaceSetsThePlaceAndMenuSaveKeepsIt) {
    const std::string showLocation =
        std::string(kOpenLocationMenu) + "text location.txt\nkey Esc\n";
    for (const char* place : {"Lisbon", "38.72,-9.14"}) {
        const e2e::Run run =
            runZentar(showLocation + kQuit, "-s",
                      std::string("ZENTAR_VIDEO=headless ZENTAR_PLACE=") + e2e::quoted(place));
        ASSERT_EQ(run.status, 0) << place << ": " << run.errorOutput;
        EXPECT_EQ(inMenu(run, "location.txt", 6), "Lisbon, Portugal") << place;
        EXPECT_NE(run.row("location.txt", 7).find(":  +9.1"), std::string::npos) << place;
        EXPECT_NE(run.row("location.txt", 10).find(": +38.7"), std::string::npos) << place;
        EXPECT_NE(run.row("location.txt", 14).find("Europe/Lisbon"), std::string::npos) << place;
    }

    // Saved under the default name, so that the next start-up reads it.
    const std::string save =
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Tab\n"
        "key Enter\nkey Enter\ntype \"home\"\nkey Enter\nkey Enter\n";
    const e2e::Run saved =
        runZentar(save + kQuit, "-s", "ZENTAR_VIDEO=headless ZENTAR_PLACE=Lisbon");
    ASSERT_EQ(saved.status, 0) << saved.errorOutput;
    const std::string file = saved.file("zentar.mnu");
    EXPECT_NE(file.find("\n9.133\n38.717\n0\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\n30\nplace Lisbon, Portugal\nzone Europe/Lisbon\n"), std::string::npos)
        << file;

    // The next start-up in the same directory, without ZENTAR_PLACE.
    const std::filesystem::path home = saved.directory;
    std::ofstream(home / "script.zs") << showLocation << kQuit;
    const std::string command =
        "cd " + e2e::quoted(home.string()) +
        " && env -u ZENTAR_PLACE ZENTAR=" + e2e::quoted(home.string() + "/") +
        " ZENTAR_VIDEO=headless ZENTAR_SCRIPT=script.zs " + e2e::quoted(ZENTAR_PROGRAM) +
        " -s </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    e2e::Run restarted;
    restarted.directory = home;
    EXPECT_EQ(inMenu(restarted, "location.txt", 6), "Lisbon, Portugal");
    EXPECT_NE(restarted.row("location.txt", 14).find("Europe/Lisbon"), std::string::npos);
}

TEST(PlacesTest, AZentarPlaceThatNamesNoPlaceStopsTheProgram) {
    for (const char* place : {"Xqzxqzville", "91,0", "0,181"}) {
        const e2e::Run run = runZentar(
            kQuit, "-s", std::string("ZENTAR_VIDEO=headless ZENTAR_PLACE=") + e2e::quoted(place));
        EXPECT_EQ(run.status, 255) << place;
        EXPECT_NE(run.errorOutput.find("ZENTAR_PLACE must be a place's name or LAT,LON"),
                  std::string::npos)
            << place << ": " << run.errorOutput;
    }
}

}  // namespace
