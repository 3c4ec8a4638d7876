#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace pc {
namespace {

// A name in the directory of `path` that no file is likely to have: ".NAME-" and 12 random
// letters and digits.
std::string freshName(const std::string& path) {
    static std::mt19937_64 random{std::random_device{}()};
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    const std::filesystem::path file(path);
    std::string name = "." + file.filename().string() + "-";
    for (int letter = 0; letter < 12; ++letter) name += kLetters[random() % (sizeof kLetters - 1)];
    return (file.parent_path() / name).string();
}

std::string directoryOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool ReplacingFile::open(const std::string& path) {
    path_ = path;
    descriptor_ = ::open(directoryOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        for (int attempt = 0; attempt < 100 && descriptor_ < 0; ++attempt) {
            temporary_ = freshName(path);
            descriptor_ = ::open(temporary_.c_str(),
                                 O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0666);
            if (descriptor_ < 0 && errno != EEXIST) break;
        }
        if (descriptor_ < 0) temporary_.clear();
    }
    return descriptor_ >= 0;
}

bool ReplacingFile::write(std::string_view text) {
    while (!failed_ && !text.empty()) {
        const ssize_t wrote = ::write(descriptor_, text.data(), text.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) failed_ = true;
        if (wrote > 0) text.remove_prefix(static_cast<size_t>(wrote));
    }
    return !failed_;
}

bool ReplacingFile::putInPlace() {
    if (descriptor_ < 0 || failed_) return false;
    struct stat old {};
    if (stat(path_.c_str(), &old) == 0) fchmod(descriptor_, old.st_mode & 07777);
    if (fsync(descriptor_) != 0) return false;
    if (temporary_.empty()) {
        // The unnamed file gets a fresh hidden name for the moment of the rename.
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
        for (int attempt = 0; attempt < 100 && temporary_.empty(); ++attempt) {
            const std::string name = freshName(path_);
            if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                temporary_ = name;
            } else if (errno != EEXIST) {
                return false;
            }
        }
        if (temporary_.empty()) return false;
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
    temporary_.clear();
    return true;
}

}  // namespace pc
