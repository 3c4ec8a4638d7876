// The Sky Map's window in right ascension and declination, and the operations of the Sky Map
// display on it: panning, zooming and the full-sky view.
#pragma once

#include <cstdint>

struct MapWindow {
    double raLeft = 0;     // right ascension of the left (east) edge, hours, 0..24
    double raRight = 0;    // right ascension of the right (west) edge, hours, 0..24
    double decTop = 0;     // declination of the top edge, degrees
    double decBottom = 0;  // declination of the bottom edge, degrees
};

// The full-sky view and the window it replaced, kept for the whole run so that a later Sky Map
// display can bring the window back.
struct FullMapState {
    MapWindow savedWindow{23.99, 0.0, 180.0, -180.0};
    int16_t fullMapShown = 0;
};
inline FullMapState fullMapState;

// --- Window operations; each returns true when it changed the window ---

// Width of the window in hours of right ascension (24 when the edges meet).
double mapWidth(const MapWindow& window);
// A fifth of the width east (left) or west (right), each edge kept in 0..24.
bool panLeft(MapWindow& window);
bool panRight(MapWindow& window);
// A fifth of the height north or south; a window pushed past a pole is brought back by whole
// degrees, so that its edge stays within one degree beyond the pole.
bool panUp(MapWindow& window);
bool panDown(MapWindow& window);
// A tenth of the height and width in from each edge; refused on a window 0.5 degrees high or
// less.
bool zoomIn(MapWindow& window);
// A tenth of the height and width out at each edge; refused when the window would reach past a
// pole or is 180 degrees high or more.
bool zoomOut(MapWindow& window);
// Shows the whole sky (declinations +-180 / aspectRatio), saving the window shown; the next
// toggle, in this display or a later one, brings the saved window back unchanged.
bool toggleFullMap(MapWindow& window, double aspectRatio);
