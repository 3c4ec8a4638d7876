// The brightness classes of the loaded stars, given before every sky display.
#pragma once

#include <cstdint>

#include "catalog/object_code.h"
#include "catalog/sky_object.h"

// Gives every star after the list's head node its class from its magnitude: below cut-off 1
// bright, below cut-off 2 medium, below cut-off 3 dim, else off; every star off when
// `displayStars` is 0. Marks every star as not drawn, and writes " Standyby ..." on the text
// screen meanwhile.
void classifyStars(SkyObject* list, double cutoff1, double cutoff2, double cutoff3,
                   int16_t displayStars);
