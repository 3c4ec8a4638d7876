#include "shell/catalogue_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/snapshot.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_text.h"
#include "shell/shell.h"
#include "tests/screen/graphics_screen.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/scripted_pc.h"

namespace {

using testing_catalogue::starFileBytes;
using testing_catalogue::steppedRecords;
using testing_catalogue::tempPath;
using testing_catalogue::writeFile;

constexpr double kNoLimit = kNoMagnitudeLimit;

struct Loaded {
    int16_t starsLoaded = 0;
    int objects = 0;
    int comets = 0;
    std::optional<int> exitStatus;
};

// Loads on the PC as it stands (skipping the pauses); the lists are counted and freed.
void runLoader(const std::string& cometPath, const std::string& starPath, double magnitudeLimit,
               Loaded& loaded) {
    SkyObject* head =
        loadCatalogues(cometPath, starPath, loaded.starsLoaded, 1, magnitudeLimit, 32767);
    for (SkyObject* object = head->next; object != nullptr;) {
        SkyObject* next = object->next;
        ++loaded.objects;
        delete object;
        object = next;
    }
    // The head node is the loader's own static one when no star could be read.
    if (loaded.starsLoaded > 0) delete head;
    for (CometRecord* comet = shellState.cometList; comet != nullptr;) {
        CometRecord* next = comet->next;
        ++loaded.comets;
        delete comet;
        comet = next;
    }
    shellState.cometList = nullptr;
}

// Loads on a freshly powered-on PC whose end comes back as the exit status.
Loaded load(const std::string& cometPath, const std::string& starPath,
            double magnitudeLimit = kNoLimit) {
    Loaded loaded;
    loaded.exitStatus =
        testing_pc::run("", [&] { runLoader(cometPath, starPath, magnitudeLimit, loaded); });
    return loaded;
}

// Whether the text screen shows `text`, wrapped over rows as the console wraps long lines.
bool screenHolds(const std::string& text) {
    std::string screen = pc::textDump();
    std::erase(screen, '\n');
    return screen.find(text) != std::string::npos;
}

class CatalogueLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override { shellState = ShellState{}; }
};

TEST_F(CatalogueLoadingTest, TheTotalsGoToTheShellStateAndTheCountWhereTheCallerSaid) {
    const std::string comets = writeFile("one-comet", "C 1990.5 1.2 30.0 40.0 50.0 Test\n");
    const std::string stars = writeFile("stepped", starFileBytes(5.3f, steppedRecords(20)));
    const Loaded loaded = load(comets, stars, 3.0);
    EXPECT_FALSE(loaded.exitStatus.has_value());
    EXPECT_EQ(loaded.starsLoaded, 8);
    EXPECT_EQ(loaded.objects, 8);
    EXPECT_EQ(shellState.starsLoaded, 0) << "the count goes where the caller said";
    EXPECT_EQ(shellState.cometsLoaded, 1);
    EXPECT_EQ(loaded.comets, 1);
    EXPECT_FLOAT_EQ(shellState.brightestStar, 3.0f);
    EXPECT_FLOAT_EQ(shellState.dimmestStar, 4.5f);
}

TEST_F(CatalogueLoadingTest, AStarFileOfAnotherRevisionEndsTheProgram) {
    const struct {
        float revision;
        const char* yourVersion;
    } cases[] = {
        {5.2f, "Your version:5.20  You need:5.30"},
        {1000.5f, "Your version:1000.50  You need:5.30"},
        {std::numeric_limits<float>::quiet_NaN(), "Your version:nan  You need:5.30"},
    };
    for (const auto& c : cases) {
        const std::string path =
            writeFile("revision", starFileBytes(c.revision, steppedRecords(3)));
        const Loaded loaded = load(tempPath("no-such-cometfil"), path);
        EXPECT_EQ(loaded.exitStatus, -999);  // exit status 25
        EXPECT_TRUE(screenHolds(path + " NOT compatible with this version")) << pc::textDump();
        EXPECT_TRUE(screenHolds(c.yourVersion)) << pc::textDump();
    }
    // Too short to hold a revision: no revision this program reads.
    EXPECT_EQ(load(tempPath("no-such-cometfil"), writeFile("stub", "ab")).exitStatus, -999);
}

TEST_F(CatalogueLoadingTest, WithoutAStarFileTheListIsEmptyAndTheProgramGoesOn) {
    const std::string comets = writeFile("one-comet", "C 1990.5 1.2 30.0 40.0 50.0 Test\n");
    const Loaded loaded = load(comets, tempPath("no-such-starfile"));
    EXPECT_FALSE(loaded.exitStatus.has_value());
    EXPECT_EQ(loaded.starsLoaded, 0);
    EXPECT_EQ(loaded.objects, 0);
    EXPECT_EQ(loaded.comets, 1);
    EXPECT_FLOAT_EQ(shellState.brightestStar, 99.0f);
    EXPECT_FLOAT_EQ(shellState.dimmestStar, -99.0f);

    const Loaded none = load(tempPath("no-such-cometfil"), tempPath("no-such-starfile"));
    EXPECT_EQ(none.comets, 0);
    EXPECT_EQ(shellState.cometsLoaded, 0);
}

TEST_F(CatalogueLoadingTest, APeriodicCometWithEccentricityOneEndsTheProgram) {
    const std::string path =
        writeFile("open-orbit", "P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 Open\n");
    const Loaded loaded = load(path, tempPath("no-such-starfile"));
    EXPECT_EQ(loaded.exitStatus, 255);
    EXPECT_TRUE(screenHolds("P 1986.11 170.0 58.1 76.1 17.9 1.0 162.2 Open")) << pc::textDump();
    EXPECT_TRUE(screenHolds("Eccentricity must be less 1.0")) << pc::textDump();
}

using LoaderScreenTest = GraphicsScreenTest;

TEST_F(LoaderScreenTest, TheProgressLinesStandUnderTheTitleInTheirColours) {
    struct Line {
        const char* text;
        int y, vertical, colour;
    };
    const std::string comets = writeFile("two-comets",
                                         "C 1990.5 1.2 30.0 40.0 50.0 One\n"
                                         "C 1991.5 1.2 30.0 40.0 50.0 Two\n");
    const std::string stars = writeFile("ten", starFileBytes(5.3f, steppedRecords(10)));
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
        enter(c.mode);
        Loaded loaded;
        runLoader(comets, c.starPath, c.limit, loaded);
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

}  // namespace
