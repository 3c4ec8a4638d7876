// The terminal front end: shows the PC's screen in the terminal the program runs in (text as
// character cells, graphics as symbols or as the terminal's own pixels), feeds the terminal's
// keys and mouse to the PC, and sounds the speaker on the audio device or as the terminal bell.
#pragma once

#include <memory>
#include <string>

#include "platform/machine.h"

namespace pc::detail {

// Whether standard input and output are a terminal this front end can use.
bool terminalAvailable();

// Takes the terminal over; on failure returns null and says why in `error`.
std::unique_ptr<Display> openTerminalDisplay(std::string& error);

}  // namespace pc::detail
