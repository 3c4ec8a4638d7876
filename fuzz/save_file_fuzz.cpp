// The menu save file's door: the input as the default save file, read as start-up reads it, the
// settings it gave checked as before a display, and the main menu drawn with them. A file that
// ends early ends the program with its message; the end comes back as an exception.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "fuzz/fuzz_support.h"
#include "menus/main_menu.h"
#include "shell/menu_save_file.h"
#include "shell/validate_settings.h"

namespace {

// A directory of this process's own for the save file, as the program directory.
const std::filesystem::path& programDirectory() {
    static const std::filesystem::path directory = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("zentar-fuzz-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Keys for the waits of the validation's messages and of a report on the file.
    fuzzing::freshProgram("key Enter\nkey Enter\n");
    shellState.programDirectory = programDirectory().string() + "/";
    {
        std::ofstream file(programDirectory() / "zentar.mnu", std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        restoreMenuSettings(1);
        validateSettings();
        drawMainMenu();
    } catch (const fuzzing::ProgramEnded&) {
    }
    return 0;
}
