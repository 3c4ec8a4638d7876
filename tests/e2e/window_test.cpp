// The window as a desktop user meets it: ZENTAR in a window under Xvfb with a window manager,
// worked from outside with xdotool and wmctrl as a user would, with the keyboard, the window's
// close button and its size. Each test skips when those tools are missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/zentar_run.h"

namespace {

bool toolsPresent() {
    return std::system(
               "command -v xvfb-run && command -v xdotool && command -v wmctrl && "
               "command -v openbox && command -v script >/dev/null 2>&1") == 0;
}

// A display number of its own for every run, so that tests side by side never share one.
std::string displayNumber() {
    static std::atomic<int> runs{0};
    return std::to_string(1000 + (getpid() % 400) * 10 + runs++ % 10);
}

struct WindowRun {
    int status = -1;
    std::string terminal;             // what ZENTAR wrote on the terminal it was started from
    std::string notes;                // what the steps wrote down (window sizes, titles, states)
    std::filesystem::path directory;  // where the steps ran, with what they left (grabs)
};

// Starts ZENTAR (no script: the keyboard and the mouse are live) in a window on a screen of
// `screen` pixels (WIDTHxHEIGHT) under openbox, after the shell commands `setup`; waits for its
// window as $window, runs `steps` (shell commands; they may append to notes.txt), and waits for
// ZENTAR to end.
WindowRun runInWindow(const std::string& steps, const std::string& screen = "1920x1080",
                      const std::string& setup = "") {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path directory =
        std::filesystem::path(::testing::TempDir()) /
        (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    // The window manager first: the X server forgets what its clients set (the desktop's
    // settings among it) whenever the last of them leaves.
    std::ofstream(directory / "steps.sh")
        << "openbox >/dev/null 2>&1 &\n"
           "wm=$!\n"
           "for i in 1 2 3 4 5 6 7 8 9 10; do wmctrl -m >/dev/null 2>&1 && break; sleep 0.2; "
           "done\n"
        << setup << "\nscript -qfec \"env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "
        << e2e::quoted(ZENTAR_PROGRAM)
        << " -s\" terminal.txt >/dev/null </dev/null &\n"
           "zentar=$!\n"
           "grab="
        << e2e::quoted(ZENTAR_WINDOW_GRAB)
        << "\n"
           "for i in $(seq 100); do\n"
           "  window=$(xdotool search --onlyvisible --name '^ZENTAR' | head -1)\n"
           "  [ -n \"$window\" ] && break; sleep 0.2\n"
           "done\n"
           // Waits until ZENTAR has used no processor time for a moment: it waits for input.
           "kids=$(pgrep -d, -P $zentar)\n"
           "pid=$(pgrep -x zentar -P \"$zentar,$kids\" | head -1)\n"
           "idle() {\n"
           "  last=-1\n"
           "  for i in $(seq 100); do\n"
           "    now=$(awk '{ print $14 + $15 }' /proc/$pid/stat)\n"
           "    [ \"$now\" = \"$last\" ] && return; last=$now; sleep 0.3\n"
           "  done\n"
           "}\n"
           "idle\n"
           // Waits until the window has the size $1 (WIDTHxHEIGHT), as the window manager may
           // take its time, and ZENTAR has drawn for it.
           "sized() {\n"
           "  for i in $(seq 50); do\n"
           "    xdotool getwindowgeometry $window | grep -q \" $1$\" && break; sleep 0.2\n"
           "  done\n"
           "  idle\n"
           "}\n"
        << steps
        << "\n"
           "( sleep 20; kill $zentar 2>/dev/null ) &\n"
           "watchdog=$!\n"
           "wait $zentar\n"
           "echo $? > status.txt\n"
           "kill $watchdog\n"
           "kill $wm\n";
    const std::string command = "cd " + e2e::quoted(directory.string()) +
                                " && env ZENTAR=" + e2e::quoted(directory.string() + "/") +
                                " xvfb-run -a -n " + displayNumber() + " -s '-screen 0 " + screen +
                                "x24' sh steps.sh >/dev/null 2>stderr.txt";
    std::system(command.c_str());
    const auto slurp = [&](const char* name) {
        std::ifstream in(directory / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    WindowRun run;
    run.directory = directory;
    run.status = std::atoi(slurp("status.txt").c_str());
    run.terminal = slurp("terminal.txt");
    run.notes = slurp("notes.txt");
    return run;
}

constexpr const char* kClosingLine = "Thank you for watching the sky with ZENTAR.";

// A picture window_grab wrote (binary PPM), as 0xRRGGBB pixels.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

WindowPicture readGrab(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    WindowPicture picture;
    in >> magic >> picture.width >> picture.height >> maximum;
    in.get();
    if (magic != "P6" || picture.width <= 0 || picture.height <= 0) return {};
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    for (uint32_t& pixel : picture.pixels) {
        unsigned char rgb[3] = {0, 0, 0};
        in.read(reinterpret_cast<char*>(rgb), 3);
        pixel = (uint32_t{rgb[0]} << 16) | (uint32_t{rgb[1]} << 8) | rgb[2];
    }
    return picture;
}

// Where the program's white 8 x 8 arrow stands (its corner) in a picture shown `scale` times its
// size: every corner whose arrow pixels are all white.
std::vector<std::pair<int, int>> arrowCorners(const WindowPicture& picture, int scale) {
    std::vector<std::pair<int, int>> lit;
    for (int row = 0; row <= 5; ++row) {
        for (int column = 0; column <= 5; ++column) {
            if (column + row <= 4 || column == row) lit.emplace_back(column, row);
        }
    }
    std::vector<std::pair<int, int>> corners;
    for (int y = 0; y + 8 * scale <= picture.height; ++y) {
        for (int x = 0; x + 8 * scale <= picture.width; ++x) {
            const bool arrow = std::all_of(lit.begin(), lit.end(), [&](const auto& cell) {
                return picture.at(x + cell.first * scale, y + cell.second * scale) == 0xFFFFFF;
            });
            if (arrow) corners.emplace_back(x, y);
        }
    }
    return corners;
}

TEST(WindowTest, ClosingTheWindowFromTheMenuEndsAsAConfirmedExit) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    const WindowRun run = runInWindow("wmctrl -i -c $window");
    EXPECT_EQ(run.status, 0) << run.terminal;
    EXPECT_NE(run.terminal.find(kClosingLine), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Ctrl-Break"), std::string::npos) << run.terminal;
}

TEST(WindowTest, TheIconAndTheTitleNameTheProgramAndTheDisplayAndClosingEndsItToo) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    const WindowRun run = runInWindow(
        "xprop -id $window _NET_WM_ICON | grep -o 'Icon (64 x 64)' >> notes.txt\n"
        "xdotool windowfocus --sync $window key 1\n"
        "timeout 30 xdotool search --sync --name '^ZENTAR - Horizon$' >/dev/null && "
        "echo horizon >> notes.txt\n"
        "sleep 1\n"
        "wmctrl -i -c $window");
    EXPECT_EQ(run.notes, "Icon (64 x 64)\nhorizon\n");
    EXPECT_EQ(run.status, 0) << run.terminal;
    EXPECT_NE(run.terminal.find(kClosingLine), std::string::npos) << run.terminal;
}

TEST(WindowTest, TheWindowStartsAsLargeAsThePictureIsPlacedAndKeepsAReadableSize) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // Shrinking the window far below its least size leaves it at `least`.
    const auto steps = [](const std::string& least) {
        return "xdotool getwindowgeometry $window | grep Geometry >> notes.txt\n"
               "xdotool windowsize $window 200 150; sized " +
               least +
               "\n"
               "xdotool getwindowgeometry $window | grep Geometry >> notes.txt\n"
               "wmctrl -i -c $window";
    };
    const WindowRun large = runInWindow(steps("640x480"));
    EXPECT_EQ(large.notes, "  Geometry: 1280x960\n  Geometry: 640x480\n");
    EXPECT_EQ(large.status, 0);
    // On a 1024 x 768 screen once would leave a third of the height unused: the height is filled.
    const WindowRun small = runInWindow(steps("640x480"), "1024x768");
    EXPECT_EQ(small.notes, "  Geometry: 938x704\n  Geometry: 640x480\n");
    EXPECT_EQ(small.status, 0);
    // At 200 % the smallest window is twice as large, the same size to the eye.
    const WindowRun dense = runInWindow(steps("1280x960"), "1920x1080",
                                        "printf 'Xft.dpi: 192\\n' | xrdb -nocpp -merge");
    EXPECT_EQ(dense.notes.substr(dense.notes.find('\n') + 1), "  Geometry: 1280x960\n");
    EXPECT_EQ(dense.status, 0);
}

TEST(WindowTest, AltEnterAndF11ToggleFullscreen) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    const WindowRun run = runInWindow(
        "state() { xprop -id $window _NET_WM_STATE | grep -c FULLSCREEN >> notes.txt; }\n"
        "xdotool windowfocus --sync $window\n"
        "xdotool key alt+Return; sleep 0.5; state\n"
        "xdotool key F11; sleep 0.5; state\n"
        "xdotool key F11; sleep 0.5; state\n"
        "wmctrl -i -c $window");
    EXPECT_EQ(run.notes, "1\n0\n1\n");
    EXPECT_EQ(run.status, 0);
}

TEST(WindowTest, TheKeypadGivesDigitsWithNumLockOnAndEndWithItOff) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // Keypad 1 is End with NumLock off, which the main menu ignores; with NumLock on it is "1",
    // the Horizon display.
    const WindowRun run = runInWindow(
        "title() { xdotool getwindowname $window >> notes.txt; }\n"
        "xdotool windowfocus --sync $window\n"
        "xdotool key --clearmodifiers 87; idle; title\n"
        "xdotool key Num_Lock; xdotool key 87\n"
        "timeout 30 xdotool search --sync --name '^ZENTAR - Horizon$' >/dev/null; title\n"
        "wmctrl -i -c $window");
    EXPECT_EQ(run.notes, "ZENTAR\nZENTAR - Horizon\n");
}

TEST(WindowTest, ClicksInTheBlackBarsDoNothingAndOnThePictureTheyCount) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // 1600 x 960 shows the menu twice its size between bars 160 pixels wide. Row 9 holds
    // "1 - Horizon" at its left: 325 pixels down, 260 across is on it; 60 across is the bar
    // beside it, which once counted as the screen's edge.
    const WindowRun run = runInWindow(
        "title() { xdotool getwindowname $window >> notes.txt; }\n"
        "xdotool windowsize $window 1600 960; sized 1600x960\n"
        "xdotool mousemove --window $window 60 325 click 1; sleep 1; idle; title\n"
        "xdotool mousemove --window $window 260 325 click 1\n"
        "timeout 30 xdotool search --sync --name '^ZENTAR - Horizon$' >/dev/null; title\n"
        "wmctrl -i -c $window");
    EXPECT_EQ(run.notes, "ZENTAR\nZENTAR - Horizon\n");
    EXPECT_EQ(run.status, 0);
}

TEST(WindowTest, SigtermEndsTheProgramAtOnceAsClosingTheWindowDoes) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // On the menu and in a display that waits for the clock's next second.
    const WindowRun menu = runInWindow("kill -TERM $pid");
    EXPECT_EQ(menu.status, 0) << menu.terminal;
    EXPECT_NE(menu.terminal.find(kClosingLine), std::string::npos) << menu.terminal;
    EXPECT_EQ(menu.terminal.find("Ctrl-Break"), std::string::npos) << menu.terminal;
    const WindowRun horizon = runInWindow(
        "xdotool windowfocus --sync $window key 1\n"
        "timeout 30 xdotool search --sync --name '^ZENTAR - Horizon$' >/dev/null\n"
        "sleep 1; kill -TERM $pid");
    EXPECT_EQ(horizon.status, 0) << horizon.terminal;
    EXPECT_NE(horizon.terminal.find(kClosingLine), std::string::npos) << horizon.terminal;
}

TEST(WindowTest, PauseHaltsUntilTheNextKeyAndCtrlPauseIsCtrlBreak) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // The "1" after Pause only ends the halt; the next "1" opens the Horizon display.
    const WindowRun pause = runInWindow(
        "title() { xdotool getwindowname $window >> notes.txt; }\n"
        "xdotool windowfocus --sync $window key Pause; sleep 0.5; xdotool key 1; sleep 1; idle\n"
        "title\n"
        "xdotool key 1\n"
        "timeout 30 xdotool search --sync --name '^ZENTAR - Horizon$' >/dev/null; title\n"
        "wmctrl -i -c $window");
    EXPECT_EQ(pause.notes, "ZENTAR\nZENTAR - Horizon\n");
    EXPECT_EQ(pause.status, 0) << pause.terminal;
    const WindowRun ctrlPause = runInWindow("xdotool windowfocus --sync $window key ctrl+Pause");
    EXPECT_EQ(ctrlPause.status, 130) << ctrlPause.terminal;
}

TEST(WindowTest, PickModeByClickHasTheArrowUnderThePointerFollowingItPastTheWindowsEdge) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // The window shows the Horizon display at twice its size. A click at 400, 300 opens pick mode
    // with the arrow there; 100 moves of 2 pixels left take it 200 pixels left, as far as the
    // desktop's pointer went; 150 more go on past the window's left edge, and the arrow with them:
    // it wraps to the right edge (x 632 of 640) and goes on 49 more.
    const WindowRun run = runInWindow(
        "xdotool windowfocus --sync $window key 1\n"
        "timeout 30 xdotool search --sync --name '^ZENTAR - Horizon$' >/dev/null; sleep 1\n"
        "xdotool mousemove --window $window 400 300 click 1; sleep 1; idle\n"
        "$grab $window > clicked.ppm\n"
        "for i in $(seq 100); do xdotool mousemove_relative -- -2 0; done; sleep 0.5; idle\n"
        "$grab $window > moved.ppm\n"
        "for i in $(seq 150); do xdotool mousemove_relative -- -2 0; done; sleep 0.5; idle\n"
        "$grab $window > beyond.ppm\n"
        "wmctrl -i -c $window");
    EXPECT_EQ(run.status, 0) << run.terminal;
    // The first movement after the pointer is held may be lost: a pixel of the picture.
    const auto near = [](const std::vector<std::pair<int, int>>& corners, int x, int y) {
        return std::any_of(corners.begin(), corners.end(), [&](const auto& corner) {
            return std::abs(corner.first - x) <= 2 && corner.second == y;
        });
    };
    const auto clicked = arrowCorners(readGrab(run.directory / "clicked.ppm"), 2);
    EXPECT_TRUE(near(clicked, 400, 300)) << clicked.size();
    const auto moved = arrowCorners(readGrab(run.directory / "moved.ppm"), 2);
    EXPECT_TRUE(near(moved, 200, 300)) << moved.size();
    const auto beyond = arrowCorners(readGrab(run.directory / "beyond.ppm"), 2);
    EXPECT_TRUE(near(beyond, 2 * (632 - 49), 300)) << beyond.size();
}

TEST(WindowTest, FullscreenOnALaptopScreenTheMenuFillsTheHeight) {
    if (!toolsPresent()) GTEST_SKIP() << "needs xvfb-run, xdotool, wmctrl, openbox and script";
    // 1366 x 768: the menu's blue screen is 1024 x 768, scaled by area, between black bars.
    const WindowRun run = runInWindow(
        "xdotool windowfocus --sync $window key F11; sized 1366x768\n"
        "$grab $window > fullscreen.ppm\n"
        "wmctrl -i -c $window",
        "1366x768");
    EXPECT_EQ(run.status, 0);
    const WindowPicture picture = readGrab(run.directory / "fullscreen.ppm");
    ASSERT_EQ(picture.width, 1366);
    ASSERT_EQ(picture.height, 768);
    int left = -1;
    int right = -1;
    for (int x = 0; x < picture.width; ++x) {
        if (picture.at(x, 384) == 0) continue;
        if (left < 0) left = x;
        right = x;
    }
    EXPECT_EQ(left, 171);
    EXPECT_EQ(right, 171 + 1023);
    EXPECT_NE(picture.at(683, 0), 0u);
    EXPECT_NE(picture.at(683, 767), 0u);
}

}  // namespace
