#include "catalog/star_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "catalog/constellations.h"
#include "catalog/object_code.h"
#include "platform/snapshot.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "shell/shell.h"
#include "tests/screen/graphics_screen.h"
#include "tests/support/scripted_pc.h"

namespace {

constexpr double kNoLimit = kNoMagnitudeLimit;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// --- Fixture files ---

struct Record {
    float rightAscension = 1.0f;
    float declination = 2.0f;
    float magnitude = 3.0f;
    std::string constellation = "Orion";
    std::string name = "Test";
    std::string typeCode = "SS";
    std::string spectralType = "K2";
};

void putFloat(std::vector<uint8_t>& bytes, size_t at, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}

void putText(std::vector<uint8_t>& bytes, size_t at, const std::string& text) {
    std::memcpy(bytes.data() + at, text.data(), text.size());
}

std::vector<uint8_t> recordBytes(const Record& record) {
    std::vector<uint8_t> bytes(kStarRecordSize, 0);
    putFloat(bytes, 2, record.rightAscension);
    putFloat(bytes, 6, record.declination);
    putText(bytes, 10, record.constellation);
    putText(bytes, 27, record.name);
    putFloat(bytes, 48, record.magnitude);
    putText(bytes, 52, record.typeCode);
    putText(bytes, 55, record.spectralType);
    return bytes;
}

std::string tempPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / name).string();
}

// A star file of `revision` holding `records`, then `tail` (for a record cut short).
std::string writeStarFile(const std::string& name, float revision,
                          const std::vector<Record>& records,
                          const std::vector<uint8_t>& tail = {}) {
    std::vector<uint8_t> bytes(4, 0);
    putFloat(bytes, 0, revision);
    for (const Record& record : records) {
        const std::vector<uint8_t> one = recordBytes(record);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::string writeTextFile(const std::string& name, const std::string& text) {
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Records 0..count-1 with magnitudes 0.0, 0.5 .. 4.5 in turn and right ascension k / 100.
std::vector<Record> steppedRecords(int count) {
    std::vector<Record> records;
    for (int k = 0; k < count; ++k) {
        Record record;
        record.rightAscension = static_cast<float>(k) / 100.0f;
        record.magnitude = static_cast<float>(k % 10) * 0.5f;
        records.push_back(record);
    }
    return records;
}

// --- Running the loader ---

struct Loaded {
    int16_t starsLoaded = 0;
    std::vector<SkyObject> objects;
    std::vector<CometRecord> comets;
    std::optional<int> exitStatus;
};

// The lists are the program's for its whole run; a test copies them out and frees them.
void takeLists(SkyObject* head, Loaded& loaded) {
    for (SkyObject* object = head->next; object != nullptr;) {
        SkyObject* next = object->next;
        loaded.objects.push_back(*object);
        delete object;
        object = next;
    }
    delete head;
    for (CometRecord* comet = shellState.cometList; comet != nullptr;) {
        CometRecord* next = comet->next;
        loaded.comets.push_back(*comet);
        delete comet;
        comet = next;
    }
    shellState.cometList = nullptr;
}

// Loads on the PC as it stands (skipping the pauses).
void runLoader(const std::string& cometPath, const std::string& starPath, double magnitudeLimit,
               int16_t countLimit, Loaded& loaded) {
    SkyObject* head =
        loadCatalogues(cometPath, starPath, loaded.starsLoaded, 1, magnitudeLimit, countLimit);
    takeLists(head, loaded);
}

// Loads on a freshly powered-on PC whose end comes back as the exit status.
Loaded load(const std::string& cometPath, const std::string& starPath,
            double magnitudeLimit = kNoLimit, int16_t countLimit = 32767) {
    Loaded loaded;
    loaded.exitStatus = testing_pc::run(
        "", [&] { runLoader(cometPath, starPath, magnitudeLimit, countLimit, loaded); });
    return loaded;
}

Loaded loadStars(const std::string& starPath, double magnitudeLimit = kNoLimit,
                 int16_t countLimit = 32767) {
    return load(tempPath("no-such-cometfil"), starPath, magnitudeLimit, countLimit);
}

std::vector<int> recordIndexes(const Loaded& loaded) {
    std::vector<int> indexes;
    for (const SkyObject& object : loaded.objects) indexes.push_back(object.recordIndex);
    return indexes;
}

bool screenHolds(const std::string& text) {
    return pc::textDump().find(text) != std::string::npos;
}

// --- The star file ---

TEST(StarFileTest, TheRevisionMustLieBetween5Point3And1000) {
    const struct {
        const char* why;
        float revision;
        bool loads;
        const char* yourVersion;
    } cases[] = {
        {"the oldest revision read", 5.3f, true, ""},
        {"the newest", 1000.0f, true, ""},
        {"older", 5.2f, false, "Your version:5.20  You need:5.30"},
        {"newer", 1000.5f, false, "Your version:1000.50  You need:5.30"},
        {"not a number", kNaN, false, "Your version:nan  You need:5.30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string path = writeStarFile("revision", c.revision, steppedRecords(3));
        const Loaded loaded = loadStars(path);
        if (c.loads) {
            EXPECT_FALSE(loaded.exitStatus.has_value());
            EXPECT_EQ(loaded.starsLoaded, 3);
        } else {
            EXPECT_EQ(loaded.exitStatus, -999);  // exit status 25
            EXPECT_TRUE(screenHolds(path + " NOT compatible with this version")) << pc::textDump();
            EXPECT_TRUE(screenHolds(c.yourVersion)) << pc::textDump();
        }
    }

    // Too short to hold a revision: no revision this program reads.
    const std::string stub = writeTextFile("stub", "ab");
    EXPECT_EQ(loadStars(stub).exitStatus, -999);
}

TEST(StarFileTest, TheCountAndMagnitudeLimitsBoundTheListAndRecordNumbersCountSkippedOnes) {
    const std::string path = writeStarFile("stepped", 5.3f, steppedRecords(1000));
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
        const Loaded loaded = loadStars(path, c.magnitudeLimit, c.countLimit);
        ASSERT_EQ(loaded.starsLoaded, c.loaded);
        ASSERT_EQ(loaded.objects.size(), static_cast<size_t>(c.loaded));
        EXPECT_EQ(loaded.objects.front().recordIndex, c.firstIndex);
        EXPECT_EQ(loaded.objects.back().recordIndex, c.lastIndex);
        EXPECT_EQ(shellState.starsLoaded, 0) << "the count goes where the caller said";
        EXPECT_FLOAT_EQ(shellState.brightestStar, c.brightest);
        EXPECT_FLOAT_EQ(shellState.dimmestStar, c.dimmest);
        for (const SkyObject& object : loaded.objects) {
            EXPECT_FLOAT_EQ(object.rightAscension, static_cast<float>(object.recordIndex) / 100.0f);
            EXPECT_FLOAT_EQ(object.magnitude, static_cast<float>(object.recordIndex % 10) * 0.5f);
            EXPECT_EQ(object.screenX, -1);
        }
    }

    const Loaded none = loadStars(path, kNoLimit, 0);
    EXPECT_EQ(none.starsLoaded, 0);
    EXPECT_TRUE(none.objects.empty());
    EXPECT_FLOAT_EQ(shellState.brightestStar, 99.0f);
    EXPECT_FLOAT_EQ(shellState.dimmestStar, -99.0f);
}

TEST(StarFileTest, RecordsThatCannotBeDrawnAndACutShortLastRecordAreLeftOut) {
    std::vector<Record> records = steppedRecords(8);
    records[1].rightAscension = kNaN;
    records[2].declination = 95.0f;
    records[3].magnitude = std::numeric_limits<float>::infinity();
    records[4].rightAscension = -0.5f;
    records[5].magnitude = 99.0f;
    // A cut-short last record whose bytes would make a drawable star.
    const std::vector<uint8_t> whole = recordBytes(Record{});
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 57);
    const std::string path = writeStarFile("faulty", 5.3f, records, cut);

    const Loaded loaded = loadStars(path);
    EXPECT_EQ(recordIndexes(loaded), (std::vector<int>{0, 6, 7}));
    EXPECT_EQ(loaded.starsLoaded, 3);
    EXPECT_FLOAT_EQ(shellState.dimmestStar, 3.5f);
}

TEST(StarFileTest, WithoutAStarFileTheListIsEmptyAndTheProgramGoesOn) {
    const std::string comets = writeTextFile("one-comet", "C 1990.5 1.2 30.0 40.0 50.0 Test\n");
    const Loaded loaded = load(comets, tempPath("no-such-starfile"));
    EXPECT_FALSE(loaded.exitStatus.has_value());
    EXPECT_EQ(loaded.starsLoaded, 0);
    EXPECT_TRUE(loaded.objects.empty());
    EXPECT_EQ(loaded.comets.size(), 1u);
}

TEST(StarFileTest, RecordsAreReadAgainByNumber) {
    std::vector<Record> records = steppedRecords(3);
    records[2] = Record{12.5f, -45.25f, 6.5f, "Triangulum Austr", "HR 1234", "N", "M2"};
    // Texts that fill their fields without a terminating zero end at the field's edge.
    records[1].constellation = std::string(17, 'C');
    records[1].name = std::string(21, 'N');
    records[1].typeCode = "XYZ";
    records[1].spectralType = "ABC";
    shellState.starFilePath = writeStarFile("reread", 5.3f, records);

    StarRecord record;
    ASSERT_EQ(readStarRecord(2, record), 0);
    EXPECT_FLOAT_EQ(record.rightAscension, 12.5f);
    EXPECT_FLOAT_EQ(record.declination, -45.25f);
    EXPECT_FLOAT_EQ(record.magnitude, 6.5f);
    EXPECT_EQ(record.constellation, "Triangulum Austr");
    EXPECT_EQ(record.name, "HR 1234");
    EXPECT_EQ(record.typeCode, "N");
    EXPECT_EQ(record.spectralType, "M2");

    ASSERT_EQ(readStarRecord(1, record), 0);
    EXPECT_EQ(record.constellation, std::string(17, 'C'));
    EXPECT_EQ(record.name, std::string(21, 'N'));
    EXPECT_EQ(record.typeCode, "XYZ");
    EXPECT_EQ(record.spectralType, "ABC");

    EXPECT_EQ(readStarRecord(3, record), -1) << "past the last record";
    EXPECT_EQ(readStarRecord(-1, record), -1);
    shellState.starFilePath = tempPath("no-such-starfile");
    EXPECT_EQ(readStarRecord(0, record), -1);
}

// --- The comet file ---

TEST(CometFileTest, PeriodicAndParabolicLinesGiveTheirElements) {
    const std::string path = writeTextFile("comets",
                                           "* anything\n"
                                           "\n"
                                           "P 1\n"  // shorter than 5 characters with its line end
                                           "P 1986.11 170.0 58.1 76.1 17.9 0.967 162.2 Halley\n"
                                           "C 1990.5 1.2 30.0 40.0 50.0 Test\r\n"
                                           "p 2000.0 1 2 3 4 0.5 6 AVeryLongCometNameOfMoreThan21\n"
                                           "X 2001.0 0.5 10 20 30 Last");
    const Loaded loaded = load(path, tempPath("no-such-starfile"));
    EXPECT_EQ(shellState.cometsLoaded, 4);
    ASSERT_EQ(loaded.comets.size(), 4u);

    const CometRecord& halley = loaded.comets[0];
    EXPECT_EQ(halley.kind, kPeriodicComet);
    EXPECT_DOUBLE_EQ(halley.perihelionYear, 1986.11);
    EXPECT_DOUBLE_EQ(halley.perihelionLongitude, 170.0);
    EXPECT_DOUBLE_EQ(halley.nodeLongitude, 58.1);
    EXPECT_DOUBLE_EQ(halley.periodYears, 76.1);
    EXPECT_DOUBLE_EQ(halley.semiMajorAxis, 17.9);
    EXPECT_DOUBLE_EQ(halley.eccentricity, 0.967);
    EXPECT_DOUBLE_EQ(halley.inclination, 162.2);
    EXPECT_DOUBLE_EQ(halley.perihelionDistance, 0.0);
    EXPECT_EQ(halley.name, "Halley");
    EXPECT_EQ(halley.screenX, -1);
    EXPECT_EQ(halley.screenY, -1);

    const CometRecord& test = loaded.comets[1];
    EXPECT_EQ(test.kind, kParabolicComet);
    EXPECT_DOUBLE_EQ(test.perihelionYear, 1990.5);
    EXPECT_DOUBLE_EQ(test.perihelionDistance, 1.2);
    EXPECT_DOUBLE_EQ(test.perihelionLongitude, 70.0);
    EXPECT_DOUBLE_EQ(test.nodeLongitude, 40.0);
    EXPECT_DOUBLE_EQ(test.inclination, 50.0);
    EXPECT_DOUBLE_EQ(test.periodYears, 0.0);
    EXPECT_DOUBLE_EQ(test.semiMajorAxis, 0.0);
    EXPECT_DOUBLE_EQ(test.eccentricity, 0.0);
    EXPECT_EQ(test.name, "Test");

    EXPECT_EQ(loaded.comets[2].kind, kPeriodicComet) << "a lower-case p is periodic too";
    EXPECT_EQ(loaded.comets[2].name, "AVeryLongCometNameOfM");
    EXPECT_EQ(loaded.comets[3].kind, kParabolicComet);
    EXPECT_EQ(loaded.comets[3].name, "Last");
}

TEST(CometFileTest, LinesWhoseNumbersCannotAllBeReadAreSkipped) {
    const std::string path = writeTextFile("bad-comets",
                                           "P 1986.11 170.0 58.1 76.1 17.9 0.967 Halley\n"
                                           "C 1990.5 1.2 30.0 40.0 50.0\n"
                                           "C 1990.5 nan 30.0 40.0 50.0 NaN\n"
                                           "C 1990.5 1.2 1e999 40.0 50.0 Huge\n"
                                           "P 1986.11 170.0 58.1 0 17.9 0.967 162.2 NoPeriod\n"
                                           "P 1986.11 170.0 58.1 76.1 17.9 -0.5 162.2 Negative\n"
                                           "C 1990.5 0 30.0 40.0 50.0 AtTheSun\n"
                                           "C 1990.5 1.2 30.0 40.0 50.0 Good\n");
    const Loaded loaded = load(path, tempPath("no-such-starfile"));
    ASSERT_EQ(loaded.comets.size(), 1u);
    EXPECT_EQ(loaded.comets[0].name, "Good");
    EXPECT_EQ(shellState.cometsLoaded, 1);

    const Loaded none = load(tempPath("no-such-cometfil"), tempPath("no-such-starfile"));
    EXPECT_TRUE(none.comets.empty());
    EXPECT_EQ(shellState.cometsLoaded, 0);
}

TEST(CometFileTest, APeriodicCometWithEccentricityOneEndsTheProgram) {
    const std::string path =
        writeTextFile("open-orbit", "P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 Open\n");
    const Loaded loaded = load(path, tempPath("no-such-starfile"));
    EXPECT_EQ(loaded.exitStatus, 255);
    EXPECT_TRUE(screenHolds("P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 Open")) << pc::textDump();
    EXPECT_TRUE(screenHolds("Eccentricity must be less 1.0")) << pc::textDump();
}

// --- The progress lines under the title ---

using LoaderScreenTest = GraphicsScreenTest;

TEST_F(LoaderScreenTest, TheProgressLinesStandUnderTheTitleInTheirColours) {
    struct Line {
        const char* text;
        int y, vertical, colour;
    };
    const std::string comets = writeTextFile("two-comets",
                                             "C 1990.5 1.2 30.0 40.0 50.0 One\n"
                                             "C 1991.5 1.2 30.0 40.0 50.0 Two\n");
    const std::string stars = writeStarFile("ten", 5.3f, steppedRecords(10));
    const struct {
        const char* why;
        ForcedGraphicsMode mode;
        std::string starPath;
        double limit;
        std::vector<Line> lines;
    } cases[] = {
        {"VGA, no limit",
         ForcedGraphicsMode::vga,
         stars,
         kNoLimit,
         {{"Reading STARFILE. (Rev 5.3)", 313, 2, 11},
          {"2 Comets Loaded", 308, 0, 10},
          {"10 Objects Loaded", 342, 2, 10}}},
        {"VGA, magnitude limit",
         ForcedGraphicsMode::vga,
         stars,
         3.0,
         {{"Reading STARFILE. > 3.00 (Rev 5.3)", 313, 2, 11},
          {"2 Comets Loaded", 308, 0, 10},
          {"4 Objects Loaded", 342, 2, 10}}},
        {"CGA, 15 pixels higher, no star file",
         ForcedGraphicsMode::cga,
         tempPath("no-starfile"),
         kNoLimit,
         {{"STARFILE. not found", 117, 2, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing_pc::powerOn("");
        enter(c.mode);
        Loaded loaded;
        runLoader(comets, c.starPath, c.limit, 32767, loaded);
        const std::vector<uint8_t> drawn = pc::video().graphics.pixels;

        clearGraphics();
        for (const Line& line : c.lines) {
            drawText(screenInfo.maxX / 2, line.y, line.text, 1, line.vertical, 1, 0, 9, 16,
                     line.colour);
        }
        EXPECT_TRUE(drawn == pc::video().graphics.pixels);
        EXPECT_GT(litPixels(), 100);
    }
}

// --- The bundled files ---

std::string bundled(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
            name)
        .string();
}

TEST(BundledCataloguesTest, TheStarFileHoldsTheBrightStarsAndTheMessierObjects) {
    const Loaded loaded = load(bundled("cometfil"), bundled("starfile"));
    ASSERT_FALSE(loaded.exitStatus.has_value());
    EXPECT_EQ(loaded.starsLoaded, 9206) << "9096 stars of the Bright Star Catalogue, 110 Messier";
    EXPECT_EQ(loaded.comets.size(), 26u);
    EXPECT_FLOAT_EQ(shellState.brightestStar, -1.46f);

    // Brightest first, so that the count limit keeps the brightest objects.
    for (size_t i = 1; i < loaded.objects.size(); ++i) {
        ASSERT_LE(loaded.objects[i - 1].magnitude, loaded.objects[i].magnitude) << i;
        ASSERT_EQ(loaded.objects[i].recordIndex, static_cast<int>(i));
    }

    shellState.starFilePath = bundled("starfile");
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
        for (const SkyObject& loadedObject : loaded.objects) {
            StarRecord record;
            ASSERT_EQ(readStarRecord(loadedObject.recordIndex, record), 0);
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
    std::ifstream file(bundled("starfile"), std::ios::binary);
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

TEST(BundledCataloguesTest, TheCometFileHoldsTheWellKnownComets) {
    const Loaded loaded = load(bundled("cometfil"), tempPath("no-such-starfile"));
    const auto named = [&loaded](const std::string& name) -> const CometRecord* {
        for (const CometRecord& comet : loaded.comets) {
            if (comet.name == name) return &comet;
        }
        return nullptr;
    };
    const CometRecord* halley = named("Halley");
    ASSERT_NE(halley, nullptr);
    EXPECT_EQ(halley->kind, kPeriodicComet);
    EXPECT_NEAR(halley->perihelionYear, 1986.10, 0.01);  // 9 February 1986
    EXPECT_NEAR(halley->periodYears, 75.3, 0.1);
    EXPECT_NEAR(halley->eccentricity, 0.967, 0.001);

    const CometRecord* haleBopp = named("Hale-Bopp");
    ASSERT_NE(haleBopp, nullptr);
    EXPECT_EQ(haleBopp->kind, kParabolicComet);
    EXPECT_NEAR(haleBopp->perihelionYear, 1997.24, 0.01);  // 1 April 1997
    EXPECT_NEAR(haleBopp->perihelionDistance, 0.914, 0.005);

    for (const char* name : {"Encke", "Tempel1", "Tempel-Tuttle", "Swift-Tuttle",
                             "Churyumov-Gerasimenko", "Hyakutake", "NEOWISE"}) {
        EXPECT_NE(named(name), nullptr) << name;
    }
}

}  // namespace
