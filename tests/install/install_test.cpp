#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using testing_pc::readWholeFile;

// What an installation holds, from its prefix.
const std::vector<std::string> kInstalledFiles{
    "bin/zentar",
    "share/zentar/starfile",
    "share/zentar/cometfil",
    "share/man/man1/zentar.1.gz",
    "share/applications/zentar.desktop",
    "share/icons/hicolor/scalable/apps/zentar.svg",
    "share/icons/hicolor/16x16/apps/zentar.png",
    "share/icons/hicolor/48x48/apps/zentar.png",
    "share/icons/hicolor/256x256/apps/zentar.png",
    "share/doc/zentar/README.md",
    "share/doc/zentar/docs/options.md",
};

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// Runs `command` with /bin/sh; its exit status.
int runCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool commandFound(const std::string& name) {
    return runCommand("command -v " + name + " >/dev/null 2>&1") == 0;
}

// A scratch directory of its own for each process (the shuffled run of the tests goes on beside
// the single ones), with a short name, as the dialogues show the paths inside it.
class InstallTest : public ::testing::Test {
  protected:
    fs::path scratch;

    void SetUp() override {
        scratch = fs::path(::testing::TempDir()) / ("zi" + std::to_string(getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }

    void TearDown() override {
        if (!HasFailure()) fs::remove_all(scratch);
    }
};

TEST_F(InstallTest, TheInstalledProgramFindsItsCataloguesAndSavesInTheUsersDataDirectory) {
    const fs::path prefix = scratch / "prefix";
    ASSERT_EQ(runCommand(quoted(CMAKE_COMMAND) + " --install " + quoted(ZENTAR_BUILD_DIRECTORY) +
                         " --prefix " + quoted(prefix.string()) + " >" +
                         quoted((scratch / "install.log").string()) + " 2>&1"),
              0)
        << readWholeFile(scratch / "install.log");
    for (const std::string& file : kInstalledFiles) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // The desktop entry starts the installed program by its full path, with its short start.
    const fs::path desktopEntry = prefix / "share/applications/zentar.desktop";
    const std::string desktop = readWholeFile(desktopEntry);
    EXPECT_NE(desktop.find("\nExec=\"" + (prefix / "bin/zentar").string() + "\" -s\n"),
              std::string::npos)
        << desktop;
    if (commandFound("desktop-file-validate")) {
        const fs::path report = scratch / "desktop-report.txt";
        EXPECT_EQ(runCommand("desktop-file-validate " + quoted(desktopEntry.string()) + " >" +
                             quoted(report.string()) + " 2>&1"),
                  0);
        EXPECT_EQ(readWholeFile(report), "");
    }

    // Started from a directory without catalogues, with no ZENTAR: the catalogues come from the
    // installation, the menu save file goes to the user's data directory.
    const fs::path elsewhere = scratch / "elsewhere";
    const fs::path home = scratch / "home";
    const fs::path data = scratch / "data";
    fs::create_directories(elsewhere);
    fs::create_directories(home);
    std::ofstream(elsewhere / "script.zs") << "log events.log\n"
                                              "type \"i\"\ntext info.txt\nkey Esc\n"
                                              // Menu Save, two items left of the first.
                                              "key Left\nkey Left\nkey Enter\n"
                                              "type \"tonight\"\nkey Enter\n"
                                              "type \"Tonight\"\nkey Enter\n"
                                              "text saved.txt\nkey Enter\n"
                                              "key Esc\ntype \"y\"\n";
    const int status = runCommand(
        "cd " + quoted(elsewhere.string()) +
        " && env -u ZENTAR -u DISPLAY -u WAYLAND_DISPLAY HOME=" + quoted(home.string()) +
        " XDG_DATA_HOME=" + quoted(data.string()) +
        " ZENTAR_VIDEO=headless ZENTAR_SCRIPT=script.zs ZENTAR_CLOCK='1990-01-01 00:00:00' " +
        quoted((prefix / "bin/zentar").string()) + " -s </dev/null 2>stderr.txt");
    EXPECT_EQ(status, 0) << readWholeFile(elsewhere / "stderr.txt");
    EXPECT_EQ(readWholeFile(elsewhere / "events.log"), "exit 0\n") << "both files found: no signal";
    const std::string info = readWholeFile(elsewhere / "info.txt");
    EXPECT_NE(info.find("Comets Loaded         :26"), std::string::npos) << info;
    EXPECT_NE(info.find("Stars Loaded          :9206"), std::string::npos) << info;

    EXPECT_NE(readWholeFile(elsewhere / "saved.txt").find("Menu Setup Saved to file '"),
              std::string::npos);
    EXPECT_EQ(readWholeFile(data / "zentar" / "tonight.mnu").substr(0, 10), "Tonight\n1\n");
    EXPECT_EQ(fs::status(data / "zentar").permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(elsewhere)) {
        EXPECT_NE(entry.path().extension(), ".mnu") << entry.path();
    }
    EXPECT_TRUE(fs::is_empty(home)) << "XDG_DATA_HOME was set";
}

TEST_F(InstallTest, TheDebianPackageHoldsTheInstallationAndNamesTheLibrariesItNeeds) {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"}) {
        if (!commandFound(tool)) GTEST_SKIP() << "no " << tool << " to build a package with";
    }
    ASSERT_EQ(runCommand(quoted(CPACK_COMMAND) + " -G DEB --config " +
                         quoted(std::string(ZENTAR_BUILD_DIRECTORY) + "/CPackConfig.cmake") +
                         " -B " + quoted(scratch.string()) + " >" +
                         quoted((scratch / "cpack.log").string()) + " 2>&1"),
              0)
        << readWholeFile(scratch / "cpack.log");
    fs::path package;
    for (const auto& entry : fs::directory_iterator(scratch)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("zentar_" PACKAGE_VERSION "_") && name.ends_with(".deb")) {
            package = entry.path();
        }
    }
    ASSERT_FALSE(package.empty()) << readWholeFile(scratch / "cpack.log");

    const fs::path contents = scratch / "contents.txt";
    ASSERT_EQ(runCommand("dpkg-deb --contents " + quoted(package.string()) + " >" +
                         quoted(contents.string())),
              0);
    const std::string listing = readWholeFile(contents);
    for (const std::string& file : kInstalledFiles) {
        EXPECT_NE(listing.find(" ./usr/" + file + "\n"), std::string::npos) << file;
    }

    const fs::path fields = scratch / "fields.txt";
    ASSERT_EQ(runCommand("dpkg-deb --field " + quoted(package.string()) +
                         " Package Version Depends >" + quoted(fields.string())),
              0);
    const std::string control = readWholeFile(fields);
    EXPECT_NE(control.find("Package: zentar\n"), std::string::npos) << control;
    EXPECT_NE(control.find("Version: " PACKAGE_VERSION "\n"), std::string::npos) << control;
    for (const char* library :
         {"libc6", "libsdl2-2.0-0", "libpng16-16", "libcairo2", "libdate-tz3", "tzdata"}) {
        EXPECT_NE(control.find(library), std::string::npos) << library << " in " << control;
    }
}

// The manual page formats without a warning from groff (the installed desktop entry passes the
// desktop's own check above).
TEST_F(InstallTest, TheManualPageIsClean) {
    if (!commandFound("groff")) GTEST_SKIP() << "no groff to check with";
    const fs::path report = scratch / "report.txt";
    EXPECT_EQ(
        runCommand("groff -man -Tutf8 -ww -z " + quoted(SOURCE_DIRECTORY "/docs/man/zentar.1") +
                   " >" + quoted(report.string()) + " 2>&1"),
        0);
    EXPECT_EQ(readWholeFile(report), "");
}

// The output of a command, run with /bin/sh, and its standard error output after it.
std::string outputOf(const std::string& command) {
    const fs::path file = fs::path(::testing::TempDir()) / ("out" + std::to_string(getpid()));
    runCommand(command + " >" + quoted(file.string()) + " 2>&1");
    std::string text = readWholeFile(file);
    fs::remove(file);
    return text;
}

// `make install` installs only what building needs and builds in a directory of its own, so that
// the build directory of `make build && sudo cmake --install build` keeps its own prefix; the
// tests install the packages of both.
TEST(InstallCommandsTest, InstallingNeedsOnlyWhatBuildingNeedsAndLeavesTheBuildsPrefix) {
    const std::string deps =
        "sh " + quoted(SOURCE_DIRECTORY "/tools/install-deps.sh") + " --print ";
    // Each list as one line of names between blanks, its line end a blank too.
    const auto names = [&](const char* set) {
        std::string list = " " + outputOf(deps + set);
        std::replace(list.begin(), list.end(), '\n', ' ');
        return list;
    };
    const std::string building = names("build");
    const std::string everything = names("all");
    for (const char* package : {" g++ ", " cmake ", " libsdl2-dev ", " librsvg2-bin "}) {
        EXPECT_NE(building.find(package), std::string::npos) << package;
    }
    for (const char* package : {" libgtest-dev ", " openbox ", " xdotool ", " clang ", " tmux ",
                                " emscripten ", " chromium "}) {
        EXPECT_EQ(building.find(package), std::string::npos)
            << package << " is for the tests or the web page";
        EXPECT_NE(everything.find(package), std::string::npos) << package;
    }

    if (!commandFound("make")) GTEST_SKIP() << "no make";
    const std::string make = "make -n -C " + quoted(SOURCE_DIRECTORY) + " ";
    const std::string install = outputOf(make + "install PREFIX=/opt/zentar-test");
    EXPECT_NE(install.find("install-deps.sh build\n"), std::string::npos) << install;
    EXPECT_EQ(install.find("-B build "), std::string::npos) << install;
    EXPECT_NE(install.find("-DCMAKE_INSTALL_PREFIX=/opt/zentar-test"), std::string::npos)
        << install;
    EXPECT_NE(install.find("-DZENTAR_TESTS=OFF"), std::string::npos) << install;
    const std::string run = outputOf(make + "run");
    EXPECT_NE(run.find("install-deps.sh build\n"), std::string::npos) << run;
    const std::string test = outputOf(make + "test");
    EXPECT_NE(test.find("install-deps.sh all\n"), std::string::npos) << test;
}

}  // namespace
