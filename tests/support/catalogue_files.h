// Small star files and comet files written for tests, and the bundled ones.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/star_file.h"

namespace testing_catalogue {

struct Record {
    float rightAscension = 1.0f;
    float declination = 2.0f;
    float magnitude = 3.0f;
    std::string constellation = "Orion";
    std::string name = "Test";
    std::string typeCode = "SS";
    std::string spectralType = "K2";
};

inline void putFloat(std::vector<uint8_t>& bytes, size_t at, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline std::vector<uint8_t> recordBytes(const Record& record) {
    std::vector<uint8_t> bytes(kStarRecordSize, 0);
    const auto putText = [&bytes](size_t at, const std::string& text) {
        std::memcpy(bytes.data() + at, text.data(), text.size());
    };
    putFloat(bytes, 2, record.rightAscension);
    putFloat(bytes, 6, record.declination);
    putText(10, record.constellation);
    putText(27, record.name);
    putFloat(bytes, 48, record.magnitude);
    putText(52, record.typeCode);
    putText(55, record.spectralType);
    return bytes;
}

// The bytes of a star file of `revision` holding `records`, then `tail` (for a record cut short).
inline std::string starFileBytes(float revision, const std::vector<Record>& records,
                                 const std::vector<uint8_t>& tail = {}) {
    std::vector<uint8_t> bytes(4, 0);
    putFloat(bytes, 0, revision);
    for (const Record& record : records) {
        const std::vector<uint8_t> one = recordBytes(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return std::string(bytes.begin(), bytes.end());
}

// Records 0..count-1 with magnitudes 0.0, 0.5 .. 4.5 in turn and right ascension k / 100.
inline std::vector<Record> steppedRecords(int count) {
    std::vector<Record> records;
    for (int k = 0; k < count; ++k) {
        Record record;
        record.rightAscension = static_cast<float>(k) / 100.0f;
        record.magnitude = static_cast<float>(k % 10) * 0.5f;
        records.push_back(record);
    }
    return records;
}

// A file `name` of the running test's own, so that tests run side by side never share one.
inline std::string tempPath(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string owner =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
    return (std::filesystem::path(::testing::TempDir()) / (owner + name)).string();
}

// Writes `bytes` to the temporary file `name`; returns its path.
inline std::string writeFile(const std::string& name, const std::string& bytes) {
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A file of the program's bundled catalogue (data/).
inline std::string bundled(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
            name)
        .string();
}

}  // namespace testing_catalogue
