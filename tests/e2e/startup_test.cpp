#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/e2e/zentar_run.h"

namespace {

using e2e::runZentar;

TEST(StartupTest, TheMainMenuComesUpAndTheConfirmedExitEndsWithStatusZero) {
    const e2e::Run run = runZentar(
        "log events.log\n"
        "text menu.txt\n"
        "attr menu.attr\n"
        "key Esc\n"
        "text confirm.txt\n"
        "type \"y\"\n",
        "", "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("menu"));
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    EXPECT_EQ(run.row("menu.txt", 3),
              " ║                                 Z E N T A R                                ║ ");
    EXPECT_EQ(run.row("menu.txt", 22),
              " ║      Time     │     Stars     │    Planets    │   Location    │ Trails Off ║ ");
    EXPECT_EQ(run.row("menu.attr", 1).substr(0, 8), "1F 1F 1F");
    EXPECT_NE(run.row("confirm.txt", 12).find("  Exit Zentar? (Y/N)"), std::string::npos);
    EXPECT_EQ(run.file("events.log"), "exit 0\n");
}

TEST(StartupTest, AUsedUpScriptEndsWithStatusThree) {
    const e2e::Run run = runZentar("key Tab\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.errorOutput, "script ended\n");
}

// A script that cannot be read (a directory), or an endless input that is no text (the zero and
// random devices), is refused in one line with status 1, without running out of memory.
TEST(StartupTest, AScriptThatIsADirectoryOrAnEndlessDeviceIsRefused) {
    const struct {
        const char* setting;
        const char* start;
        const char* fault;
    } cases[] = {
        {"ZENTAR_SCRIPT=/", "zentar: cannot read the script '/'", ""},
        {"ZENTAR_SCRIPT=/dev/zero",
         "zentar: /dev/zero line 1: ", "not text (a character of code 0)"},
        // However its first line reads, a random input is refused as no text.
        {"ZENTAR_SCRIPT=/dev/urandom", "zentar: /dev/urandom line ", ": not text"},
    };
    for (const auto& test : cases) {
        const e2e::Run run =
            runZentar("", "", std::string("ZENTAR_VIDEO=headless ") + test.setting);
        EXPECT_EQ(run.status, 1) << test.setting;
        EXPECT_EQ(run.errorOutput.rfind(test.start, 0), 0u) << run.errorOutput;
        EXPECT_NE(run.errorOutput.find(test.fault), std::string::npos) << run.errorOutput;
        EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1);
    }
}

TEST(StartupTest, WithoutDisplayOrScriptOneLineExplainsWhy) {
    const e2e::Run run = runZentar("");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(std::count(run.errorOutput.begin(), run.errorOutput.end(), '\n'), 1)
        << run.errorOutput;
    EXPECT_NE(run.errorOutput.find("no display"), std::string::npos);
}

// A window asked for where there is no display, with or without a script, is refused in one line
// with status 1: no window that nobody sees (SDL's drivers that draw into memory), no wait for
// keys that cannot come. `timeout` ends a program that waits after all.
TEST(StartupTest, AWindowWithoutADisplayIsRefusedWithStatusOne) {
    const struct {
        const char* script;
        const char* environment;
        const char* fault;
    } cases[] = {
        {"", "ZENTAR_VIDEO=window", "no display to open it on (DISPLAY is not set)"},
        {"key Esc\ntype \"y\"\n", "ZENTAR_VIDEO=window",
         "no display to open it on (DISPLAY is not set)"},
        {"key Esc\ntype \"y\"\n", "ZENTAR_VIDEO=window SDL_VIDEODRIVER=offscreen",
         "the video driver 'offscreen' shows no window"},
        {"", "ZENTAR_VIDEO=window DISPLAY=:4095", "the display ':4095' cannot be opened"},
    };
    for (const auto& test : cases) {
        const e2e::Run run = runZentar(
            test.script, "", std::string(test.environment) + " SDL_AUDIODRIVER=dummy timeout 20");
        EXPECT_EQ(run.status, 1) << test.environment;
        EXPECT_EQ(run.errorOutput,
                  "zentar: cannot open a window: " + std::string(test.fault) + "\n")
            << test.environment;
    }
}

TEST(StartupTest, ABadOptionEndsWithStatus255AndTheUsageTextWithZero) {
    const e2e::Run bad = runZentar("log events.log\n", "-P0");
    EXPECT_EQ(bad.status, 255);
    EXPECT_EQ(bad.errorOutput, "Invalid Printer Pass Count ( must be >= 1 )\n");
    EXPECT_EQ(bad.file("events.log"), "beep 5\nexit 255\n");

    const e2e::Run usage = runZentar("log events.log\nkey Enter\n", "-q");
    EXPECT_EQ(usage.status, 0);
    EXPECT_EQ(usage.errorOutput.rfind("Command line option (q): Invalid argument\n", 0), 0u);
    const std::string lastLine = "*** NOTE ***:  OPTIONS ARE CASE SENSITIVE.\n";
    ASSERT_GE(usage.errorOutput.size(), lastLine.size());
    EXPECT_EQ(usage.errorOutput.substr(usage.errorOutput.size() - lastLine.size()), lastLine)
        << "the usage text ends with its last line, ended";
    EXPECT_EQ(usage.file("events.log"), "beep 5\nexit 0\n");
}

TEST(StartupTest, AnUnknownEphemerisEndsWithItsMessageAndStatus255) {
    const e2e::Run run =
        runZentar("log events.log\n", "", "ZENTAR_VIDEO=headless ZENTAR_EPHEMERIS=modern");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.errorOutput, "ZENTAR_EPHEMERIS must be classic or precise\n");
    EXPECT_EQ(run.file("events.log"), "beep 5\nexit 255\n");
}

TEST(StartupTest, ValidationErrorsAreListedAndTheMenuReturns) {
    // Hour 23 local on 31 December 2100 is GMT 1 January 2101 (zone 6): outside the calendar.
    const e2e::Run run = runZentar(
        "type \"7\"\n"
        "text errors.txt\n"
        "key Enter\n"
        "text menu.txt\n",
        "", "ZENTAR_VIDEO=headless", "2100-12-31 23:00:00");
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.row("errors.txt", 1).substr(0, 26), "Year Value is out of range");
    EXPECT_EQ(run.row("errors.txt", 2).substr(0, 21), " *See TIME setup menu");
    EXPECT_EQ(run.row("errors.txt", 4).substr(0, 30), " Press any key to continue ...");
    EXPECT_EQ(run.row("menu.txt", 3),
              " ║                                 Z E N T A R                                ║ ");
}

TEST(StartupTest, CtrlBreakShowsItsMessageAndEndsTheProgram) {
    const e2e::Run once = runZentar("log events.log\nkey Tab\nkey CtrlBreak\n", "",
                                    "ZENTAR_VIDEO=headless " + e2e::withBundledCatalogues("break"));
    EXPECT_EQ(once.status, 130);
    EXPECT_EQ(once.file("events.log"), "exit 130\n");

    const e2e::Run twice = runZentar("key CtrlBreak\nkey CtrlBreak\n");
    EXPECT_EQ(twice.status, 130);
}

// xvfb-run on a display number of this test process's own (`which` tells the tests of one
// process apart), so that tests running side by side never try to take the same display.
std::string xvfbRun(int which) {
    return "xvfb-run -a -n " + std::to_string(100 + (getpid() % 400) * 2 + which);
}

TEST(StartupTest, TheWindowFrontEndRunsTheSameScriptUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    // The X and D-Bus client libraries keep allocations to the end, which the leak checker
    // of a sanitized build would count against the program.
    const e2e::Run run = runZentar("text menu.txt\nkey Esc\ntype \"y\"\n", "",
                                   "ZENTAR_VIDEO=window SDL_AUDIODRIVER=dummy "
                                   "ASAN_OPTIONS=detect_leaks=0 " +
                                       xvfbRun(0));
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    EXPECT_EQ(run.row("menu.txt", 4),
              " ║                            Planetarium Simulator                           ║ ");
}

TEST(StartupTest, WithoutASoundCardTheWindowsSpeakerIsSilentAndSaysNothing) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    // Without SDL_AUDIODRIVER the sound libraries look for a card; none may say so.
    const e2e::Run run = runZentar("key Esc\ntype \"y\"\n", "-P0",
                                   "ZENTAR_VIDEO=window ASAN_OPTIONS=detect_leaks=0 " + xvfbRun(1));
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.errorOutput, "Invalid Printer Pass Count ( must be >= 1 )\n");
}

}  // namespace
