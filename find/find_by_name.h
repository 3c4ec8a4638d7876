// The search of find: the name pattern asked for, every comet, body and star-file entry whose
// name fits it offered in turn, the checks that the object chosen is switched on and loaded, and
// where it stands in the sky. Aiming a display at it is the display's business.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "astro/ephemeris.h"
#include "catalog/object_code.h"
#include "catalog/sky_contents.h"
#include "catalog/sky_object.h"

// What the search reads and checks against.
struct FindRequest {
    Observation observation;    // the observer, the theory and the moment of the display
    bool horizontal = true;     // the display shows altitude and azimuth (Horizon, Zenith)
    SkyContents sky;            // what the display holds and shows; the star file, read record
                                // by record
    double faintestStar = 4.2;  // magnitudeCutoff3: fainter stars are not shown
};

// The object the user accepted, and where it stands at the display's moment.
struct FoundObject {
    ObjectCode code = -1;  // 0..10 a body (never 3), 11 a star-file entry, 16 or 17 a comet
    const CometRecord* comet = nullptr;  // the comet chosen
    int recordNumber = -1;               // the star-file entry's record, counted from 0
    float magnitude = 0;                 // the star-file entry's magnitude
    double rightAscension = 0;           // hours
    double declination = 0;              // degrees
    double altitude = 0;                 // degrees; Horizon and Zenith only
    double azimuth = 0;                  // degrees from north through east; the same
};

// Runs the search over the display: puts the graphics pointer at its home position, asks for
// a pattern (10 characters, * and ? wild), offers the comets, then the bodies but the Earth,
// then the star file's entries whose names fit (an entry with the same name and constellation
// as the one offered just before it is not offered again; Esc while the star file is read gives
// up), and checks that the one accepted is switched on (stars, their magnitude cut-off, the
// loaded list; comets; the body's own flag), each refusal told in a message box. Returns the
// object with its place, or none when nothing was chosen ("Nothing found" was shown) or it was
// refused. Every window it opened is closed again.
std::optional<FoundObject> findByName(const FindRequest& request);
