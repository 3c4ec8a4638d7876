#include "catalog/star_file.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <new>
#include <string_view>

#include "catalog/object_code.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "screen/screen_info.h"
#include "screen/signals.h"
#include "shell/shell.h"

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

// The loader's totals when nothing is loaded.
constexpr float kNoBrightestMagnitude = 99.0f;
constexpr float kNoDimmestMagnitude = -99.0f;

// Memory kept free while the star list grows, so that the program has room to run afterwards.
constexpr size_t kMemoryReserve = 32000;

// The highest record number a SkyObject's 16-bit recordIndex can carry.
constexpr int kLastIndexableRecord = std::numeric_limits<int16_t>::max();

constexpr unsigned kLoadingPauseMilliseconds = 3000;

// Comet lines shorter than this, counting the end of the line, carry no comet.
constexpr size_t kShortestCometLine = 5;
constexpr size_t kCometNameLength = 21;

float littleEndianFloat(const uint8_t* bytes) {
    const uint32_t bits = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                          (static_cast<uint32_t>(bytes[2]) << 16) |
                          (static_cast<uint32_t>(bytes[3]) << 24);
    return std::bit_cast<float>(bits);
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

std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatted(const char* format, ...) {
    std::array<char, 160> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    return text.data();
}

// The lines the loader writes under the title: centred at maxX / 2 in the stroked font at 9/16.
enum class ProgressLine { notFound, reading, comets, objects };

void drawProgress(ProgressLine line, const std::string& text) {
    const int cgaShift = screenInfo.driver == pc::kCgaDriver ? 15 : 0;
    const int upper = (screenInfo.maxY / 3) * 2 - cgaShift;
    const int lower = (screenInfo.maxY / 4) * 3 - 15 - cgaShift;
    int y = upper;
    int vertical = pc::kTopText;
    int colour = 10;
    switch (line) {
        case ProgressLine::notFound:
            colour = 12;
            break;
        case ProgressLine::reading:
            y = upper - 5;
            colour = 11;
            break;
        case ProgressLine::comets:
            y = upper - 10;
            vertical = pc::kBottomText;
            break;
        case ProgressLine::objects:
            y = lower;
            break;
    }
    drawText(screenInfo.maxX / 2, y, text, pc::kCentreText, vertical, pc::kTriplexFont,
             pc::kHorizontalText, 9, 16, colour);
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

// One comet line as read: the letter, the numbers, the name.
struct CometLine {
    bool periodic = false;
    std::array<double, 7> numbers{};
    std::string name;
};

// Reads the numbers and the name of a comet line; false when they cannot all be read or a number
// is not finite.
bool parseCometLine(const std::string& line, CometLine& comet) {
    comet.periodic = line[0] == 'P' || line[0] == 'p';
    const int count = comet.periodic ? 7 : 5;
    std::array<double, 7>& v = comet.numbers;
    int nameAt = -1;
    const int read = comet.periodic
                         ? std::sscanf(line.c_str(), "%*c %lf %lf %lf %lf %lf %lf %lf %n", &v[0],
                                       &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &nameAt)
                         : std::sscanf(line.c_str(), "%*c %lf %lf %lf %lf %lf %n", &v[0], &v[1],
                                       &v[2], &v[3], &v[4], &nameAt);
    if (read != count || nameAt < 0) return false;
    for (int index = 0; index < count; ++index) {
        if (!std::isfinite(v[static_cast<size_t>(index)])) return false;
    }

    const std::string_view rest = std::string_view(line).substr(static_cast<size_t>(nameAt));
    const size_t end = rest.find_first_of(" \t\n\v\f\r");
    const std::string_view word = rest.substr(0, end);
    if (word.empty()) return false;
    comet.name = std::string(word.substr(0, kCometNameLength));
    return true;
}

// Whether the orbit can be followed: a periodic comet needs a positive period and semi-major
// axis and an eccentricity of at least 0, a parabolic one a positive perihelion distance.
bool isFollowableOrbit(const CometLine& comet) {
    const std::array<double, 7>& v = comet.numbers;
    if (comet.periodic) return v[3] > 0.0 && v[4] > 0.0 && v[5] >= 0.0;
    return v[1] > 0.0;
}

[[noreturn]] void eccentricityTooLarge(const std::string& line, bool endedByNewline) {
    leaveGraphics();
    pc::printOut("%s", (endedByNewline ? line + "\n" : line).c_str());
    pc::printOut("Eccentricity must be less 1.0\n");
    pc::terminate(255);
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

int readStarRecord(int recordNumber, StarRecord& record) {
    if (recordNumber < 0) return -1;
    std::ifstream file(shellState.starFilePath, std::ios::binary);
    if (!file) return -1;
    std::array<uint8_t, kStarRecordSize> bytes{};
    file.seekg(kStarFileHeaderSize + static_cast<std::streamoff>(kStarRecordSize) * recordNumber);
    file.read(reinterpret_cast<char*>(bytes.data()), kStarRecordSize);
    if (file.gcount() != kStarRecordSize) return -1;
    record = decodeStarRecord(bytes);
    return 0;
}

CometRecord* loadComets(const std::string& path) {
    shellState.cometsLoaded = 0;
    CometRecord* first = nullptr;
    CometRecord* last = nullptr;
    std::ifstream file(path);
    if (!file) return nullptr;

    std::string line;
    while (std::getline(file, line)) {
        const bool endedByNewline = !file.eof();
        // The file may come with DOS line ends; the carriage return belongs to the line's end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() + (endedByNewline ? 1 : 0) < kShortestCometLine) continue;
        if (line[0] == '*') continue;

        CometLine parsed;
        if (!parseCometLine(line, parsed)) continue;
        if (parsed.periodic && parsed.numbers[5] >= 1.0) {
            file.close();
            eccentricityTooLarge(line, endedByNewline);
        }
        if (!isFollowableOrbit(parsed)) continue;

        CometRecord* comet = new (std::nothrow) CometRecord;
        if (comet == nullptr) break;
        const std::array<double, 7>& v = parsed.numbers;
        if (parsed.periodic) {
            comet->kind = kPeriodicComet;
            comet->perihelionYear = v[0];
            comet->perihelionLongitude = v[1];
            comet->nodeLongitude = v[2];
            comet->periodYears = v[3];
            comet->semiMajorAxis = v[4];
            comet->eccentricity = v[5];
            comet->inclination = v[6];
        } else {
            comet->kind = kParabolicComet;
            comet->perihelionYear = v[0];
            comet->perihelionDistance = v[1];
            comet->perihelionLongitude = v[2] + v[3];
            comet->nodeLongitude = v[3];
            comet->inclination = v[4];
        }
        comet->name = parsed.name;
        comet->screenX = -1;
        comet->screenY = -1;
        (last == nullptr ? first : last->next) = comet;
        last = comet;
        ++shellState.cometsLoaded;
    }
    return first;
}

SkyObject* loadCatalogues(const std::string& cometFilePath, const std::string& starFilePath,
                          int16_t& starsLoaded, int16_t skipStartupPauses,
                          double starMagnitudeLimit, int16_t starCountLimit) {
    shellState.cometList = loadComets(cometFilePath);
    shellState.brightestStar = kNoBrightestMagnitude;
    shellState.dimmestStar = kNoDimmestMagnitude;
    std::unique_ptr<uint8_t[]> reserve = holdMemoryReserve();

    // The head node carries no object. It is owned here until the list is handed over.
    static SkyObject headWhenMemoryIsOut;
    std::unique_ptr<SkyObject> owned(new (std::nothrow) SkyObject);
    SkyObject* const head = owned ? owned.get() : &headWhenMemoryIsOut;
    starsLoaded = 0;

    std::ifstream file(starFilePath, std::ios::binary);
    if (!file) {
        drawProgress(ProgressLine::notFound, "STARFILE. not found");
        beep(5);
        if (skipStartupPauses == 0) pc::delay(kLoadingPauseMilliseconds);
        owned.release();
        return head;
    }

    // A file too short to hold its revision is of no revision this program reads.
    std::array<uint8_t, kStarFileHeaderSize> header{};
    file.read(reinterpret_cast<char*>(header.data()), kStarFileHeaderSize);
    const float revision =
        file.gcount() == kStarFileHeaderSize ? littleEndianFloat(header.data()) : 0.0f;
    if (!(revision >= kOldestStarFileRevision && revision <= kNewestStarFileRevision)) {
        file.close();
        leaveGraphics();
        pc::printErr("%s NOT compatible with this version\n", starFilePath.c_str());
        pc::printErr("Your version:%1.2f  You need:%1.2f\n", static_cast<double>(revision),
                     kOldestStarFileRevision);
        exitProgram(-999);
    }

    if (starMagnitudeLimit == kNoMagnitudeLimit) {
        drawProgress(ProgressLine::reading,
                     formatted("Reading STARFILE. (Rev %1.1f)", static_cast<double>(revision)));
    } else {
        drawProgress(ProgressLine::reading,
                     formatted("Reading STARFILE. > %1.2lf (Rev %1.1f)", starMagnitudeLimit,
                               static_cast<double>(revision)));
    }
    drawProgress(ProgressLine::comets, formatted("%d Comets Loaded", shellState.cometsLoaded));

    SkyObject* last = head;
    std::array<uint8_t, kStarRecordSize> bytes{};
    // A last record cut short is left out: only whole records are read.
    for (int recordNumber = 0; recordNumber <= kLastIndexableRecord; ++recordNumber) {
        file.read(reinterpret_cast<char*>(bytes.data()), kStarRecordSize);
        if (file.gcount() != kStarRecordSize) break;
        if (starsLoaded >= starCountLimit) break;

        const float rightAscension = littleEndianFloat(bytes.data() + kRightAscensionAt);
        const float declination = littleEndianFloat(bytes.data() + kDeclinationAt);
        const float magnitude = littleEndianFloat(bytes.data() + kMagnitudeAt);
        if (!isUsablePosition(rightAscension, declination, magnitude)) continue;
        if (static_cast<double>(magnitude) < starMagnitudeLimit) continue;

        SkyObject* object = new (std::nothrow) SkyObject;
        if (object == nullptr) {
            beep(3);
            break;
        }
        object->recordIndex = static_cast<int16_t>(recordNumber);
        object->screenX = -1;
        object->rightAscension = rightAscension;
        object->declination = declination;
        object->magnitude = magnitude;
        last->next = object;
        last = object;
        ++starsLoaded;
        if (magnitude > shellState.dimmestStar) shellState.dimmestStar = magnitude;
        if (magnitude < shellState.brightestStar) shellState.brightestStar = magnitude;
    }
    file.close();

    drawProgress(ProgressLine::objects, formatted("%d Objects Loaded", starsLoaded));
    if (skipStartupPauses == 0) pc::delay(kLoadingPauseMilliseconds);
    owned.release();
    return head;
}
