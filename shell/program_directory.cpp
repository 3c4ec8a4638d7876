#include "shell/program_directory.h"

#include <cstring>

#include "platform/system.h"

std::string findProgramDirectory(const char* const* environment) {
    static constexpr char kEntry[] = "ZENTAR=";
    std::string directory;
    bool found = false;
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, kEntry, sizeof kEntry - 1) == 0) {
            directory = *entry + sizeof kEntry - 1;
            found = true;
            break;
        }
    }
    if (!found) directory = pc::currentDirectory();
    if (directory.empty() || directory.back() != kDirectorySeparator) {
        directory += kDirectorySeparator;
    }
    return directory;
}
