// Where the program's files are.
#pragma once

#include <string>

// The directory separator that ends the program directory.
inline constexpr char kDirectorySeparator = '/';

// The directories start-up found, each ending in a separator.
struct ProgramDirectories {
    std::string programDirectory;    // the menu save files
    std::string catalogueDirectory;  // the star file and the comet file
    // The program directory is the user's own data directory, made when the first menu save
    // file goes into it.
    bool madeOnFirstSave = false;
};

// The program's directories, by the first of these that applies:
// 1. The environment entry "ZENTAR" names the program directory, which holds the catalogues too
//    (an empty value is the root directory).
// 2. The current directory, when it holds the star file, holds everything as well.
// 3. Otherwise the catalogues come from the installed data directory (the one the build was made
//    for, else the one beside the program's own file, "../share/zentar" from its "bin"), and the
//    menu save files go to the user's data directory: XDG_DATA_HOME's "zentar" when that is an
//    absolute path, else ".local/share/zentar" in the home directory; the current directory
//    when no home is known.
// `environment` is the null-terminated list of "NAME=value" entries.
ProgramDirectories findProgramDirectory(const char* const* environment);
