// What the terminal says of itself when asked at start-up: its primary device attributes (DA1,
// which every VT-compatible terminal answers, and answers after the other queries, so that its
// answer ends the wait) and the cursor shape the user has (DECRQSS for DECSCUSR).
#pragma once

#include <string>
#include <string_view>

namespace pc::detail {

// The queries, the one for the attributes last.
inline constexpr std::string_view kTerminalQueries = "\x1BP$q q\x1B\\\x1B[c";

struct TerminalAnswers {
    bool complete = false;  // the attributes' answer came
    bool sixel = false;     // the attributes include 4, sixel graphics
    int cursorShape = -1;   // DECSCUSR 0..6, or -1 when not told
};

// Takes the answers out of `bytes` (what the terminal sent so far) and leaves the rest, keys typed
// meanwhile, in it.
TerminalAnswers takeTerminalAnswers(std::string& bytes);

}  // namespace pc::detail
