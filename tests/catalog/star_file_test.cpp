#include "catalog/star_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/constellations.h"
#include "tests/support/catalogue_files.h"

namespace {

using testing_catalogue::Record;
using testing_catalogue::starFileBytes;
using testing_catalogue::steppedRecords;

constexpr double kNoLimit = kNoMagnitudeLimit;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The objects of a list read from a star file, copied out; the list itself is freed.
struct Read {
    StarList list;
    std::vector<SkyObject> objects;
};

Read readStars(const std::string& bytes, double magnitudeLimit = kNoLimit,
               int16_t countLimit = 32767) {
    std::istringstream file(bytes);
    EXPECT_TRUE(isReadableStarFileRevision(readStarFileRevision(file)));
    Read read;
    read.list = readStarRecords(file, magnitudeLimit, countLimit);
    for (SkyObject* object = read.list.head->next; object != nullptr;) {
        SkyObject* next = object->next;
        read.objects.push_back(*object);
        delete object;
        object = next;
    }
    delete read.list.head;
    read.list.head = nullptr;
    return read;
}

std::vector<int> recordIndexes(const Read& read) {
    std::vector<int> indexes;
    for (const SkyObject& object : read.objects) indexes.push_back(object.recordIndex);
    return indexes;
}

TEST(StarFileTest, TheRevisionMustLieBetween5Point3And1000) {
    const struct {
        float revision;
        bool readable;
    } cases[] = {
        {5.3f, true}, {1000.0f, true}, {5.2f, false}, {1000.5f, false}, {kNaN, false},
    };
    for (const auto& c : cases) {
        std::istringstream file(starFileBytes(c.revision, steppedRecords(1)));
        const float revision = readStarFileRevision(file);
        EXPECT_EQ(isReadableStarFileRevision(revision), c.readable) << c.revision;
    }
    // Too short to hold a revision: no revision this program reads.
    std::istringstream stub("ab");
    EXPECT_EQ(readStarFileRevision(stub), 0.0f);
    EXPECT_FALSE(isReadableStarFileRevision(0.0f));
}

TEST(StarFileTest, TheCountAndMagnitudeLimitsBoundTheListAndRecordNumbersCountSkippedOnes) {
    const std::string file = starFileBytes(5.3f, steppedRecords(1000));
    const struct {
        const char* why;
        double magnitudeLimit;
        int16_t countLimit;
        int loaded;
        int firstIndex, lastIndex;
        float brightest, dimmest;
    } cases[] = {
        {"no limits", kNoLimit, 32767, 1000, 0, 999, 0.0f, 4.5f},
        {"the first 100 records", kNoLimit, 100, 100, 0, 99, 0.0f, 4.5f},
        {"records brighter than 3.0 are skipped", 3.0, 32767, 400, 6, 999, 3.0f, 4.5f},
        {"both: the first 10 of magnitude 3.0 or more", 3.0, 10, 10, 6, 27, 3.0f, 4.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Read read = readStars(file, c.magnitudeLimit, c.countLimit);
        ASSERT_EQ(read.list.loaded, c.loaded);
        ASSERT_EQ(read.objects.size(), static_cast<size_t>(c.loaded));
        EXPECT_EQ(read.objects.front().recordIndex, c.firstIndex);
        EXPECT_EQ(read.objects.back().recordIndex, c.lastIndex);
        EXPECT_FLOAT_EQ(read.list.brightest, c.brightest);
        EXPECT_FLOAT_EQ(read.list.dimmest, c.dimmest);
        EXPECT_FALSE(read.list.outOfMemory);
        for (const SkyObject& object : read.objects) {
            EXPECT_FLOAT_EQ(object.rightAscension, static_cast<float>(object.recordIndex) / 100.0f);
            EXPECT_FLOAT_EQ(object.magnitude, static_cast<float>(object.recordIndex % 10) * 0.5f);
            EXPECT_EQ(object.screenX, -1);
        }
    }

    const Read none = readStars(file, kNoLimit, 0);
    EXPECT_EQ(none.list.loaded, 0);
    EXPECT_TRUE(none.objects.empty());
    EXPECT_FLOAT_EQ(none.list.brightest, 99.0f);
    EXPECT_FLOAT_EQ(none.list.dimmest, -99.0f);
}

TEST(StarFileTest, RecordsThatCannotBeDrawnAndACutShortLastRecordAreLeftOut) {
    std::vector<Record> records = steppedRecords(8);
    records[1].rightAscension = kNaN;
    records[2].declination = 95.0f;
    records[3].magnitude = std::numeric_limits<float>::infinity();
    records[4].rightAscension = -0.5f;
    records[5].magnitude = 99.0f;
    // A cut-short last record whose bytes would make a drawable star.
    const std::vector<uint8_t> whole = testing_catalogue::recordBytes(Record{});
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 57);

    const Read read = readStars(starFileBytes(5.3f, records, cut));
    EXPECT_EQ(recordIndexes(read), (std::vector<int>{0, 6, 7}));
    EXPECT_EQ(read.list.loaded, 3);
    EXPECT_FLOAT_EQ(read.list.dimmest, 3.5f);
}

TEST(StarFileTest, RecordsAreReadAgainByNumber) {
    std::vector<Record> records = steppedRecords(3);
    records[2] = Record{12.5f, -45.25f, 6.5f, "Triangulum Austr", "HR 1234", "N", "M2"};
    // Texts that fill their fields without a terminating zero end at the field's edge.
    records[1].constellation = std::string(17, 'C');
    records[1].name = std::string(21, 'N');
    records[1].typeCode = "XYZ";
    records[1].spectralType = "ABC";
    const std::string path = testing_catalogue::writeFile("reread", starFileBytes(5.3f, records));

    StarRecord record;
    ASSERT_EQ(readStarRecord(path, 2, record), 0);
    EXPECT_FLOAT_EQ(record.rightAscension, 12.5f);
    EXPECT_FLOAT_EQ(record.declination, -45.25f);
    EXPECT_FLOAT_EQ(record.magnitude, 6.5f);
    EXPECT_EQ(record.constellation, "Triangulum Austr");
    EXPECT_EQ(record.name, "HR 1234");
    EXPECT_EQ(record.typeCode, "N");
    EXPECT_EQ(record.spectralType, "M2");

    ASSERT_EQ(readStarRecord(path, 1, record), 0);
    EXPECT_EQ(record.constellation, std::string(17, 'C'));
    EXPECT_EQ(record.name, std::string(21, 'N'));
    EXPECT_EQ(record.typeCode, "XYZ");
    EXPECT_EQ(record.spectralType, "ABC");

    EXPECT_EQ(readStarRecord(path, 3, record), -1) << "past the last record";
    EXPECT_EQ(readStarRecord(path, -1, record), -1);
    EXPECT_EQ(readStarRecord(testing_catalogue::tempPath("no-such-starfile"), 0, record), -1);
}

// --- The bundled star file ---

TEST(BundledCataloguesTest, TheStarFileHoldsTheBrightStarsAndTheMessierObjects) {
    std::ifstream file(testing_catalogue::bundled("starfile"), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    const Read read = readStars(bytes.str());
    EXPECT_EQ(read.list.loaded, 9206) << "9096 stars of the Bright Star Catalogue, 110 Messier";
    EXPECT_FLOAT_EQ(read.list.brightest, -1.46f);

    // Brightest first, so that the count limit keeps the brightest objects.
    for (size_t i = 1; i < read.objects.size(); ++i) {
        ASSERT_LE(read.objects[i - 1].magnitude, read.objects[i].magnitude) << i;
        ASSERT_EQ(read.objects[i].recordIndex, static_cast<int>(i));
    }

    const std::string path = testing_catalogue::bundled("starfile");
    const struct {
        const char* name;
        const char* constellation;
        float rightAscension, declination, magnitude;
        const char* typeCode;
    } known[] = {
        {"Sirius", "Canis Major", 6.7525f, -16.716f, -1.46f, "SS"},
        {"Polaris", "Ursa Minor", 2.530f, 89.264f, 2.02f, "SS"},
        {"Betelgeuse", "Orion", 5.919f, 7.407f, 0.50f, "SS"},
        {"Acrux", "Crux", 12.443f, -63.099f, 1.33f, "SS"},
        {"Alp2 Cru", "Crux", 12.443f, -63.099f, 1.73f, "SS"},
        {"58 Per", "Perseus", 4.611f, 41.265f, 4.25f, "SS"},
        {"M31 Andromeda", "Andromeda", 0.712f, 41.267f, 3.4f, "GS"},
        {"M13", "Hercules", 16.695f, 36.467f, 5.9f, "CG"},
        {"M42 Orion Nebula", "Orion", 5.590f, -5.450f, 4.0f, "ND"},
    };
    for (const auto& object : known) {
        SCOPED_TRACE(object.name);
        bool found = false;
        for (const SkyObject& loadedObject : read.objects) {
            StarRecord record;
            ASSERT_EQ(readStarRecord(path, loadedObject.recordIndex, record), 0);
            if (record.name != object.name) continue;
            found = true;
            EXPECT_EQ(record.constellation, object.constellation);
            EXPECT_NEAR(record.rightAscension, object.rightAscension, 0.001);
            EXPECT_NEAR(record.declination, object.declination, 0.001);
            EXPECT_FLOAT_EQ(record.magnitude, object.magnitude);
            EXPECT_EQ(record.typeCode, object.typeCode);
            break;
        }
        EXPECT_TRUE(found);
    }
}

TEST(BundledCataloguesTest, EveryRecordIsUsableAndNamesItsConstellationAsTheTableSpellsIt) {
    std::ifstream file(testing_catalogue::bundled("starfile"), std::ios::binary);
    file.seekg(kStarFileHeaderSize);
    std::array<uint8_t, kStarRecordSize> bytes{};
    int records = 0;
    int variables = 0;
    while (file.read(reinterpret_cast<char*>(bytes.data()), kStarRecordSize)) {
        ++records;
        const StarRecord record = decodeStarRecord(bytes);
        ASSERT_TRUE(isUsableStarRecord(record)) << records;
        ASSERT_FALSE(record.name.empty()) << records;
        // Three constellations have no common name in the table.
        const bool known = commonConstellationName(record.constellation).has_value() ||
                           record.constellation == "Carina" || record.constellation == "Lupus" ||
                           record.constellation == "Lynx";
        ASSERT_TRUE(known) << record.name << " in " << record.constellation;
        ASSERT_TRUE(record.typeCode.size() == 2) << record.name;
        ASSERT_LE(record.spectralType.size(), 2u) << record.name;
        variables += record.typeCode == "SV" ? 1 : 0;
    }
    EXPECT_EQ(records, 9206);
    EXPECT_GT(variables, 500);
}

}  // namespace
