#include "catalog/constellations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

TEST(ConstellationNamesTest, TheLatinNameGivesTheCommonName) {
    const struct {
        const char* latin;
        std::optional<std::string_view> common;
    } cases[] = {
        {"Orion", "Hunter"},
        {"Lyra", "Lyre (Harp)"},
        {"Lacerta", "Lizard"},                   // the first entry
        {"Ursa Minor", "Little Dipper"},         // the last
        {"Triangulum Austr", "South Triangle"},  // as the star file's 16 characters hold it
        {"Hercules", "Hero"},
        {"Perseus", "Hero"},
        {"Carina", std::nullopt},
        {"Lupus", std::nullopt},
        {"orion", std::nullopt},   // case counts
        {"Orion ", std::nullopt},  // the whole text counts
        {"Ursa", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commonConstellationName(c.latin), c.common) << c.latin;
    }
}

TEST(ConstellationNamesTest, EveryNameFitsItsSixteenCharacters) {
    for (const ConstellationName& entry : kConstellationNames) {
        EXPECT_LE(entry.latin.size(), 16u) << entry.latin;
        EXPECT_LE(entry.common.size(), 16u) << entry.common;
        EXPECT_EQ(commonConstellationName(entry.latin), entry.common) << "first entry wins";
    }
}

TEST(OutlineFiguresTest, TheFiguresComeInTableOrderWithTheirPointCounts) {
    const struct {
        const char* name;
        int points;
    } expected[kOutlineFigureCount] = {
        {"Pegasus", 11},
        {"Pisces2", 8},
        {"Aries", 4},
        {"Cassiopeia", 5},
        {"Ursa Minor", 8},
        {"Cetus", 17},
        {"Perseus", 7},
        {"Taurus2", 3},
        {"Lepus", 11},
        {"Auriga", 7},
        {"Taurus1", 14},
        {"Orion", 7},
        {"Canis Major", 9},
        {"Canis Minor", 2},
        {"Gemini", 10},
        {"Cancer", 6},
        {"Leo", 11},
        {"Corvus", 5},
        {"Crux", 5},
        {"Triangulum Austr", 4},
        {"Virgo", 14},
        {"Ursa Major", 7},
        {"Bootes", 7},
        {"Libra", 5},
        {"Scorpius", 14},
        {"Draco", 14},
        {"Lyra", 6},
        {"Sagittarius", 14},
        {"Cygnus", 8},
        {"Aquila", 10},
        {"Capricornus", 12},
        {"Aquarius", 4},
        {"Pisces1", 15},
        {"Canes Venatici", 3},
        {"Piscis Austrinus", 7},
        {"Cephus", 6},
        {"Andromeda", 11},
        {"Hercules1", 10},
        {"Hercules2", 10},
        {"Corona Borealis", 7},
        {"Serpens", 16},
        {"Ophiuchus", 17},
        {"Hydra", 15},
    };
    int total = 0;
    for (int index = 0; index < kOutlineFigureCount; ++index) {
        const OutlineFigure& figure = kOutlineFigures[static_cast<size_t>(index)];
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ(figure.name, expected[index].name);
        EXPECT_EQ(figure.pointCount, expected[index].points);
        total += figure.pointCount;
        // Real points lie on the sky; a pen-up mark is never first or last, nor doubled.
        for (int k = 0; k < figure.pointCount; ++k) {
            const OutlinePoint& point = figure.points[static_cast<size_t>(k)];
            if (isPenUp(point)) {
                EXPECT_EQ(point.declination, 0.0f);
                EXPECT_GT(k, 0);
                EXPECT_LT(k, figure.pointCount - 1);
                EXPECT_FALSE(isPenUp(figure.points[static_cast<size_t>(k + 1)]));
                continue;
            }
            EXPECT_GE(point.rightAscension, 0.0f);
            EXPECT_LT(point.rightAscension, 24.0f);
            EXPECT_GE(point.declination, -90.0f);
            EXPECT_LE(point.declination, 90.0f);
        }
    }
    EXPECT_EQ(total, 386);
}

TEST(OutlineFiguresTest, PegasusIsItsSquareThenThePenLiftsForTheNeck) {
    const OutlinePoint expected[] = {
        {0.140f, 29.08f},  {0.221f, 15.18f}, {23.079f, 15.20f}, {23.063f, 28.08f},
        {0.140f, 29.08f},  kPenUp,           {23.079f, 15.20f}, {22.778f, 12.18f},
        {22.691f, 10.83f}, {22.170f, 6.20f}, {21.736f, 9.88f},
    };
    const OutlineFigure& pegasus = kOutlineFigures[0];
    ASSERT_EQ(pegasus.pointCount, 11);
    for (size_t k = 0; k < std::size(expected); ++k) {
        EXPECT_FLOAT_EQ(pegasus.points[k].rightAscension, expected[k].rightAscension) << k;
        EXPECT_FLOAT_EQ(pegasus.points[k].declination, expected[k].declination) << k;
    }
}

}  // namespace
