// The planets' correction table, read through Plan94, gives VSOP87 itself.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/planet_theories.h"

namespace {

// At moments between the nodes all over the supported years (1901..2100, days from J2000), each
// planet within 0.2 arc seconds of VSOP87 as seen from the Earth at the planet's nearest.
TEST(PlanetTheoriesTest, TheTableThroughPlan94GivesVsop87) {
    constexpr double kNearestAu[] = {0.0, 0.55, 0.26, 0.0, 0.37, 3.9, 8.0, 17.2, 28.7};
    constexpr double kFirstDay = -36159.5;
    constexpr double kLastDay = 36888.5;
    constexpr int kMoments = 500;
    for (const int body : {1, 2, 4, 5, 6, 7, 8}) {
        double worst = 0.0;
        for (int k = 0; k <= kMoments; ++k) {
            // Moments that fall at every fraction of the way from one node to the next.
            const double moment = kFirstDay + (kLastDay - kFirstDay) * k / kMoments + 0.37 * k;
            PlanetVector position{};
            PlanetVector velocity{};
            ASSERT_TRUE(correctedPlan94(body, std::fmin(moment, kLastDay), position, velocity))
                << body << " " << moment;
            const PlanetVector theory = vsop87Position(body, std::fmin(moment, kLastDay));
            const double off = std::hypot(position[0] - theory[0], position[1] - theory[1],
                                          position[2] - theory[2]);
            worst = std::fmax(worst, off / kNearestAu[body] * 206264.8);
        }
        EXPECT_LT(worst, 0.2) << "body " << body;
    }
}

TEST(PlanetTheoriesTest, OutsideTheTablesYearsTheTableSaysSo) {
    PlanetVector position{1.0, 2.0, 3.0};
    PlanetVector velocity{};
    for (const double moment : {-40000.0, 40000.0, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(correctedPlan94(5, moment, position, velocity)) << moment;
    }
    EXPECT_EQ(position, (PlanetVector{1.0, 2.0, 3.0}));
}

}  // namespace
