// The fixed backgrounds of the three sky displays: the legend of the body symbols in the top
// corners, the frame of each display with its labels, and the "Updating:" line.
#pragma once

#include <array>
#include <string>

#include "sky/map_window.h"

// The Sky Map's five edge labels as last written (right ascension left, centre and right;
// declination middle and bottom), kept for the whole run so that a redraw can erase them.
struct SkyMapLabels {
    std::array<std::string, 5> texts{"       ", "       ", "       ", "       ", "       "};
};
inline SkyMapLabels skyMapLabels;

// The symbols and short names of the Sun, the Moon and the planets in the two top corners,
// drawn by exclusive or on a blank screen. Leaves the drawing colour at dark grey.
void drawLegend();

// The Horizon display's background on a cleared screen, facing `viewAzimuth` (degrees): the
// legend, the outline of the quarter sphere, the horizon line, the three compass labels and
// the update line of `mode` and `rate`.
void drawHorizonBackground(double viewAzimuth, int mode, int rate);

// The Zenith display's background on a cleared screen: the legend, the view-angle circle with
// E and W beside it, and the update line.
void drawZenithBackground(int mode, int rate);

// The Sky Map's background for `window`. With `first` set (the display starting on a blank
// screen) the legend and the frame are drawn; otherwise only the inside of the frame and the
// date-line strip above it are cleared. Then the update line and the five edge labels, each
// replacing its previous text.
void drawSkyMapBackground(int first, int mode, int rate, const MapWindow& window);
