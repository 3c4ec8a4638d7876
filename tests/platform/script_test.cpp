#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/headless/script.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/snapshot.h"
#include "platform/speaker.h"
#include "tests/support/scripted_pc.h"

namespace {

std::filesystem::path scratch(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) / name;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

TEST(ScriptTest, KeysArriveAsDosCodesOneAtATime) {
    std::vector<int> codes;
    const std::optional<int> status =
        testing_pc::run("key Esc\nkey Up\ntype \"a#\"  # comment\nkey 200\nkey F10\n", [&] {
            for (;;) codes.push_back(pc::readKey());
        });
    EXPECT_EQ(status, 3);  // the script was used up while the program waited
    EXPECT_EQ(codes, (std::vector<int>{27, 0, 72, 'a', '#', 200, 0, 68}));
}

// Tests the keyboard until the front end has been asked once.
bool look() {
    bool waiting = false;
    for (int test = 0; test < pc::kKeyTestsPerLook; ++test) waiting = pc::keyWaiting();
    return waiting;
}

TEST(ScriptTest, TheNextKeyArrivesOnlyAtALookAfterThePreviousWasRead) {
    std::vector<bool> seen;
    std::string read;
    testing_pc::run("key \"x\"\nkey \"y\"\n", [&] {
        seen.push_back(look());  // "x" arrives
        read += static_cast<char>(pc::readKey());
        seen.push_back(!pc::detail::keyBufferEmpty());  // "y" is not there yet
        seen.push_back(look());                         // now it is
        read += static_cast<char>(pc::readKey());
        pc::readKey();
    });
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(read, "xy");
}

TEST(ScriptTest, SnapshotsWaitForAQuietPoint) {
    const auto textFile = scratch("quiet.txt");
    std::filesystem::remove(textFile);
    std::string beforeRead;
    testing_pc::run("key \"k\"\ntext " + textFile.string() + "\n", [&] {
        pc::consoleWrite("first");
        while (!pc::keyWaiting()) {
        }
        pc::readKey();
        // A key test in the middle of work is no quiet point: nothing is written yet.
        pc::keyWaiting();
        beforeRead = std::filesystem::exists(textFile) ? "written" : "not yet";
        pc::consoleWrite(" second");
        pc::waitForInput();
        pc::readKey();
    });
    EXPECT_EQ(beforeRead, "not yet");
    EXPECT_EQ(slurp(textFile).substr(0, 12), "first second");
}

TEST(ScriptTest, PassWaitsForDisplayPassesAndStallsWhenNoneCanCome) {
    const auto textFile = scratch("pass.txt");
    const std::optional<int> status =
        testing_pc::run("pass 2\ntext " + textFile.string() + "\n", [] {
            for (int pass = 1; pass <= 3; ++pass) {
                pc::consolePrint("pass %d ", pass);
                pc::endDisplayPass();
            }
            pc::readKey();
        });
    EXPECT_EQ(status, 3);
    EXPECT_EQ(slurp(textFile).substr(0, 14), "pass 1 pass 2 ");

    EXPECT_EQ(testing_pc::run("pass\n", [] { pc::readKey(); }), 2);
}

TEST(ScriptTest, ClicksAreSeenByTheDriverAndTimeIsVirtual) {
    pc::MouseRegisters reset{0};
    pc::mouseInterrupt(reset);
    pc::MouseRegisters down;
    pc::MouseRegisters up;
    int64_t ticks = 0;
    pc::DateTime after{};
    testing_pc::run(
        "mouse 235 70\npress L\nrelease L\nsleep 61000\n",
        [&] {
            // Mouse changes arrive when the program looks at the keyboard, between its readings
            // of the driver. Each change is taken at the look after the reading, and the next
            // arrives at the look after that.
            ticks = pc::biosTickCount();
            look();  // the move
            down = {5, 0};
            pc::mouseInterrupt(down);
            look();
            look();  // the press
            down = {5, 0};
            pc::mouseInterrupt(down);
            look();
            look();  // the release
            up = {5, 0};
            pc::mouseInterrupt(up);
            look();  // the sleep
            pc::delay(5);
            after = pc::readDateTime();
            pc::readKey();
        },
        "1990-01-01 23:59:30");
    EXPECT_EQ(down.ax, 1);
    EXPECT_EQ(down.bx, 1);
    EXPECT_EQ(down.cx, 232);  // text mode: the top-left corner of the cell
    EXPECT_EQ(down.dx, 64);
    EXPECT_EQ(up.ax, 0);
    EXPECT_EQ(ticks, static_cast<int64_t>(86370 * pc::kTimerHertz / 65536));
    EXPECT_EQ(after.day, 2);
    EXPECT_EQ(after.minute, 0);
    EXPECT_EQ(after.second, 31);  // 61 s of sleep and 5 ms of delay
}

TEST(ScriptTest, TheEventLogRecordsSignalsAndTheExit) {
    const auto logFile = scratch("events.log");
    std::filesystem::remove(logFile);
    static constexpr pc::Tone kNote{1000, 25};
    const std::optional<int> status = testing_pc::run("log " + logFile.string() + "\n", [] {
        pc::playSignal({&kNote, 1}, 5);
        pc::terminate(-1);
    });
    EXPECT_EQ(status, -1);
    EXPECT_EQ(slurp(logFile), "beep 5\nexit 255\n");
}

TEST(ScriptTest, FaultyScriptsAreRefusedWithTheirLine) {
    pc::setExitHook(testing_pc::throwProgramEnded);
    for (const char* script : {"key Enterr\n", "\nclick X\n", "type abc\n", "sleep -1\n", "fly 3\n",
                               "key \"ab\"\n", "mouse 1\n", "pass 0\n"}) {
        EXPECT_FALSE(pc::powerOnScripted(script)) << script;
    }
}

// A file the script names for writing that cannot be written ends the run with status 2 and the
// line named: a snapshot to a full disk (leaving no memory behind in the PNG library's error
// path), a dump, or the event log, whether it cannot be opened or a line of it cannot be written.
TEST(ScriptTest, FilesThatCannotBeWrittenEndTheRunWithStatusTwo) {
    const std::string unreachable = scratch("no-such-directory/out").string();
    for (const std::string& script :
         {std::string("snap /dev/full\n"), "text " + unreachable + "\n",
          "log " + unreachable + "\n", std::string("log /dev/full\n")}) {
        ::testing::internal::CaptureStderr();
        const std::optional<int> status = testing_pc::run(script, [] {
            static constexpr pc::Tone kNote{1000, 25};
            pc::playSignal({&kNote, 1}, 1);
            pc::readKey();
        });
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << script;
        EXPECT_NE(errors.find("zentar: script line 1: cannot write '"), std::string::npos)
            << script << errors;
    }
    // A picture larger than the file's buffer, so that the full disk shows while the PNG library
    // writes, which it reports by its error jump.
    pc::registerLinkedDriver(pc::LinkedDriver::egaVga);
    int driver = pc::kVgaDriver;
    int mode = 2;
    pc::initGraphics(driver, mode, "");
    uint32_t noise = 1;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            noise = noise * 1103515245u + 12345u;
            pc::putPixel(x, y, static_cast<int>((noise >> 16) & 15));
        }
    }
    EXPECT_FALSE(pc::writeScreenPng("/dev/full"));
    pc::closeGraphics();
}

// A script that is not text, or whose lines or whole run beyond what a script may hold, is a
// faulty script, refused with the line where the fault lies.
TEST(ScriptTest, BinaryAndOverlongScriptsAreRefusedWithTheirLine) {
    std::string error;
    const struct {
        std::string text;
        const char* fault;
    } cases[] = {
        {std::string("key Esc\n\0\0\0", 11), "script line 2: not text (a character of code 0)"},
        {"pass\ntype \"\x1b[2J\"\n", "script line 2: not text (a character of code 27)"},
        // A binary input whose first line happens to read as a word is still no text.
        {"\xd5\x83iP\xb1R\n\x93\x01\xfe", "script line 2: not text (a character of code 1)"},
        {"key Esc\n# " + std::string(5000, 'x') + "\n",
         "script line 2: longer than 4096 characters"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(pc::detail::loadScript(test.text, "script", error), nullptr);
        EXPECT_EQ(error, test.fault);
    }
    // Comment lines up to the most a script may hold are taken; one line more is refused at
    // that line.
    const std::string comment = "#" + std::string(3999, 'x') + "\n";
    const size_t lines = pc::detail::kLongestScript / comment.size();
    std::string longest;
    for (size_t line = 0; line < lines; ++line) longest += comment;
    EXPECT_NE(pc::detail::loadScript(longest, "script", error), nullptr) << error;
    EXPECT_EQ(pc::detail::loadScript(longest + comment, "script", error), nullptr);
    EXPECT_EQ(error, "script line " + std::to_string(lines + 1) +
                         ": the script is longer than 16777216 bytes");
    // Tabs, carriage returns and characters beyond ASCII are text.
    EXPECT_NE(pc::detail::loadScript("key\tEsc\r\ntype \"\xe9\"\n", "script", error), nullptr);
}

TEST(ScriptTest, ClockSettingsMustBeRealMoments) {
    pc::DateTime parsed{};
    EXPECT_TRUE(pc::detail::parseDateTime("2024-02-29 23:59:59", parsed));
    EXPECT_EQ(parsed.year, 2024);
    EXPECT_EQ(parsed.second, 59);
    for (const char* text : {"2023-02-29 00:00:00", "1990-13-01 00:00:00", "1990-01-01 24:00:00",
                             "1990-01-01", "1990-01-01 00:00:00x"}) {
        EXPECT_FALSE(pc::detail::parseDateTime(text, parsed)) << text;
    }
}

}  // namespace
