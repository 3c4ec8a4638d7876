// The star file: a little-endian 32-bit float, the file's revision, then records of 58 bytes
// numbered from 0 (record k at byte 4 + 58 k):
//   0-1 unused; 2-5 right ascension (float, hours); 6-9 declination (float, degrees);
//   10-26 constellation (zero-terminated); 27-47 name (zero-terminated); 48-51 visual
//   magnitude (float); 52-54 object-type code; 55-57 spectral type.
// These routines read it from any stream and report what they found as values; what the user
// is shown while it loads is start-up's business.
#pragma once

#include <cstdint>
#include <istream>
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
// The loader's totals when nothing is loaded.
inline constexpr float kNoBrightestMagnitude = 99.0f;
inline constexpr float kNoDimmestMagnitude = -99.0f;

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

// Reads record `recordNumber` of the star file at `path` into `record`. Returns 0, or -1 when
// the file cannot be opened or holds no whole record of that number.
int readStarRecord(const std::string& path, int recordNumber, StarRecord& record);

// The revision at the start of a star file; 0 when the stream is too short to hold one.
float readStarFileRevision(std::istream& file);

// Whether this program reads star files of `revision` (kOldestStarFileRevision to
// kNewestStarFileRevision; a revision that is no number is none of them).
bool isReadableStarFileRevision(float revision);

// The star list read from a star file, with its totals.
struct StarList {
    SkyObject* head = nullptr;  // head node; the objects follow it in file order
    int16_t loaded = 0;
    float brightest = kNoBrightestMagnitude;  // smallest magnitude loaded
    float dimmest = kNoDimmestMagnitude;      // largest magnitude loaded
    bool outOfMemory = false;                 // loading stopped at the last object that fitted
};

// Reads the records that follow the revision, from the stream's position on, into a new list:
// records brighter than `magnitudeLimit` (kNoMagnitudeLimit: none) are skipped, and at most
// `countLimit` objects are kept; a skipped record keeps its number, so an object's recordIndex
// is its record's number. Records that cannot be drawn (isUsableStarRecord), a last record cut
// short and records past number 32767 are left out too. The list and its head node live until
// the program ends.
StarList readStarRecords(std::istream& file, double magnitudeLimit, int16_t countLimit);
