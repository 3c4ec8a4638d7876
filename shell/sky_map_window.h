// The Sky Map's window derived from the map-bounds settings before the display and written back
// into them afterwards.
#pragma once

#include "shell/settings.h"
#include "sky/map_window.h"

// The window the settings' centre and width give, the height following from the width by the
// screen's `aspectRatio` (ScreenInfo, as the last entry into graphics mode left it).
MapWindow mapWindowFromSettings(const MenuSettings& settings, double aspectRatio);

// Writes the window's centre and width back into the settings (hours, degrees and whole
// minutes; a negative centre declination as sign '-' with positive degrees and minutes).
void storeMapWindow(const MapWindow& window, MenuSettings& settings);
