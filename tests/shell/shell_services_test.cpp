#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/snapshot.h"
#include "shell/ephemeris_choice.h"
#include "shell/program_directory.h"
#include "shell/sky_map_window.h"
#include "shell/star_classes.h"
#include "tests/support/scripted_pc.h"

namespace {

MenuSettings mapSettings(int raHours, int raMinutes, char sign, int decDegrees, int decMinutes,
                         int widthHours, int widthMinutes) {
    MenuSettings settings;
    settings.mapCenterRaHours = static_cast<int16_t>(raHours);
    settings.mapCenterRaMinutes = static_cast<int16_t>(raMinutes);
    settings.mapCenterDecSign = sign;
    settings.mapCenterDecDegrees = static_cast<int16_t>(decDegrees);
    settings.mapCenterDecMinutes = static_cast<int16_t>(decMinutes);
    settings.mapWidthHours = static_cast<int16_t>(widthHours);
    settings.mapWidthMinutes = static_cast<int16_t>(widthMinutes);
    return settings;
}

TEST(SkyMapWindowTest, BoundsFollowFromTheCentreAndWidth) {
    const MapWindow window = mapWindowFromSettings(mapSettings(23, 0, '+', 10, 30, 4, 0), 1.0);
    EXPECT_DOUBLE_EQ(window.raLeft, 1.0);
    EXPECT_DOUBLE_EQ(window.raRight, 21.0);
    EXPECT_DOUBLE_EQ(window.decTop, 10.5 + 30.0);  // height 15 x 4 h at aspect 1
    EXPECT_DOUBLE_EQ(window.decBottom, 10.5 - 30.0);

    const MapWindow ega = mapWindowFromSettings(mapSettings(5, 0, '-', 20, 0, 2, 0), 1.29);
    EXPECT_DOUBLE_EQ(ega.decTop - ega.decBottom, 30.0 / 1.29);
    EXPECT_DOUBLE_EQ((ega.decTop + ega.decBottom) / 2, -20.0);

    const MapWindow whole = mapWindowFromSettings(mapSettings(5, 0, '+', 0, 0, 24, 0), 1.0);
    EXPECT_DOUBLE_EQ(whole.raLeft, 17.0);
    EXPECT_DOUBLE_EQ(whole.raRight, 17.0);
}

TEST(SkyMapWindowTest, UnchangedBoundsGiveBackTheSettings) {
    const MenuSettings cases[] = {
        mapSettings(23, 0, '+', 0, 0, 4, 0),    mapSettings(5, 20, '+', 12, 40, 6, 30),
        mapSettings(0, 10, '-', 45, 50, 1, 10), mapSettings(5, 0, '+', 0, 0, 24, 0),
        mapSettings(12, 59, '-', 89, 59, 0, 1),
    };
    for (const MenuSettings& original : cases) {
        MenuSettings back = original;
        back.mapCenterRaHours = back.mapCenterRaMinutes = back.mapWidthHours = -99;
        storeMapWindow(mapWindowFromSettings(original, 1.0), back);
        EXPECT_EQ(back.mapCenterRaHours, original.mapCenterRaHours);
        EXPECT_EQ(back.mapCenterRaMinutes, original.mapCenterRaMinutes);
        EXPECT_EQ(back.mapCenterDecSign, original.mapCenterDecSign);
        EXPECT_EQ(back.mapCenterDecDegrees, original.mapCenterDecDegrees);
        EXPECT_EQ(back.mapCenterDecMinutes, original.mapCenterDecMinutes);
        EXPECT_EQ(back.mapWidthHours, original.mapWidthHours);
        EXPECT_EQ(back.mapWidthMinutes, original.mapWidthMinutes);
    }
}

TEST(SkyMapWindowTest, APannedWindowIsStoredWithSignAndPositiveParts) {
    MenuSettings settings;
    storeMapWindow(MapWindow{.raLeft = 2.5, .raRight = 23.5, .decTop = -10.0, .decBottom = -31.0},
                   settings);
    EXPECT_EQ(settings.mapCenterRaHours, 1);
    EXPECT_EQ(settings.mapCenterRaMinutes, 0);
    EXPECT_EQ(settings.mapWidthHours, 3);
    EXPECT_EQ(settings.mapCenterDecSign, '-');
    EXPECT_EQ(settings.mapCenterDecDegrees, 20);
    EXPECT_EQ(settings.mapCenterDecMinutes, 30);
}

TEST(StarClassesTest, MagnitudesFallIntoTheDimmerClassAtACutoff) {
    std::vector<SkyObject> stars(7);
    // Magnitudes are single precision; these are exact, so equal really means equal.
    const float magnitudes[] = {0.0f, -1.5f, 1.75f, 3.0f, 3.5f, 4.25f, 6.0f};
    SkyObject head;
    SkyObject* last = &head;
    for (size_t index = 0; index < stars.size(); ++index) {
        stars[index].magnitude = magnitudes[index];
        stars[index].screenX = 100;
        last->next = &stars[index];
        last = &stars[index];
    }
    pc::setTextMode();
    classifyStars(&head, 1.75, 3.5, 4.25, 1);
    const int expected[] = {11, 11, 12, 12, 13, 14, 14};
    for (size_t index = 0; index < stars.size(); ++index) {
        EXPECT_EQ(stars[index].displayClass, expected[index]) << magnitudes[index];
        EXPECT_EQ(stars[index].screenX, -1);
    }
    EXPECT_EQ(pc::textRow(12).substr(34, 13), " Standyby ...");

    classifyStars(&head, 1.75, 3.5, 4.25, 0);
    for (const SkyObject& star : stars) EXPECT_EQ(star.displayClass, 14);
}

constexpr const char* kInstalledDataDirectory = INSTALLED_DATA_DIRECTORY;

// Runs a test in a directory of its own, with HOME as given, and puts both back afterwards.
class ProgramDirectoryTest : public ::testing::Test {
  protected:
    std::filesystem::path here;

    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        here = std::filesystem::path(::testing::TempDir()) /
               ("program-directory." + std::string(test->name()) + "." + std::to_string(getpid()));
        std::filesystem::remove_all(here);
        std::filesystem::create_directories(here);
        started = std::filesystem::current_path();
        std::filesystem::current_path(here);
        const char* home = std::getenv("HOME");
        if (home != nullptr) oldHome = home;
    }

    void TearDown() override {
        std::filesystem::current_path(started);
        if (oldHome) {
            setenv("HOME", oldHome->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        std::filesystem::remove_all(here);
    }

    std::string current() const { return std::filesystem::current_path().string() + "/"; }

  private:
    std::filesystem::path started;
    std::optional<std::string> oldHome;
};

TEST_F(ProgramDirectoryTest, TheEnvironmentNamesItWhateverTheCurrentDirectoryHolds) {
    std::ofstream("starfile") << "stars";
    const struct {
        std::vector<const char*> environment;
        std::string expected;
    } cases[] = {
        {{"HOME=/home/user", "ZENTAR=/opt/sky", "XDG_DATA_HOME=/data", nullptr}, "/opt/sky/"},
        {{"ZENTAR=/opt/sky/", nullptr}, "/opt/sky/"},
        {{"ZENTAR=", nullptr}, "/"},
        {{"ZENTARX=/nowhere", "XZENTAR=/nowhere", nullptr}, current()},
    };
    for (const auto& test : cases) {
        const ProgramDirectories found = findProgramDirectory(test.environment.data());
        EXPECT_EQ(found.programDirectory, test.expected) << test.environment[0];
        EXPECT_EQ(found.catalogueDirectory, test.expected) << test.environment[0];
        EXPECT_FALSE(found.madeOnFirstSave) << test.environment[0];
    }
}

TEST_F(ProgramDirectoryTest, WithoutAStarFileHereTheInstallationAndTheUsersDataDirectoryServe) {
    std::ofstream("cometfil") << "comets";  // the star file decides, not the comet file
    std::filesystem::create_directory("starfile");
    setenv("HOME", "/home/stargazer", 1);
    const struct {
        std::vector<const char*> environment;
        std::string saves;
    } cases[] = {
        {{"XDG_DATA_HOME=/var/data", nullptr}, "/var/data/zentar/"},
        {{"XDG_DATA_HOME=/var/data/", nullptr}, "/var/data/zentar/"},
        // A relative or empty XDG_DATA_HOME is no directory to rely on.
        {{"XDG_DATA_HOME=data", nullptr}, "/home/stargazer/.local/share/zentar/"},
        {{"XDG_DATA_HOME=", nullptr}, "/home/stargazer/.local/share/zentar/"},
        {{nullptr}, "/home/stargazer/.local/share/zentar/"},
    };
    for (const auto& test : cases) {
        const std::string what = test.environment[0] != nullptr ? test.environment[0] : "none";
        const ProgramDirectories found = findProgramDirectory(test.environment.data());
        EXPECT_EQ(found.programDirectory, test.saves) << what;
        EXPECT_EQ(found.catalogueDirectory, kInstalledDataDirectory) << what;
        EXPECT_TRUE(found.madeOnFirstSave) << what;
    }
    EXPECT_FALSE(std::filesystem::exists("/var/data/zentar")) << "made only when saving";
}

TEST_F(ProgramDirectoryTest, AStarFileHereMakesTheCurrentDirectoryTheProgramDirectory) {
    std::ofstream("starfile") << "stars";
    const char* environment[] = {"XDG_DATA_HOME=/var/data", nullptr};
    const ProgramDirectories found = findProgramDirectory(environment);
    EXPECT_EQ(found.programDirectory, current());
    EXPECT_EQ(found.catalogueDirectory, current());
    EXPECT_FALSE(found.madeOnFirstSave);
}

TEST(EphemerisChoiceTest, TheEnvironmentNamesTheTheoryClassicByDefault) {
    struct Case {
        std::vector<const char*> environment;
        bool accepted;
        EphemerisTheory theory;  // when accepted
    };
    const std::vector<Case> cases{
        {{"HOME=/home/user", nullptr}, true, EphemerisTheory::Classic},
        {{"ZENTAR_EPHEMERIS=", nullptr}, true, EphemerisTheory::Classic},
        {{"ZENTAR_EPHEMERIS=classic", nullptr}, true, EphemerisTheory::Classic},
        {{"ZENTAR=/opt/sky", "ZENTAR_EPHEMERIS=precise", nullptr}, true, EphemerisTheory::Precise},
        {{"ZENTAR_EPHEMERISX=precise", nullptr}, true, EphemerisTheory::Classic},
        {{"ZENTAR_EPHEMERIS=Precise", nullptr}, false, EphemerisTheory::Precise},
        {{"ZENTAR_EPHEMERIS=vsop87", nullptr}, false, EphemerisTheory::Precise},
    };
    for (const Case& c : cases) {
        // A refused value leaves the theory as it was: start from the other one to see it.
        EphemerisTheory theory = c.theory == EphemerisTheory::Classic ? EphemerisTheory::Precise
                                                                      : EphemerisTheory::Classic;
        const EphemerisTheory before = theory;
        EXPECT_EQ(ephemerisFromEnvironment(c.environment.data(), theory), c.accepted)
            << c.environment.front();
        EXPECT_EQ(theory, c.accepted ? c.theory : before) << c.environment.front();
    }
}

}  // namespace
