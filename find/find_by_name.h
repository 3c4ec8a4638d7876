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
#include "catalog/sky_object.h"

// What the search reads and checks against.
struct FindRequest {
    Ephemeris ephemeris;     // the theory the places are taken from
    bool horizontal = true;  // the display shows altitude and azimuth (Horizon, Zenith)
    double dayNumber = 0;    // days since Jan 0 1980 of the display's clock
    double gmtHours = 0;     // its GMT decimal hours
    double latitude = 0;     // observer, degrees, positive north
    double longitude = 0;    // observer, degrees, positive west
    const CometRecord* comets = nullptr;  // first comet of the comet list; null for none
    const SkyObject* stars = nullptr;     // head node of the loaded star list; null for none
    std::string starFilePath;             // the star file, read record by record
    int16_t displayStars = 1;             // the stars are shown
    double faintestStar = 4.2;            // magnitudeCutoff3: fainter stars are not shown
    int16_t showComets = 1;               // the comets are shown
    const std::array<int16_t, 11>* showBody = nullptr;  // by body index; shown when exactly 1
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
