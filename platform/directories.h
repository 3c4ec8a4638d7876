// What the PC knows of the user and of the program's own place on the disk: the user's home
// directory, the full path of the running program (DOS hands it to a program after its
// environment) and the making of directories.
#pragma once

#include <string>

namespace pc {

// The user's home directory: HOME when it names a directory path, else the home directory of the
// user's account; empty when neither is known. Without a trailing separator.
std::string homeDirectory();

// The full path of the running program's file; empty when the system does not tell.
std::string programPath();

// Makes the directory `path` and every missing directory above it, each new one readable,
// writable and searchable by the user alone. True when the directory is there afterwards.
bool makeDirectory(const std::string& path);

}  // namespace pc
