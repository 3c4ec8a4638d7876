#include "catalog/star_file.h"

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <new>

namespace {

// Byte offsets and widths of a star-file record's fields.
constexpr size_t kRightAscensionAt = 2;
constexpr size_t kDeclinationAt = 6;
constexpr size_t kConstellationAt = 10;
constexpr size_t kConstellationWidth = 17;
constexpr size_t kNameAt = 27;
constexpr size_t kNameWidth = 21;
constexpr size_t kMagnitudeAt = 48;
constexpr size_t kTypeCodeAt = 52;
constexpr size_t kTypeCodeWidth = 3;
constexpr size_t kSpectralTypeAt = 55;
constexpr size_t kSpectralTypeWidth = 3;

// The magnitudes a drawable object may have: from brighter than the Sun to fainter than any
// telescope reaches.
constexpr float kBrightestUsableMagnitude = -30.0f;
constexpr float kFaintestUsableMagnitude = 30.0f;

// Memory kept free while the star list grows, so that the program has room to run afterwards.
constexpr size_t kMemoryReserve = 32000;

// The highest record number a SkyObject's 16-bit recordIndex can carry.
constexpr int kLastIndexableRecord = std::numeric_limits<int16_t>::max();

float littleEndianFloat(const uint8_t* bytes) {
    const uint32_t bits = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                          (static_cast<uint32_t>(bytes[2]) << 16) |
                          (static_cast<uint32_t>(bytes[3]) << 24);
    // memcpy rather than std::bit_cast, which the web build's standard library lacks.
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A zero-terminated text field; without its zero the field's full width.
std::string fieldText(const uint8_t* bytes, size_t width) {
    size_t length = 0;
    while (length < width && bytes[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

bool isUsablePosition(float rightAscension, float declination, float magnitude) {
    return std::isfinite(rightAscension) && rightAscension >= 0.0f && rightAscension <= 24.0f &&
           std::isfinite(declination) && declination >= -90.0f && declination <= 90.0f &&
           std::isfinite(magnitude) && magnitude >= kBrightestUsableMagnitude &&
           magnitude <= kFaintestUsableMagnitude;
}

// Memory held back while the star list is built: kMemoryReserve bytes, or as much of it as can
// be had.
std::unique_ptr<uint8_t[]> holdMemoryReserve() {
    for (size_t size = kMemoryReserve; size > 0; size /= 2) {
        std::unique_ptr<uint8_t[]> reserve(new (std::nothrow) uint8_t[size]);
        if (reserve) return reserve;
    }
    return nullptr;
}

bool readRecord(std::istream& file, std::array<uint8_t, kStarRecordSize>& bytes) {
    file.read(reinterpret_cast<char*>(bytes.data()), kStarRecordSize);
    return file.gcount() == kStarRecordSize;
}

}  // namespace

StarRecord decodeStarRecord(std::span<const uint8_t, kStarRecordSize> bytes) {
    const uint8_t* data = bytes.data();
    StarRecord record;
    record.rightAscension = littleEndianFloat(data + kRightAscensionAt);
    record.declination = littleEndianFloat(data + kDeclinationAt);
    record.constellation = fieldText(data + kConstellationAt, kConstellationWidth);
    record.name = fieldText(data + kNameAt, kNameWidth);
    record.magnitude = littleEndianFloat(data + kMagnitudeAt);
    record.typeCode = fieldText(data + kTypeCodeAt, kTypeCodeWidth);
    record.spectralType = fieldText(data + kSpectralTypeAt, kSpectralTypeWidth);
    return record;
}

bool isUsableStarRecord(const StarRecord& record) {
    return isUsablePosition(record.rightAscension, record.declination, record.magnitude);
}

int readStarRecord(const std::string& path, int recordNumber, StarRecord& record) {
    if (recordNumber < 0) return -1;
    std::ifstream file(path, std::ios::binary);
    if (!file) return -1;
    std::array<uint8_t, kStarRecordSize> bytes{};
    file.seekg(kStarFileHeaderSize + static_cast<std::streamoff>(kStarRecordSize) * recordNumber);
    if (!readRecord(file, bytes)) return -1;
    record = decodeStarRecord(bytes);
    return 0;
}

float readStarFileRevision(std::istream& file) {
    std::array<uint8_t, kStarFileHeaderSize> header{};
    file.read(reinterpret_cast<char*>(header.data()), kStarFileHeaderSize);
    return file.gcount() == kStarFileHeaderSize ? littleEndianFloat(header.data()) : 0.0f;
}

bool isReadableStarFileRevision(float revision) {
    return revision >= kOldestStarFileRevision && revision <= kNewestStarFileRevision;
}

StarList readStarRecords(std::istream& file, double magnitudeLimit, int16_t countLimit) {
    std::unique_ptr<uint8_t[]> reserve = holdMemoryReserve();
    StarList list;

    // The head node carries no object. Without memory for it, one kept for that case serves.
    static SkyObject headWhenMemoryIsOut;
    list.head = new (std::nothrow) SkyObject;
    if (list.head == nullptr) {
        list.head = &headWhenMemoryIsOut;
        list.outOfMemory = true;
        return list;
    }

    SkyObject* last = list.head;
    std::array<uint8_t, kStarRecordSize> bytes{};
    // A last record cut short is left out: only whole records are read.
    for (int recordNumber = 0; recordNumber <= kLastIndexableRecord; ++recordNumber) {
        if (!readRecord(file, bytes)) break;
        if (list.loaded >= countLimit) break;

        const float rightAscension = littleEndianFloat(bytes.data() + kRightAscensionAt);
        const float declination = littleEndianFloat(bytes.data() + kDeclinationAt);
        const float magnitude = littleEndianFloat(bytes.data() + kMagnitudeAt);
        if (!isUsablePosition(rightAscension, declination, magnitude)) continue;
        if (static_cast<double>(magnitude) < magnitudeLimit) continue;

        SkyObject* object = new (std::nothrow) SkyObject;
        if (object == nullptr) {
            list.outOfMemory = true;
            break;
        }
        object->recordIndex = static_cast<int16_t>(recordNumber);
        object->screenX = -1;
        object->rightAscension = rightAscension;
        object->declination = declination;
        object->magnitude = magnitude;
        last->next = object;
        last = object;
        ++list.loaded;
        if (magnitude > list.dimmest) list.dimmest = magnitude;
        if (magnitude < list.brightest) list.brightest = magnitude;
    }
    return list;
}
