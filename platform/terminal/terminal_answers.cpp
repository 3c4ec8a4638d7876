#include "platform/terminal/terminal_answers.h"

namespace pc::detail {

TerminalAnswers takeTerminalAnswers(std::string& bytes) {
    TerminalAnswers answers;
    // DCS 1 $ r <shape> SP q ST: the setting is valid (0 $ r: not known).
    if (const size_t at = bytes.find("\x1BP1$r"); at != std::string::npos) {
        const size_t end = bytes.find("\x1B\\", at);
        if (end != std::string::npos) {
            const std::string_view setting = std::string_view(bytes).substr(at + 5, end - at - 5);
            if (setting.size() == 3 && setting[0] >= '0' && setting[0] <= '6' &&
                setting.substr(1) == " q") {
                answers.cursorShape = setting[0] - '0';
            }
            bytes.erase(at, end + 2 - at);
        }
    }
    if (const size_t at = bytes.find("\x1BP0$r"); at != std::string::npos) {
        const size_t end = bytes.find("\x1B\\", at);
        if (end != std::string::npos) bytes.erase(at, end + 2 - at);
    }
    // CSI ? <attributes separated by ;> c
    const size_t at = bytes.find("\x1B[?");
    if (at == std::string::npos) return answers;
    size_t end = at + 3;
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
        ++end;
    if (end >= bytes.size() || bytes[end] != 'c') return answers;
    const std::string attributes = ";" + bytes.substr(at + 3, end - at - 3) + ";";
    answers.complete = true;
    answers.sixel = attributes.find(";4;") != std::string::npos;
    bytes.erase(at, end + 1 - at);
    return answers;
}

}  // namespace pc::detail
