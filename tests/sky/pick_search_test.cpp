#include "sky/pick_search.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "astro/body_position.h"
#include "astro/pick_distance.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"

namespace {

TEST(PickDistanceTest, AnHourCountsSevenAndAHalfDegreesButLittleNearThePole) {
    struct Case {
        const char* what;
        double pointerRa, pointerDec, ra, dec;
        double distance;
    };
    const Case cases[] = {
        {"same place", 5.0, 10.0, 5.0, 10.0, 0.0},
        {"0.2 h and 1 degree away", 5.0, 10.0, 5.2, 11.0, 2.5},
        {"at 85 degrees still the hours' weight", 5.0, 85.0, 5.2, 86.0, 2.5},
        {"above 85 degrees a third of the sum", 5.0, 86.0, 8.0, 88.0, 5.0 / 3.0},
        {"a sum of 9 there is just out of reach", 5.0, 86.0, 9.0, 91.0, 3.0},
        {"no wrap at 0 h", 0.1, 0.0, 23.9, 0.0, 7.5 * 23.8},
        {"south of the pointer", 12.0, -40.0, 12.0, -42.5, 2.5},
    };
    for (const Case& test : cases) {
        EXPECT_NEAR(pickDistance(test.pointerRa, test.pointerDec, test.ra, test.dec), test.distance,
                    1e-9)
            << test.what;
    }
    EXPECT_NEAR(orbitPickDistance(100.0, 1.0, 103.0, 1.5, 36.0), (3.0 + 0.5 * 10.0) / 3.0, 1e-12);
}

TEST(PickWinnerTest, StarFirstThenTheNearerOfBodyAndCometWithTheCometOnATie) {
    constexpr double none = kNothingPicked;
    struct Case {
        const char* what;
        double star, body, comet;
        PickWinner winner;
    };
    const Case cases[] = {
        {"star and body equally near: the star", 1.0, 1.0, none, PickWinner::star},
        {"star and comet equally near: the star", 1.0, none, 1.0, PickWinner::star},
        {"body and comet equally near: the comet", none, 1.0, 1.0, PickWinner::comet},
        {"body nearer than the star", 1.0, 0.5, 2.0, PickWinner::body},
        {"comet nearer than the star", 1.0, none, 0.9, PickWinner::comet},
        {"body nearest of the three", 2.0, 0.5, 1.0, PickWinner::body},
        {"a body only", none, 2.9, none, PickWinner::body},
        {"nothing at all (the caller sees no star)", none, none, none, PickWinner::star},
        {"orbit display, no star, nothing else", 999999.9, none, none, PickWinner::star},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(pickWinner(test.star, test.body, test.comet), test.winner) << test.what;
    }
}

class NearestStarTest : public ::testing::Test {
  protected:
    SkyObject& add(float ra, float dec, int8_t displayClass = kBrightLarge) {
        SkyObject& star = stars.emplace_back();
        star.rightAscension = ra;
        star.declination = dec;
        star.displayClass = displayClass;
        SkyObject* last = &head;
        while (last->next != nullptr) last = last->next;
        last->next = &star;
        return star;
    }
    SkyObject head;
    std::deque<SkyObject> stars;
};

TEST_F(NearestStarTest, TheNearestShownStarWithinReachAndTheFirstOfEqualOnes) {
    add(5.0f, 12.0f);
    SkyObject& first = add(5.0f, 11.0f);
    add(5.0f, 9.0f);              // as near as the one before it
    add(5.0f, 10.2f, kBlackOff);  // nearest, but not shown
    SkyObject& wrapped = add(23.9f, 0.0f);
    double distance = 0.0;
    EXPECT_EQ(nearestStar(&head, 5.0, 10.0, distance), &first);
    EXPECT_NEAR(distance, 1.0, 1e-6);

    // Nothing within 3: none, and the distance of nothing found.
    EXPECT_EQ(nearestStar(&head, 5.0, 40.0, distance), nullptr);
    EXPECT_EQ(distance, kNothingPicked);
    // The star just before 24 h is not found from just after 0 h.
    EXPECT_EQ(nearestStar(&head, 0.1, 0.0, distance), nullptr);
    EXPECT_EQ(nearestStar(&head, 23.95, 0.0, distance), &wrapped);
    EXPECT_EQ(nearestStar(nullptr, 5.0, 10.0, distance), nullptr);
}

TEST(NearestBodyTest, TheSunWithPhase180AndOnlyBodiesSwitchedOn) {
    constexpr double kDay = 3653.5;
    BodyState sun;
    sunPosition(kDay, sun);
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(sun.eclipticLongitude, sun.eclipticLatitude, ra, dec);

    // Neptune stands near the Sun that day; only the Sun and Mars are searched, and any flag but
    // 0 counts.
    std::array<int16_t, 11> shown{};
    shown[kSun] = 2;
    shown[kMars] = 1;
    BodyPick pick;
    double distance = 0.0;
    EXPECT_EQ(nearestBody(shown, kDay, ra + 0.1, dec, distance, pick), kSun);
    EXPECT_NEAR(distance, 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(pick.rightAscension, ra);
    EXPECT_DOUBLE_EQ(pick.declination, dec);
    EXPECT_EQ(pick.phase, 180.0);

    // With the Sun switched off nothing is found there; the pick keeps what it had.
    shown[kSun] = 0;
    pick.phase = 42.0;
    EXPECT_EQ(nearestBody(shown, kDay, ra + 0.1, dec, distance, pick), -1);
    EXPECT_EQ(distance, kNothingPicked);
    EXPECT_EQ(pick.phase, 42.0);

    // A planet carries its phase angle.
    BodyState mars;
    bodyPosition(kMars, kDay, mars);
    eclipticToEquatorial(mars.eclipticLongitude, mars.eclipticLatitude, ra, dec);
    EXPECT_EQ(nearestBody(shown, kDay, ra, dec + 0.5, distance, pick), kMars);
    EXPECT_DOUBLE_EQ(pick.phase, mars.phaseAngle);
}

TEST(NearestOrbitBodyTest, ThePlacesTheDisplayGivesWithTheEarthAndTheSunAsTheyStand) {
    constexpr double kDay = 3653.5;
    constexpr double kScale = 36.0;  // a tenth of an AU counts one degree
    OrbitPlaces places = orbitPlacesAt(kDay);
    EXPECT_EQ(places[kSun].angle, 0.0);
    EXPECT_EQ(places[kSun].radius, 0.0);
    BodyState earth;
    planetHeliocentric(kEarth, kDay, earth);
    EXPECT_DOUBLE_EQ(places[kEarth].angle, earth.heliocentricLongitude);
    EXPECT_DOUBLE_EQ(places[kEarth].radius, earth.radiusVector);

    // Mars put where the Earth is: the first of the two stays.
    places[kMars] = places[kEarth];
    std::array<int16_t, 11> shown{};
    shown.fill(1);
    BodyPick pick;
    pick.rightAscension = 5.0;
    pick.phase = 99.0;
    double distance = 0.0;
    const OrbitPlace& at = places[kEarth];
    EXPECT_EQ(
        nearestOrbitBody(shown, kScale, kDay, places, at.angle + 1.5, at.radius, distance, pick),
        kEarth);
    EXPECT_NEAR(distance, 0.5, 1e-9);
    EXPECT_EQ(pick.orbitAngle, at.angle);
    EXPECT_EQ(pick.orbitRadius, at.radius);
    EXPECT_EQ(pick.rightAscension, 0.0);
    EXPECT_EQ(pick.phase, 0.0);

    // The Sun: the ecliptic origin's place, the phase as it was.
    pick.phase = 99.0;
    EXPECT_EQ(nearestOrbitBody(shown, kScale, kDay, places, 2.0, 0.05, distance, pick), kSun);
    EXPECT_EQ(pick.rightAscension, 0.0);
    EXPECT_EQ(pick.declination, 0.0);
    EXPECT_EQ(pick.phase, 99.0);

    // Switched off, or out of reach: nothing.
    shown[kSun] = 0;
    EXPECT_EQ(nearestOrbitBody(shown, kScale, kDay, places, 2.0, 0.05, distance, pick), -1);
    EXPECT_EQ(distance, kNothingPicked);
}

}  // namespace
