// The title screen that start-up shows in graphics mode while the catalogues load.
#pragma once

#include <cstdint>

#include "time/time_zone.h"

// Draws the title on the graphics screen just entered: a random star field, the name "Zentar"
// in layers of blue (in the 256-colour modes fading in from black, paced by the precision
// timer), a disc rolling down across the screen, four status lines (the daylight-saving rule of
// the whole-hour zone `zone`, or the name of a named zone; coprocessor, graphics mode, mouse)
// and the version. Returns when the screen is complete, after
// a 2-second pause unless `skipPauses` is set; the screen stays for the loader's lines.
void showTitleScreen(int16_t skipPauses, const TimeZone& zone);

// Plots `count` random stars over the whole screen: grey-ramp colours in the 256-colour modes,
// else white, light grey and dark grey in turn. The generator is seeded from the time of day.
void drawStarField(int count);
