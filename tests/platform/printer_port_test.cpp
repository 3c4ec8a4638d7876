#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/printer.h"
#include "platform/system.h"
#include "platform/virtual_printer.h"
#include "tests/support/files.h"
#include "tests/support/png_picture.h"
#include "tests/support/scripted_pc.h"

namespace {

namespace fs = std::filesystem;
using testing_pc::pdfPages;
using testing_pc::readWholeFile;

constexpr uint8_t kEsc = 27;
constexpr uint8_t kCr = 13;
constexpr uint8_t kFf = 12;

void write(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::stringstream stream(text);
    for (std::string line; std::getline(stream, line);) result.push_back(line);
    return result;
}

// The printer port of a PC powered on for each test, with a scratch directory of its own, a
// script that keeps the PC running, and the event log in the directory.
class PrinterPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory = fs::path(::testing::TempDir()) / ("printer." + std::string(test->name()));
        fs::remove_all(directory);
        fs::create_directories(directory);
        savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
        testing_pc::powerOn("log " + (directory / "log.txt").string() + "\npass 1000000\n");
    }
    void TearDown() override {
        unsetenv("ZENTAR_PRINTER");
        setenv("PATH", savedPath.c_str(), 1);
    }

    void target(const std::string& setting) { setenv("ZENTAR_PRINTER", setting.c_str(), 1); }

    // Sends the bytes of one job, each taken by the printer, and lets the program come to a
    // quiet point, where a job that ended with a form feed goes out.
    void print(const std::vector<uint8_t>& bytes) {
        for (const uint8_t byte : bytes) {
            ASSERT_EQ(pc::printerPrint(0, byte) & pc::kPrinterTimeOut, 0) << int{byte};
        }
        pc::endDisplayPass();
    }
    std::vector<std::string> log() const { return lines(readWholeFile(directory / "log.txt")); }
    // The files of the scratch directory besides the log.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            if (name != "log.txt") names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path directory;
    std::string savedPath;
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs `body` with files limited to `bytes`, as a disk that is full beyond them.
template <typename Body>
void withFileSizeLimit(rlim_t bytes, Body body) {
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit limit = previousLimit;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    body();
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);
}

void endProgram() {
    try {
        pc::terminate(0);
    } catch (const testing_pc::ProgramEnded&) {
    }
}

// A sheet with one dot at the head's left end (the top pin), then a blank sheet.
const std::vector<uint8_t> kTwoSheets{2, kEsc, 'L', 1, 0, 0x80, kCr, kFf, kFf};

TEST_F(PrinterPortTest, AFileGetsEachJobsRawBytesAppendedWhenTheJobEnds) {
    const fs::path file = directory / "out.prn";
    write(file, "old");
    target(file.string());
    const std::vector<uint8_t> job{2, 'a', 'b'};
    for (const uint8_t byte : job) pc::printerPrint(0, byte);
    pc::endDisplayPass();
    EXPECT_EQ(readWholeFile(file), "old") << "a job goes out only after its form feed";
    pc::printerPrint(0, kFf);
    pc::endDisplayPass();
    print({'c', kFf});
    EXPECT_EQ(readWholeFile(file),
              "old\x02"
              "ab\x0c"
              "c\x0c");
    EXPECT_EQ(log(),
              (std::vector<std::string>{"print 4 " + file.string(), "print 2 " + file.string()}));
}

TEST_F(PrinterPortTest, TheEndOfTheProgramDeliversTheJobBeingPrinted) {
    const fs::path file = directory / "out.prn";
    target(file.string());
    pc::endDisplayPass();  // the script opens its log
    pc::printerPrint(0, 'x');
    try {
        pc::terminate(0);
    } catch (const testing_pc::ProgramEnded&) {
    }
    EXPECT_EQ(readWholeFile(file), "x");
    EXPECT_EQ(log(), (std::vector<std::string>{"print 1 " + file.string(), "exit 0"}));
}

TEST_F(PrinterPortTest, ACommandGetsTheBytesOnItsStandardInput) {
    const fs::path file = directory / "piped.bin";
    target("|cat > '" + file.string() + "'");
    print(kTwoSheets);
    EXPECT_EQ(readWholeFile(file), std::string(kTwoSheets.begin(), kTwoSheets.end()));
    EXPECT_EQ(log(), (std::vector<std::string>{"print 9 |cat > '" + file.string() + "'"}));
}

TEST_F(PrinterPortTest, PicturesAreNumberedSheetsThatNeverReplaceAFile) {
    write(directory / "chart-1.png", "keep");
    target((directory / "chart.png").string());
    print(kTwoSheets);
    EXPECT_EQ(readWholeFile(directory / "chart-1.png"), "keep");
    EXPECT_EQ(files(), (std::vector<std::string>{"chart-1.png", "chart-2.png", "chart-3.png"}));
    EXPECT_EQ(log(), (std::vector<std::string>{"print 9 " + (directory / "chart-2.png").string() +
                                               " " + (directory / "chart-3.png").string()}));

    // 240 pixels an inch: the dot's column (1/120 inch) two pixels wide, its pin's height
    // (3/216 inch) three and a third pixels high.
    const testing_pc::Picture sheet = testing_pc::readPicture(directory / "chart-2.png");
    ASSERT_EQ(sheet.width, 2040);
    ASSERT_EQ(sheet.height, 2640);
    const uint8_t ink = pc::detail::inkGrey(1);
    const uint32_t dot = (uint32_t{ink} << 16) | (uint32_t{ink} << 8) | ink;
    const int left = 2 * pc::detail::kLeftMargin;
    const int top = pc::detail::kTopMargin * 240 / 216;
    for (const int x : {left, left + 1}) {
        for (const int y : {top, top + 1, top + 2})
            EXPECT_EQ(sheet.at(x, y), dot) << x << ", " << y;
    }
    for (const auto& [x, y] : {std::pair{left - 1, top + 1},
                               {left + 2, top + 1},
                               {left, top - 1},
                               {left, top + 3},
                               {1000, 1000}}) {
        EXPECT_EQ(sheet.at(x, y), 0xFFFFFFu) << x << ", " << y;
    }
    const testing_pc::Picture blank = testing_pc::readPicture(directory / "chart-3.png");
    ASSERT_EQ(blank.width, 2040);
    EXPECT_EQ(blank.at(left, top + 1), 0xFFFFFFu);
}

TEST_F(PrinterPortTest, APdfHoldsOnePagePerFormFeedAndANewPrintGetsANewFile) {
    target((directory / "chart.pdf").string());
    print(kTwoSheets);
    print({2, kEsc, 'L', 1, 0, 0xFF, kCr, kFf});
    EXPECT_EQ(files(), (std::vector<std::string>{"chart-2.pdf", "chart.pdf"}));
    const std::string first = readWholeFile(directory / "chart.pdf");
    EXPECT_EQ(first.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdfPages(first), 2);
    EXPECT_NE(first.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);  // letter
    EXPECT_EQ(pdfPages(readWholeFile(directory / "chart-2.pdf")), 1);
    EXPECT_EQ(log().back(), "print 8 " + (directory / "chart-2.pdf").string());
}

TEST_F(PrinterPortTest, TheSpoolerGetsThePdfOnItsInputWithTheQueueAsOneArgument) {
    // A stand-in for the print spooler: it lists its arguments and the temporary directory's
    // files, and keeps what it was given.
    const fs::path bin = directory / "bin";
    const fs::path temporary = directory / "tmp";
    fs::create_directories(bin);
    fs::create_directories(temporary);
    write(bin / "lp", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + (directory / "arguments").string() +
                          "'\nls -A '" + temporary.string() + "' > '" +
                          (directory / "temporary-files").string() + "'\ncat > '" +
                          (directory / "handed.pdf").string() + "'\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    setenv("TMPDIR", temporary.c_str(), 1);

    const std::string queue = "office; touch " + (directory / "injected").string();
    target("lp:" + queue);
    print(kTwoSheets);
    unsetenv("TMPDIR");
    EXPECT_EQ(lines(readWholeFile(directory / "arguments")),
              (std::vector<std::string>{"-d", queue}));
    EXPECT_FALSE(fs::exists(directory / "injected"));
    EXPECT_EQ(readWholeFile(directory / "temporary-files"), "")
        << "the PDF has no name that a program killed meanwhile would leave behind";
    EXPECT_EQ(pdfPages(readWholeFile(directory / "handed.pdf")), 2);
    EXPECT_EQ(log(), (std::vector<std::string>{"print 9 lp:" + queue}));

    target("lp:");
    print(kTwoSheets);
    EXPECT_EQ(readWholeFile(directory / "arguments"), "\n");  // the default queue
}

TEST_F(PrinterPortTest, ATargetThatCannotBeReachedDoesNotAnswerAndLeavesNothing) {
    fs::create_directories(directory / "folder.pdf");
    const fs::path bin = directory / "bin";  // a PATH without lp
    fs::create_directories(bin);
    const std::vector<std::string> unreachable{
        directory.string(),                            // a directory
        (directory / "missing" / "out.prn").string(),  // a missing directory
        (directory / "missing" / "chart.png").string(),
        (directory / "missing" / "chart.pdf").string(),
        (directory / "folder.pdf").string(),  // a directory named as a PDF
        "lp:",                                // no spooler
        "|",                                  // no command
    };
    setenv("PATH", bin.string().c_str(), 1);
    for (const std::string& setting : unreachable) {
        target(setting);
        EXPECT_NE(pc::printerPrint(0, 2) & pc::kPrinterTimeOut, 0) << setting;
        EXPECT_NE(pc::printerStatus(0) & pc::kPrinterTimeOut, 0) << setting;
        pc::printerPrint(0, kFf);
        pc::endDisplayPass();
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"bin", "folder.pdf"}));
    EXPECT_TRUE(fs::is_empty(directory / "folder.pdf"));
    EXPECT_TRUE(log().empty());
}

TEST_F(PrinterPortTest, AJobThatFailsIsHeldAndTheSecondPrintWaitsUntilItGoesOut) {
    // The command fails until the file "ready" exists.
    const fs::path ready = directory / "ready";
    const fs::path out = directory / "out.bin";
    const std::string setting =
        "|test -e '" + ready.string() + "' && cat >> '" + out.string() + "'";
    target(setting);
    print({'1', kFf});
    EXPECT_EQ(log(), (std::vector<std::string>{"print 2 " + setting + " failed"}));
    EXPECT_NE(pc::printerPrint(0, 2) & pc::kPrinterTimeOut, 0) << "the printer holds the job";
    EXPECT_FALSE(fs::exists(out));

    write(ready, "");
    print({'2', kFf});  // the held job goes out first
    EXPECT_EQ(readWholeFile(out),
              "1\x0c"
              "2\x0c");
    EXPECT_EQ(log().size(), 3u);
    EXPECT_EQ(log().back(), "print 2 " + setting);
}

TEST_F(PrinterPortTest, AFileThatFillsUpKeepsNoPartOfTheJob) {
    // A full disk, as a file size limit: the job's bytes go out only in part.
    const fs::path file = directory / "out.prn";
    write(file, std::string(1000, 'o'));
    target(file.string());
    std::vector<uint8_t> job(300, 'j');
    job.push_back(kFf);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    rlimit limit = previousLimit;
    limit.rlim_cur = 1100;
    setrlimit(RLIMIT_FSIZE, &limit);
    print(job);
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(readWholeFile(file), std::string(1000, 'o'));
    EXPECT_EQ(log(), (std::vector<std::string>{"print 301 " + file.string() + " failed"}));
    // With room again, the next print request delivers the held job whole.
    EXPECT_EQ(pc::printerPrint(0, 2) & pc::kPrinterTimeOut, 0);
    EXPECT_EQ(readWholeFile(file), std::string(1000, 'o') + std::string(job.begin(), job.end()));
    EXPECT_EQ(log().back(), "print 301 " + file.string());
}

TEST_F(PrinterPortTest, ADeviceThatIsFullLosesTheJobAtTheEnd) {
    target("/dev/full");
    print({2, kFf});
    EXPECT_EQ(log(), (std::vector<std::string>{"print 2 /dev/full failed"}));
    try {
        pc::terminate(0);
    } catch (const testing_pc::ProgramEnded&) {
    }
    EXPECT_EQ(log(), (std::vector<std::string>{"print 2 /dev/full failed", "print 2 /dev/full lost",
                                               "exit 0"}));
}

TEST_F(PrinterPortTest, AJobWhoseBytesCannotAllBeKeptIsLostAndSaidSo) {
    // The temporary directory fills while the job is collected.
    const fs::path temporary = directory / "tmp";
    fs::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    const fs::path out = directory / "out.bin";
    const std::string setting = "|cat > '" + out.string() + "'";
    target(setting);
    std::vector<uint8_t> job(200'000, 'j');
    job.push_back(kFf);
    pc::endDisplayPass();  // the script opens its log
    withFileSizeLimit(100'000, [&] {
        for (const uint8_t byte : job) pc::printerPrint(0, byte);
    });
    EXPECT_EQ(pc::printerStatus(0) & (pc::kPrinterIoError | pc::kPrinterTimeOut),
              pc::kPrinterIoError)
        << "the status says the job did not go out";
    EXPECT_FALSE(fs::exists(out)) << "no part of the job is delivered";
    EXPECT_EQ(log(), (std::vector<std::string>{"print 200001 " + setting + " lost"}));

    // The printer answers again; the next job goes out whole, and the lost one never does.
    print({'n', kFf});
    unsetenv("TMPDIR");
    EXPECT_EQ(readWholeFile(out), "n\x0c");
    EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(PrinterPortTest, APipeNobodyReadsIsNotWaitedForAndGetsTheJobOnceItIsRead) {
    const fs::path pipe = directory / "printer.fifo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    target(pipe.string());
    const Clock::time_point start = Clock::now();
    print({'a', kFf});
    EXPECT_LT(secondsSince(start), 1.0);
    EXPECT_EQ(log(), (std::vector<std::string>{"print 2 " + pipe.string() + " failed"}));
    EXPECT_EQ(pc::printerStatus(0) & (pc::kPrinterIoError | pc::kPrinterTimeOut),
              pc::kPrinterIoError);

    // A reader comes: the next print request delivers the held job to it.
    std::string received;
    std::thread reader([&] {
        std::ifstream in(pipe, std::ios::binary);
        received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    });
    bool answered = false;
    for (int attempt = 0; attempt < 500 && !answered; ++attempt) {
        answered = (pc::printerPrint(0, 2) & pc::kPrinterTimeOut) == 0;
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    reader.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(received, "a\x0c");
    EXPECT_EQ(log().back(), "print 2 " + pipe.string());
}

TEST_F(PrinterPortTest, APipeWhoseReaderGoesAwayFailsTheJobAndNothingElse) {
    const fs::path pipe = directory / "printer.fifo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A reader that takes the first bytes and goes away.
    const int end = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(end, 0);
    std::thread reader([end] {
        pollfd ready{end, POLLIN, 0};
        poll(&ready, 1, 10'000);
        char some[10];
        EXPECT_GT(read(end, some, sizeof some), 0);
        close(end);
    });
    target(pipe.string());
    std::vector<uint8_t> job(300'000, 'j');  // more than the pipe holds
    job.push_back(kFf);
    print(job);
    reader.join();
    EXPECT_EQ(log(), (std::vector<std::string>{"print 300001 " + pipe.string() + " failed"}));
}

// A destination that takes part of the job, or none, and never the rest: the program goes on,
// the printer answers with its time-out bit, and at the end the job is given up as lost.
void expectGivenUp(const std::function<void()>& print, const std::string& setting) {
    const Clock::time_point start = Clock::now();
    print();
    EXPECT_LT(secondsSince(start), 4.0) << setting;
    EXPECT_NE(pc::printerStatus(0) & pc::kPrinterTimeOut, 0) << setting;
    EXPECT_NE(pc::printerPrint(0, 2) & pc::kPrinterTimeOut, 0) << setting;
    const Clock::time_point end = Clock::now();
    endProgram();
    EXPECT_LT(secondsSince(end), 8.0) << setting;
}

TEST_F(PrinterPortTest, APipeWhoseReaderTakesNothingMoreDoesNotStopTheProgram) {
    const fs::path pipe = directory / "printer.fifo";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // and never reads
    ASSERT_GE(reader, 0);
    target(pipe.string());
    std::vector<uint8_t> job(300'000, 'j');  // more than the pipe holds
    job.push_back(kFf);
    expectGivenUp([&] { print(job); }, pipe.string());
    close(reader);
    EXPECT_EQ(log(),
              (std::vector<std::string>{"print 300001 " + pipe.string() + " lost", "exit 0"}));
}

TEST_F(PrinterPortTest, ACommandThatDoesNotEndDoesNotStopTheProgramAndIsEndedAtTheEnd) {
    const fs::path pidFile = directory / "pid";
    const std::string setting = "|echo $$ > '" + pidFile.string() + "'; exec sleep 1000";
    target(setting);
    expectGivenUp([&] { print({'a', kFf}); }, setting);
    EXPECT_EQ(log(), (std::vector<std::string>{"print 2 " + setting + " lost", "exit 0"}));
    const pid_t command = std::atoi(readWholeFile(pidFile).c_str());
    ASSERT_GT(command, 0);
    EXPECT_NE(kill(command, 0), 0) << "the command was ended";
}

TEST_F(PrinterPortTest, ASpoolerThatDoesNotReturnDoesNotStopTheProgram) {
    const fs::path bin = directory / "bin";
    fs::create_directories(bin);
    write(bin / "lp", "#!/bin/sh\nexec sleep 1000\n");
    fs::permissions(bin / "lp", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    target("lp:");
    expectGivenUp([&] { print(kTwoSheets); }, "lp:");
    EXPECT_EQ(log(), (std::vector<std::string>{"print 9 lp: lost", "exit 0"}));
}

TEST_F(PrinterPortTest, AFullDiskIsToldOnceUntilThePrinterAnswersAgain) {
    target((directory / "chart.png").string());
    testing::internal::CaptureStderr();
    withFileSizeLimit(1000, [&] {
        print(kTwoSheets);
        for (int request = 0; request < 3; ++request) {
            EXPECT_NE(pc::printerPrint(0, 2) & pc::kPrinterTimeOut, 0);
        }
    });
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(told).size(), 1u) << told;
    EXPECT_EQ(files(), std::vector<std::string>{})
        << "no picture, whole or part, and no other file";
}

}  // namespace
