#include "catalog/gazetteer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string where(const Place* place) {
    if (place == nullptr) return "nothing";
    return std::string(place->name) + ", " + place->country + " (" + place->zone + ")";
}

// The places a user tries first, typed as a user types them: each comes first among the
// matches, with its country and its zone.
TEST(Gazetteer, FindsTheWorldsCitiesByPartOfTheirNames) {
    const struct {
        const char* query;
        const char* name;
        const char* country;
        const char* zone;
    } cases[] = {
        {"lisbon", "Lisbon", "Portugal", "Europe/Lisbon"},
        {"kolkata", "Kolkata", "India", "Asia/Kolkata"},
        {"kathmandu", "Kathmandu", "Nepal", "Asia/Kathmandu"},
        {"st. john's", "St. John's", "Canada", "America/St_Johns"},
        {"st johns", "St. John's", "Canada", "America/St_Johns"},  // punctuation ignored
        {"adelaide", "Adelaide", "Australia", "Australia/Adelaide"},
        {"santiago", "Santiago", "Chile", "America/Santiago"},  // the most populous first
        {"phoenix", "Phoenix", "United States of America", "America/Phoenix"},
        {"tromso", "Tromsoe", "Norway", "Europe/Oslo"},
        {"LISB", "Lisbon", "Portugal", "Europe/Lisbon"},  // a beginning, in capitals
        {"santiago, cuba", "Santiago de Cuba", "Cuba", "America/Havana"},  // a country after it
    };
    for (const auto& c : cases) {
        const auto found = findPlaces(c.query, 12);
        ASSERT_FALSE(found.empty()) << c.query;
        EXPECT_STREQ(found.front()->name, c.name) << c.query << ": " << where(found.front());
        EXPECT_STREQ(found.front()->country, c.country) << c.query;
        EXPECT_STREQ(found.front()->zone, c.zone) << c.query;
    }
}

TEST(Gazetteer, EqualNamesComeBeforeBeginningsAndBeginningsBeforeTheRest) {
    // Santiago de Cali is more populous than the Philippine Santiago, but only begins with the
    // name, so every Santiago comes first.
    const auto found = findPlaces("santiago", 30);
    ASSERT_GE(found.size(), 3u);
    bool beginningsSeen = false;
    for (const Place* place : found) {
        const std::string name = place->name;
        if (name == "Santiago") {
            EXPECT_FALSE(beginningsSeen) << "an equal name after a beginning: " << where(place);
        } else {
            beginningsSeen = true;
        }
    }
    EXPECT_EQ(findPlaces("santiago", 3).size(), 3u) << "the limit holds";
    EXPECT_TRUE(findPlaces("", 12).empty());
    EXPECT_TRUE(findPlaces("  ,. ", 12).empty());
    EXPECT_TRUE(findPlaces("xqzxqzxqz", 12).empty());
}

TEST(Gazetteer, TheNearestCityOfAPointOnTheMap) {
    EXPECT_STREQ(nearestPlace(38.72, -9.14)->name, "Lisbon");
    EXPECT_STREQ(nearestPlace(-34.93, 138.6)->name, "Adelaide");
    // Lisbon to Madrid: about 503 km along the surface.
    EXPECT_NEAR(kilometresBetween(38.7167, -9.1333, 40.4165, -3.7026), 503.0, 5.0);
    EXPECT_NEAR(kilometresBetween(0, 179.5, 0, -179.5), 111.2, 0.5) << "across the date line";
}

}  // namespace
