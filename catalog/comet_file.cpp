#include "catalog/comet_file.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <new>
#include <string_view>

#include "catalog/object_code.h"

namespace {

// Comet lines shorter than this, counting the end of the line, carry no comet.
constexpr size_t kShortestCometLine = 5;
constexpr size_t kCometNameLength = 21;

bool allFinite(std::initializer_list<double> values) {
    for (const double value : values) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

// Reads the elements and the name of a comet line into `comet`, by the line's letter: a
// periodic comet's seven numbers straight into their fields; a parabolic comet's five, its
// argument of perihelion added to the node to give the longitude of perihelion. False when the
// numbers cannot all be read, one is not finite, or no name follows.
bool parseCometLine(const std::string& line, CometRecord& comet) {
    const bool periodic = line[0] == 'P' || line[0] == 'p';
    int nameAt = -1;
    if (periodic) {
        comet.kind = kPeriodicComet;
        const int read =
            std::sscanf(line.c_str(), "%*c %lf %lf %lf %lf %lf %lf %lf %n", &comet.perihelionYear,
                        &comet.perihelionLongitude, &comet.nodeLongitude, &comet.periodYears,
                        &comet.semiMajorAxis, &comet.eccentricity, &comet.inclination, &nameAt);
        if (read != 7 || nameAt < 0) return false;
        if (!allFinite({comet.perihelionYear, comet.perihelionLongitude, comet.nodeLongitude,
                        comet.periodYears, comet.semiMajorAxis, comet.eccentricity,
                        comet.inclination})) {
            return false;
        }
    } else {
        comet.kind = kParabolicComet;
        double argumentOfPerihelion = 0.0;
        const int read =
            std::sscanf(line.c_str(), "%*c %lf %lf %lf %lf %lf %n", &comet.perihelionYear,
                        &comet.perihelionDistance, &argumentOfPerihelion, &comet.nodeLongitude,
                        &comet.inclination, &nameAt);
        if (read != 5 || nameAt < 0) return false;
        if (!allFinite({comet.perihelionYear, comet.perihelionDistance, argumentOfPerihelion,
                        comet.nodeLongitude, comet.inclination})) {
            return false;
        }
        comet.perihelionLongitude = argumentOfPerihelion + comet.nodeLongitude;
    }

    const std::string_view rest = std::string_view(line).substr(static_cast<size_t>(nameAt));
    const std::string_view word = rest.substr(0, rest.find_first_of(" \t\n\v\f\r"));
    if (word.empty()) return false;
    comet.name = std::string(word.substr(0, kCometNameLength));
    return true;
}

// No orbit about the Sun comes nearer its centre than its surface, and none is quicker than the
// smallest orbit outside it: a semi-major axis of the Sun's radius takes (radius in AU)^1.5
// years (Kepler's third law).
constexpr double kSolarRadiusAu = 0.00465047;
constexpr double kShortestPeriodYears = 3.17138e-4;

// Whether the elements are those of an orbit: a periodic comet needs an eccentricity of at least
// 0, a perihelion a (1 - e) outside the Sun and a period no shorter than the shortest orbit's; a
// parabolic one a perihelion distance outside the Sun.
bool isFollowableOrbit(const CometRecord& comet) {
    if (comet.kind == kPeriodicComet) {
        return comet.periodYears >= kShortestPeriodYears && comet.eccentricity >= 0.0 &&
               comet.semiMajorAxis * (1.0 - comet.eccentricity) >= kSolarRadiusAu;
    }
    return comet.perihelionDistance >= kSolarRadiusAu;
}

}  // namespace

CometFile readCometFile(std::istream& file) {
    CometFile result;
    CometRecord* last = nullptr;
    std::string line;
    int lineNumber = 0;
    while (result.loaded < kMostComets && std::getline(file, line)) {
        ++lineNumber;
        const bool endedByNewline = !file.eof();
        // The file may come with DOS line ends; the carriage return belongs to the line's end.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() + (endedByNewline ? 1 : 0) < kShortestCometLine) continue;
        if (line[0] == '*') continue;

        CometRecord parsed;
        if (!parseCometLine(line, parsed)) continue;
        if (parsed.kind == kPeriodicComet && parsed.eccentricity >= 1.0) {
            result.eccentricityTooLarge = true;
            result.offendingLine = endedByNewline ? line + "\n" : line;
            result.offendingLineNumber = lineNumber;
            return result;
        }
        if (!isFollowableOrbit(parsed)) continue;

        CometRecord* comet = new (std::nothrow) CometRecord(std::move(parsed));
        if (comet == nullptr) break;
        comet->screenX = -1;
        comet->screenY = -1;
        (last == nullptr ? result.first : last->next) = comet;
        last = comet;
        ++result.loaded;
    }
    return result;
}
