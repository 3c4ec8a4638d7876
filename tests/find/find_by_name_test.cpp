#include "find/find_by_name.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "astro/body_position.h"
#include "astro/transforms.h"
#include "find/message_box.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/screen_info.h"
#include "tests/support/catalogue_files.h"
#include "tests/support/files.h"
#include "tests/support/program_test.h"
#include "tests/support/screen_text.h"
#include "tests/support/scripted_pc.h"

namespace {

using testing_catalogue::Record;
using testing_pc::findTextOnScreen;

constexpr int kLightCyan = 11;

// The search run on a VGA screen over a star file, a star list and a comet list of the test's.
class FindByNameTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        screenInfo.forcedMode = ForcedGraphicsMode::vga;
        showBody.fill(1);
        halley.name = "Halley";
        halley.kind = kPeriodicComet;
        halley.perihelionYear = 1986.1;
        halley.perihelionLongitude = 169.75;
        halley.nodeLongitude = 58.42;
        halley.periodYears = 75.3;
        halley.semiMajorAxis = 17.83;
        halley.eccentricity = 0.967;
        halley.inclination = 162.26;
        request.sky.comets = &halley;
        request.sky.stars = &head;
        request.sky.showBody = &showBody;
        request.observation.dayNumber = 3653.5;
        request.observation.gmtHours = 12.0;
        request.observation.observer.latitude = 45.05;
        request.observation.observer.longitude = 93.21;
    }

    // The star file holds `records`; each of `loaded` (record numbers) is in the star list.
    void useStarFile(const std::vector<Record>& records, const std::vector<int>& loaded) {
        request.sky.starFilePath = testing_catalogue::writeFile(
            "starfile", testing_catalogue::starFileBytes(5.3f, records));
        SkyObject* last = &head;
        for (const int number : loaded) {
            SkyObject& star = stars.emplace_back();
            star.recordIndex = static_cast<int16_t>(number);
            last->next = &star;
            last = &star;
        }
    }

    // Runs the search under `script`, keeping what it returned; the status the program ended
    // with when the script ran out first (the screen then shows where it waited).
    std::optional<int> run(const std::string& script) {
        found.reset();
        returned = false;
        return testing_pc::run(script, [this] {
            ASSERT_EQ(registerGraphicsDrivers(), 0);
            ASSERT_EQ(enterGraphics(), 0);
            ASSERT_EQ(pointerInit(), 0);
            found = findByName(request);
            returned = true;
        });
    }

    std::string beeps() const { return testing_pc::readWholeFile(logPath); }
    std::string logCommand() {
        logPath = testing_catalogue::tempPath("events.log");
        std::remove(logPath.c_str());
        return "log " + logPath + "\n";
    }

    CometRecord halley;
    SkyObject head;
    std::deque<SkyObject> stars;
    std::array<int16_t, 11> showBody{};
    FindRequest request;
    std::optional<FoundObject> found;
    bool returned = false;
    std::string logPath;
};

TEST_F(FindByNameTest, MarsIsOfferedInEitherCaseAndPlacedInTheSky) {
    useStarFile({}, {});
    for (const char* typed : {"mars", "MARS"}) {
        EXPECT_EQ(run(std::string("type \"") + typed + "\"\nkey Enter\nkey \"y\"\n"), std::nullopt);
        ASSERT_TRUE(found) << typed;
        EXPECT_EQ(found->code, kMars);
        BodyState mars;
        bodyPosition(kMars, request.observation.dayNumber, mars);
        double ra = 0, dec = 0, altitude = 0, azimuth = 0;
        eclipticToEquatorial(mars.eclipticLongitude, mars.eclipticLatitude, ra, dec);
        equatorialToHorizontal(
            ra, dec, request.observation.observer.latitude, request.observation.observer.longitude,
            request.observation.dayNumber, request.observation.gmtHours, altitude, azimuth);
        EXPECT_DOUBLE_EQ(found->rightAscension, ra);
        EXPECT_DOUBLE_EQ(found->declination, dec);
        EXPECT_DOUBLE_EQ(found->altitude, altitude);
        EXPECT_DOUBLE_EQ(found->azimuth, azimuth);
    }
}

TEST_F(FindByNameTest, StarOffersTheCometsThenTheBodiesButTheEarthThenTheStarFile) {
    useStarFile({Record{.rightAscension = 5.5f, .declination = 7.5f, .name = "Betelgeuse"}}, {0});
    // One comet, then ten bodies: the twelfth offer is the star file's first entry.
    std::string script = "type \"*\"\nkey Enter\n";
    for (int offer = 1; offer <= 11; ++offer) script += "key \"n\"\n";
    EXPECT_EQ(run(script + "text wait.txt\nkey \"y\"\n"), std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, kBrightLarge);
    EXPECT_EQ(found->recordNumber, 0);
    EXPECT_FLOAT_EQ(static_cast<float>(found->rightAscension), 5.5f);

    // The first offer is the comet, the eleventh the Moon.
    EXPECT_EQ(run("type \"*\"\nkey Enter\nkey \"y\"\n"), std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->comet, &halley);
    EXPECT_EQ(found->code, kPeriodicComet);
    EXPECT_EQ(run(script.substr(0, script.rfind("key")) + "key \"y\"\n"), std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, kMoon);
}

TEST_F(FindByNameTest, ARecordRepeatedRightAfterItselfIsOfferedOnce) {
    const Record first{.constellation = "Aries", .name = "Eps Ari"};
    Record other = first;
    other.constellation = "Lyra";
    useStarFile({first, first, other}, {0, 1, 2});
    // "n" to the first offer: the next one is the entry in Lyra, record 2.
    EXPECT_EQ(run("type \"eps?ari\"\nkey Enter\ntext wait.txt\nkey \"n\"\ntext wait.txt\n"
                  "key \"y\"\n"),
              std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->recordNumber, 2);
    // While the second offer waits, the screen asks of the entry in Lyra.
    EXPECT_EQ(run("type \"eps?ari\"\nkey Enter\ntext wait.txt\nkey \"n\"\n"), 3);
    EXPECT_TRUE(findTextOnScreen("Eps Ari in Lyra", kLightCyan));
}

TEST_F(FindByNameTest, QuitAndEscEndTheSearchWithNothingFound) {
    useStarFile({Record{.name = "Vega"}}, {0});
    for (const char* answer : {"key \"q\"\n", "key Esc\n"}) {
        EXPECT_EQ(run(std::string("type \"*\"\nkey Enter\n") + answer), 3) << answer;
        EXPECT_TRUE(findTextOnScreen("Nothing found", kLightCyan)) << answer;
        EXPECT_EQ(run(std::string("type \"*\"\nkey Enter\n") + answer + "key \" \"\n"),
                  std::nullopt);
        EXPECT_FALSE(found);
    }
    // A missing star file finds nothing either.
    request.sky.starFilePath = testing_catalogue::tempPath("no-such-starfile");
    EXPECT_EQ(run("type \"vega\"\nkey Enter\nkey \" \"\n"), std::nullopt);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(found);
}

TEST_F(FindByNameTest, EachRefusalSaysWhyAndFindsNothing) {
    useStarFile(
        {Record{.magnitude = 1.0f, .name = "Vega"}, Record{.magnitude = 4.63f, .name = "Faint"},
         Record{.magnitude = 1.0f, .name = "Lost"}},
        {0, 1});
    struct Case {
        const char* what;
        const char* typed;
        void (*setUp)(FindRequest&, std::array<int16_t, 11>&);
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"stars off", "vega", [](FindRequest& r, auto&) { r.sky.displayStars = 0; },
         "STARS are currently", "turned OFF"},
        {"fainter than the cut-off", "faint", [](FindRequest&, auto&) {},
         "Objects of magnitude 4.63", "are currently turned OFF"},
        {"left out by the loader", "lost", [](FindRequest&, auto&) {}, "Selected object was not",
         "loaded from starfile"},
        {"comets off", "halley", [](FindRequest& r, auto&) { r.sky.showComets = 0; },
         "Comets are currently", "turned OFF"},
        {"body off", "venus", [](FindRequest&, auto& shown) { shown[kVenus] = 0; },
         "Venus is currently", "turned OFF"},
    };
    for (const Case& test : cases) {
        const FindRequest kept = request;
        test.setUp(request, showBody);
        const std::string search =
            std::string("type \"") + test.typed + "\"\nkey Enter\n" + "text wait.txt\nkey \"y\"\n";
        EXPECT_EQ(run(search), 3) << test.what;
        EXPECT_TRUE(findTextOnScreen(test.line1, kLightCyan)) << test.what;
        EXPECT_TRUE(findTextOnScreen(test.line2, kLightCyan)) << test.what;
        EXPECT_TRUE(findTextOnScreen("Press any Key", kLightCyan)) << test.what;
        EXPECT_EQ(run(search + "key \" \"\n"), std::nullopt) << test.what;
        EXPECT_TRUE(returned) << test.what;
        EXPECT_FALSE(found) << test.what;
        request = kept;
        showBody.fill(1);
    }
}

TEST_F(FindByNameTest, ThePatternLineTakesTenCharactersAndRefusesTheRest) {
    useStarFile({}, {});
    const std::string log = logCommand();
    // Enter on an empty line, "!", the 11th character and Backspace on an empty line each sound
    // the signal once; so does a cursor key, whose second code is dropped without a sound.
    EXPECT_EQ(run(log + "key Enter\ntype \"!\"\nkey Backspace\nkey Up\ntype \"mercuryabcd\"\n"), 3);
    EXPECT_EQ(beeps(), "beep 1\nbeep 1\nbeep 1\nbeep 1\nbeep 1\nbeep 1\nexit 3\n");
    EXPECT_TRUE(findTextOnScreen("-> mercuryabc", kLightCyan));
    // Backspace takes the last character back off the screen and out of the pattern.
    EXPECT_EQ(run("type \"marsx\"\nkey Backspace\nkey Enter\nkey \"y\"\n"), std::nullopt);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->code, kMars);
}

}  // namespace
