#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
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
// Selected, but busy: it is still taking the last job.
constexpr uint8_t kBusy = kPrinterSelected;
// The last job could not be delivered: it is held, or it is lost.
constexpr uint8_t kFailed = kPrinterSelected | kPrinterIoError;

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

// The system's text for `error`, safe to ask for from the delivery's thread too.
std::string errorText(int error) {
    return std::generic_category().message(error);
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

// Waits of the port, in real time whatever the PC's clock does.
using SteadyClock = std::chrono::steady_clock;
// A delivery that moves none of its bytes for this long does not take the job: the printer
// answers with its time-out bit meanwhile.
constexpr auto kStallLimit = std::chrono::seconds(2);
// At the end of the program a delivery is waited for while it moves, and given up (the job is
// lost) when it has not moved for this long.
constexpr auto kEndPatience = std::chrono::seconds(3);
// How long the program's thread waits for a delivery before it goes on and lets it finish
// meanwhile, when a user works the PC (a script waits while the delivery moves).
constexpr auto kLiveGrace = std::chrono::milliseconds(100);
// How often a delivery that waits for its destination looks again whether it is given up.
constexpr int kLookMilliseconds = 10;

// What the program's thread and a delivery's thread share while the delivery runs.
struct Watch {
    std::atomic<uint64_t> moved{0};  // grows while the delivery makes progress
    std::atomic<bool> cancelled{false};
    std::atomic<bool> finished{false};
};

// A file without a name in `directory`, open for reading and writing: nothing is left behind
// whatever ends the program. Where the file system cannot make one, a file that is given a name
// and loses it at once. -1 (and why) when neither can be made.
int unnamedFile(const fs::path& directory, std::string& why) {
    int descriptor = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string pattern = (directory / ".zentar-spool-XXXXXX").string();
        descriptor = mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor >= 0) unlink(pattern.c_str());
    }
    if (descriptor < 0) why = directory.string() + ": " + errorText(errno);
    return descriptor;
}

// The path by which a file open as `descriptor` can be opened again.
std::string descriptorPath(int descriptor) {
    return "/proc/self/fd/" + std::to_string(descriptor);
}

// The bytes of one job, kept in an unnamed file of the temporary directory until the job is
// delivered. Once a byte could not be kept, the spool says so for good.
class Spool {
  public:
    Spool() = default;
    Spool(Spool&& other) noexcept { *this = std::move(other); }
    Spool& operator=(Spool&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        std::swap(buffer_, other.buffer_);
        std::swap(intact_, other.intact_);
        std::swap(fault_, other.fault_);
        return *this;
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;
    ~Spool() {
        if (descriptor_ >= 0) close(descriptor_);
    }

    bool open(std::string& why) {
        std::error_code fault;
        const fs::path directory = fs::temp_directory_path(fault);
        if (fault) {
            why = "there is no directory for temporary files";
            return false;
        }
        descriptor_ = unnamedFile(directory, why);
        if (descriptor_ < 0) why = "no temporary file for the print: " + why;
        return descriptor_ >= 0;
    }
    void put(uint8_t byte) {
        if (!intact_) return;
        buffer_.push_back(byte);
        if (buffer_.size() >= kChunk) flush();
    }
    // Writes out what is buffered; false when any byte of the job could not be kept.
    bool flush() {
        for (size_t done = 0; intact_ && done < buffer_.size();) {
            const ssize_t wrote = write(descriptor_, buffer_.data() + done, buffer_.size() - done);
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) {
                intact_ = false;
                fault_ = wrote < 0 ? errno : ENOSPC;
            }
            if (wrote > 0) done += static_cast<size_t>(wrote);
        }
        buffer_.clear();
        return intact_;
    }
    bool intact() const { return intact_; }
    int fault() const { return fault_; }  // errno of the write that failed
    int descriptor() const { return descriptor_; }

  private:
    static constexpr size_t kChunk = 1 << 16;
    int descriptor_ = -1;
    std::vector<uint8_t> buffer_;
    bool intact_ = true;
    int fault_ = 0;
};

// One print job: its bytes kept in a spool until the job ends and is delivered.
struct Job {
    Target target;
    Spool spool;
    uint64_t bytes = 0;
    uint8_t lastByte = 0;
    bool failedBefore = false;  // an earlier delivery of it failed, and was told
};

// Reads the job's bytes from the spool, a chunk at a time, into `chunkDone`; false (and why) when
// they cannot be read back, or the delivery is given up.
bool readSpool(const Job& job, Watch& watch, const std::function<bool(const char*, size_t)>& chunk,
               std::string& why) {
    std::vector<char> buffer(1 << 16);
    for (off_t at = 0;;) {
        if (watch.cancelled) {
            why = "it was given up";
            return false;
        }
        const ssize_t count = pread(job.spool.descriptor(), buffer.data(), buffer.size(), at);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            why = "the print's bytes cannot be read back";
            return false;
        }
        if (count == 0) return true;
        if (!chunk(buffer.data(), static_cast<size_t>(count))) return false;
        at += count;
        watch.moved += static_cast<uint64_t>(count);
    }
}

// Runs `arguments` (the program looked up on PATH) in a process group of its own, with standard
// input from the file `input`, from its start, and standard output to /dev/null; waits for it
// while it runs, or ends it when the delivery is given up. True when it ended with status 0; else
// says why.
bool runProgram(const std::vector<std::string>& arguments, int input, Watch& watch,
                std::string& why) {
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
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The program runs with every signal open and at its default, whatever the delivery's
    // thread blocks.
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int fault = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (fault != 0) {
        why = arguments[0] + ": " + errorText(fault);
        return false;
    }
    int status = 0;
    off_t read = 0;  // how far the program has read its input: its progress
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) break;
        if (ended < 0 && errno != EINTR) {
            why = errorText(errno);
            return false;
        }
        if (watch.cancelled) {
            kill(-child, SIGKILL);
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            why = arguments[0] + " did not end";
            return false;
        }
        const off_t now = lseek(input, 0, SEEK_CUR);
        if (now != read) {
            read = now;
            ++watch.moved;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kLookMilliseconds));
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    why = WIFEXITED(status)
              ? arguments[0] + " ended with status " + std::to_string(WEXITSTATUS(status))
              : arguments[0] + " was ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}

// Runs the job's bytes through the virtual printer; `sheetDone` receives each sheet.
bool replay(const Job& job, Watch& watch, const std::function<void(PrintedSheet&&)>& sheetDone,
            std::string& why) {
    VirtualPrinter printer(sheetDone);
    const bool read = readSpool(
        job, watch,
        [&](const char* bytes, size_t count) {
            for (size_t index = 0; index < count; ++index)
                printer.receive(static_cast<uint8_t>(bytes[index]));
            return true;
        },
        why);
    if (read) printer.finish();
    return read;
}

// A file being written in a directory that gets its name only when it is complete: an unnamed
// file where the file system allows, else one under a hidden temporary name that is removed
// unless it is given its own.
class PendingFile {
  public:
    PendingFile() = default;
    PendingFile(PendingFile&& other) noexcept { *this = std::move(other); }
    PendingFile& operator=(PendingFile&& other) noexcept {
        std::swap(descriptor_, other.descriptor_);
        std::swap(temporary_, other.temporary_);
        return *this;
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;
    ~PendingFile() {
        if (descriptor_ >= 0) close(descriptor_);
        std::error_code fault;
        if (!temporary_.empty()) fs::remove(temporary_, fault);
    }

    // Starts the file in `directory`, readable and writable as any file the user makes.
    bool create(const fs::path& directory, std::string& why) {
        descriptor_ = open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
            std::string pattern = (directory / ".zentar-print-XXXXXX.tmp").string();
            descriptor_ = mkostemps(pattern.data(), 4, O_CLOEXEC);
            if (descriptor_ >= 0) {
                temporary_ = pattern;
                fchmod(descriptor_, 0666 & ~kFileCreationMask);
            }
        }
        if (descriptor_ < 0) why = directory.string() + ": " + errorText(errno);
        return descriptor_ >= 0;
    }
    // Where the file's contents are written.
    std::string path() const {
        return temporary_.empty() ? descriptorPath(descriptor_) : temporary_.string();
    }
    // Gives the file the name `name` unless a file of that name exists (then errno EEXIST).
    bool giveName(const fs::path& name) {
        if (temporary_.empty()) {
            return linkat(AT_FDCWD, path().c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        }
        if (!moveIntoPlace(temporary_, name)) return false;
        temporary_.clear();
        return true;
    }

  private:
    // Gives the file `from` the name `to` unless a file of that name exists (then errno EEXIST).
    static bool moveIntoPlace(const fs::path& from, const fs::path& to) {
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

    int descriptor_ = -1;
    fs::path temporary_;
};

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

// Names `file` with the first free name `name(n)` with n from `first` on; the name it got.
std::optional<fs::path> nameFreely(PendingFile& file, long first,
                                   const std::function<fs::path(long)>& name, std::string& why) {
    for (long number = first;; ++number) {
        const fs::path named = name(number);
        if (file.giveName(named)) return named;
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

// Writes all of `bytes` to `file`, which may not take them at once (a pipe, a device); false when
// it fails, or takes nothing until the delivery is given up.
bool writeAll(int file, const char* bytes, size_t count, Watch& watch) {
    for (size_t done = 0; done < count;) {
        const ssize_t wrote = write(file, bytes + done, count - done);
        if (wrote > 0) {
            done += static_cast<size_t>(wrote);
            watch.moved += static_cast<uint64_t>(wrote);
            continue;
        }
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0 && errno == EAGAIN) {
            if (watch.cancelled) {
                errno = ETIMEDOUT;
                return false;
            }
            pollfd ready{file, POLLOUT, 0};
            poll(&ready, 1, kLookMilliseconds);
            continue;
        }
        if (wrote == 0) errno = ENOSPC;
        return false;
    }
    return true;
}

bool deliverToFile(Job& job, Watch& watch, std::string& where, std::string& why) {
    const Target& target = job.target;
    std::error_code fault;
    const bool existed = fs::exists(target.path, fault);
    // Opened without waiting: a pipe nobody reads, or a device that is not ready, is said so
    // at once instead of holding the delivery.
    const int file = open(target.path.c_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
    if (file < 0) {
        why = target.path.string() + ": " +
              (errno == ENXIO ? std::string("nobody reads it") : errorText(errno));
        return false;
    }
    struct stat before {};
    const bool regular = fstat(file, &before) == 0 && S_ISREG(before.st_mode);
    bool written = readSpool(
        job, watch,
        [&](const char* bytes, size_t count) {
            if (writeAll(file, bytes, count, watch)) return true;
            why =
                target.path.string() + ": " +
                (errno == ETIMEDOUT ? std::string("it does not take the print") : errorText(errno));
            return false;
        },
        why);
    if (!written && regular) {
        // Take the partial print off the file again.
        if (ftruncate(file, before.st_size) != 0) why += "; the file keeps part of the print";
    }
    close(file);
    if (!written && !existed) fs::remove(target.path, fault);
    if (written) where = target.setting;
    return written;
}

bool deliverToCommand(Job& job, Watch& watch, std::string& where, std::string& why) {
    if (!runProgram({"/bin/sh", "-c", job.target.command}, job.spool.descriptor(), watch, why)) {
        why = "the command '" + job.target.command + "' failed: " + why;
        return false;
    }
    where = job.target.setting;
    return true;
}

bool deliverPictures(Job& job, Watch& watch, std::string& where, std::string& why) {
    const fs::path directory = job.target.path.parent_path();
    const std::string stem = job.target.path.stem().string();
    const std::string extension = job.target.path.extension().string();
    std::vector<PendingFile> pictures;  // complete, but without their names yet
    bool written = true;
    auto writeSheet = [&](PrintedSheet&& sheet) {
        if (!written) return;
        PendingFile picture;
        if (!picture.create(directory, why)) {
            written = false;
            return;
        }
        if (!writeSheetPng(sheet, picture.path())) {
            why = directory.string() + ": the picture cannot be written";
            written = false;
            return;
        }
        pictures.push_back(std::move(picture));
    };
    written = replay(job, watch, writeSheet, why) && written;
    if (!written) return false;
    // Every picture is complete: they get their names, numbered on after the highest there.
    long next = highestNumber(directory, stem + "-", extension) + 1;
    std::vector<fs::path> named;
    for (PendingFile& picture : pictures) {
        const std::optional<fs::path> name = nameFreely(
            picture, next,
            [&](long n) { return directory / (stem + "-" + std::to_string(n) + extension); }, why);
        if (!name) {
            std::error_code fault;
            for (const fs::path& earlier : named) fs::remove(earlier, fault);
            return false;
        }
        named.push_back(*name);
        next = std::stol(name->stem().string().substr(stem.size() + 1)) + 1;
    }
    for (const fs::path& name : named)
        where += (where.empty() ? "" : " ") + shownName(job.target, name);
    if (named.empty()) where = job.target.setting;
    return true;
}

// Writes the job's sheets as one PDF into `file` (its path); false and why when it cannot.
bool writeDocument(Job& job, Watch& watch, const std::string& path, std::string& why) {
    PdfWriter document(path);
    const bool replayed = replay(
        job, watch, [&](PrintedSheet&& sheet) { document.addPage(sheet); }, why);
    if (!document.close() && replayed) {
        why = "the PDF cannot be written";
        return false;
    }
    return replayed;
}

bool deliverDocument(Job& job, Watch& watch, std::string& where, std::string& why) {
    const Target& target = job.target;
    const bool numberedFiles = target.kind == Target::Kind::numbered;
    const fs::path directory = numberedFiles ? target.path : target.path.parent_path();
    PendingFile document;
    if (!document.create(directory, why)) return false;
    if (!writeDocument(job, watch, document.path(), why)) {
        why = directory.string() + ": " + why;
        return false;
    }
    std::optional<fs::path> named;
    if (numberedFiles) {
        named = nameFreely(
            document, highestNumber(directory, "zentar-print-", ".pdf") + 1,
            [&](long n) { return directory / ("zentar-print-" + numbered(n, 3) + ".pdf"); }, why);
    } else if (document.giveName(target.path)) {
        named = target.path;
    } else if (errno == EEXIST) {
        const std::string stem = target.path.stem().string();
        const std::string extension = target.path.extension().string();
        named = nameFreely(
            document, std::max(highestNumber(directory, stem + "-", extension), 1L) + 1,
            [&](long n) { return directory / (stem + "-" + std::to_string(n) + extension); }, why);
    } else {
        why = target.path.string() + ": " + errorText(errno);
    }
    if (!named) return false;
    where = numberedFiles ? named->filename().string() : shownName(target, *named);
    return true;
}

// The PDF goes to the spooler on its standard input, from an unnamed temporary file.
bool deliverToSpooler(Job& job, Watch& watch, std::string& where, std::string& why) {
    std::error_code fault;
    const fs::path directory = fs::temp_directory_path(fault);
    if (fault) {
        why = "there is no directory for temporary files";
        return false;
    }
    const int document = unnamedFile(directory, why);
    if (document < 0) return false;
    bool handedOver = writeDocument(job, watch, descriptorPath(document), why);
    if (handedOver) {
        std::vector<std::string> arguments{"lp"};
        if (!job.target.queue.empty()) {
            arguments.push_back("-d");
            arguments.push_back(job.target.queue);
        }
        handedOver = runProgram(arguments, document, watch, why);
    }
    close(document);
    if (handedOver) where = job.target.setting;
    return handedOver;
}

bool deliver(Job& job, Watch& watch, std::string& where, std::string& why) {
    switch (job.target.kind) {
        case Target::Kind::file:
            return deliverToFile(job, watch, where, why);
        case Target::Kind::command:
            return deliverToCommand(job, watch, where, why);
        case Target::Kind::pictures:
            return deliverPictures(job, watch, where, why);
        case Target::Kind::document:
        case Target::Kind::numbered:
            return deliverDocument(job, watch, where, why);
        case Target::Kind::spooler:
            return deliverToSpooler(job, watch, where, why);
    }
    return false;
}

// One job on its way to its destination, in a thread of its own, so that a destination that does
// not take it never stops the program.
class Delivery {
  public:
    explicit Delivery(Job&& job) : job_(std::move(job)) {
#ifdef __EMSCRIPTEN__
        // A web page runs no threads, and its destinations are files in the page's memory, which
        // take a print at once: the job is delivered here and now.
        delivered_ = deliver(job_, watch_, where_, why_);
        watch_.finished = true;
#else
        worker_ = std::thread([this] {
            // A reader that goes away (a pipe whose reader ends) fails the write instead of
            // ending the program.
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            delivered_ = deliver(job_, watch_, where_, why_);
            watch_.finished = true;
        });
#endif
        lastMoveAt_ = SteadyClock::now();
    }
    ~Delivery() {
        watch_.cancelled = true;
        if (worker_.joinable()) worker_.join();
    }
    Delivery(const Delivery&) = delete;
    Delivery& operator=(const Delivery&) = delete;

    bool finished() const { return watch_.finished; }
    // Whether it has moved none of the job's bytes for `limit`.
    bool stalled(SteadyClock::duration limit) {
        const uint64_t moved = watch_.moved;
        const SteadyClock::time_point now = SteadyClock::now();
        if (moved != movedSeen_) {
            movedSeen_ = moved;
            lastMoveAt_ = now;
        }
        return now - lastMoveAt_ >= limit;
    }
    // Waits until it has finished, or has stalled for `stallLimit`, or `longest` has passed.
    void await(SteadyClock::duration stallLimit, SteadyClock::duration longest) {
        const SteadyClock::time_point start = SteadyClock::now();
        while (!finished() && !stalled(stallLimit) && SteadyClock::now() - start < longest) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Gives it up: its thread ends soon after, a command it runs is ended.
    void cancel() {
        watch_.cancelled = true;
        if (worker_.joinable()) worker_.join();
    }
    // Once finished (or cancelled): the job back, and how it went.
    Job takeJob() {
        if (worker_.joinable()) worker_.join();
        return std::move(job_);
    }
    bool delivered() const { return delivered_; }
    const std::string& where() const { return where_; }
    const std::string& why() const { return why_; }

  private:
    Job job_;
    Watch watch_;
    bool delivered_ = false;
    std::string where_;
    std::string why_;
    uint64_t movedSeen_ = 0;
    SteadyClock::time_point lastMoveAt_;
    std::thread worker_;
};

std::string shownSetting(const Target& target) {
    return target.setting.empty() ? "zentar-print-NNN.pdf" : target.setting;
}

void logJob(const Job& job, const std::string& where, const char* outcome) {
    std::string line = "print " + std::to_string(job.bytes) + " " + where;
    if (outcome[0] != '\0') line += std::string(" ") + outcome;
    detail::logEvent(line);
}

void reportLost(const Job& job, const std::string& why) {
    const std::string setting = shownSetting(job.target);
    logJob(job, setting, "lost");
    std::fprintf(stderr, "zentar: a print to %s is lost: %s\n", setting.c_str(), why.c_str());
}

struct PrinterPort {
    std::optional<Job> job;              // being printed
    std::unique_ptr<Delivery> delivery;  // on its way
    std::optional<Job> held;             // ended, but not yet delivered
    std::string complaint;               // why the printer does not answer, as last told
    bool lostUntold = false;             // a job was lost, and no status has said so yet
};

PrinterPort port;

// Tells once on the error output why the printer does not answer, until it answers again.
void complain(const std::string& why) {
    if (why == port.complaint) return;
    port.complaint = why;
    std::fprintf(stderr, "zentar: the printer does not answer: %s\n", why.c_str());
}

// Takes in the outcome of a delivery that has finished: a delivered job is logged; one that was
// not is held, to be tried again at the next print request, or lost when the program ends.
void collectDelivery(bool programEnds) {
    if (!port.delivery || !port.delivery->finished()) return;
    std::unique_ptr<Delivery> delivery = std::move(port.delivery);
    Job job = delivery->takeJob();
    if (delivery->delivered()) {
        logJob(job, delivery->where(), "");
        port.complaint.clear();
        return;
    }
    const std::string& why = delivery->why();
    if (programEnds) {
        reportLost(job, why);
        return;
    }
    if (job.failedBefore) {
        complain(why);
    } else {
        const std::string setting = shownSetting(job.target);
        logJob(job, setting, "failed");
        std::fprintf(stderr,
                     "zentar: a print to %s could not be delivered (%s); the printer keeps it and "
                     "tries again at the next print\n",
                     setting.c_str(), why.c_str());
        port.complaint = why;
        job.failedBefore = true;
    }
    port.held = std::move(job);
}

// Starts `job` on its way and waits a moment for it: while a script drives the PC, as long as it
// moves, so that every run of a script sees the same; else briefly, and it finishes meanwhile.
void startDelivery(Job&& job) {
    port.delivery = std::make_unique<Delivery>(std::move(job));
    if (detail::machine().virtualTime) {
        port.delivery->await(kStallLimit, SteadyClock::duration::max());
    } else {
        port.delivery->await(kStallLimit, kLiveGrace);
    }
    collectDelivery(false);
}

// The job being printed has ended: it goes out, whole, or it is lost when not all of it could
// be kept.
void endJob() {
    Job job = std::move(*port.job);
    port.job.reset();
    if (!job.spool.flush()) {
        reportLost(job, "its bytes could not all be kept in the directory for temporary files: " +
                            errorText(job.spool.fault()));
        port.lostUntold = true;
        return;
    }
    startDelivery(std::move(job));
}

// Whether the printer takes a byte now: a job on its way or held must go out first, and a new job
// starts only when its destination can be reached.
bool answering(bool startJob) {
    collectDelivery(false);
    if (port.delivery) return false;
    if (port.held) {
        Job held = std::move(*port.held);
        port.held.reset();
        startDelivery(std::move(held));
        if (port.delivery || port.held) return false;
    }
    // A job whose bytes can no longer all be kept takes the rest of them too, and is lost at its
    // end as a whole, so that none of its bytes begin another job.
    if (port.job) return true;
    Target target = currentTarget();
    std::string why;
    if (!reachable(target, why)) {
        complain(why);
        return false;
    }
    if (!startJob) return true;
    Spool spool;
    if (!spool.open(why)) {
        complain(why);
        return false;
    }
    port.complaint.clear();
    port.job = Job{std::move(target), std::move(spool)};
    return true;
}

// Waits for the delivery on its way while it moves; gives it up (the job is lost) when it stops.
void finishDeliveryAtEnd() {
    if (!port.delivery) return;
    port.delivery->await(kEndPatience, SteadyClock::duration::max());
    if (!port.delivery->finished()) port.delivery->cancel();
    collectDelivery(true);
}

}  // namespace

uint8_t printerPrint(int printer, uint8_t byte) {
    if (printer != 0 || !answering(true)) return kNotAnswering;
    Job& job = *port.job;
    job.spool.put(byte);
    ++job.bytes;
    job.lastByte = byte;
    return kAnswering;
}

uint8_t printerStatus(int printer) {
    if (printer != 0) return kNotAnswering;
    // The program looks after a form feed: the page is done, and the job goes out.
    if (port.job && port.job->lastByte == kFormFeed) endJob();
    collectDelivery(false);
    if (port.delivery) return port.delivery->stalled(kStallLimit) ? kNotAnswering : kBusy;
    if (port.held || port.lostUntold) {
        port.lostUntold = false;
        return kFailed;
    }
    return answering(false) ? kAnswering : kNotAnswering;
}

namespace detail {

void printerQuietPoint() {
    collectDelivery(false);
    if (port.job && port.job->lastByte == kFormFeed && !port.delivery) endJob();
}

void closePrinter() {
    finishDeliveryAtEnd();
    if (port.job) {
        endJob();
        finishDeliveryAtEnd();
    }
    if (port.held) {
        Job held = std::move(*port.held);
        port.held.reset();
        port.delivery = std::make_unique<Delivery>(std::move(held));
        finishDeliveryAtEnd();
    }
}

void resetPrinterPort() {
    port = PrinterPort{};
}

}  // namespace detail
}  // namespace pc
