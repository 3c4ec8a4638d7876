// Script mode: a script's commands replace the keyboard and the mouse, take snapshots of the
// screen and keep an event log, on a virtual clock.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace pc::detail {

// The longest line and the most text a script may hold. A longer line or a longer script, or a
// line that is not text (a control character other than tab and carriage return), is a fault
// of the script, so that an endless or binary input ends in a message, not in lost memory.
inline constexpr size_t kLongestScriptLine = 4096;
inline constexpr size_t kLongestScript = 16 * 1024 * 1024;

// Parses a script. On a fault returns null and says in `error` where and what it is.
std::unique_ptr<InputSource> loadScript(std::string_view text, std::string_view origin,
                                        std::string& error);

}  // namespace pc::detail
