#include "platform/directories.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace pc {

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
    passwd account{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &account, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') {
        return {};
    }
    return found->pw_dir;
}

std::string programPath() {
    std::error_code fault;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", fault);
    return fault ? std::string() : path.string();
}

namespace {

bool isDirectory(const std::string& path) {
    struct stat found {};
    return stat(path.c_str(), &found) == 0 && S_ISDIR(found.st_mode);
}

}  // namespace

bool makeDirectory(const std::string& path) {
    if (path.empty()) return false;
    // Each directory from the top down, so that every missing one is made with the user's own
    // permissions rather than those the process's mask would give.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string step = path.substr(0, end);
        if (mkdir(step.c_str(), S_IRWXU) != 0 && errno != EEXIST && !isDirectory(step)) {
            return false;
        }
        if (end == std::string::npos) break;
    }
    return isDirectory(path);
}

}  // namespace pc
