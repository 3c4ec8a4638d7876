// The comet file: text lines; "*" starts a comment; "P" (or "p") a periodic comet, read as
//   P perihelion-year perihelion-longitude node period semi-major-axis eccentricity
//     inclination name
// any other letter a parabolic one, read as
//   C perihelion-year perihelion-distance argument-of-perihelion node inclination name
// with years as decimal years, angles in degrees and distances in AU.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "catalog/sky_object.h"

// What reading a comet file gave: the comets in file order, or where it had to stop.
struct CometFile {
    CometRecord* first = nullptr;  // null when none; the list lives until the program ends
    int16_t loaded = 0;
    // A periodic comet with an eccentricity of 1 or more stops the reading: its line (with the
    // line end it had in the file, so that it can be shown as it stands) and its number from 1.
    bool eccentricityTooLarge = false;
    std::string offendingLine;
    int offendingLineNumber = 0;
};

// Reads the comets of `file`. Comments and lines shorter than 5 characters (counting the line
// end) carry none; a line whose numbers cannot all be read, or are not finite, is skipped, and
// so are elements no orbit can have: a periodic comet with a negative eccentricity, a period
// shorter than the quickest orbit outside the Sun (0.000317 years) or a perihelion inside the
// Sun (a (1 - e) below 0.00465 AU), and a parabolic one whose perihelion distance lies inside
// the Sun. Names are cut to 21 characters. Reading stops after kMostComets comets, so that the
// count fits its 16 bits as the star list's does, and early when memory runs out, keeping the
// comets read.
inline constexpr int16_t kMostComets = 32767;
CometFile readCometFile(std::istream& file);
