#include "shell/program_directory.h"

#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/directories.h"
#include "platform/system.h"

namespace {

// Where an installation keeps the catalogues, as the build knows it from its install prefix;
// and the same place seen from the directory of the installed program, so that a copy
// installed under another prefix finds its own files.
constexpr const char* kInstalledDataDirectory = ZENTAR_INSTALLED_DATA_DIRECTORY;
constexpr const char* kDataDirectoryFromProgram = ZENTAR_DATA_DIRECTORY_FROM_PROGRAM;
constexpr const char* kStarFile = "starfile";
// The program as the build left it, and the catalogues of the source tree it was built from.
constexpr const char* kBuiltProgramDirectory = ZENTAR_BUILT_PROGRAM_DIRECTORY;
constexpr const char* kSourceDataDirectory = ZENTAR_SOURCE_DATA_DIRECTORY;

// The value of the entry `name` ("ZENTAR"), or nothing when the environment has none.
std::optional<std::string> environmentValue(const char* const* environment, const char* name) {
    const size_t length = std::strlen(name);
    for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=') {
            return std::string(*entry + length + 1);
        }
    }
    return std::nullopt;
}

std::string withSeparator(std::string directory) {
    if (directory.empty() || directory.back() != kDirectorySeparator) {
        directory += kDirectorySeparator;
    }
    return directory;
}

bool holdsStarFile(const std::string& directory) {
    std::error_code fault;
    return std::filesystem::is_regular_file(directory + kStarFile, fault);
}

std::string installedCatalogueDirectory() {
    const std::string program = pc::programPath();
    const size_t slash = program.rfind(kDirectorySeparator);
    // Run where the build made it, the program takes its source tree's catalogues.
    std::error_code fault;
    if (slash != std::string::npos &&
        std::filesystem::equivalent(program.substr(0, slash + 1), kBuiltProgramDirectory, fault)) {
        const std::string source = withSeparator(kSourceDataDirectory);
        if (holdsStarFile(source)) return source;
    }
    const std::string built = withSeparator(kInstalledDataDirectory);
    if (holdsStarFile(built)) return built;
    if (slash != std::string::npos) {
        const std::string beside =
            withSeparator(program.substr(0, slash + 1) + kDataDirectoryFromProgram);
        if (holdsStarFile(beside)) return beside;
    }
    // Neither holds the catalogues: the loader reports the files missing where they belong.
    return built;
}

// The user's data directory for ZENTAR, or nothing when no home directory is known.
std::optional<std::string> userDataDirectory(const char* const* environment) {
    const std::optional<std::string> dataHome = environmentValue(environment, "XDG_DATA_HOME");
    if (dataHome && !dataHome->empty() && dataHome->front() == kDirectorySeparator) {
        return withSeparator(*dataHome) + "zentar" + kDirectorySeparator;
    }
    const std::string home = pc::homeDirectory();
    if (home.empty()) return std::nullopt;
    return withSeparator(home) + ".local/share/zentar" + kDirectorySeparator;
}

}  // namespace

ProgramDirectories findProgramDirectory(const char* const* environment) {
    ProgramDirectories found;
    if (const std::optional<std::string> named = environmentValue(environment, "ZENTAR")) {
        found.programDirectory = withSeparator(*named);
        found.catalogueDirectory = found.programDirectory;
        return found;
    }
    const std::string current = withSeparator(pc::currentDirectory());
    if (holdsStarFile(current)) {
        found.programDirectory = current;
        found.catalogueDirectory = current;
        return found;
    }
    found.catalogueDirectory = installedCatalogueDirectory();
    if (const std::optional<std::string> userData = userDataDirectory(environment)) {
        found.programDirectory = *userData;
        found.madeOnFirstSave = true;
    } else {
        found.programDirectory = current;
    }
    return found;
}
