// Pick mode: on a frozen sky display (or the top view of the orbit displays) the user steers the
// arrow pointer with the keys or the mouse, picks the nearest star, body or comet and reads its
// data in the information panel, and shows or hides the constellation outlines.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "catalog/sky_object.h"
#include "find/find_by_name.h"
#include "sky/pick_search.h"
#include "sky/sky_scene.h"

// Where the display drew a body's symbol last (x = -1: not drawn), and with which phase value.
struct DrawnBody {
    int16_t x = -1;
    int16_t y = -1;
    int phase = 0;
};
using DrawnBodies = std::array<DrawnBody, 11>;  // by body index

// What find put the pointer on, and where the pointer then stood.
struct FoundTarget {
    FoundObject object;
    int16_t x = -1;
    int16_t y = -1;
};

// What pick mode needs of the display it runs on. Degrees, hours and AU as the display has them.
struct PickRequest {
    SkyScene scene;                                     // the display, its observer and its moment
    const std::array<int16_t, 11>* showBody = nullptr;  // by body index; searched when not 0
    double orbitScale = 0;       // the orbit display's scale (plotOrbitBody); 0 on the sky displays
    OrbitPlaces orbitPlaces{};   // where the orbit display shows the Sun and the planets
    SkyObject* stars = nullptr;  // head node of the star list; null for none
    const CometRecord* comets = nullptr;  // first comet; null for none
    int16_t showComets = 1;               // 0: no comet is picked
    std::string starFilePath;             // where a picked star's names and type are read
    int16_t printerPasses = 1;            // strikes per printed line, for "l"
    DrawnBodies drawnBodies{};            // the bodies as the display drew them
    std::optional<FoundTarget> found;     // what find put the pointer on, if it did
};

// Runs pick mode on the display of `request` until Esc or the right button, and returns 0. The
// pointer shows where it was left last (or where find put it); the arrows, Home, End, PgUp and
// PgDn move it 8 pixels, the keypad digits 1 pixel, the mouse by its own motion; "s", Enter or
// the left button pick, move the pointer onto what was picked, draw its symbol again and open
// the panel until the next key ("l" there prints the screen with the panel); "o", "h" or the
// middle button draw and erase the constellation outlines on the sky displays; "l" prints.
// What is picked is what the pointer stands on: the object find put it on, else an object whose
// symbol the display drew under the pointer's tip (the nearest such symbol's centre), else the
// nearest object by the pick distance from the pointer's place on the sky.
// Changes nothing of the caller's but the drawn position of a picked star and the pointer's.
int16_t runPickMode(const PickRequest& request);

// Reads one input of pick mode. With a mouse: the right button gives 27, the left 83 ("S"), the
// middle 111 ("o"), motion 73 with `dx` its horizontal count and `dy` minus its vertical one
// (so that moving right and up is positive), each button after its release; a key ends the
// wait for the mouse. Then, and without a mouse, a key: `dx` = `dy` = 8 and its code (0 for a
// cursor or function key, whose scan code comes at the next call).
int readPickInput(int& dx, int& dy);

// What the top view of the orbit displays hands pick mode.
struct OrbitPickRequest {
    Ephemeris ephemeris;        // the theory the display's places come from
    double scale = 1;           // the display's scale: maxY / scale pixels a unit of radius (AU)
    double dayNumber = 0;       // days since Jan 0 1980 of the display's clock
    OrbitPlaces places{};       // where the display shows the Sun (index 0) and the planets (1..9)
    DrawnBodies drawnBodies{};  // where it drew them
    const std::array<int16_t, 11>* showBody = nullptr;  // by body index; searched when not 0
    const CometRecord* comets = nullptr;                // first comet; null for none
    int16_t showComets = 1;
    int16_t printerPasses = 1;
};

// Pick mode on the top view of the orbit displays: the planet, the Sun or the comet drawn under
// the pointer or else the nearest by the orbit pick distance (the Sun, at the centre, has no
// angle to measure: it is picked on its symbol), with the panel's distance lines ("s-Select"
// only: there are no outlines). Returns 0.
int16_t runOrbitPickMode(const OrbitPickRequest& request);
