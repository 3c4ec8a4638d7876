#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/virtual_printer.h"

extern char** environ;

namespace pc {
namespace {

namespace fs = std::filesystem;
using detail::PdfWriter;
using detail::PrintedSheet;
using detail::VirtualPrinter;
using detail::writeSheetPng;

constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kAnswering = kPrinterNotBusy | kPrinterSelected;
constexpr uint8_t kNotAnswering = kPrinterTimeOut | kPrinterIoError;

fs::path currentPathOrDot() {
    std::error_code fault;
    fs::path here = fs::current_path(fault);
    return fault ? fs::path(".") : here;
}

// Relative destinations are taken from here, whatever the program does later.
const fs::path kStartDirectory = currentPathOrDot();

mode_t fileCreationMask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
const mode_t kFileCreationMask = fileCreationMask();

// Where the bytes of a job go, as ZENTAR_PRINTER says.
struct Target {
    enum class Kind { file, command, pictures, document, spooler, numbered };
    Kind kind = Kind::numbered;
    std::string setting;  // as given; "" when unset
    fs::path path;        // file, pictures, document: resolved against the start directory
    std::string command;  // command: the command line
    std::string queue;    // spooler: the queue; "" the default one
};

bool endsWith(const std::string& text, const char* suffix) {
    const size_t length = std::strlen(suffix);
    if (text.size() < length) return false;
    for (size_t index = 0; index < length; ++index) {
        const char c = text[text.size() - length + index];
        if (std::tolower(static_cast<unsigned char>(c)) != suffix[index]) return false;
    }
    return true;
}

Target currentTarget() {
    const char* setting = std::getenv("ZENTAR_PRINTER");
    Target target;
    target.setting = setting != nullptr ? setting : "";
    const std::string& text = target.setting;
    if (text.empty()) {
        target.kind = Target::Kind::numbered;
        target.path = kStartDirectory;
    } else if (text[0] == '|') {
        target.kind = Target::Kind::command;
        target.command = text.substr(1);
    } else if (text.rfind("lp:", 0) == 0) {
        target.kind = Target::Kind::spooler;
        target.queue = text.substr(3);
    } else {
        target.kind = endsWith(text, ".png")   ? Target::Kind::pictures
                      : endsWith(text, ".pdf") ? Target::Kind::document
                                               : Target::Kind::file;
        target.path = kStartDirectory / text;
    }
    return target;
}

std::string errorText(int error) {
    return std::strerror(error);
}

// A directory the program may create files in.
bool writableDirectory(const fs::path& directory, std::string& why) {
    std::error_code fault;
    if (!fs::is_directory(directory, fault)) {
        why = "there is no directory " + directory.string();
        return false;
    }
    if (access(directory.c_str(), W_OK | X_OK) != 0) {
        why = directory.string() + ": " + errorText(errno);
        return false;
    }
    return true;
}

// The program `name` on PATH.
bool onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= directories.size()) {
        size_t end = directories.find(':', start);
        if (end == std::string::npos) end = directories.size();
        const fs::path directory = end > start ? directories.substr(start, end - start) : ".";
        const fs::path program = directory / name;
        std::error_code fault;
        if (fs::is_regular_file(program, fault) && access(program.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Whether a job for `target` could be delivered now, as far as can be told before it is printed.
bool reachable(const Target& target, std::string& why) {
    std::error_code fault;
    switch (target.kind) {
        case Target::Kind::file:
            if (fs::is_directory(target.path, fault)) {
                why = target.path.string() + " is a directory";
                return false;
            }
            if (fs::exists(target.path, fault)) {
                if (access(target.path.c_str(), W_OK) == 0) return true;
                why = target.path.string() + ": " + errorText(errno);
                return false;
            }
            return writableDirectory(target.path.parent_path(), why);
        case Target::Kind::command:
            if (target.command.find_first_not_of(" \t") != std::string::npos) return true;
            why = "no command follows the |";
            return false;
        case Target::Kind::pictures:
            return writableDirectory(target.path.parent_path(), why);
        case Target::Kind::document:
            if (fs::is_directory(target.path, fault)) {
                why = target.path.string() + " is a directory";
                return false;
            }
            return writableDirectory(target.path.parent_path(), why);
        case Target::Kind::numbered:
            return writableDirectory(target.path, why);
        case Target::Kind::spooler:
            if (onPath("lp")) return true;
            why = "there is no print spooler (lp) on the PATH";
            return false;
    }
    return false;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// One print job: its bytes kept in a spool file until the job ends and is delivered.
struct Job {
    Target target;
    File spool;
    uint64_t bytes = 0;
    bool spoolFailed = false;  // some of its bytes could not be kept
    uint8_t lastByte = 0;
};

// Runs `arguments` (the program looked up on PATH) with standard input from the file `input`,
// from its start, and standard output to /dev/null; waits for it. True when it ended with
// status 0; else says why.
bool runProgram(const std::vector<std::string>& arguments, int input, std::string& why) {
    if (lseek(input, 0, SEEK_SET) != 0) {
        why = errorText(errno);
        return false;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int fault = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (fault != 0) {
        why = arguments[0] + ": " + errorText(fault);
        return false;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            why = errorText(errno);
            return false;
        }
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = WIFEXITED(status)
              ? arguments[0] + " ended with status " + std::to_string(WEXITSTATUS(status))
              : arguments[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}

// Runs the job's bytes through the virtual printer; `sheetDone` receives each sheet.
bool replay(Job& job, const std::function<void(PrintedSheet&&)>& sheetDone, std::string& why) {
    std::FILE* spool = job.spool.get();
    std::rewind(spool);
    VirtualPrinter printer(sheetDone);
    std::vector<uint8_t> chunk(1 << 16);
    size_t count = 0;
    while ((count = std::fread(chunk.data(), 1, chunk.size(), spool)) > 0) {
        for (size_t index = 0; index < count; ++index) printer.receive(chunk[index]);
    }
    if (std::ferror(spool) != 0) {
        why = "the print's bytes cannot be read back";
        return false;
    }
    printer.finish();
    return true;
}

// A new empty file in `directory` for writing a result under, before it gets its name.
std::optional<fs::path> temporaryFile(const fs::path& directory, const std::string& stem,
                                      std::string& why) {
    std::string pattern = (directory / ("." + stem + "-XXXXXX.tmp")).string();
    const int descriptor = mkstemps(pattern.data(), 4);
    if (descriptor < 0) {
        why = directory.string() + ": " + errorText(errno);
        return std::nullopt;
    }
    // The print gets the permissions of any file the user makes, not the private ones of a
    // temporary file.
    fchmod(descriptor, 0666 & ~kFileCreationMask);
    close(descriptor);
    return fs::path(pattern);
}

// Gives the file `from` the name `to` unless a file of that name exists (then errno EEXIST).
bool moveIntoPlace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename.
    std::error_code fault;
    if (fs::exists(to, fault)) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// The highest n of the files PREFIXnSUFFIX in `directory`; 0 when there are none.
long highestNumber(const fs::path& directory, const std::string& prefix,
                   const std::string& suffix) {
    long highest = 0;
    std::error_code fault;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, fault)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string digits =
            name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9) {
            continue;
        }
        highest = std::max(highest, std::stol(digits));
    }
    return highest;
}

// Moves `temporary` to the first free name `name(n)` with n from `first` on; the name it got.
std::optional<fs::path> moveToFreeName(const fs::path& temporary, long first,
                                       const std::function<fs::path(long)>& name,
                                       std::string& why) {
    for (long number = first;; ++number) {
        const fs::path named = name(number);
        if (moveIntoPlace(temporary, named)) return named;
        if (errno != EEXIST) {
            why = named.string() + ": " + errorText(errno);
            return std::nullopt;
        }
    }
}

std::string numbered(long number, int digits) {
    std::string text = std::to_string(number);
    if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
    return text;
}

// How a delivered file is named in the log: as the setting names its directory.
std::string shownName(const Target& target, const fs::path& named) {
    return (fs::path(target.setting).parent_path() / named.filename()).string();
}

bool deliverToFile(Job& job, std::string& where, std::string& why) {
    const Target& target = job.target;
    std::error_code fault;
    const bool existed = fs::exists(target.path, fault);
    const int file = open(target.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (file < 0) {
        why = target.path.string() + ": " + errorText(errno);
        return false;
    }
    struct stat before {};
    const bool regular = fstat(file, &before) == 0 && S_ISREG(before.st_mode);
    std::FILE* spool = job.spool.get();
    std::rewind(spool);
    std::vector<char> chunk(1 << 16);
    bool written = true;
    size_t count = 0;
    while (written && (count = std::fread(chunk.data(), 1, chunk.size(), spool)) > 0) {
        for (size_t done = 0; done < count;) {
            const ssize_t wrote = write(file, chunk.data() + done, count - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) {
                why = target.path.string() + ": " + errorText(wrote < 0 ? errno : ENOSPC);
                written = false;
                break;
            }
            done += static_cast<size_t>(wrote);
        }
    }
    if (written && std::ferror(spool) != 0) {
        why = "the print's bytes cannot be read back";
        written = false;
    }
    if (!written && regular) {
        // Take the partial print off the file again.
        if (ftruncate(file, before.st_size) != 0) why += "; the file keeps part of the print";
    }
    close(file);
    if (!written && !existed) fs::remove(target.path, fault);
    if (written) where = target.setting;
    return written;
}

bool deliverToCommand(Job& job, std::string& where, std::string& why) {
    if (!runProgram({"/bin/sh", "-c", job.target.command}, fileno(job.spool.get()), why)) {
        why = "the command '" + job.target.command + "' failed: " + why;
        return false;
    }
    where = job.target.setting;
    return true;
}

bool deliverPictures(Job& job, std::string& where, std::string& why) {
    const fs::path directory = job.target.path.parent_path();
    const std::string stem = job.target.path.stem().string();
    const std::string extension = job.target.path.extension().string();
    std::vector<fs::path> pictures;  // written under temporary names, then under their own
    bool written = true;
    auto writeSheet = [&](PrintedSheet&& sheet) {
        if (!written) return;
        const std::optional<fs::path> temporary = temporaryFile(directory, stem, why);
        if (!temporary) {
            written = false;
            return;
        }
        pictures.push_back(*temporary);
        if (!writeSheetPng(sheet, temporary->string())) {
            why = temporary->string() + ": the picture cannot be written";
            written = false;
        }
    };
    written = replay(job, writeSheet, why) && written;
    const long first = highestNumber(directory, stem + "-", extension) + 1;
    long next = first;
    size_t placed = 0;
    std::error_code fault;
    for (; written && placed < pictures.size(); ++placed) {
        const std::optional<fs::path> named = moveToFreeName(
            pictures[placed], next,
            [&](long n) { return directory / (stem + "-" + std::to_string(n) + extension); }, why);
        if (!named) {
            written = false;
            break;
        }
        pictures[placed] = *named;
        next = std::stol(named->stem().string().substr(stem.size() + 1)) + 1;
        where += (where.empty() ? "" : " ") + shownName(job.target, *named);
    }
    if (!written) {
        for (const fs::path& picture : pictures) fs::remove(picture, fault);
        where.clear();
        return false;
    }
    if (pictures.empty()) where = job.target.setting;
    return true;
}

// Writes the job's sheets as one PDF under a temporary name in `directory`; the name.
std::optional<fs::path> writeDocument(Job& job, const fs::path& directory, std::string& why) {
    const std::optional<fs::path> temporary = temporaryFile(directory, "zentar-print", why);
    if (!temporary) return std::nullopt;
    bool written = true;
    {
        PdfWriter document(temporary->string());
        written = replay(
            job, [&](PrintedSheet&& sheet) { document.addPage(sheet); }, why);
        if (!document.close() && written) {
            why = temporary->string() + ": the PDF cannot be written";
            written = false;
        }
    }
    if (!written) {
        std::error_code fault;
        fs::remove(*temporary, fault);
        return std::nullopt;
    }
    return temporary;
}

bool deliverDocument(Job& job, std::string& where, std::string& why) {
    const Target& target = job.target;
    const bool numberedFiles = target.kind == Target::Kind::numbered;
    const fs::path directory = numberedFiles ? target.path : target.path.parent_path();
    const std::optional<fs::path> temporary = writeDocument(job, directory, why);
    if (!temporary) return false;
    std::optional<fs::path> named;
    if (numberedFiles) {
        named = moveToFreeName(
            *temporary, highestNumber(directory, "zentar-print-", ".pdf") + 1,
            [&](long n) { return directory / ("zentar-print-" + numbered(n, 3) + ".pdf"); }, why);
    } else {
        const std::string stem = target.path.stem().string();
        const std::string extension = target.path.extension().string();
        if (moveIntoPlace(*temporary, target.path)) {
            named = target.path;
        } else if (errno == EEXIST) {
            named = moveToFreeName(
                *temporary, std::max(highestNumber(directory, stem + "-", extension), 1L) + 1,
                [&](long n) { return directory / (stem + "-" + std::to_string(n) + extension); },
                why);
        } else {
            why = target.path.string() + ": " + errorText(errno);
        }
    }
    if (!named) {
        std::error_code fault;
        fs::remove(*temporary, fault);
        return false;
    }
    where = numberedFiles ? named->filename().string() : shownName(target, *named);
    return true;
}

bool deliverToSpooler(Job& job, std::string& where, std::string& why) {
    std::error_code fault;
    const fs::path directory = fs::temp_directory_path(fault);
    if (fault) {
        why = "there is no directory for temporary files";
        return false;
    }
    const std::optional<fs::path> document = writeDocument(job, directory, why);
    if (!document) return false;
    std::vector<std::string> arguments{"lp"};
    if (!job.target.queue.empty()) {
        arguments.push_back("-d");
        arguments.push_back(job.target.queue);
    }
    arguments.push_back(document->string());
    bool handedOver = false;
    const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        why = errorText(errno);
    } else {
        handedOver = runProgram(arguments, input, why);
        close(input);
    }
    fs::remove(*document, fault);
    if (handedOver) where = job.target.setting;
    return handedOver;
}

bool deliver(Job& job, std::string& where, std::string& why) {
    std::FILE* spool = job.spool.get();
    if (std::fflush(spool) != 0) {
        why = "the print's bytes cannot be kept";
        return false;
    }
    switch (job.target.kind) {
        case Target::Kind::file:
            return deliverToFile(job, where, why);
        case Target::Kind::command:
            return deliverToCommand(job, where, why);
        case Target::Kind::pictures:
            return deliverPictures(job, where, why);
        case Target::Kind::document:
        case Target::Kind::numbered:
            return deliverDocument(job, where, why);
        case Target::Kind::spooler:
            return deliverToSpooler(job, where, why);
    }
    return false;
}

std::string shownSetting(const Target& target) {
    return target.setting.empty() ? "zentar-print-NNN.pdf" : target.setting;
}

void logJob(const Job& job, const std::string& where, const char* outcome) {
    std::string line = "print " + std::to_string(job.bytes) + " " + where;
    if (outcome[0] != '\0') line += std::string(" ") + outcome;
    detail::logEvent(line);
}

struct PrinterPort {
    std::optional<Job> job;   // being printed
    std::optional<Job> held;  // ended, but not yet delivered
    std::string complaint;    // why the printer does not answer, as last told
};

PrinterPort port;

// Tells once on the error output why the printer does not answer, until it answers again.
void complain(const std::string& why) {
    if (why == port.complaint) return;
    port.complaint = why;
    std::fprintf(stderr, "zentar: the printer does not answer: %s\n", why.c_str());
}

// Delivers the held job again; true when it is out (or there was none).
bool deliverHeld() {
    if (!port.held) return true;
    std::string where;
    std::string why;
    if (!deliver(*port.held, where, why)) {
        complain(why);
        return false;
    }
    logJob(*port.held, where, "");
    port.held.reset();
    return true;
}

// Whether the printer takes a byte now: a job it holds goes out first, and a new job starts
// only when its destination can be reached.
bool answering(bool startJob) {
    if (!deliverHeld()) return false;
    if (port.job) return true;
    Target target = currentTarget();
    std::string why;
    if (!reachable(target, why)) {
        complain(why);
        return false;
    }
    if (!startJob) return true;
    File spool(std::tmpfile());
    if (!spool) {
        complain("no temporary file for the print: " + errorText(errno));
        return false;
    }
    port.complaint.clear();
    port.job = Job{std::move(target), std::move(spool)};
    return true;
}

void endJob(bool programEnds) {
    Job job = std::move(*port.job);
    port.job.reset();
    const std::string setting = shownSetting(job.target);
    std::string where;
    std::string why;
    if (job.spoolFailed) {
        why = "its bytes could not all be kept";
    } else if (deliver(job, where, why)) {
        logJob(job, where, "");
        return;
    }
    if (programEnds) {
        logJob(job, setting, "lost");
        std::fprintf(stderr, "zentar: a print to %s is lost: %s\n", setting.c_str(), why.c_str());
        return;
    }
    logJob(job, setting, "failed");
    std::fprintf(stderr,
                 "zentar: a print to %s could not be delivered (%s); the printer keeps it and "
                 "tries again at the next print\n",
                 setting.c_str(), why.c_str());
    port.complaint = why;
    port.held = std::move(job);
}

}  // namespace

uint8_t printerPrint(int printer, uint8_t byte) {
    if (printer != 0 || !answering(true)) return kNotAnswering;
    Job& job = *port.job;
    if (std::fputc(byte, job.spool.get()) == EOF) job.spoolFailed = true;
    ++job.bytes;
    job.lastByte = byte;
    return kAnswering;
}

uint8_t printerStatus(int printer) {
    if (printer != 0 || !answering(false)) return kNotAnswering;
    return kAnswering;
}

namespace detail {

void printerQuietPoint() {
    if (port.job && port.job->lastByte == kFormFeed) endJob(false);
}

void closePrinter() {
    if (port.job) endJob(true);
    if (port.held && !deliverHeld()) {
        const std::string setting = shownSetting(port.held->target);
        logJob(*port.held, setting, "lost");
        std::fprintf(stderr, "zentar: a print to %s is lost: %s\n", setting.c_str(),
                     port.complaint.c_str());
        port.held.reset();
    }
}

void resetPrinterPort() {
    port = PrinterPort{};
}

}  // namespace detail
}  // namespace pc
