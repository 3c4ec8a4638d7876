#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/snapshot.h"
#include "shell/settings.h"
#include "shell/validate_settings.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using ValidateSettingsTest = ProgramTest;

struct Validation {
    int result = 0;
    std::string screen;
    std::string log;
};

// Validates `settings` with a key ready for the prompt; keeps the screen and the event log.
Validation validate(const MenuSettings& settings) {
    // One log a test, since the tests may run side by side.
    const std::string testName = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string logPath =
        (std::filesystem::path(::testing::TempDir()) / (testName + ".log")).string();
    std::filesystem::remove(logPath);
    menuSettings = settings;
    Validation validation;
    testing_pc::run("log " + logPath + "\nkey Enter\n", [&] {
        pc::consoleWrite("menu");
        validation.result = validateSettings();
    });
    validation.screen = pc::textDump();
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    validation.log = text.str();
    return validation;
}

MenuSettings valid() {
    MenuSettings settings;
    settings.gmt = CivilTime{1, 1, 1990, 0, 0, 0};
    return settings;
}

std::string line(const Validation& validation, int row) {
    return validation.screen.substr(static_cast<size_t>(row - 1) * 81, 80);
}

TEST_F(ValidateSettingsTest, ValidSettingsPassWithoutTouchingTheScreen) {
    const Validation validation = validate(valid());
    EXPECT_EQ(validation.result, 0);
    EXPECT_EQ(line(validation, 1).substr(0, 4), "menu");
    EXPECT_EQ(validation.log, "");
}

TEST_F(ValidateSettingsTest, EachFaultHasItsMessage) {
    struct Case {
        void (*change)(MenuSettings&);
        const char* message;
        bool timeRelated;
    };
    const Case cases[] = {
        {[](MenuSettings& s) { s.updateMode = 9; }, "Update Mode value is out of range", true},
        {[](MenuSettings& s) { s.updateRate = -61; },
         "Update Rate is out of range ( -60 <= update rate <= 60 )", true},
        {[](MenuSettings& s) { s.gmt.month = 13; }, "Month Value is out of range", true},
        {[](MenuSettings& s) { s.gmt = {2, 29, 1991, 0, 0, 0}; }, "Day Value is out of range",
         true},
        {[](MenuSettings& s) { s.gmt.day = 0; }, "Day Value is out of range", true},
        {[](MenuSettings& s) { s.gmt.year = 1900; }, "Year Value is out of range", true},
        {[](MenuSettings& s) { s.gmt.year = 2101; }, "Year Value is out of range", true},
        {[](MenuSettings& s) { s.gmt.hour = 24; }, "Hour Value is out of range", true},
        {[](MenuSettings& s) { s.gmt.minute = 60; }, "Minutes Value is out of range", true},
        {[](MenuSettings& s) { s.gmt.second = -1; }, "Seconds Value is out of range", true},
        {[](MenuSettings& s) { s.longitude = 180.01; }, "Observers Longitude value is out of range",
         false},
        {[](MenuSettings& s) { s.latitude = 90; }, "Observers Latitude value is out of range",
         false},
        {[](MenuSettings& s) { s.latitude = -90; }, "Observers Latitude value is out of range",
         false},
        {[](MenuSettings& s) { s.timeZone = 12; }, "Observers Time Zone value is out of range",
         false},
        {[](MenuSettings& s) { s.mapCenterRaHours = 24; }, "Center Right Asc (hours) out of range",
         false},
        {[](MenuSettings& s) { s.mapCenterRaMinutes = -1; },
         "Center Right Asc (minutes) out of range", false},
        {[](MenuSettings& s) { s.mapCenterDecMinutes = 60; },
         "Center Declination (minutes) out of range", false},
        {[](MenuSettings& s) {
             s.mapWidthHours = 0;
             s.mapWidthMinutes = 0;
         },
         "Width Right Asc can not equal Zero", false},
        {[](MenuSettings& s) { s.sizeObjectA = 29; },
         "Value for Object 1 on Size Display is out of range", false},
        {[](MenuSettings& s) { s.sizeObjectB = -1; },
         "Value for Object 2 on Size Display is out of range", false},
    };
    for (const Case& test : cases) {
        MenuSettings settings = valid();
        test.change(settings);
        const Validation validation = validate(settings);
        EXPECT_EQ(validation.result, -1) << test.message;
        EXPECT_EQ(line(validation, 1).substr(0, std::string(test.message).size()), test.message);
        // The prompt follows a blank line.
        const int promptRow = test.timeRelated ? 4 : 3;
        if (test.timeRelated) {
            EXPECT_EQ(line(validation, 2).substr(0, 21), " *See TIME setup menu");
        }
        EXPECT_EQ(line(validation, promptRow).substr(0, 30), " Press any key to continue ...")
            << test.message;
        EXPECT_EQ(validation.log, "beep 5\n") << test.message;
    }
}

TEST_F(ValidateSettingsTest, SeveralFaultsAreListedTogetherUnderOnePrompt) {
    MenuSettings settings = valid();
    settings.gmt = {2, 29, 1990, 25, 0, 0};
    settings.timeZone = -13;
    const Validation validation = validate(settings);
    EXPECT_EQ(validation.result, -1);
    EXPECT_EQ(line(validation, 1).substr(0, 25), "Day Value is out of range");
    EXPECT_EQ(line(validation, 2).substr(0, 21), " *See TIME setup menu");
    EXPECT_EQ(line(validation, 3).substr(0, 26), "Hour Value is out of range");
    EXPECT_EQ(line(validation, 4).substr(0, 21), " *See TIME setup menu");
    EXPECT_EQ(line(validation, 5).substr(0, 40), "Observers Time Zone value is out of rang");
    EXPECT_EQ(line(validation, 7).substr(0, 30), " Press any key to continue ...");
    EXPECT_EQ(validation.log, "beep 5\n");
}

TEST_F(ValidateSettingsTest, EdgesThatPassAndQuietClamps) {
    struct Case {
        void (*change)(MenuSettings&);
        bool (*after)(const MenuSettings&);
    };
    const Case cases[] = {
        {[](MenuSettings& s) { s.gmt = {2, 29, 1992, 0, 0, 0}; },
         [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.longitude = -180; }, [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.longitude = 180; }, [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.timeZone = 11; }, [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.timeZone = -12; }, [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.sizeObjectA = 28; }, [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.gmt.year = 2100; }, [](const MenuSettings&) { return true; }},
        {[](MenuSettings& s) { s.zenithViewAngle = 89.5; },
         [](const MenuSettings& s) { return s.zenithViewAngle == 89.0; }},
        {[](MenuSettings& s) { s.zenithViewAngle = -3; },
         [](const MenuSettings& s) { return s.zenithViewAngle == 0.0; }},
        {[](MenuSettings& s) { s.mapWidthHours = -5; },
         [](const MenuSettings& s) { return s.mapWidthHours == 1; }},
        {[](MenuSettings& s) { s.mapWidthHours = 30; },
         [](const MenuSettings& s) { return s.mapWidthHours == 24; }},
        {[](MenuSettings& s) { s.mapWidthMinutes = -2; },
         [](const MenuSettings& s) { return s.mapWidthMinutes == 1; }},
        {[](MenuSettings& s) { s.mapWidthMinutes = 75; },
         [](const MenuSettings& s) { return s.mapWidthMinutes == 60; }},
        {[](MenuSettings& s) {
             s.mapWidthHours = 0;
             s.mapWidthMinutes = 1;
         },
         [](const MenuSettings& s) { return s.mapWidthMinutes == 1; }},
        {[](MenuSettings& s) { s.mapCenterDecDegrees = -120; },
         [](const MenuSettings& s) { return s.mapCenterDecDegrees == -90; }},
        {[](MenuSettings& s) { s.mapCenterDecDegrees = 95; },
         [](const MenuSettings& s) { return s.mapCenterDecDegrees == 90; }},
    };
    int index = 0;
    for (const Case& test : cases) {
        MenuSettings settings = valid();
        test.change(settings);
        const Validation validation = validate(settings);
        EXPECT_EQ(validation.result, 0) << "case " << index;
        EXPECT_TRUE(test.after(menuSettings)) << "case " << index;
        EXPECT_EQ(validation.log, "") << "case " << index;
        ++index;
    }
}

}  // namespace
