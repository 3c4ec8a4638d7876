// The web page's front end: the PC's screen on the page's canvas, its keyboard and mouse from the
// browser's events, the speaker through WebAudio, save files kept in the browser's storage and
// printed pages handed to the browser as downloads.
#pragma once

#include <memory>
#include <string_view>

#include "platform/machine.h"

namespace pc::detail {

std::unique_ptr<Display> openWebDisplay();

// A line the page shows beside the PC's screen, for what a page cannot do as a PC did.
void showPageNotice(std::string_view text);

}  // namespace pc::detail
