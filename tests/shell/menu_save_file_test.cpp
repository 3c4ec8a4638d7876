#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "menus/menu_window.h"
#include "platform/video.h"
#include "screen/screen_info.h"
#include "shell/menu_save_file.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

namespace fs = std::filesystem;

// The lines a save of the default settings writes after its comment.
const std::vector<std::string> kDefaultValueLines{
    "1",     "93.210", "45.050", "6", "180.000", "45.000", "0", "1", "1", "0",
    "1.750", "3.100",  "4.200",  "1", "1",       "1",      "1", "1", "1", "1",
    "1",     "1",      "1",      "1", "5",       "0",      "0", "0", "6", "30",
};

std::string fileText(const std::string& comment,
                     std::vector<std::string> values = kDefaultValueLines) {
    std::string text = comment + "\n";
    for (const std::string& value : values) text += value + "\n";
    return text;
}

// The characters of the dialogue window's interior at column, row (the save window's interior
// starts at screen column 6, row 9; the restore window's one row higher).
std::string windowText(int windowTop, int column, int row, size_t length) {
    std::string text;
    for (size_t index = 0; index < length; ++index) {
        text += static_cast<char>(pc::cellCharacter(
            pc::video().text.at(5 + column + static_cast<int>(index), windowTop + row)));
    }
    return text;
}
constexpr int kSaveTop = 8;
constexpr int kRestoreTop = 7;

class MenuSaveFileTest : public ProgramTest {
  protected:
    fs::path directory;

    void SetUp() override {
        ProgramTest::SetUp();
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A short name, so that the paths the dialogues show fit on one line of their window.
        directory = fs::path(::testing::TempDir()) /
                    ("zms" + std::to_string(std::hash<std::string>{}(test->name()) % 100000));
        fs::remove_all(directory);
        fs::create_directories(directory);
        shellState.programDirectory = directory.string() + "/";
        screenInfo.mousePresent = 1;
    }

    void TearDown() override {
        std::error_code error;
        fs::permissions(directory, fs::perms::owner_all, error);
        fs::remove_all(directory, error);
    }

    std::string path(const std::string& name) const { return (directory / name).string(); }

    // The names in the directory, hidden ones too, in order.
    std::vector<std::string> directoryEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    void writeFile(const std::string& name, const std::string& text) const {
        std::ofstream(directory / name, std::ios::binary) << text;
    }

    std::string readFile(const std::string& name) const {
        std::ifstream in(directory / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::optional<int> save(const std::string& script) {
        return testing_pc::run(script, [] {
            std::unique_ptr<SavedWindow> window = openMenuWindow(5, 8, 76, 14, "");
            saveMenuSettings();
            closeMenuWindow(std::move(window));
        });
    }

    static std::optional<int> restore(const std::string& script) {
        return testing_pc::run(script, [] {
            std::unique_ptr<SavedWindow> window = openMenuWindow(5, 7, 76, 14, "");
            restoreMenuSettings(0);
            closeMenuWindow(std::move(window));
        });
    }

    static std::optional<int> restoreAtStartUp() {
        return testing_pc::run("", [] { restoreMenuSettings(1); });
    }
};

TEST_F(MenuSaveFileTest, SaveWritesTheThirtyOneLinesInTheirOrderAndFormats) {
    for (int body = 0; body <= 10; ++body) menuSettings.showBody[body] = static_cast<int16_t>(body);
    menuSettings.longitude = -0.1275;
    menuSettings.trails = 1;
    // Default name, a comment, and the key for the closing message (left open to read it).
    EXPECT_EQ(save("key Enter\ntype \"Dark site, July\"\nkey Enter\n"), 3);
    std::vector<std::string> values = kDefaultValueLines;
    values[1] = "-0.128";
    values[6] = "1";
    // The Sun, then the Moon, then Mercury to Pluto.
    values[13] = "0";
    values[14] = "10";
    for (int body = 1; body <= 9; ++body)
        values[static_cast<size_t>(14 + body)] = std::to_string(body);
    EXPECT_EQ(readFile("zentar.mnu"), fileText("Dark site, July", values));
    const std::string message = "Menu Setup Saved to file '" + path("zentar.mnu") + "'";
    EXPECT_EQ(windowText(kSaveTop, 4, 2, message.size()), message);
    EXPECT_FALSE(fs::exists(directory / "zentar.mnu.new"));

    // A new name is kept for the next dialogue.
    save("type \"site2\"\nkey Enter\nkey Enter\nkey Enter\n");
    EXPECT_EQ(menuSettings.saveFileName, "site2");
    EXPECT_EQ(readFile("site2.mnu"), fileText("", values));
    save("");
    EXPECT_EQ(windowText(kSaveTop, 20, 3, 29), "Name of Save File: <site2   >");
}

TEST_F(MenuSaveFileTest, EscAtTheNamePromptSavesNothingAndAtTheCommentPromptAsksAgain) {
    EXPECT_EQ(save("type \"other\"\nkey Esc\n"), std::nullopt);
    EXPECT_TRUE(fs::is_empty(directory));
    EXPECT_EQ(menuSettings.saveFileName, "zentar");

    writeFile("zentar.mnu", fileText("old"));
    EXPECT_EQ(save("key Enter\ntype \"abc\"\nkey Esc\nkey Tab\n"), 3);
    EXPECT_EQ(windowText(kSaveTop, 10, 3, 52), "Comment: <" + std::string(40, ' ') + "> ");
    EXPECT_EQ(readFile("zentar.mnu"), fileText("old"));  // nothing written yet

    save("key Enter\ntype \"abc\"\nkey Esc\ntype \"xyz\"\nkey Enter\nkey Enter\n");
    EXPECT_EQ(readFile("zentar.mnu"), fileText("xyz"));
}

TEST_F(MenuSaveFileTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string old = fileText("old");
    struct Case {
        const char* what;
        void (*prepare)(const fs::path& directory);
        const char* keys;  // up to the error window
        rlim_t sizeLimit;  // the largest file the save may write, as a full disk; 0 for none
    };
    const Case cases[] = {
        // Every write fails, found out after the comment: the disk is full.
        {"writes fail", [](const fs::path&) {}, "key Enter\ntype \"new\"\nkey Enter\n", 20},
        // The name is taken by a directory, which no file may replace: found out at once.
        {"name taken",
         [](const fs::path& where) {
             fs::remove(where / "zentar.mnu");
             fs::create_directories(where / "zentar.mnu" / "inside");
         },
         "key Enter\n", 0},
    };
    for (const Case& test : cases) {
        fs::remove_all(directory);
        fs::create_directories(directory);
        writeFile("zentar.mnu", old);
        test.prepare(directory);
        const std::string events = path("events.log");
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previousLimit{};
        getrlimit(RLIMIT_FSIZE, &previousLimit);
        if (test.sizeLimit != 0) {
            rlimit limit = previousLimit;
            limit.rlim_cur = test.sizeLimit;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        EXPECT_EQ(save("log " + events + "\n" + test.keys), 3) << test.what;
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
        const std::string error = "Error opening '" + path("zentar.mnu") + "' file";
        EXPECT_EQ(windowText(kSaveTop, 4, 2, error.size()), error) << test.what;
        EXPECT_EQ(windowText(kSaveTop, 4, 4, 24), "      Press any Key ... ") << test.what;
        EXPECT_EQ(pc::cellAttribute(pc::video().text.at(9, 10)) & 0x0F, 4) << "red";
        EXPECT_EQ(readFile("events.log"), "beep 3\nexit 3\n") << test.what;

        if (fs::is_regular_file(directory / "zentar.mnu")) {
            EXPECT_EQ(readFile("zentar.mnu"), old) << test.what;
        }
        EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"events.log", "zentar.mnu"}))
            << test.what << ": nothing left behind";
    }
}

// The new file is one of the save's own, made without following a link and without a name until
// it is complete: a link planted where another program's new file might lie leads nowhere, and
// a save that ends at its comment prompt (as when the program is killed there) leaves nothing.
TEST_F(MenuSaveFileTest, ASaveWritesThroughAFileOfItsOwnAndLeavesNothingElse) {
    writeFile("victim", "keep");
    for (const char* planted : {"zentar.mnu.new", ".zentar.mnu.new", "zentar.mnu.tmp"}) {
        fs::create_symlink(directory / "victim", directory / planted);
    }
    EXPECT_EQ(save("key Enter\ntype \"new\"\n"), 3);  // the program ends at the prompt
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{".zentar.mnu.new", "victim",
                                                            "zentar.mnu.new", "zentar.mnu.tmp"}));
    EXPECT_EQ(save("key Enter\ntype \"new\"\nkey Enter\nkey Enter\n"), std::nullopt);
    EXPECT_EQ(readFile("victim"), "keep");
    EXPECT_FALSE(fs::is_symlink(directory / "zentar.mnu"));
    EXPECT_EQ(readFile("zentar.mnu").substr(0, 4), "new\n");
    EXPECT_EQ(directoryEntries(),
              (std::vector<std::string>{".zentar.mnu.new", "victim", "zentar.mnu", "zentar.mnu.new",
                                        "zentar.mnu.tmp"}));
}

TEST_F(MenuSaveFileTest, ASaveIntoAReadOnlyDirectoryKeepsTheOldFile) {
    writeFile("zentar.mnu", fileText("old"));
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
    if (std::ofstream(directory / "probe")) {
        GTEST_SKIP() << "this user may write into a read-only directory";
    }
    EXPECT_EQ(save("key Enter\n"), 3);
    const std::string error = "Error opening '" + path("zentar.mnu") + "' file";
    EXPECT_EQ(windowText(kSaveTop, 4, 2, error.size()), error);
    EXPECT_EQ(readFile("zentar.mnu"), fileText("old"));

    // A read-only file in a writable directory is not replaced either.
    fs::permissions(directory, fs::perms::owner_all);
    fs::permissions(directory / "zentar.mnu", fs::perms::owner_read);
    EXPECT_EQ(save("key Enter\n"), 3);
    EXPECT_EQ(windowText(kSaveTop, 4, 2, error.size()), error);
    EXPECT_EQ(readFile("zentar.mnu"), fileText("old"));
}

TEST_F(MenuSaveFileTest, TheUsersDataDirectoryIsMadeAtTheFirstSaveAndNoOtherIs) {
    // A program directory that is not there: named by the user, it stays missing and the save
    // fails; the user's own data directory is made, for the user alone.
    const fs::path missing = directory / "data" / "zentar";
    shellState.programDirectory = missing.string() + "/";
    EXPECT_EQ(save("key Enter\n"), 3);
    const std::string error = "Error opening '" + (missing / "zentar.mnu").string() + "' file";
    EXPECT_EQ(windowText(kSaveTop, 4, 2, error.size()), error);
    EXPECT_FALSE(fs::exists(directory / "data"));

    shellState.programDirectoryMadeOnFirstSave = true;
    EXPECT_EQ(save("key Enter\ntype \"first\"\nkey Enter\n"), 3);
    EXPECT_EQ(readFile("data/zentar/zentar.mnu"), fileText("first"));
    EXPECT_EQ(fs::status(missing).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(directory / "data").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(MenuSaveFileTest, RestoreReadsTheValuesAndShowsTheComment) {
    std::vector<std::string> values = kDefaultValueLines;
    values[0] = "9";           // a background the command line would refuse is used as it is
    values[1] = "-71.5abc";    // a real followed by letters
    values[3] = "minus five";  // letters for an integer
    values[26] = "-30";        // declination degrees as a file may hold them
    writeFile("zentar.mnu", fileText(std::string(45, 'c') + "tail", values) + "a 32nd line\n");
    menuSettings.updateMode = 5;
    menuSettings.mapCenterDecSign = '-';
    EXPECT_EQ(restore("key Enter\n"), 3);
    EXPECT_EQ(menuSettings.menuBackground, 9);
    EXPECT_DOUBLE_EQ(menuSettings.longitude, -71.5);
    EXPECT_EQ(menuSettings.timeZone, 0);
    EXPECT_EQ(menuSettings.mapCenterDecDegrees, -30);
    EXPECT_EQ(menuSettings.mapWidthMinutes, 30);
    EXPECT_EQ(menuSettings.updateMode, 0);          // back to the system clock
    EXPECT_EQ(menuSettings.mapCenterDecSign, '-');  // the file holds no sign
    const std::string message = "Menu Setup Restored from file '" + path("zentar.mnu") + "'";
    EXPECT_EQ(windowText(kRestoreTop, 4, 2, message.size()), message);
    EXPECT_EQ(windowText(kRestoreTop, 4, 3, 52), "Comment: " + std::string(41, 'c') + "  ");
    EXPECT_EQ(windowText(kRestoreTop, 4, 5, 23), "     Press any Key ... ");
}

// The path in a message shows the home directory as "~", and a path still too long for the
// window's line as "..." and its end: no message wraps onto the line below it.
TEST_F(MenuSaveFileTest, EveryMessageFitsItsWindowWithThePathShortened) {
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    const fs::path home = directory / "home";
    const fs::path data = home / ".local" / "share" / "zentar";
    fs::create_directories(data);
    setenv("HOME", home.c_str(), 1);
    shellState.programDirectory = data.string() + "/";
    writeFile("home/.local/share/zentar/zentar.mnu", fileText("Tonight"));
    // A message line runs from column 4 to the window's edge: 66 columns, the last left blank.
    const auto line = [](int top, int row) { return windowText(top, 4, row, 66); };
    const auto padded = [](std::string text) { return text + std::string(66 - text.size(), ' '); };
    EXPECT_EQ(restore("key Enter\n"), 3);
    EXPECT_EQ(line(kRestoreTop, 2),
              padded("Menu Setup Restored from file '~/.local/share/zentar/zentar.mnu'"));
    EXPECT_EQ(line(kRestoreTop, 3), padded("Comment: Tonight"));

    // Deeper than a line holds: the end of the path, which names the file.
    const std::string deepName = std::string(40, 'd') + "/" + std::string(40, 'e');
    const fs::path deep = home / deepName;
    fs::create_directories(deep);
    shellState.programDirectory = deep.string() + "/";
    writeFile("home/" + deepName + "/zentar.mnu", fileText("Deep"));
    EXPECT_EQ(restore("key Enter\n"), 3);
    EXPECT_EQ(line(kRestoreTop, 2),
              padded("Menu Setup Restored from file '..." + std::string(19, 'e') + "/zentar.mnu'"));
    EXPECT_EQ(line(kRestoreTop, 3), padded("Comment: Deep"));
    EXPECT_EQ(save("key Enter\ntype \"x\"\nkey Enter\n"), 3);
    EXPECT_EQ(line(kSaveTop, 2),
              padded("Menu Setup Saved to file '..." + std::string(24, 'e') + "/zentar.mnu'"));
    EXPECT_EQ(line(kSaveTop, 3), padded(""));
    fs::remove_all(deep);
    EXPECT_EQ(restore("key Enter\n"), 3);
    EXPECT_EQ(line(kRestoreTop, 2),
              padded("Error opening '..." + std::string(30, 'e') + "/zentar.mnu' file"));
    EXPECT_EQ(line(kRestoreTop, 3), padded(""));
    setenv("HOME", savedHome.c_str(), 1);
}

// A number too large for its field reads as 0, as a line of letters does; one that fits is
// kept, however unusual.
TEST_F(MenuSaveFileTest, ANumberTooLargeForItsFieldReadsAsZero) {
    std::vector<std::string> values = kDefaultValueLines;
    values[1] = "1e999";      // longitude: beyond a double
    values[3] = "70000";      // time zone: beyond 16 bits
    values[4] = "1500000.5";  // view azimuth: far round the circle, but a number
    values[5] = "-1e400";     // zenith view angle
    values[6] = "-1";         // trails: a flag of no sign
    values[7] = "65536";      // display stars
    values[24] = "-32768";    // map centre hours: the least 16-bit value fits
    values[29] = "99999999999999999999999";
    writeFile("zentar.mnu", fileText("large", values));
    menuSettings.trails = 1;
    restoreAtStartUp();
    EXPECT_EQ(menuSettings.longitude, 0.0);
    EXPECT_EQ(menuSettings.timeZone, 0);
    EXPECT_DOUBLE_EQ(menuSettings.viewAzimuth, 1500000.5);
    EXPECT_EQ(menuSettings.zenithViewAngle, 0.0);
    EXPECT_EQ(menuSettings.trails, 0);
    EXPECT_EQ(menuSettings.displayStars, 0);
    EXPECT_EQ(menuSettings.mapCenterRaHours, -32768);
    EXPECT_EQ(menuSettings.mapWidthMinutes, 0);
}

TEST_F(MenuSaveFileTest, ALongLineShiftsNothing) {
    std::vector<std::string> values = kDefaultValueLines;
    values[1] = "12.5" + std::string(196, 'x');  // a 200-character line
    values[2] = "-33.25";
    std::string text = fileText(std::string(200, 'c'), values);
    writeFile("long.mnu", text);
    menuSettings.saveFileName = "long";
    restoreAtStartUp();
    EXPECT_DOUBLE_EQ(menuSettings.longitude, 12.5);
    EXPECT_DOUBLE_EQ(menuSettings.latitude, -33.25);
    EXPECT_EQ(menuSettings.mapWidthHours, 6);
    EXPECT_EQ(menuSettings.mapWidthMinutes, 30);
}

TEST_F(MenuSaveFileTest, AShortFileEndsTheProgramWithItsMessage) {
    std::vector<std::string> values = kDefaultValueLines;
    values.pop_back();  // 30 lines in all
    values[0] = "4";
    writeFile("zentar.mnu", fileText("short", values));
    for (bool startUp : {true, false}) {
        menuSettings = MenuSettings{};
        ::testing::internal::CaptureStderr();
        const std::optional<int> status = startUp ? restoreAtStartUp() : restore("key Enter\n");
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, -1);
        EXPECT_EQ(errors,
                  "The MENU SAVE file has changed format sinced the last\n"
                  "release of ZENTAR.  You will need to delete the file\n"
                  "file  ( del " +
                      path("zentar.mnu") +
                      " )  and set \n"
                      "up your defaults again.\n");
        EXPECT_EQ(menuSettings.menuBackground, 4) << "values before the short line are read";
    }
    // An empty file is short from its first line.
    writeFile("zentar.mnu", "");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(restoreAtStartUp(), -1);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(MenuSaveFileTest, AMissingFileIsQuietAtStartUpAndReportedInTheDialogue) {
    menuSettings.updateMode = 3;
    EXPECT_EQ(restoreAtStartUp(), std::nullopt);
    EXPECT_EQ(menuSettings.updateMode, 3) << "nothing changes";

    // A new name is kept even when its file cannot be opened.
    EXPECT_EQ(restore("type \"nofile\"\nkey Enter\n"), 3);
    EXPECT_EQ(menuSettings.saveFileName, "nofile");
    const std::string error = "Error opening '" + path("nofile.mnu") + "' file";
    EXPECT_EQ(windowText(kRestoreTop, 4, 2, error.size()), error);
    EXPECT_EQ(windowText(kRestoreTop, 4, 4, 23), "     Press any Key ... ");

    // Esc at the name prompt reads nothing.
    writeFile("nofile.mnu", fileText("there"));
    EXPECT_EQ(restore("key Esc\n"), std::nullopt);
    EXPECT_EQ(menuSettings.updateMode, 3);
}

// A save file that is there but cannot be read, such as a directory of its name, is reported in
// the dialogue as one that cannot be opened, and at start-up on the error output, with a key to
// wait for, instead of being taken for a damaged file or passed over in silence.
TEST_F(MenuSaveFileTest, ASaveFileThatCannotBeReadIsReported) {
    fs::create_directory(directory / "zentar.mnu");
    menuSettings.updateMode = 3;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(testing_pc::run("key Enter\n", [] { restoreMenuSettings(1); }), std::nullopt);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors, "Error opening '" + path("zentar.mnu") + "' file\n     Press any Key ... \n");
    EXPECT_EQ(menuSettings.updateMode, 3) << "nothing changes";

    EXPECT_EQ(restore("key Enter\n"), 3);
    const std::string error = "Error opening '" + path("zentar.mnu") + "' file";
    EXPECT_EQ(windowText(kRestoreTop, 4, 2, error.size()), error);
    EXPECT_EQ(menuSettings.updateMode, 3);
}

// Saving over a name that is a symbolic link writes the file the link leads to, whole and at
// once, and leaves the link as it was.
TEST_F(MenuSaveFileTest, ASaveThroughASymbolicLinkReplacesItsTarget) {
    fs::create_directory(directory / "sites");
    writeFile("sites/home.mnu", fileText("old"));
    fs::create_symlink("sites/home.mnu", directory / "zentar.mnu");
    menuSettings.latitude = 51.5;
    EXPECT_EQ(save("key Enter\ntype \"new\"\nkey Enter\nkey Enter\n"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(directory / "zentar.mnu"));
    EXPECT_EQ(fs::read_symlink(directory / "zentar.mnu"), "sites/home.mnu");
    std::vector<std::string> values = kDefaultValueLines;
    values[2] = "51.500";
    EXPECT_EQ(readFile("sites/home.mnu"), fileText("new", values));
    EXPECT_FALSE(fs::exists(directory / "sites/home.mnu.new"));

    // A link that leads nowhere yet makes its file; links in a circle save nothing.
    fs::create_symlink("sites/away.mnu", directory / "away.mnu");
    menuSettings.saveFileName = "away";
    EXPECT_EQ(save("key Enter\ntype \"away\"\nkey Enter\nkey Enter\n"), std::nullopt);
    EXPECT_EQ(readFile("sites/away.mnu"), fileText("away", values));
    fs::create_symlink("round.mnu", directory / "round.mnu");
    menuSettings.saveFileName = "round";
    EXPECT_EQ(save("key Enter\n"), 3);
    const std::string error = "Error opening '" + path("round.mnu") + "' file";
    EXPECT_EQ(windowText(kSaveTop, 4, 2, error.size()), error);
    EXPECT_TRUE(fs::is_symlink(directory / "round.mnu"));
}

TEST_F(MenuSaveFileTest, WhatIsSavedComesBack) {
    menuSettings.latitude = -33.865;
    menuSettings.magnitudeCutoff3 = 5.5;
    menuSettings.showBody[9] = 0;
    menuSettings.mapCenterRaMinutes = 45;
    save("key Enter\ntype \"Sydney\"\nkey Enter\nkey Enter\n");
    const MenuSettings saved = menuSettings;
    menuSettings = MenuSettings{};
    menuSettings.updateMode = 2;
    restoreAtStartUp();
    EXPECT_DOUBLE_EQ(menuSettings.latitude, saved.latitude);
    EXPECT_DOUBLE_EQ(menuSettings.magnitudeCutoff3, saved.magnitudeCutoff3);
    EXPECT_EQ(menuSettings.showBody, saved.showBody);
    EXPECT_EQ(menuSettings.mapCenterRaMinutes, 45);
    EXPECT_EQ(menuSettings.updateMode, 0);
    EXPECT_EQ(pc::textRow(1), std::string(80, ' ')) << "the start-up restore shows nothing";
}

// A place chosen by name goes after the 31 lines, where older readers do not look, and comes
// back with them; a file without those lines (as every file of a whole-hour zone is) gives the
// whole-hour zone, whatever was chosen before; a zone the tz database does not know is left
// out.
TEST_F(MenuSaveFileTest, APlaceChosenByNameIsKeptAfterTheThirtyOneLines) {
    menuSettings.placeName = "Kathmandu, Nepal";
    menuSettings.zoneName = "Asia/Kathmandu";
    menuSettings.timeZone = -6;
    save("key Enter\ntype \"Home\"\nkey Enter\nkey Enter\n");
    std::vector<std::string> values = kDefaultValueLines;
    values[3] = "-6";
    EXPECT_EQ(readFile("zentar.mnu"),
              fileText("Home", values) + "place Kathmandu, Nepal\nzone Asia/Kathmandu\n");

    menuSettings = MenuSettings{};
    restoreAtStartUp();
    EXPECT_EQ(menuSettings.placeName, "Kathmandu, Nepal");
    EXPECT_EQ(menuSettings.zoneName, "Asia/Kathmandu");
    EXPECT_EQ(menuSettings.timeZone, -6);

    const struct {
        const char* after31;
        const char* place;
        const char* zone;
    } cases[] = {
        {"", "", ""},
        {"a 32nd line\n", "", ""},
        {"zone Asia/Kolkata\n", "", "Asia/Kolkata"},
        {"place Atlantis\nzone Nowhere/Atlantis\n", "Atlantis", ""},
    };
    for (const auto& c : cases) {
        menuSettings.placeName = "Kathmandu, Nepal";
        menuSettings.zoneName = "Asia/Kathmandu";
        writeFile("zentar.mnu", fileText("old", values) + c.after31);
        restoreAtStartUp();
        EXPECT_EQ(menuSettings.placeName, c.place) << c.after31;
        EXPECT_EQ(menuSettings.zoneName, c.zone) << c.after31;
        EXPECT_EQ(menuSettings.timeZone, -6) << c.after31;
    }

    // Settings of a whole-hour zone write the 31 lines alone, as before.
    menuSettings = MenuSettings{};
    save("key Enter\ntype \"Plain\"\nkey Enter\nkey Enter\n");
    EXPECT_EQ(readFile("zentar.mnu"), fileText("Plain"));
}

}  // namespace
