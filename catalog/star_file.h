// The star file and the comet file of the program directory, and the lists loaded from them at
// start-up.
//
// Star file: a little-endian 32-bit float, the file's revision, then records of 58 bytes
// numbered from 0 (record k at byte 4 + 58 k):
//   0-1 unused; 2-5 right ascension (float, hours); 6-9 declination (float, degrees);
//   10-26 constellation (zero-terminated); 27-47 name (zero-terminated); 48-51 visual
//   magnitude (float); 52-54 object-type code; 55-57 spectral type.
// Comet file: text lines; "*" starts a comment; "P" (or "p") a periodic comet, read as
//   P perihelion-year perihelion-longitude node period semi-major-axis eccentricity
//     inclination name
//   any other letter a parabolic one, read as
//   C perihelion-year perihelion-distance argument-of-perihelion node inclination name
// with years as decimal years, angles in degrees and distances in AU.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "catalog/sky_object.h"

inline constexpr int kStarRecordSize = 58;
inline constexpr int kStarFileHeaderSize = 4;
// Star files from this revision to kNewestStarFileRevision are read.
inline constexpr double kOldestStarFileRevision = 5.3;
inline constexpr double kNewestStarFileRevision = 1000.0;
// The star magnitude limit that means "no limit" (the command line's default).
inline constexpr double kNoMagnitudeLimit = -32767.0;

// One star-file record, its texts read up to their terminating zero (or to the end of their
// field when the zero is missing).
struct StarRecord {
    float rightAscension = 0.0f;  // hours
    float declination = 0.0f;     // degrees
    std::string constellation;    // Latin name, at most 16 characters
    std::string name;             // at most 20 characters
    float magnitude = 0.0f;       // visual magnitude
    std::string typeCode;         // object-type code: one or two letters
    std::string spectralType;     // at most 2 characters
};

// Decodes the 58 bytes of one record.
StarRecord decodeStarRecord(std::span<const uint8_t, kStarRecordSize> bytes);

// Whether a record's position and magnitude can be drawn: finite, right ascension 0..24 hours,
// declination -90..90 degrees, magnitude -30..30. Records that fail are never loaded.
bool isUsableStarRecord(const StarRecord& record);

// Reads record `recordNumber` of the star file (shellState.starFilePath) into `record`.
// Returns 0, or -1 when the file cannot be opened or holds no whole record of that number.
int readStarRecord(int recordNumber, StarRecord& record);

// Reads the comet file at `path` and returns its comets in file order (null when none), with
// shellState.cometsLoaded set to their number. A missing file gives no comets and no message.
// A line whose numbers cannot all be read, or are not finite, is skipped. A periodic comet with
// an eccentricity of 1 or more ends the program with exit code 255 after printing the line; one
// with a period or semi-major axis not above 0 or a negative eccentricity, or a parabolic one
// with a perihelion distance not above 0, is skipped.
CometRecord* loadComets(const std::string& path);

// Loads the comet file and then the star file, writing the progress on the graphics title
// screen, and returns the head node of the star list: the objects follow it in file order.
// Records brighter than `starMagnitudeLimit` (kNoMagnitudeLimit: none) are skipped, and at most
// `starCountLimit` objects are kept; a skipped record keeps its number, so an object's
// recordIndex is its record's number. Records that cannot be drawn (isUsableStarRecord), a
// last record cut short and records past number 32767 are left out too. Sets `starsLoaded`,
// shellState.cometList, shellState.cometsLoaded, brightestStar and dimmestStar. Waits 3 seconds
// after the last line unless `skipStartupPauses`. A star file of another revision ends the program
// with exit code -999 after a message on the error output; a missing one gives an empty list.
SkyObject* loadCatalogues(const std::string& cometFilePath, const std::string& starFilePath,
                          int16_t& starsLoaded, int16_t skipStartupPauses,
                          double starMagnitudeLimit, int16_t starCountLimit);
