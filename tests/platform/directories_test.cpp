/*
 * Checks how directories are made and found against the real file system and environment, and then
 * samples pixels of the built-in window icon. The directory tests work on a scratch path or change
 * HOME, so each has to clean up or restore what it touched before it ends.
 */
#include "platform/directories.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/window/window_icon.h"

namespace {

namespace fs = std::filesystem;

// Clears what an earlier run left and returns the path without creating it, so makeDirectory has
// to make the top level too. The process id keeps runs at the same time apart.
fs::path scratch(const std::string& name) {
    const fs::path path =
        fs::path(::testing::TempDir()) / ("directories." + name + "." + std::to_string(getpid()));
    fs::remove_all(path);
    return path;
}

TEST(DirectoriesTest, MakeDirectoryMakesTheMissingOnesForTheUserAlone) {
    const fs::path top = scratch("make");
    const fs::path deep = top / "share" / "zentar";
    EXPECT_TRUE(pc::makeDirectory(deep.string() + "/"));
    EXPECT_TRUE(fs::is_directory(deep));
    // Each new level is checked, not only the deepest, since a parent open to others would go
    // unnoticed otherwise.
    for (const fs::path& made : {top, top / "share", deep}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    }
    EXPECT_TRUE(pc::makeDirectory(deep.string())) << "already there";

    // A file in the way is no directory, and nothing is made below it.
    std::ofstream(top / "file") << "x";
    EXPECT_FALSE(pc::makeDirectory((top / "file").string()));
    EXPECT_FALSE(pc::makeDirectory((top / "file" / "below").string()));
    EXPECT_FALSE(pc::makeDirectory(""));
    fs::remove_all(top);
}

TEST(DirectoriesTest, TheHomeDirectoryIsHomeElseTheAccountsOwn) {
    const char* setting = std::getenv("HOME");
    // The value is copied because the setenv calls below may invalidate the pointer from getenv.
    const std::optional<std::string> old =
        setting != nullptr ? std::optional<std::string>(setting) : std::nullopt;
    setenv("HOME", "/home/stargazer", 1);
    EXPECT_EQ(pc::homeDirectory(), "/home/stargazer");
    // A relative HOME names no place; the account's home directory does.
    setenv("HOME", "stargazer", 1);
    const std::string account = pc::homeDirectory();
    unsetenv("HOME");
    EXPECT_EQ(pc::homeDirectory(), account);
    // HOME is restored before the ASSERT, which would leave the test on failure. If it was not set
    // at first, unsetenv has already put that right.
    if (old) setenv("HOME", old->c_str(), 1);
    ASSERT_FALSE(account.empty());
    EXPECT_EQ(account.front(), '/');
}

TEST(DirectoriesTest, TheProgramPathIsThisProgramsFile) {
    const fs::path path = pc::programPath();
    EXPECT_TRUE(path.is_absolute()) << path;
    // The expected name is the test executable's own, so renaming that target means changing this
    // line.
    EXPECT_EQ(path.filename(), "zentar_platform_tests");
    EXPECT_TRUE(fs::is_regular_file(path));
}

// The window's icon is the desktop icon's 64 x 64 render: transparent outside its rounded tile,
// the night sky opaque and dark blue inside, the crescent Moon pale yellow.
TEST(WindowIconTest, TheTableHoldsTheRenderedIconAsRedGreenBlueAlpha) {
    const auto pixel = [](int x, int y) {
        // Rows follow one another with four bytes a pixel: (40, 30) starts at (30 * 64 + 40) * 4 =
        // 7840.
        const size_t at = (static_cast<size_t>(y) * pc::kWindowIconSize + x) * 4;
        struct Rgba {
            int r, g, b, a;
        };
        return Rgba{pc::kWindowIcon[at], pc::kWindowIcon[at + 1], pc::kWindowIcon[at + 2],
                    pc::kWindowIcon[at + 3]};
    };
    for (const auto& [x, y] : {std::pair{0, 0}, {63, 0}, {0, 63}, {63, 63}}) {
        EXPECT_EQ(pixel(x, y).a, 0) << x << "," << y;
    }
    const auto sky = pixel(40, 30);
    EXPECT_EQ(sky.a, 255);
    EXPECT_GT(sky.b, sky.r + 30);
    EXPECT_LT(sky.r + sky.g, 120);
    const auto moon = pixel(52, 17);
    EXPECT_EQ(moon.a, 255);
    EXPECT_GT(moon.r, 200);
    EXPECT_GT(moon.g, 180);
    EXPECT_LT(moon.b, moon.r - 60);
}

}  // namespace
