// What the sky of a display holds: the loaded catalogue and comets, and which of them and of
// the bodies are shown. Handed from the shell to a display and on to pick mode and find.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalog/sky_object.h"

struct SkyContents {
    SkyObject* stars = nullptr;     // head node of the star list; the objects follow it; null: none
    CometRecord* comets = nullptr;  // first comet of the comet list; null for none
    const std::array<int16_t, 11>* showBody = nullptr;  // by body index; shown when exactly 1
    int16_t showComets = 1;                             // the comets are drawn
    int16_t displayStars = 1;                           // the stars are drawn
    std::string starFilePath;  // the star file, where the names and types of the stars are read
};
