// The command line's door: the input's NUL-separated words after the program's name, parsed as
// the program parses its arguments. Whatever the words, parsing either returns or ends the
// program through its exit (the usage text, a message); the end comes back as an exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "shell/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A key for the wait between the two pages of the usage text.
    fuzzing::freshProgram("key Enter\n");
    std::vector<std::string> words{"zentar"};
    std::string word;
    for (size_t at = 0; at < size; ++at) {
        if (data[at] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[at]);
        }
    }
    if (size > 0) words.push_back(word);
    std::vector<const char*> argv;
    for (const std::string& each : words) argv.push_back(each.c_str());
    argv.push_back(nullptr);
    try {
        parseCommandLine(static_cast<int>(words.size()), argv.data());
    } catch (const fuzzing::ProgramEnded&) {
    }
    return 0;
}
