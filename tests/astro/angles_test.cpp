#include "astro/angles.h"
#include "tests/astro/math_error_counting_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/checked_math.h"

namespace {

// Counts the maths errors that reach the error hook, so that a test can require none.
// Some cases here expect a maths error and count it themselves.
class AnglesTest : public MathErrorCountingTest {
  protected:
    AnglesTest() { expectNoMathErrors_ = false; }
};

TEST(WrapAngle, IntoRange) {
    const struct {
        double x, m, expected;
        const char* why;
    } cases[] = {
        {-30, 360, 330, "one turn added"},
        {725, 360, 5, "two turns taken off"},
        {360, 360, 360, "the modulus itself stays"},
        {720, 360, 360, "a whole number of turns ends on the modulus"},
        {0, 360, 0, "zero stays"},
        {-360, 360, 0, "a whole number of turns below zero ends on zero"},
        {-1000, 24, 8, "hours"},
        {48.5, 24, 0.5, "hours above"},
        {360, 359.99, 360 - 359.99, "the planet theory's modulus"},
        {1e7 + 0.25, 360, std::fmod(1e7 + 0.25, 360), "far out"},
    };
    for (const auto& c : cases) EXPECT_NEAR(wrapAngle(c.x, c.m), c.expected, 1e-9) << c.why;
    const double farOut = wrapAngle(-1e300, 360);
    EXPECT_TRUE(farOut >= 0.0 && farOut <= 360.0) << "very far out still ends in range";
    EXPECT_TRUE(std::isnan(wrapAngle(std::numeric_limits<double>::quiet_NaN(), 360)));
    EXPECT_TRUE(std::isnan(wrapAngle(std::numeric_limits<double>::infinity(), 360)));
    EXPECT_TRUE(std::isnan(wrapAngle(-std::numeric_limits<double>::infinity(), 24)));
}

// The shortcut for whole-number moduli gives exactly what stepping by the modulus gives.
TEST(WrapAngle, SameAsSteppingForWholeNumberModuli) {
    for (double m : {24.0, 360.0}) {
        for (double x = -5000.123456789; x < 5000.0; x += 7.77777777) {
            double stepped = x;
            while (stepped < 0) stepped += m;
            while (stepped > m) stepped -= m;
            ASSERT_EQ(wrapAngle(x, m), stepped) << x << " mod " << m;
        }
    }
}

TEST_F(AnglesTest, PolarAndRectangular) {
    const struct {
        double x, y, radius, angle;
    } cases[] = {
        {0, 5, 5, 90}, {-3, -4, 5, 126.86989764584402}, {2, 0, 2, 0}, {-2, 0, 2, 180},
        {0, 0, 0, 0},  // the origin: no angle, and no maths error
    };
    for (const auto& c : cases) {
        double radius = 0.0;
        double angle = 0.0;
        rectToPolar(c.x, c.y, radius, angle);
        EXPECT_NEAR(radius, c.radius, 1e-12) << c.x << "," << c.y;
        EXPECT_NEAR(angle, c.angle, 1e-9) << c.x << "," << c.y;
    }
    double x = 0.0;
    double y = 0.0;
    polarToRect(126.86989764584402, 5.0, x, y);
    EXPECT_NEAR(x, -3.0, 1e-12);
    EXPECT_NEAR(y, 4.0, 1e-12);
    EXPECT_EQ(mathErrors(), 0);
}

// Cosines and sines that rounding has pushed just past +-1 give the limiting angles, with no
// maths error.
TEST_F(AnglesTest, InverseTrigonometryAtItsLimits) {
    const double above = std::nextafter(1.0, 2.0);
    const double below = std::nextafter(-1.0, -2.0);
    EXPECT_EQ(arcCosDegrees(above), 0.0);
    EXPECT_DOUBLE_EQ(arcCosDegrees(below), 180.0);
    EXPECT_DOUBLE_EQ(arcSinDegrees(above), 90.0);
    EXPECT_DOUBLE_EQ(arcSinDegrees(below), -90.0);
    EXPECT_DOUBLE_EQ(arcCosDegrees(0.5), 60.0);
    EXPECT_EQ(mathErrors(), 0);
    // A value that is no number at all is still a maths error.
    arcCosDegrees(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(mathErrors(), 1);
}

}  // namespace
