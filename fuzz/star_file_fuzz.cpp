// The star file's door: its revision, the records read into the star list (with and without the
// loading limits), and each record decoded as the object information reads it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <sstream>
#include <string>

#include "catalog/star_file.h"

namespace {

void freeList(const StarList& list) {
    // Without memory for a head node the loader hands out one of its own, which stays.
    if (list.outOfMemory) return;
    for (SkyObject* object = list.head; object != nullptr;) {
        SkyObject* next = object->next;
        delete object;
        object = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    std::istringstream whole(bytes);
    const float revision = readStarFileRevision(whole);
    static_cast<void>(isReadableStarFileRevision(revision));
    freeList(readStarRecords(whole, kNoMagnitudeLimit, 32767));

    // Again with limits taken from the revision's bytes: a magnitude of -2 to 23.5, and a count
    // of stars of 0 to 255.
    if (size >= kStarFileHeaderSize) {
        std::istringstream limited(bytes);
        readStarFileRevision(limited);
        const double magnitudeLimit = data[0] / 10.0 - 2.0;
        freeList(readStarRecords(limited, magnitudeLimit, static_cast<int16_t>(data[1])));
    }

    for (size_t at = kStarFileHeaderSize; at + kStarRecordSize <= size; at += kStarRecordSize) {
        const StarRecord record =
            decodeStarRecord(std::span<const uint8_t, kStarRecordSize>(data + at, kStarRecordSize));
        static_cast<void>(isUsableStarRecord(record));
    }
    return 0;
}
