// Files that tests read back: what the program wrote, whole, and the pages of a PDF it printed.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>

namespace testing_pc {

// The whole file, byte for byte; empty when it cannot be read.
inline std::string readWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

// The pages of a PDF file's text, counted by its page objects.
inline int pdfPages(const std::string& pdf) {
    static const std::regex kPage("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), kPage), std::sregex_iterator()));
}

}  // namespace testing_pc
