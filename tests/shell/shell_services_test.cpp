#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/snapshot.h"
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

TEST(ProgramDirectoryTest, TheEnvironmentNamesItElseTheCurrentDirectory) {
    const char* withSky[] = {"HOME=/home/user", "ZENTAR=/opt/sky", nullptr};
    EXPECT_EQ(findProgramDirectory(withSky), "/opt/sky/");
    const char* withSlash[] = {"ZENTAR=/opt/sky/", nullptr};
    EXPECT_EQ(findProgramDirectory(withSlash), "/opt/sky/");
    const char* empty[] = {"ZENTAR=", nullptr};
    EXPECT_EQ(findProgramDirectory(empty), "/");
    const char* similar[] = {"ZENTARX=/nowhere", nullptr};
    const std::string current = findProgramDirectory(similar);
    EXPECT_EQ(current.back(), '/');
    EXPECT_NE(current, "/nowhere/");
}

}  // namespace
