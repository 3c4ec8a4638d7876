// The libraries form one stack: code may include the headers of its own folder and of the layers
// below it, never of a layer above it or beside it. This test reads the stack from stack.txt and
// every source file of the program, and checks the direction of each of its includes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// One entry of the stack: a folder ("sky/") or a single header ("shell/settings.h"), and the
// rank of its line from the bottom. A file belongs to the entry of the longest prefix of its
// path.
struct Layer {
    std::string prefix;
    int rank;
};
using Stack = std::vector<Layer>;

// The stack as stack.txt's text `text` lists it: a layer a line from the bottom up, '#' lines
// comments, a folder written without its slash.
Stack parseStack(std::istream& text) {
    Stack stack;
    std::string line;
    int rank = 0;
    while (std::getline(text, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream entries(line);
        std::string entry;
        while (entries >> entry) {
            stack.push_back({entry.find('/') == std::string::npos ? entry + "/" : entry, rank});
        }
        ++rank;
    }
    return stack;
}

Stack programStack() {
    std::ifstream text(std::filesystem::path(ZENTAR_SOURCE_DIR) / "stack.txt");
    return parseStack(text);
}

const Layer* layerOf(const Stack& stack, std::string_view path) {
    const Layer* found = nullptr;
    for (const Layer& layer : stack) {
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
std::vector<std::string> wrongWayIncludes(const Stack& stack,
                                          const std::vector<SourceFile>& files) {
    std::vector<std::string> wrong;
    for (const SourceFile& file : files) {
        const Layer* from = layerOf(stack, file.path);
        for (const std::string& header : file.includes) {
            const Layer* to = layerOf(stack, header);
            const bool known = from != nullptr && to != nullptr;
            const bool below = known && to->rank < from->rank;
            const bool alongside =
                known && to->rank == from->rank && folderOf(header) == folderOf(file.path);
            if (!below && !alongside) wrong.push_back(file.path + " -> " + header);
        }
    }
    return wrong;
}

// The program's own source files under `root`: the folders of the stack, not tests, benchmarks
// or the build.
std::vector<SourceFile> programSources(const Stack& stack, const std::filesystem::path& root) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<SourceFile> files;
    for (const Layer& layer : stack) {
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

TEST(LayeringTest, TheStackListsEveryLibraryFromTheBottomUp) {
    const Stack stack = programStack();
    ASSERT_FALSE(stack.empty()) << "stack.txt was not found";
    const auto rankOf = [&](std::string_view prefix) {
        for (const Layer& layer : stack) {
            if (layer.prefix == prefix) return layer.rank;
        }
        ADD_FAILURE() << prefix << " is not in the stack";
        return -1;
    };
    EXPECT_EQ(rankOf("platform/"), 0);
    EXPECT_LT(rankOf("astro/"), rankOf("screen/"));
    EXPECT_LT(rankOf("shell/settings.h"), rankOf("menus/"));
    EXPECT_EQ(rankOf("menus/"), rankOf("tables/"));
    EXPECT_LT(rankOf("find/"), rankOf("sky/"));
    EXPECT_EQ(stack.back().prefix, "shell/");
}

TEST(LayeringTest, NoIncludePointsUpTheStackOrSideways) {
    const Stack stack = programStack();
    const std::vector<SourceFile> files = programSources(stack, ZENTAR_SOURCE_DIR);
    ASSERT_GT(files.size(), 100u) << "the program's sources were not found";
    for (const std::string& include : wrongWayIncludes(stack, files)) ADD_FAILURE() << include;
}

TEST(LayeringTest, TheCheckFindsIncludesThatPointTheWrongWay) {
    std::istringstream text(
        "# bottom\nplatform\ntime\nastro\nscreen\nshell/settings.h\n"
        "menus tables\nsky\nshell\n");
    const Stack stack = parseStack(text);
    const std::vector<SourceFile> files{
        {"time/calendar.h", {"time/civil_time.h", "shell/settings.h"}},        // up
        {"menus/main_menu.cpp", {"shell/settings.h", "tables/formatting.h"}},  // beside
        {"sky/sky_display.cpp", {"astro/transforms.h", "platform/keyboard.h"}},
        {"shell/main_loop.cpp", {"sky/sky_display.h", "shell/startup.h"}},
        {"shell/settings.h", {"time/civil_time.h", "shell/startup.h"}},  // up within a folder
        {"screen/mouse.cpp", {"tests/support/scripted_pc.h"}},           // not part of the program
    };
    EXPECT_EQ(wrongWayIncludes(stack, files),
              (std::vector<std::string>{"time/calendar.h -> shell/settings.h",
                                        "menus/main_menu.cpp -> tables/formatting.h",
                                        "shell/settings.h -> shell/startup.h",
                                        "screen/mouse.cpp -> tests/support/scripted_pc.h"}));
}

}  // namespace
