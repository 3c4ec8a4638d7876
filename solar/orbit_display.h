// The orbit displays: the solar system seen from the north pole of the ecliptic (the top view)
// and edge on, the Sun in the centre and Mercury to Pluto and the comets at their heliocentric
// places for the working clock, moving as it runs.
#pragma once

#include <array>
#include <cstdint>

#include "astro/ephemeris.h"
#include "catalog/sky_contents.h"
#include "catalog/sky_object.h"
#include "sky/projections.h"
#include "time/simulated_clock.h"

// Where one body was drawn last and the heliocentric place it was drawn for.
struct OrbitTrack {
    int16_t x = -1;  // -1 when not drawn
    int16_t y = -1;
    double longitude = 0.0;  // heliocentric ecliptic longitude, degrees
    double radius = 0.0;     // distance from the Sun, AU
};

// What pick mode on the top view is given at the end of the pass in which it was asked for.
struct OrbitPickMoment {
    double dayNumber = 0.0;            // the working clock: days since Jan 0 1980
    Ephemeris ephemeris;               // the theory the display's places come from
    const SkyContents* sky = nullptr;  // the display's body flags and comets
    double scale = 21.0;               // AU the screen height spans (orbitRunState.topScale)
    int16_t printerPasses = 1;         // strikes per printed line, for printing from the panel
    // The bodies 0 Sun .. 9 Pluto as this pass drew them (x = -1 for a body not shown); the
    // comets' screen positions are in their own records.
    const std::array<OrbitTrack, 10>* bodies = nullptr;
};

// Pick mode of the top view: runs on the frozen screen and returns when the user leaves it.
using OrbitPickMode = void (*)(const OrbitPickMoment& pick);

// The top view's pick mode: the sky displays' pick mode on the orbit plane, for the Sun, the
// planets and the comets where the moment's pass drew them.
void pickOnTopView(const OrbitPickMoment& pick);

// What the shell hands an orbit display for one run.
struct OrbitDisplayRequest {
    Ephemeris ephemeris;        // the theory every place is taken from
    SkyContents sky;            // the bodies (shown when their flag is exactly 1) and the comets
    int16_t trails = 0;         // the display toggles this copy
    WorkingClock clock;         // the moment, the zone and the steps; the display moves it
    int16_t printerPasses = 1;  // strikes per printed line
    // Top view: the pick mode that "p" and the left button start at the end of the pass. Without
    // one those are ignored like any other key.
    OrbitPickMode pickMode = nullptr;
};

// The scales of the two views, kept from one visit of a display to the next for the whole run.
struct OrbitRunState {
    int16_t topScale = 21;  // AU the screen height spans in the top view
    int16_t edgeScale = 4;  // AU the screen width spans in the edge-on view
};
inline OrbitRunState orbitRunState;

// Run the top view and the edge-on view of `request` on the open graphics screen until Esc or
// the left and right buttons together; each clears the screen and returns 0. Nothing of the
// settings changes; the scale of the view is kept in orbitRunState. Each complete pass ends a
// display pass of the PC.
int16_t runOrbitTopView(OrbitDisplayRequest request);
int16_t runOrbitEdgeView(OrbitDisplayRequest request);

// The edge-on view's projection: the point at heliocentric longitude `longitude` (degrees),
// radius `radius` and height `height` above the ecliptic (AU) seen from below the top view,
// maxX / `scale` pixels an AU on both axes, the Sun in the centre of the screen. Stores the
// pixel in x and y, then draws the symbol of `code` there in its table colour, by exclusive or
// unless `trails`.
void plotEdgeOnBody(double longitude, double radius, double height, int code, double scale,
                    int trails, int16_t& x, int16_t& y);

// A place of the edge-on view: heliocentric longitude (degrees), radius and height above the
// ecliptic (AU).
struct EdgeOnPlace {
    double longitude = 0.0;
    double radius = 0.0;
    double height = 0.0;
};

// plotEdgeOnBody of `place`, returning the pixel.
ScreenPoint plotEdgeOnBody(const EdgeOnPlace& place, int code, double scale, int trails);

// Writes the scale "%3d AU" at the top left of the screen in dark grey.
void drawScaleLabel(int scale);
