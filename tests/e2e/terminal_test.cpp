// The terminal front end, run for real in tmux: keys typed with send-keys, the screen read back
// with capture-pane (characters and their colours).
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/zentar_run.h"

namespace {

using Clock = std::chrono::steady_clock;

// Everything a test may wait for comes within this; under the sanitizers start-up is slower.
constexpr auto kPatience = std::chrono::seconds(30);

std::string commandOutput(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
        pclose(pipe);
    }
    return output;
}

// One cell of a captured pane.
struct Cell {
    std::string character;             // UTF-8
    uint32_t foreground = 0xFFFFFFFF;  // 0xRRGGBB, or ~0 for the terminal's default
    uint32_t background = 0xFFFFFFFF;
};

// What capture-pane -e printed, as rows of cells.
class Screen {
  public:
    explicit Screen(const std::string& captured) {
        std::stringstream lines(captured);
        std::string line;
        while (std::getline(lines, line)) rows_.push_back(parse(line));
    }
    int rows() const { return static_cast<int>(rows_.size()); }
    // Row `row` (from 1) as text.
    std::string text(int row) const {
        std::string line;
        if (row < 1 || row > rows()) return line;
        for (const Cell& cell : rows_[static_cast<size_t>(row - 1)]) line += cell.character;
        return line;
    }
    std::string all() const {
        std::string screen;
        for (int row = 1; row <= rows(); ++row) screen += text(row) + "\n";
        return screen;
    }
    // The cell at column, row (from 1); a blank default cell past the end of a row.
    Cell at(int column, int row) const {
        if (row < 1 || row > rows()) return {" "};
        const std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)];
        if (column < 1 || column > static_cast<int>(cells.size())) return {" "};
        return cells[static_cast<size_t>(column - 1)];
    }
    // Where `text` starts on `row` (column from 1), or 0.
    int find(int row, const std::string& text) const {
        const std::string line = this->text(row);
        const size_t at = line.find(text);
        if (at == std::string::npos) return 0;
        int column = 1;  // count characters, not bytes
        for (size_t index = 0; index < at; ++index) {
            if ((static_cast<unsigned char>(line[index]) & 0xC0) != 0x80) ++column;
        }
        return column;
    }

  private:
    static std::vector<Cell> parse(const std::string& line) {
        std::vector<Cell> cells;
        uint32_t foreground = 0xFFFFFFFF;
        uint32_t background = 0xFFFFFFFF;
        for (size_t index = 0; index < line.size();) {
            if (line[index] == '\x1B' && index + 1 < line.size() && line[index + 1] == '[') {
                const size_t end = line.find_first_of("ABCDEFGHJKSTfmnsu", index + 2);
                if (end == std::string::npos) break;
                if (line[end] == 'm')
                    applyColours(line.substr(index + 2, end - index - 2), foreground, background);
                index = end + 1;
                continue;
            }
            size_t length = 1;
            const auto lead = static_cast<unsigned char>(line[index]);
            if (lead >= 0xF0) {
                length = 4;
            } else if (lead >= 0xE0) {
                length = 3;
            } else if (lead >= 0xC0) {
                length = 2;
            }
            cells.push_back({line.substr(index, length), foreground, background});
            index += length;
        }
        return cells;
    }
    static void applyColours(const std::string& parameters, uint32_t& foreground,
                             uint32_t& background) {
        std::vector<int> values;
        std::stringstream list(parameters);
        std::string value;
        while (std::getline(list, value, ';'))
            values.push_back(value.empty() ? 0 : std::stoi(value));
        if (values.empty()) values.push_back(0);
        for (size_t index = 0; index < values.size(); ++index) {
            const int code = values[index];
            if (code == 0) {
                foreground = background = 0xFFFFFFFF;
            } else if (code == 39) {
                foreground = 0xFFFFFFFF;
            } else if (code == 49) {
                background = 0xFFFFFFFF;
            } else if ((code == 38 || code == 48) && index + 4 < values.size() &&
                       values[index + 1] == 2) {
                const auto rgb = static_cast<uint32_t>(
                    (values[index + 2] << 16) | (values[index + 3] << 8) | values[index + 4]);
                (code == 38 ? foreground : background) = rgb;
                index += 4;
            }
        }
    }

    std::vector<std::vector<Cell>> rows_;
};

// A tmux server of the test's own (a private socket), one pane running a shell command.
class Tmux {
  public:
    Tmux(const std::string& name, const std::string& command, int columns, int rows)
        : socket_("zentar-" + name + "-" + std::to_string(getpid())) {
        run("kill-server");
        run("-f /dev/null new-session -d -s main -x " + std::to_string(columns) + " -y " +
            std::to_string(rows) + " " + e2e::quoted(command));
    }
    ~Tmux() { run("kill-server"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    std::string run(const std::string& arguments) const {
        return commandOutput("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
    }
    void keys(const std::string& keys) const { run("send-keys -t main " + keys); }
    Screen capture() const { return Screen(run("capture-pane -e -p -t main")); }
    bool alternateScreen() const {
        return run("display-message -p -t main '#{alternate_on}'").rfind("1", 0) == 0;
    }
    // Waits until the screen shows what `shows` looks for; the last screen when it never does.
    Screen waitFor(const std::function<bool(const Screen&)>& shows) const {
        const Clock::time_point end = Clock::now() + kPatience;
        for (;;) {
            Screen screen = capture();
            if (shows(screen) || Clock::now() > end) return screen;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
    }
    Screen waitForText(const std::string& text) const {
        return waitFor(
            [&](const Screen& screen) { return screen.all().find(text) != std::string::npos; });
    }

  private:
    std::string socket_;
};

// zentar in a tmux pane of 100 x 30, on the bundled catalogues, at a fixed moment. The pane's
// shell records the terminal's modes before and after, and the exit status.
class TerminalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        std::replace(name.begin(), name.end(), '/', '.');  // a parameter's name follows a slash
        directory_ = std::filesystem::path(::testing::TempDir()) / ("terminal." + name);
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        const std::string program = e2e::withBundledCatalogues("tmux." + name);
        // The pane's shell runs a script: it keeps the quoting of the command out of tmux's.
        // The program runs in a shell of its own, which notes its process number.
        std::ofstream(directory_ / "zentar.sh")
            << "echo $$ > pid.txt\n"
            << "exec env -u DISPLAY -u WAYLAND_DISPLAY -u ZENTAR_VIDEO TERM=xterm-256color "
               "COLORTERM=truecolor "
            << program << " ZENTAR_CLOCK='1989-12-31 18:00:00' " << e2e::quoted(ZENTAR_PROGRAM)
            << " " << options() << (errorOutputToFile() ? " 2>stderr.txt" : "") << "\n";
        std::ofstream(directory_ / "run.sh") << "cd " << e2e::quoted(directory_.string()) << "\n"
                                             << "stty -a > before.txt\n"
                                             << "sh zentar.sh\n"
                                             << "status=$?\n"
                                             << "stty -a > after.txt\n"
                                             << "echo $status > status.txt\n"
                                             << "exec sleep 600\n";
        std::ofstream(directory_ / "shell.sh") << "cd " << e2e::quoted(directory_.string()) << "\n"
                                               << "PS1='$ ' exec bash --norc --noprofile -i\n";
        const std::string command =
            "sh " + (directory_ / (interactiveShell() ? "shell.sh" : "run.sh")).string();
        tmux_ = std::make_unique<Tmux>(name, command, columns(), rows());
    }

    virtual int columns() const { return 100; }
    virtual int rows() const { return 30; }

    virtual std::string options() const { return "-s"; }
    // Whether the pane runs an interactive shell with job control, which the test types the
    // command to, instead of run.sh.
    virtual bool interactiveShell() const { return false; }
    virtual bool errorOutputToFile() const { return true; }

    // Waits for the program to end; its exit status, or -1 when it does not end.
    int status() const {
        const Clock::time_point end = Clock::now() + kPatience;
        while (Clock::now() < end) {
            const std::string status = file("status.txt");
            if (!status.empty() && status.back() == '\n') return std::atoi(status.c_str());
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
        return -1;
    }
    std::string file(const std::string& name) const {
        std::ifstream in(directory_ / name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The modes as stty shows them; after a resize, without the first line (the size).
    void expectTerminalGivenBack(bool resized = false) const {
        EXPECT_FALSE(tmux_->alternateScreen());
        const auto modes = [&](const std::string& name) {
            const std::string all = file(name);
            return resized ? all.substr(std::min(all.size(), all.find('\n'))) : all;
        };
        EXPECT_FALSE(file("before.txt").empty());
        EXPECT_EQ(modes("after.txt"), modes("before.txt"));
        EXPECT_EQ(tmux_->run("display-message -p -t main '#{mouse_any_flag}#{cursor_flag}'"),
                  "01\n");  // no mouse reporting, the cursor shown
    }
    Screen waitForMenu() const { return tmux_->waitForText("Z E N T A R"); }

    std::filesystem::path directory_;
    std::unique_ptr<Tmux> tmux_;
};

// The menu's 80 x 25 screen lies centred in the pane of 100 x 30: columns 11.., rows 3...
constexpr int kLeft = 11;
constexpr int kTop = 3;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlue = 0x0000AA;
constexpr uint32_t kDarkGrey = 0x555555;
const std::string kMenuTitleRow =
    " ║                                 Z E N T A R                                ║ ";

TEST_F(TerminalTest, TheMainMenuShowsItsTextsAndColoursAndEscYEnds) {
    const Screen menu = waitForMenu();
    ASSERT_TRUE(tmux_->alternateScreen());
    EXPECT_EQ(menu.find(kTop + 2, kMenuTitleRow), kLeft) << menu.all();
    EXPECT_EQ(menu.find(kTop + 3, "Planetarium Simulator"), kLeft + 30);
    // White on blue, the frame and the title alike.
    for (const auto& [column, row] : {std::pair{kLeft, kTop}, {kLeft + 35, kTop + 2}}) {
        EXPECT_EQ(menu.at(column, row).foreground, kWhite) << column << "," << row;
        EXPECT_EQ(menu.at(column, row).background, kBlue) << column << "," << row;
    }

    tmux_->keys("Escape");
    tmux_->waitForText("Exit Zentar? (Y/N)");
    tmux_->keys("y");
    EXPECT_EQ(status(), 0) << file("stderr.txt");
    expectTerminalGivenBack();
    // Without a sound card the speaker is silent and the sound libraries say nothing.
    EXPECT_EQ(file("stderr.txt"), "");
    // The closing screen stays in the terminal, as it stayed on the PC's screen.
    EXPECT_NE(tmux_->capture().all().find("Thank you for watching the sky with ZENTAR."),
              std::string::npos);
}

TEST_F(TerminalTest, ATableScreenShowsItsRows) {
    waitForMenu();
    tmux_->keys("9");
    const Screen table = tmux_->waitForText("The following are for   12/31/1989   18:0");
    const int row = kTop + 2;
    EXPECT_EQ(table.find(row, "The following are for   12/31/1989   18:0"), kLeft) << table.all();
    EXPECT_NE(table.all().find("Jup"), std::string::npos);
    tmux_->keys("Escape");
    waitForMenu();
    tmux_->keys("Escape y");  // Esc and y in one read
    EXPECT_EQ(status(), 0) << file("stderr.txt");
}

TEST_F(TerminalTest, TheHorizonDisplayShowsTheHorizonAndTheLegend) {
    waitForMenu();
    tmux_->keys("1");
    const Screen sky = tmux_->waitFor([](const Screen& screen) {
        const std::string all = screen.all();
        return all.find("South") != std::string::npos && all.find("Plu") != std::string::npos;
    });
    const std::string all = sky.all();
    for (const char* text : {"Sun", "Moon", "Mer", "Ven", "Mars", "Jup", "Sat", "Ura", "Nep", "Plu",
                             "East", "South", "West", "Updating: Real Time"}) {
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    }
    // The horizon: a row of dark grey dots across the picture, about "South".
    int southRow = 0;
    for (int row = 1; row <= sky.rows() && southRow == 0; ++row) {
        if (sky.find(row, "South") != 0) southRow = row;
    }
    ASSERT_GT(southRow, 1);
    int horizonCells = 0;
    for (const int row : {southRow - 1, southRow}) {
        int cells = 0;
        for (int column = 1; column <= 100; ++column) {
            const Cell cell = sky.at(column, row);
            if (cell.character != " " && cell.foreground == kDarkGrey) ++cells;
        }
        horizonCells = std::max(horizonCells, cells);
    }
    EXPECT_GT(horizonCells, 60) << sky.all();

    tmux_->keys("Escape");
    waitForMenu();
    tmux_->keys("Escape");
    tmux_->waitForText("Exit Zentar? (Y/N)");
    tmux_->keys("y");
    EXPECT_EQ(status(), 0) << file("stderr.txt");
}

TEST_F(TerminalTest, CtrlCIsCtrlBreakAndGivesTheTerminalBack) {
    waitForMenu();
    tmux_->keys("C-c");
    tmux_->waitForText("Ctrl-Break Terminated Program at Your Request.");
    EXPECT_EQ(status(), 130) << file("stderr.txt");
    expectTerminalGivenBack();
}

TEST_F(TerminalTest, AResizeRedrawsAndASmallTerminalIsAskedToGrow) {
    waitForMenu();
    tmux_->run("resize-window -t main -x 70 -y 20");
    const Screen small = tmux_->waitForText("Please enlarge the terminal to at least 80 x 25");
    EXPECT_EQ(small.find(1, "Please enlarge the terminal to at least 80 x 25 (it is 70 x 20"), 1)
        << small.all();
    tmux_->run("resize-window -t main -x 84 -y 27");
    const Screen again = tmux_->waitForText("Z E N T A R");
    EXPECT_EQ(again.find(2 + 2, "Z E N T A R"), 3 + 35) << again.all();  // centred anew
    EXPECT_EQ(again.all().find("Please enlarge"), std::string::npos);
    tmux_->keys("Escape y");
    EXPECT_EQ(status(), 0) << file("stderr.txt");
    expectTerminalGivenBack(true);
}

TEST_F(TerminalTest, SigtermGivesTheTerminalBack) {
    waitForMenu();
    ASSERT_TRUE(tmux_->alternateScreen());
    const int program = std::atoi(file("pid.txt").c_str());
    ASSERT_GT(program, 0);
    kill(program, SIGTERM);
    EXPECT_EQ(status(), 128 + SIGTERM);
    expectTerminalGivenBack();
}

// Every signal that ends the program gives the terminal back first, then ends it as the signal
// does.
class TerminalSignalTest : public TerminalTest, public ::testing::WithParamInterface<int> {};

TEST_P(TerminalSignalTest, TheSignalEndsTheProgramWithTheTerminalGivenBack) {
    waitForMenu();
    const int program = std::atoi(file("pid.txt").c_str());
    ASSERT_GT(program, 0);
    kill(program, GetParam());
    EXPECT_EQ(status(), 128 + GetParam());
    expectTerminalGivenBack();
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalSignalTest,
                         ::testing::Values(SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

TEST_F(TerminalTest, ACrashSignalGivesTheTerminalBack) {
    waitForMenu();
    const int program = std::atoi(file("pid.txt").c_str());
    ASSERT_GT(program, 0);
    kill(program, SIGSEGV);
    EXPECT_NE(status(), 0);  // the signal's own end, or the sanitizer's report of it
    expectTerminalGivenBack();
}

// In the smallest terminal the program takes: its texts over the sky still read in full.
class SmallTerminalTest : public TerminalTest {
  protected:
    int columns() const override { return 80; }
    int rows() const override { return 25; }
};

TEST_F(SmallTerminalTest, FindsBoxAndTheLegendReadInFullAt80By25) {
    waitForMenu();
    tmux_->keys("1");
    tmux_->waitForText("Updating: Real Time");
    tmux_->keys("f");
    const Screen box = tmux_->waitForText("match abc123");
    for (const char* text : {"Enter Pattern (*,? are wild)", "ie. *12? would", "match abc123", "->",
                             "Updating: Real Time"}) {
        EXPECT_NE(box.all().find(text), std::string::npos) << text << "\n" << box.all();
    }
    tmux_->keys("sirius Enter");
    const Screen found = tmux_->waitForText("(Y / N / Q)");
    for (const char* text : {"Is this it?", "Sirius in Canis Major", "(Y / N / Q)"}) {
        EXPECT_NE(found.all().find(text), std::string::npos) << text << "\n" << found.all();
    }
    // Closed, the box gives the legend back.
    tmux_->keys("q");
    tmux_->waitForText("Press any Key");
    tmux_->keys("Space");
    const Screen after = tmux_->waitFor([](const Screen& screen) {
        return screen.all().find("Press any Key") == std::string::npos;
    });
    for (const char* text : {"Sun", "Moon", "Mer", "Ven", "Mars", "Jup", "Sat", "Updating"}) {
        EXPECT_NE(after.all().find(text), std::string::npos) << text << "\n" << after.all();
    }
    tmux_->keys("Escape");
    waitForMenu();
    tmux_->keys("Escape y");
    EXPECT_EQ(status(), 0) << file("stderr.txt");
}

// The pick pointer is an arrow in the cell of its tip, and moves with the keys; it is gone
// when pick mode ends.
TEST_F(SmallTerminalTest, ThePickPointerIsAnArrow) {
    const auto arrowAt = [](const Screen& screen) {
        for (int row = 1; row <= screen.rows(); ++row) {
            const int column = screen.find(row, "↖");
            if (column != 0) return std::pair{column, row};
        }
        return std::pair{0, 0};
    };
    waitForMenu();
    tmux_->keys("1");
    const Screen sky = tmux_->waitForText("Updating: Real Time");
    EXPECT_EQ(arrowAt(sky).first, 0) << sky.all();
    tmux_->keys("p");
    const Screen picking = tmux_->waitFor([&](const Screen& screen) {
        return arrowAt(screen).first != 0 && screen.all().find("Esc to Exit") != std::string::npos;
    });
    const auto [column, row] = arrowAt(picking);
    ASSERT_NE(column, 0) << picking.all();
    EXPECT_EQ(picking.at(column, row).foreground, kWhite);
    EXPECT_EQ(picking.at(column, row).background, 0u);
    tmux_->keys("Down Down Down");  // 8 pixels each
    const Screen moved = tmux_->waitFor([&](const Screen& screen) {
        const auto [newColumn, newRow] = arrowAt(screen);
        return newColumn != 0 && newRow > row;
    });
    EXPECT_EQ(arrowAt(moved).first, column) << moved.all();
    EXPECT_GT(arrowAt(moved).second, row) << moved.all();
    tmux_->keys("Escape");
    const Screen after = tmux_->waitFor(
        [](const Screen& screen) { return screen.all().find("Esc to Exit") == std::string::npos; });
    EXPECT_EQ(arrowAt(after).first, 0) << after.all();
    tmux_->keys("Escape");
    waitForMenu();
    tmux_->keys("Escape y");
    EXPECT_EQ(status(), 0) << file("stderr.txt");
}

// Started from an interactive shell, as a user starts it.
class TerminalJobControlTest : public TerminalTest {
  protected:
    bool interactiveShell() const override { return true; }
};

TEST_F(TerminalJobControlTest, CtrlZStopsWithTheTerminalGivenBackAndFgTakesItAgain) {
    if (std::system("command -v bash >/dev/null 2>&1") != 0) GTEST_SKIP() << "no bash";
    tmux_->waitForText("$");  // the prompt
    tmux_->keys(
        "'stty -a > before.txt; (sh zentar.sh; s=$?; stty -a > after.txt; "
        "echo $s > status.txt)' Enter");
    waitForMenu();
    tmux_->keys("C-z");
    const Screen stopped = tmux_->waitForText("Stopped");
    EXPECT_NE(stopped.all().find("Stopped"), std::string::npos) << stopped.all();
    EXPECT_FALSE(tmux_->alternateScreen());
    EXPECT_EQ(tmux_->run("display-message -p -t main '#{mouse_any_flag}#{cursor_flag}'"), "01\n");
    const int program = std::atoi(file("pid.txt").c_str());
    ASSERT_GT(program, 0);
    std::ifstream stat("/proc/" + std::to_string(program) + "/stat");
    std::string pid, name, state;
    stat >> pid >> name >> state;
    EXPECT_EQ(state, "T");  // stopped

    tmux_->keys("fg Enter");
    waitForMenu();
    EXPECT_TRUE(tmux_->alternateScreen());
    // Raw again: one key, no Enter, opens the Positions table.
    tmux_->keys("9");
    const Screen table = tmux_->waitForText("The following are for");
    EXPECT_NE(table.all().find("The following are for"), std::string::npos) << table.all();
    tmux_->keys("Escape");
    waitForMenu();
    tmux_->keys("Escape y");
    EXPECT_EQ(status(), 0) << file("stderr.txt");
    expectTerminalGivenBack();
}

// A bad option sounds the signal and ends the program: without a sound card, as the bell.
class TerminalBadOptionTest : public TerminalTest {
  protected:
    std::string options() const override { return "-P0"; }
};

TEST_F(TerminalBadOptionTest, TheSignalRingsTheTerminalsBell) {
    EXPECT_EQ(status(), 255);
    EXPECT_EQ(file("stderr.txt"), "Invalid Printer Pass Count ( must be >= 1 )\n");
    EXPECT_EQ(tmux_->run("display-message -p -t main '#{window_bell_flag}'"), "1\n");
    expectTerminalGivenBack();
}

// The usage text in the terminal: on the PC's screen with its key wait, then left in the
// terminal, which has the error output.
class TerminalHelpTest : public TerminalTest {
  protected:
    std::string options() const override { return "--help"; }
    bool errorOutputToFile() const override { return false; }
};

TEST_F(TerminalHelpTest, TheUsageTextIsShownAndLeftInTheTerminal) {
    const Screen first = tmux_->waitForText("Press any key to continue");
    EXPECT_TRUE(tmux_->alternateScreen());
    EXPECT_NE(first.all().find("ZENTAR {-options}"), std::string::npos) << first.all();
    tmux_->keys("Enter");
    EXPECT_EQ(status(), 0);
    expectTerminalGivenBack();
    const std::string after = tmux_->run("capture-pane -p -S -100 -t main");
    EXPECT_NE(after.find("ZENTAR {-options}"), std::string::npos) << after;
    EXPECT_NE(after.find("OPTIONS ARE CASE SENSITIVE."), std::string::npos) << after;
}

}  // namespace
