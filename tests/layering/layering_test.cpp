// The libraries form one stack: code may include the headers of its own folder and of the layers
// below it, never of a layer above it or beside it. This test reads every source file of the
// program and checks the direction of each of its includes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The stack from the bottom up. A file belongs to the layer of the longest prefix of its path;
// the settings record and the shell state are headers of their own, low in the stack, which the
// menus and the displays read while the rest of the shell sits at the top.
struct Layer {
    std::string_view prefix;
    int rank;
};
constexpr std::array<Layer, 16> kStack{{
    {"platform/", 0},
    {"time/", 1},
    {"catalog/", 2},
    {"astro/", 3},
    {"screen/", 4},
    {"print/", 5},
    {"shell/settings.h", 6},
    {"shell/shell.h", 6},
    {"menus/", 7},
    {"tables/", 7},
    // The search of find lies below the sky displays, which call it when its key is read and
    // then aim the display at what it found and open pick mode there.
    {"find/", 8},
    {"sky/", 9},
    {"solar/", 10},
    {"help/", 11},
    {"shell/", 12},
    // The converters of tools/ build the fonts from the PC's character table.
    {"tools/", 1},
}};

const Layer* layerOf(std::string_view path) {
    const Layer* found = nullptr;
    for (const Layer& layer : kStack) {
        if (path.starts_with(layer.prefix) &&
            (found == nullptr || layer.prefix.size() > found->prefix.size())) {
            found = &layer;
        }
    }
    return found;
}

// The folder a path lies in: "sky/" for "sky/projections.cpp".
std::string_view folderOf(std::string_view path) {
    return path.substr(0, path.find('/') + 1);
}

struct SourceFile {
    std::string path;                   // from the source root: "sky/sky_display.cpp"
    std::vector<std::string> includes;  // the quoted includes: "astro/transforms.h"
};

// Each include of `files` that points up the stack or sideways, as "file -> header".
std::vector<std::string> wrongWayIncludes(const std::vector<SourceFile>& files) {
    std::vector<std::string> wrong;
    for (const SourceFile& file : files) {
        const Layer* from = layerOf(file.path);
        for (const std::string& header : file.includes) {
            const Layer* to = layerOf(header);
            const bool known = from != nullptr && to != nullptr;
            const bool below = known && to->rank < from->rank;
            const bool alongside =
                known && to->rank == from->rank && folderOf(header) == folderOf(file.path);
            if (!below && !alongside) wrong.push_back(file.path + " -> " + header);
        }
    }
    return wrong;
}

// The program's own source files under `root`: the subsystem folders, not tests, benchmarks or
// the build.
std::vector<SourceFile> programSources(const std::filesystem::path& root) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SourceFile> files;
    for (const Layer& layer : kStack) {
        const std::filesystem::path folder = root / std::string(folderOf(layer.prefix));
        if (layer.prefix.back() != '/' || !std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".h" && extension != ".cpp") continue;
            SourceFile file{std::filesystem::relative(entry.path(), root).generic_string(), {}};
            std::ifstream text(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(text, line)) {
                if (std::regex_search(line, match, kInclude)) file.includes.push_back(match[1]);
            }
            files.push_back(std::move(file));
        }
    }
    return files;
}

TEST(LayeringTest, NoIncludePointsUpTheStackOrSideways) {
    const std::vector<SourceFile> files = programSources(ZENTAR_SOURCE_DIR);
    ASSERT_GT(files.size(), 100u) << "the program's sources were not found";
    for (const std::string& include : wrongWayIncludes(files)) ADD_FAILURE() << include;
}

TEST(LayeringTest, TheCheckFindsIncludesThatPointTheWrongWay) {
    const std::vector<SourceFile> files{
        {"time/calendar.h", {"time/civil_time.h", "shell/settings.h"}},        // up
        {"menus/main_menu.cpp", {"shell/settings.h", "tables/formatting.h"}},  // beside
        {"sky/sky_display.cpp", {"astro/transforms.h", "platform/keyboard.h"}},
        {"shell/main_loop.cpp", {"sky/sky_display.h", "shell/startup.h"}},
        {"shell/settings.h", {"time/civil_time.h", "shell/startup.h"}},  // up within a folder
        {"screen/mouse.cpp", {"tests/support/scripted_pc.h"}},           // not part of the program
    };
    EXPECT_EQ(wrongWayIncludes(files),
              (std::vector<std::string>{"time/calendar.h -> shell/settings.h",
                                        "menus/main_menu.cpp -> tables/formatting.h",
                                        "shell/settings.h -> shell/startup.h",
                                        "screen/mouse.cpp -> tests/support/scripted_pc.h"}));
}

}  // namespace
