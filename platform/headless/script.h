// Script mode: a script's commands replace the keyboard and the mouse, take snapshots of the
// screen and keep an event log, on a virtual clock.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace pc::detail {

// Parses a script. On a fault returns null and says in `error` where and what it is.
std::unique_ptr<InputSource> loadScript(std::string_view text, std::string_view origin,
                                        std::string& error);

}  // namespace pc::detail
