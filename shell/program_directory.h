// Where the program's files are.
#pragma once

#include <string>

// The directory separator that ends the program directory.
inline constexpr char kDirectorySeparator = '/';

// The program directory: the value of the environment entry "ZENTAR" when there is one, else
// the current directory; a separator is appended when the text does not end in one.
// `environment` is the null-terminated list of "NAME=value" entries.
std::string findProgramDirectory(const char* const* environment);
