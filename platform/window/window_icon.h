// The program's icon for the window's title bar and the desktop's task switcher: the desktop
// entry's icon (desktop/zentar.svg) rendered at build time, compiled into the program.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

inline constexpr int kWindowIconSize = 64;  // pixels across and down

// The pixels in rows from the top, four bytes a pixel: red, green, blue and alpha (not
// premultiplied).
extern const std::array<uint8_t, kWindowIconSize * kWindowIconSize * 4> kWindowIcon;

}  // namespace pc
