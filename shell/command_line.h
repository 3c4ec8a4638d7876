// The command line: single-letter options, one a word, values attached to their letter.
#pragma once

#include <string>

// State of one pass of getOption over the arguments.
struct OptionParser {
    int index = 1;                // the next argument to look at
    size_t position = 0;          // inside the argument being scanned; 0 when none is
    const char* value = nullptr;  // the value of the last option, or null
    int report = 1;               // a letter outside the option string prints a line
};

// The options: each letter one option; a letter followed by ':' takes a value.
inline constexpr const char* kOptionString = "X:sndveEcmhl:x:iIC:MAP:V:";

// The next option letter, '?' for a letter outside `options` or a missing value, or -1 when
// no option is left. Sets parser.value to the option's value (or null).
int getOption(OptionParser& parser, int argc, const char* const* argv, const char* options);

// Acts on every option. Returns only when each argument word was exactly one valid option;
// a bad value or a conflict ends the program with status -1, a wrong word shows the usage text
// and ends it with status 0.
void parseCommandLine(int argc, const char* const* argv);
