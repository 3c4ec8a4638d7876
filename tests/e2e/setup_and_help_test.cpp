#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/zentar_run.h"

namespace {

using e2e::runZentar;

// The location menu's window starts at column 9, row 5; its lines hold the values at row 7
// (longitude), 10 (latitude) and 13 (time zone) of the screen.
std::string locationLine(const e2e::Run& run, const std::string& dump, int row) {
    const std::string line = run.row(dump, row);
    const size_t at = line.find("Observers");
    if (at == std::string::npos) return line;
    std::string text = line.substr(at, 27);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

TEST(MenuSaveTest, SettingsSavedChangedAndRestoredComeBack) {
    const e2e::Run run = runZentar(
        // A place in the Location menu (item 3).
        "key Tab\nkey Tab\nkey Tab\nkey Tab\nkey Enter\n"
        "type \"-2.5\"\nkey Enter\ntype \"48.8\"\nkey Enter\ntype \"-1\"\nkey Esc\n"
        // Saved as "paris" (item 8) with a comment.
        "key Down\nkey Enter\ntype \"paris\"\nkey Enter\ntype \"Paris\"\nkey Enter\n"
        "text saved.txt\nkey Enter\n"
        // Another place.
        "key Up\nkey Enter\ntype \"100\"\nkey Enter\ntype \"10\"\nkey Enter\ntype \"9\"\nkey Esc\n"
        "key Enter\ntext changed.txt\nkey Esc\n"
        // Restored (item 9): the dialogue offers the last name.
        "key Down\nkey Tab\nkey Enter\nkey Enter\ntext restored.txt\nkey Enter\n"
        "text menu.txt\n"
        // The Location menu shows the first place again.
        "key Up\nkey Left\nkey Enter\ntext location.txt\nkey Esc\n"
        "key Esc\ntype \"y\"\n");
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    EXPECT_NE(run.row("saved.txt", 10).find("Menu Setup Saved to file '"), std::string::npos);
    EXPECT_EQ(run.file("paris.mnu").substr(0, 25), "Paris\n1\n-2.500\n48.800\n-1\n");
    EXPECT_EQ(locationLine(run, "changed.txt", 7), "Observers Longitude :+100.0");
    EXPECT_NE(run.row("restored.txt", 9).find("Menu Setup Restored from file '"),
              std::string::npos);
    EXPECT_NE(run.row("restored.txt", 10).find("Comment: Paris"), std::string::npos);
    // After the restore the menu is drawn again, with the Restore item highlighted.
    EXPECT_EQ(run.row("menu.txt", 24),
              " ║  View Dir - S │View Angle 45.0│  Map Bounds   │   Menu Save   │   Restore  ║ ");
    EXPECT_EQ(locationLine(run, "location.txt", 7), "Observers Longitude :  -2.5");
    EXPECT_EQ(locationLine(run, "location.txt", 10), "Observers Latitude  : +48.8");
    EXPECT_EQ(locationLine(run, "location.txt", 13), "Observers Time Zone :-1");
}

TEST(MenuSaveTest, TheDefaultFileIsReadAtStartUpAndTheCommandLineOverridesIt) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path directory =
        std::filesystem::path(::testing::TempDir()) / (std::string("defaults.") + test->name());
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    std::ofstream(directory / "zentar.mnu")
        << "my defaults\n4\n-2.500\n48.800\n-1\n90.000\n30.000\n1\n1\n1\n0\n1.750\n3.100\n"
           "4.200\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n5\n0\n0\n0\n6\n30\n";
    const std::string programDirectory = "ZENTAR=" + e2e::quoted(directory.string() + "/");

    const e2e::Run plain = runZentar("attr menu.attr\ntext menu.txt\n", "",
                                     "ZENTAR_VIDEO=headless " + programDirectory);
    EXPECT_EQ(plain.status, 3);
    EXPECT_EQ(plain.row("menu.attr", 1).substr(0, 8), "4F 4F 4F");  // background 4 from the file
    EXPECT_EQ(plain.row("menu.txt", 22),
              " ║      Time     │     Stars     │    Planets    │   Location    │ Trails On  ║ ");
    EXPECT_EQ(plain.row("menu.txt", 24),
              " ║  View Dir - E │View Angle 30.0│  Map Bounds   │   Menu Save   │   Restore  ║ ");

    const e2e::Run overridden =
        runZentar("attr menu.attr\n", "-C2", "ZENTAR_VIDEO=headless " + programDirectory);
    EXPECT_EQ(overridden.row("menu.attr", 1).substr(0, 8), "2F 2F 2F");

    // A default file cut short stops the program before anything is shown.
    std::ofstream(directory / "zentar.mnu") << "short\n4\n";
    const e2e::Run cutShort = runZentar("log events.log\ntext menu.txt\n", "",
                                        "ZENTAR_VIDEO=headless " + programDirectory);
    EXPECT_EQ(cutShort.status, 255);
    EXPECT_NE(cutShort.errorOutput.find("The MENU SAVE file has changed format sinced the last\n"),
              std::string::npos);
    EXPECT_EQ(cutShort.file("events.log"), "beep 5\nexit 255\n");
    std::filesystem::remove_all(directory);
}

TEST(HelpDisplaysTest, KeyZeroPagesThroughTheHelpAndTheMenuComesBack) {
    const e2e::Run run = runZentar(
        "type \"0\"\ntext first.txt\nkey Enter\ntext second.txt\nclick LR\ntext menu.txt\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.row("first.txt", 3).substr(0, 47),
              "                          Mouse Button Notation");
    EXPECT_EQ(run.row("second.txt", 1).substr(0, 44),
              "                             Horizon Display");
    EXPECT_EQ(run.row("menu.txt", 3),
              " ║                                 Z E N T A R                                ║ ");
}

}  // namespace
