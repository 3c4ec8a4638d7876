#include "time/precision_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "tests/support/scripted_pc.h"

namespace {

TEST(PrecisionTimerTest, StampsCountTicksAndTimerCounts) {
    EXPECT_EQ(precisionTimeStamp(0, 65535 - 100, 7), (7u << 16) + 100);
    // A pending timer interrupt with a count just wrapped belongs to the next tick.
    EXPECT_EQ(precisionTimeStamp(1, 65535 - 10, 7), (8u << 16) + 10);
    EXPECT_EQ(precisionTimeStamp(1, 65535 - 300, 7), (7u << 16) + 300);
    // One tick is 65536 counts of 1193181.667 a second: about 54.9 ms.
    EXPECT_NEAR(elapsedMilliseconds(7u << 16, 8u << 16), 54.925, 0.001);
    EXPECT_NEAR(elapsedMilliseconds(0xFFFF0000u, 0x00000000u), 54.925, 0.001);
}

TEST(PrecisionTimerTest, ReadingsFollowTheClockAndNeverGoBack) {
    std::vector<TimeStamp> stamps;
    testing_pc::run("", [&] {
        startPrecisionTimer();
        for (int step = 0; step < 50; ++step) {
            stamps.push_back(readPrecisionTimer());
            pc::delay(3);
        }
        stopPrecisionTimer();
    });
    for (size_t index = 1; index < stamps.size(); ++index) {
        EXPECT_NEAR(elapsedMilliseconds(stamps[index - 1], stamps[index]), 3.0, 0.01) << index;
    }
}

}  // namespace
