#include "find/pattern.h"

namespace {

bool matchesFrom(std::string_view text, size_t at, std::string_view pattern, size_t from) {
    for (size_t p = from; p < pattern.size(); ++p) {
        const char wanted = pattern[p];
        if (wanted == '*') {
            if (p + 1 == pattern.size()) return true;  // the rest of the text, or nothing
            for (size_t start = at; start <= text.size(); ++start) {
                if (matchesFrom(text, start, pattern, p + 1)) return true;
            }
            return false;
        }
        if (at == text.size()) return false;
        if (wanted != '?' && lowerCase(wanted) != lowerCase(text[at])) return false;
        ++at;
    }
    return at == text.size();
}

}  // namespace

char lowerCase(char character) {
    return (character >= 'A' && character <= 'Z') ? static_cast<char>(character - 'A' + 'a')
                                                  : character;
}

bool matchPattern(std::string_view text, std::string_view pattern) {
    return matchesFrom(text, 0, pattern, 0);
}
