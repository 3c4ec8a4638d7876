// The window front end: shows the PC's screen in an SDL window, plays its speaker and feeds the
// window's keyboard and mouse to the PC.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace pc::detail {

// Opens the window; on failure returns null and says why in `error`.
std::unique_ptr<Display> openWindowDisplay(std::string& error);

}  // namespace pc::detail
