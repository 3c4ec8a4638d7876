#include "catalog/object_code.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

TEST(ObjectCode, NamesAndKindsOfTheBodies) {
    const struct {
        int code;
        const char* shortName;
        const char* longName;
        const char* kind;
    } cases[] = {
        {kSun, "Sun", "Sun", "Object: Star"},
        {kMercury, "Mer", "Mercury", "Object: Terrestrial Planet"},
        {kVenus, "Ven", "Venus", "Object: Terrestrial Planet"},
        {kEarth, "Ear", "Earth", "Object: Terrestrial Planet"},
        {kMars, "Mars", "Mars", "Object: Terrestrial Planet"},
        {kJupiter, "Jup", "Jupiter", "Object: Jovian Planet"},
        {kSaturn, "Sat", "Saturn", "Object: Jovian Planet"},
        {kUranus, "Ura", "Uranus", "Object: Jovian Planet"},
        {kNeptune, "Nep", "Neptune", "Object: Jovian Planet"},
        {kPluto, "Plu", "Pluto", "Object: Jovian Planet"},
        {kMoon, "Moon", "Moon", "Object: Satellite"},
        {11, "Star", "Star", ""},
        {15, "Star", "Star", ""},
        {kPeriodicComet, "Periodic Comet", "Periodic Comet", "Object: Periodic Comet"},
        {kParabolicComet, "Parabolic Comet", "Parabolic Comet", "Object: Parabolic Comet"},
        {-1, "", "", ""},
        {18, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(objectShortName(c.code), c.shortName) << c.code;
        EXPECT_STREQ(objectLongName(c.code), c.longName) << c.code;
        EXPECT_STREQ(objectPanelKind(c.code), c.kind) << c.code;
    }
}

TEST(ObjectCode, SizeObjectsInMiles) {
    const struct {
        int number;
        const char* name;
        double miles;
    } cases[] = {
        {0, "Sun", 862668},  {3, "Earth", 7900},          {9, "Pluto", 1473},
        {10, "Moon", 2154},  {11, "Auriga B", 704940000}, {12, "Betelgeuse", 659060000},
        {19, "Phoebe", 132}, {24, "1986 U8", 27},         {25, "Triton", 1677},
        {28, "Charon", 751},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(sizeObjectName(c.number), c.name);
        // The size display prints the miles with "%1.0lf".
        EXPECT_EQ(std::lround(sizeObjectDiameterMiles(c.number)), std::lround(c.miles)) << c.name;
    }
    EXPECT_STREQ(sizeObjectName(29), "");
    EXPECT_EQ(sizeObjectDiameterKm(-1), 0.0);
}

// The bodies 0..10 of the size table are the ObjectCodes of the same bodies.
TEST(ObjectCode, SizeObjectsOfTheBodiesMatchTheirCodes) {
    for (int code = kSun; code <= kMoon; ++code) {
        EXPECT_STREQ(sizeObjectName(code), objectLongName(code)) << code;
    }
}

}  // namespace
