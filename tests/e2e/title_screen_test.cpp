#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/zentar_run.h"

namespace {

using e2e::runZentar;

// The totals of the program information screen (key I): rows 17 to 20, inside its frame.
std::string totals(const e2e::Run& run) {
    const std::string frame = "│";
    std::string lines;
    for (int row = 17; row <= 20; ++row) {
        const std::string line = run.row("info.txt", row);
        const size_t left = line.find(frame);
        const size_t right = line.find(frame, left + frame.size());
        if (left == std::string::npos || right == std::string::npos) return line;
        std::string text = line.substr(left + frame.size(), right - left - frame.size());
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        lines += text + "\n";
    }
    return lines;
}

const char* const kInfoScript =
    "log events.log\ntype \"i\"\ntext info.txt\nkey Esc\nkey Esc\ntype \"y\"\n";

TEST(StartUpCataloguesTest, TheBundledCataloguesLoadUnderTheTitleScreen) {
    const std::string directory = e2e::withBundledCatalogues("bundled");
    const e2e::Run run = runZentar(kInfoScript, "", "ZENTAR_VIDEO=headless " + directory);
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    EXPECT_EQ(run.file("events.log"), "exit 0\n") << "both files found: no signal";
    EXPECT_EQ(totals(run),
              "Comets Loaded         :26\n"
              "Stars Loaded          :9206\n"
              "Brightest Star Loaded :-1.46\n"
              "Dimmest Star Loaded   :+11.50\n");
}

TEST(StartUpCataloguesTest, TheLoadingLimitsOfTheCommandLineApply) {
    const std::string directory = e2e::withBundledCatalogues("limits");
    const e2e::Run brightest =
        runZentar(kInfoScript, "-x100", "ZENTAR_VIDEO=headless " + directory);
    EXPECT_EQ(brightest.status, 0) << brightest.errorOutput;
    EXPECT_EQ(totals(brightest),
              "Comets Loaded         :26\n"
              "Stars Loaded          :100\n"
              "Brightest Star Loaded :-1.46\n"
              "Dimmest Star Loaded   :+2.59\n");

    const e2e::Run faint = runZentar(kInfoScript, "-l3 -s", "ZENTAR_VIDEO=headless " + directory);
    EXPECT_EQ(faint.status, 0) << faint.errorOutput;
    EXPECT_EQ(totals(faint),
              "Comets Loaded         :26\n"
              "Stars Loaded          :9035\n"
              "Brightest Star Loaded :+3.00\n"
              "Dimmest Star Loaded   :+11.50\n");
}

TEST(StartUpCataloguesTest, WithoutAStarFileTheSignalSoundsAndTheProgramGoesOn) {
    const e2e::Run run = runZentar(kInfoScript);
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    EXPECT_EQ(run.file("events.log"), "beep 5\nexit 0\n");
    EXPECT_EQ(totals(run),
              "Comets Loaded         :0\n"
              "Stars Loaded          :0\n"
              "Brightest Star Loaded :Nothing Loaded\n"
              "Dimmest Star Loaded   :Nothing Loaded\n");
}

}  // namespace
