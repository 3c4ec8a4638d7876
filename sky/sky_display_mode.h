// The displays that show the sky, and the top view of the orbit displays, which picks too.
#pragma once

#include <cstdint>

enum class SkyDisplayMode : int16_t {
    Horizon = 0,
    Zenith = 1,
    SkyMap = 2,
    OrbitTop = 3,  // the top view of the orbit displays, for picking there
};
