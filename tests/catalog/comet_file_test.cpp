/*
 * Checks the reading of comet files: which lines become records, which are passed over and which
 * end the reading. Text or a stream goes through readComets, which moves the linked list of the
 * result into a vector, so the tests can index comets in file order and have nothing to free. The
 * count and the error fields stay beside the copies. The last test reads the bundled catalogue,
 * the others text made up here.
 */
#include "catalog/comet_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalog/object_code.h"
#include "tests/support/catalogue_files.h"

namespace {

// The comets of a comet file's text, copied out; the list itself is freed.
struct Read {
    // Its list is gone by the time a test sees it; the count and the details of an offending line
    // remain.
    CometFile file;
    // Each copy still carries the next pointer of its freed original, which must not be followed.
    std::vector<CometRecord> comets;
};

Read readComets(std::istream& stream) {
    Read read;
    read.file = readCometFile(stream);
    for (CometRecord* comet = read.file.first; comet != nullptr;) {
        // The link is read before the delete, since the node cannot be touched afterwards.
        CometRecord* next = comet->next;
        read.comets.push_back(*comet);
        delete comet;
        comet = next;
    }
    // Clears the head so that it does not point at a freed record.
    read.file.first = nullptr;
    return read;
}

Read readComets(const std::string& text) {
    std::istringstream stream(text);
    return readComets(stream);
}

TEST(CometFileTest, PeriodicAndParabolicLinesGiveTheirElements) {
    // Of the seven lines, the comment, the blank and the short one give nothing. The rest also try
    // a carriage return before the line end, a lower-case letter and a last line with no line end.
    const Read read = readComets(
        "* anything\n"
        "\n"
        "P 1\n"  // shorter than 5 characters with its line end
        "P 1986.11 170.0 58.1 76.1 17.9 0.967 162.2 Halley\n"
        "C 1990.5 1.2 30.0 40.0 50.0 Test\r\n"
        "p 2000.0 1 2 3 4 0.5 6 AVeryLongCometNameOfMoreThan21\n"
        "X 2001.0 0.5 10 20 30 Last");
    EXPECT_EQ(read.file.loaded, 4);
    EXPECT_FALSE(read.file.eccentricityTooLarge);
    ASSERT_EQ(read.comets.size(), 4u);

    const CometRecord& halley = read.comets[0];
    EXPECT_EQ(halley.kind, kPeriodicComet);
    EXPECT_DOUBLE_EQ(halley.perihelionYear, 1986.11);
    EXPECT_DOUBLE_EQ(halley.perihelionLongitude, 170.0);
    EXPECT_DOUBLE_EQ(halley.nodeLongitude, 58.1);
    EXPECT_DOUBLE_EQ(halley.periodYears, 76.1);
    EXPECT_DOUBLE_EQ(halley.semiMajorAxis, 17.9);
    EXPECT_DOUBLE_EQ(halley.eccentricity, 0.967);
    EXPECT_DOUBLE_EQ(halley.inclination, 162.2);
    // A periodic line has no field for this distance, so it stays 0; the parabolic record below
    // likewise keeps 0 for period, axis and eccentricity.
    EXPECT_DOUBLE_EQ(halley.perihelionDistance, 0.0);
    EXPECT_EQ(halley.name, "Halley");
    EXPECT_EQ(halley.screenX, -1);
    EXPECT_EQ(halley.screenY, -1);

    const CometRecord& test = read.comets[1];
    EXPECT_EQ(test.kind, kParabolicComet);
    EXPECT_DOUBLE_EQ(test.perihelionYear, 1990.5);
    EXPECT_DOUBLE_EQ(test.perihelionDistance, 1.2);
    // A parabolic line gives two angles that are added for this longitude: 30 + 40 = 70. The
    // second is also the node.
    EXPECT_DOUBLE_EQ(test.perihelionLongitude, 70.0);
    EXPECT_DOUBLE_EQ(test.nodeLongitude, 40.0);
    EXPECT_DOUBLE_EQ(test.inclination, 50.0);
    EXPECT_DOUBLE_EQ(test.periodYears, 0.0);
    EXPECT_DOUBLE_EQ(test.semiMajorAxis, 0.0);
    EXPECT_DOUBLE_EQ(test.eccentricity, 0.0);
    EXPECT_EQ(test.name, "Test");

    EXPECT_EQ(read.comets[2].kind, kPeriodicComet) << "a lower-case p is periodic too";
    // The name is cut to its first 21 characters.
    EXPECT_EQ(read.comets[2].name, "AVeryLongCometNameOfM");
    // The letter X is read as parabolic too.
    EXPECT_EQ(read.comets[3].kind, kParabolicComet);
    EXPECT_EQ(read.comets[3].name, "Last");
}

TEST(CometFileTest, LinesWhoseNumbersCannotAllBeReadAreSkipped) {
    // In the first line a number is missing, so the name falls where the seventh should be; the
    // second has no name. The others hold a value that is not finite, or a zero or negative one
    // where the orbit needs more.
    const Read read = readComets(
        "P 1986.11 170.0 58.1 76.1 17.9 0.967 Halley\n"
        "C 1990.5 1.2 30.0 40.0 50.0\n"
        "C 1990.5 nan 30.0 40.0 50.0 NaN\n"
        "C 1990.5 1.2 1e999 40.0 50.0 Huge\n"
        "P 1986.11 170.0 58.1 0 17.9 0.967 162.2 NoPeriod\n"
        "P 1986.11 170.0 58.1 76.1 17.9 -0.5 162.2 Negative\n"
        "C 1990.5 0 30.0 40.0 50.0 AtTheSun\n"
        "C 1990.5 1.2 30.0 40.0 50.0 Good\n");
    // The good line comes last, which shows that a refused line does not stop the reading.
    ASSERT_EQ(read.comets.size(), 1u);
    EXPECT_EQ(read.comets[0].name, "Good");
    EXPECT_EQ(read.file.loaded, 1);

    EXPECT_EQ(readComets("").file.loaded, 0);
}

// Elements that no orbit about the Sun can have are refused, however small and positive: a
// perihelion inside the Sun, or a period quicker than the smallest orbit outside it.
TEST(CometFileTest, ElementsNoOrbitCanHaveAreSkipped) {
    // The Sun's radius is about 0.00465 astronomical units. IntoTheSun has 17.9 * (1 - 0.99999) =
    // 0.00018 and is refused, while Quickest has 0.0055 * 0.9 = 0.00495 and just clears it.
    const Read read = readComets(
        "P 1986.11 170.0 58.1 1e-320 17.9 0.967 162.2 TinyPeriod\n"
        "P 1986.11 170.0 58.1 1e-6 17.9 0.967 162.2 QuickPeriod\n"
        "P 1986.11 170.0 58.1 76.1 1e-300 0.5 162.2 TinyAxis\n"
        "P 1986.11 170.0 58.1 76.1 17.9 0.99999 162.2 IntoTheSun\n"
        "C 1990.5 1e-300 30.0 40.0 50.0 TinyPerihelion\n"
        "C 1990.5 0.004 30.0 40.0 50.0 InsideTheSun\n"
        "C 2011.96 0.005554 30.0 40.0 50.0 Sungrazer\n"
        "P 2000.0 170.0 58.1 0.0004 0.0055 0.1 10 Quickest\n");
    ASSERT_EQ(read.comets.size(), 2u);
    EXPECT_EQ(read.comets[0].name, "Sungrazer");
    EXPECT_EQ(read.comets[1].name, "Quickest");
}

// The count of comets is 16 bits: the reading stops once 32,767 are in the list.
TEST(CometFileTest, TheListStopsAt32767Comets) {
    std::string text;
    for (int index = 0; index < 32800; ++index) text += "C 1990.5 1.2 30.0 40.0 50.0 C\n";
    // An eccentricity of 1 would raise the flag if this line were read, so the flag staying false
    // proves that the reading stopped earlier.
    text += "P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 NotReached\n";
    const Read read = readComets(text);
    EXPECT_EQ(read.file.loaded, 32767);
    EXPECT_EQ(read.comets.size(), 32767u);
    EXPECT_FALSE(read.file.eccentricityTooLarge);
}

TEST(CometFileTest, APeriodicCometWithEccentricityOneStopsTheReadingAtItsLine) {
    // Unlike the lines skipped above, a periodic comet whose eccentricity is 1 or more ends the
    // reading, and its line is kept for reporting.
    const Read read = readComets(
        "C 1990.5 1.2 30.0 40.0 50.0 Good\n"
        "P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 Open\n"
        "C 1991.5 1.2 30.0 40.0 50.0 Later\n");
    EXPECT_TRUE(read.file.eccentricityTooLarge);
    // The line is kept with its line end, and line numbers count from 1.
    EXPECT_EQ(read.file.offendingLine, "P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 Open\n");
    EXPECT_EQ(read.file.offendingLineNumber, 2);

    // A last line without its line end is shown as it stands.
    const Read last = readComets("P 1986.11 170.0 58.1 76.1 17.9 1.5 162.2 Open");
    EXPECT_EQ(last.file.offendingLine, "P 1986.11 170.0 58.1 76.1 17.9 1.5 162.2 Open");
}

TEST(BundledCataloguesTest, TheCometFileHoldsTheWellKnownComets) {
    std::ifstream file(testing_catalogue::bundled("cometfil"));
    const Read read = readComets(file);
    // The count is exact, so adding or removing a comet in the bundled file means changing it
    // here.
    EXPECT_EQ(read.comets.size(), 26u);
    // Gives a pointer into the vector, good while read is unchanged, or null when no name matches
    // exactly.
    const auto named = [&read](const std::string& name) -> const CometRecord* {
        for (const CometRecord& comet : read.comets) {
            if (comet.name == name) return &comet;
        }
        return nullptr;
    };
    const CometRecord* halley = named("Halley");
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_NE(halley, nullptr);
    EXPECT_EQ(halley->kind, kPeriodicComet);
    EXPECT_NEAR(halley->perihelionYear, 1986.10, 0.01);  // 9 February 1986
    EXPECT_NEAR(halley->periodYears, 75.3, 0.1);
    EXPECT_NEAR(halley->eccentricity, 0.967, 0.001);

    const CometRecord* haleBopp = named("Hale-Bopp");
    ASSERT_NE(haleBopp, nullptr);
    // The catalogue holds this comet as parabolic, so its perihelion distance is checked instead
    // of a period.
    EXPECT_EQ(haleBopp->kind, kParabolicComet);
    EXPECT_NEAR(haleBopp->perihelionYear, 1997.24, 0.01);  // 1 April 1997
    EXPECT_NEAR(haleBopp->perihelionDistance, 0.914, 0.005);

    for (const char* name : {"Encke", "Tempel1", "Tempel-Tuttle", "Swift-Tuttle",
                             "Churyumov-Gerasimenko", "Hyakutake", "NEOWISE"}) {
        EXPECT_NE(named(name), nullptr) << name;
    }
}

}  // namespace
