// The terminal front end in a pseudo-terminal of the test's own, whose every byte the test reads:
// what goes out for terminals that tmux cannot stand in for (kitty's images, a terminal outside
// UTF-8, a terminal that cannot place text).
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/zentar_run.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPatience = std::chrono::seconds(30);

// zentar on the bundled catalogues in a pseudo-terminal of 100 x 30 cells of 10 x 20 pixels,
// with `environment` ("NAME=value" words for env) and `options`.
class Pty {
  public:
    Pty(const std::string& name, const std::string& environment, const std::string& options) {
        const std::string command = "exec env -u DISPLAY -u WAYLAND_DISPLAY -u ZENTAR_VIDEO " +
                                    e2e::withBundledCatalogues("pty." + name) +
                                    " ZENTAR_CLOCK='1989-12-31 18:00:00' " + environment + " " +
                                    e2e::quoted(ZENTAR_PROGRAM) + " " + options;
        winsize size{30, 100, 1000, 600};
        child_ = forkpty(&master_, nullptr, nullptr, &size);
        if (child_ == 0) {
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Pty() {
        if (child_ > 0 && status_ < 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) close(master_);
    }
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    void type(const std::string& keys) const {
        if (write(master_, keys.data(), keys.size()) < 0) ADD_FAILURE() << "cannot type";
    }
    // Reads what the program writes until `text` has come (true) or the program ends or the
    // patience runs out (false).
    bool readUntil(const std::string& text) { return readFor(kPatience, text); }
    // Reads what the program writes for `time`.
    void readFor(Clock::duration time) { readFor(time, ""); }
    // Waits for the program's end; its exit status, or -1.
    int status() {
        const Clock::time_point end = Clock::now() + kPatience;
        while (status_ < 0 && Clock::now() < end) readFor(std::chrono::milliseconds(50), "");
        return status_;
    }
    const std::string& output() const { return output_; }

  private:
    bool readFor(Clock::duration time, const std::string& text) {
        const Clock::time_point end = Clock::now() + time;
        const size_t from = output_.size();
        while (Clock::now() < end) {
            if (!text.empty() && output_.find(text, from > text.size() ? from - text.size() : 0) !=
                                     std::string::npos) {
                return true;
            }
            pollfd input{master_, POLLIN, 0};
            if (poll(&input, 1, 20) > 0) {
                char buffer[65536];
                const ssize_t got = read(master_, buffer, sizeof buffer);
                if (got > 0) output_.append(buffer, static_cast<size_t>(got));
                if (got <= 0) noteEnd();
            }
            if (status_ >= 0) break;
        }
        return !text.empty() && output_.find(text, from) != std::string::npos;
    }
    void noteEnd() {
        int wait = 0;
        if (status_ < 0 && waitpid(child_, &wait, WNOHANG) == child_) {
            status_ = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
        }
    }

    int master_ = -1;
    pid_t child_ = -1;
    int status_ = -1;
    std::string output_;
};

std::string testName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// The kitty images in `bytes`: from each a=T to its last piece.
std::vector<size_t> kittyImageSizes(const std::string& bytes) {
    std::vector<size_t> sizes;
    for (size_t at = bytes.find("\x1B_Ga=T"); at != std::string::npos;
         at = bytes.find("\x1B_Ga=T", at + 1)) {
        const size_t last = bytes.find("m=0;", at);
        if (last == std::string::npos) break;
        sizes.push_back(bytes.find("\x1B\\", last) + 2 - at);
    }
    return sizes;
}

TEST(TerminalPtyTest, KittyGetsCompressedImagesOnlyWhenThePictureChanges) {
    Pty pty(testName(), "TERM=xterm-kitty", "");
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    // The title screen's picture went out as few small images.
    const std::vector<size_t> title = kittyImageSizes(pty.output());
    EXPECT_FALSE(title.empty());
    EXPECT_LT(pty.output().size(), 1'000'000u);
    EXPECT_NE(pty.output().find("o=z"), std::string::npos);

    const size_t before = pty.output().size();
    pty.type("1");
    pty.readFor(std::chrono::seconds(3));
    const std::vector<size_t> horizon = kittyImageSizes(pty.output().substr(before));
    ASSERT_FALSE(horizon.empty());
    for (const size_t size : horizon) EXPECT_LE(size, 100'000u);
    std::printf(
        "kitty: %zu bytes before the menu in %zu images; %zu Horizon images, the first "
        "%zu bytes\n",
        before, title.size(), horizon.size(), horizon.front());
    // The real-time sky changes once a second: a few images in three seconds, not one a frame.
    EXPECT_LE(horizon.size(), 8u);

    pty.type("\x1B");
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    pty.type("\x1B");
    ASSERT_TRUE(pty.readUntil("Exit"));
    pty.type("y");
    EXPECT_EQ(pty.status(), 0);
}

// mlterm with COLORTERM=truecolor: the PC's colours in 24 bits, black all round the screen, no
// mouse cursor block before the mouse is used, and the window title saved and given back.
TEST(TerminalPtyTest, TheTerminalIsFilledInTrueColourAndItsTitleGivenBack) {
    Pty pty(testName(), "TERM=mlterm COLORTERM=truecolor", "-s");
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    const std::string& output = pty.output();
    EXPECT_EQ(output.rfind("\x1B[22;0t", 0), 0u);  // the title pushed first
    EXPECT_NE(output.find("\x1B[1;1H\x1B[38;2;0;0;0;48;2;0;0;0m "), std::string::npos);
    EXPECT_NE(output.find("48;2;0;0;170m"), std::string::npos);   // the menu's blue
    EXPECT_EQ(output.find("48;2;170;85;0m"), std::string::npos);  // no cursor block on it
    pty.type("\x1By");
    EXPECT_EQ(pty.status(), 0);
    const size_t end = output.rfind("\x1B[?1049l");
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(output.find("\x1B[23;0t", end), std::string::npos);  // and popped at the end
}

// xterm started with -ti vt340 says it has sixels when asked: it gets them, in the mode's own
// colours; the cursor shape it says the user has comes back at the end.
TEST(TerminalPtyTest, AnXtermThatSaysItHasSixelsGetsThemAndItsCursorShapeBack) {
    Pty pty(testName(), "TERM=xterm-256color", "-s");
    ASSERT_TRUE(pty.readUntil("\x1B[c"));
    EXPECT_NE(pty.output().find("\x1BP$q q\x1B\\"), std::string::npos);
    pty.type("\x1BP1$r4 q\x1B\\\x1B[?63;1;2;4;6;9;15;22c");
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    pty.type("1");
    ASSERT_TRUE(pty.readUntil("\x1BP0;1;0q\"1;1;640;480"));  // 1000 x 580 pixels hold it once
    ASSERT_TRUE(pty.readUntil("\x1B\\"));
    EXPECT_NE(pty.output().find("#14;2;100;100;33"), std::string::npos);  // the Moon's yellow
    pty.type("\x1B");
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    // The Time sub-menu's field editor shows the PC's cursor in its own shape.
    pty.type("\t");
    pty.readFor(std::chrono::milliseconds(200));
    pty.type("\r");
    ASSERT_TRUE(pty.readUntil("Update Mode"));
    pty.type("\x1B");
    pty.readFor(std::chrono::milliseconds(300));
    pty.type("\x1B");
    ASSERT_TRUE(pty.readUntil("Exit"));
    pty.type("y");
    EXPECT_EQ(pty.status(), 0);
    const std::string& output = pty.output();
    const size_t end = output.rfind("\x1B[?1049l");
    ASSERT_NE(end, std::string::npos);
    EXPECT_NE(output.find(" q", output.find("Update Mode")), std::string::npos);
    EXPECT_NE(output.find("\x1B[4 q", end), std::string::npos);
    EXPECT_EQ(output.find("\x1B[0 q", end), std::string::npos);
}

// In the C locale, and on a VT100 whatever the locale.
class TerminalAsciiTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalAsciiTest, TheScreenIsAsciiWithTheLineDrawingSet) {
    Pty pty(std::string(GetParam()).substr(5, 5), GetParam(), "-s");  // xterm, vt100
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    pty.type("1");
    ASSERT_TRUE(pty.readUntil("Updating"));
    pty.readFor(std::chrono::milliseconds(500));
    for (const char byte : pty.output()) {
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "a byte outside ASCII";
    }
    EXPECT_NE(pty.output().find("\x1B(0lqqq"), std::string::npos);  // the menu's frame
    pty.type("\x1B");
    ASSERT_TRUE(pty.readUntil("Z E N T A R"));
    pty.type("\x1By");
    EXPECT_EQ(pty.status(), 0);
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalAsciiTest,
                         ::testing::Values("TERM=xterm-256color LANG=C LC_ALL= LC_CTYPE=",
                                           "TERM=vt100 LANG=C.UTF-8"));

TEST(TerminalPtyTest, AnUnknownChoiceOfPictureIsRefusedInOneLine) {
    Pty pty(testName(), "TERM=xterm-256color ZENTAR_TERMINAL_GRAPHICS=png", "-s");
    EXPECT_EQ(pty.status(), 1);
    EXPECT_NE(pty.output().find("zentar: cannot show the screen in the terminal: "
                                "ZENTAR_TERMINAL_GRAPHICS is \"png\": it must be sixel, kitty or "
                                "symbols"),
              std::string::npos)
        << pty.output();
}

TEST(TerminalPtyTest, ATerminalThatCannotPlaceTextIsRefusedInOneLine) {
    for (const char* type : {"TERM=dumb", "TERM="}) {
        Pty pty(testName() + (type[5] == '\0' ? "-unset" : "-dumb"), type, "-s");
        EXPECT_EQ(pty.status(), 1) << type;
        EXPECT_NE(pty.output().find("zentar: cannot show the screen in the terminal: "),
                  std::string::npos)
            << pty.output();
        EXPECT_EQ(pty.output().find("\x1B[?1049h"), std::string::npos) << type;
    }
}

}  // namespace
