// Runs the zentar program in a scratch directory, driven by a script, and collects what it left.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

struct Run {
    int status = -1;
    std::string errorOutput;
    std::filesystem::path directory;

    std::string file(const std::string& name) const {
        std::ifstream in(directory / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Line `row` (1..25) of a text dump the script wrote.
    std::string row(const std::string& dump, int row) const {
        std::stringstream lines(file(dump));
        std::string line;
        for (int index = 0; index < row && std::getline(lines, line); ++index) {
        }
        return line;
    }
};

inline std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// A file of the data that come with the program (data/).
inline std::string dataFile(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
            name)
        .string();
}

// A program directory `name` holding the star file and the comet file that come with the
// program; returns the ZENTAR setting that names it, for runZentar's `environment`.
inline std::string withBundledCatalogues(const std::string& name) {
    const std::filesystem::path data = std::filesystem::path(dataFile("starfile")).parent_path();
    const std::filesystem::path directory = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    for (const char* file : {"starfile", "cometfil"}) {
        std::filesystem::copy_file(data / file, directory / file);
    }
    return "ZENTAR=" + quoted(directory.string() + "/");
}

// Runs zentar with `script` (none when empty) in a fresh directory named after the test, which
// is also the program directory. `environment` holds extra "NAME=value" words for env.
inline Run runZentar(const std::string& script, const std::string& arguments = "",
                     const std::string& environment = "ZENTAR_VIDEO=headless",
                     const std::string& clock = "1990-01-01 00:00:00") {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    Run run;
    run.directory = std::filesystem::path(::testing::TempDir()) /
                    (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(run.directory);
    std::filesystem::create_directories(run.directory);
    std::string scriptSetting;
    if (!script.empty()) {
        std::ofstream(run.directory / "script.zs") << script;
        scriptSetting = "ZENTAR_SCRIPT=script.zs ";
    }
    const std::string command =
        "cd " + quoted(run.directory.string()) +
        " && env -u DISPLAY -u WAYLAND_DISPLAY ZENTAR=" + quoted(run.directory.string() + "/") +
        " " + scriptSetting + "ZENTAR_CLOCK=" + quoted(clock) + " " + environment + " " +
        quoted(ZENTAR_PROGRAM) + " " + arguments + " </dev/null 2>stderr.txt; echo $? > status.txt";
    std::system(command.c_str());
    run.status = std::atoi(run.file("status.txt").c_str());
    run.errorOutput = run.file("stderr.txt");
    return run;
}

}  // namespace e2e
