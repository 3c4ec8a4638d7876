// The reference table of local times that Python's zoneinfo gives for the zones of the places
// the tests choose by name (tests/time/data/zone_reference.csv, made by the script beside it).
#pragma once

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "time/civil_time.h"

namespace testing_pc {

struct ZoneReferenceRow {
    std::string zone;  // "Asia/Kathmandu"
    CivilTime gmt;
    CivilTime local;
    bool daylight;
};

inline CivilTime civilTimeFrom(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &year, &month, &day, &hour, &minute, &second);
    return CivilTime{static_cast<int16_t>(month),  static_cast<int16_t>(day),
                     static_cast<int16_t>(year),   static_cast<int16_t>(hour),
                     static_cast<int16_t>(minute), static_cast<int16_t>(second)};
}

// Every row of the table; empty when it cannot be read.
inline std::vector<ZoneReferenceRow> zoneReference() {
    std::ifstream file(ZENTAR_ZONE_REFERENCE);
    std::vector<ZoneReferenceRow> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        const size_t first = line.find(',');
        const size_t second = line.find(',', first + 1);
        const size_t third = line.find(',', second + 1);
        if (third == std::string::npos) continue;
        rows.push_back({line.substr(0, first),
                        civilTimeFrom(line.substr(first + 1, second - first - 1)),
                        civilTimeFrom(line.substr(second + 1, third - second - 1)),
                        line.substr(third + 1) == "1"});
    }
    return rows;
}

}  // namespace testing_pc
