#include "time/simulated_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/console.h"
#include "platform/video.h"
#include "time/calendar.h"

namespace {

std::string describe(const CivilTime& t) {
    return std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
           " " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" +
           std::to_string(t.second);
}

bool same(const CivilTime& a, const CivilTime& b) {
    return a.month == b.month && a.day == b.day && a.year == b.year && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

double dayNumberOf(const CivilTime& t) {
    return dayNumber(t.month, t.day, t.year, t.hour, t.minute, t.second);
}

bool isValid(const CivilTime& t) {
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= monthLength(t.month, t.year) &&
           t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 && t.second >= 0 &&
           t.second <= 59;
}

TEST(StepClock, Steps) {
    const struct {
        int mode, rate;
        CivilTime from, to;
        const char* why;
    } cases[] = {
        {7, 1, {1, 1, 1990, 0, 0, 0}, {1, 1, 1990, 23, 56, 4}, "one sidereal day"},
        {7, 1, {1, 1, 1990, 23, 56, 4}, {1, 2, 1990, 23, 52, 8}, "a second sidereal day"},
        {7, -1, {1, 2, 1990, 0, 0, 0}, {1, 1, 1990, 0, 3, 56}, "a sidereal day back"},
        {8, 1, {1, 1, 1990, 0, 0, 0}, {1, 2, 1990, 0, 50, 30}, "one lunar day"},
        {4, 60, {1, 1, 1991, 0, 0, 0}, {3, 2, 1991, 0, 0, 0}, "60 days over February"},
        {4, -1, {1, 1, 1990, 0, 0, 0}, {12, 31, 1989, 0, 0, 0}, "a day back over the year"},
        {5, 60, {1, 15, 1990, 0, 0, 0}, {1, 15, 1995, 0, 0, 0}, "60 months"},
        {5, -13, {1, 15, 1990, 0, 0, 0}, {12, 15, 1988, 0, 0, 0}, "13 months back"},
        {5, 1, {1, 31, 1991, 0, 0, 0}, {3, 3, 1991, 0, 0, 0}, "31 January plus a month"},
        {5, 1, {1, 31, 1992, 0, 0, 0}, {3, 2, 1992, 0, 0, 0}, "the same in a leap year"},
        {6, 1, {2, 29, 1992, 0, 0, 0}, {3, 1, 1993, 0, 0, 0}, "a leap day plus a year"},
        {6, -60, {6, 1, 1990, 0, 0, 0}, {6, 1, 1930, 0, 0, 0}, "60 years back"},
        {1, -60, {1, 1, 1990, 12, 0, 0}, {1, 1, 1990, 11, 59, 0}, "60 seconds back"},
        {1, 60, {12, 31, 1990, 23, 59, 30}, {1, 1, 1991, 0, 0, 30}, "seconds into a new year"},
        {2, -60, {3, 1, 1992, 0, 30, 0}, {2, 29, 1992, 23, 30, 0}, "minutes back to a leap day"},
        {3, -24, {3, 1, 1992, 0, 0, 0}, {2, 29, 1992, 0, 0, 0}, "a day of hours back"},
        {3, 60, {12, 30, 1990, 0, 0, 0}, {1, 1, 1991, 12, 0, 0}, "60 hours"},
        {8, -60, {3, 1, 1990, 0, 0, 0}, {12, 28, 1989, 21, 30, 0}, "60 lunar days back"},
    };
    for (const auto& c : cases) {
        CivilTime t = c.from;
        stepClock(t, c.mode, c.rate);
        EXPECT_TRUE(same(t, c.to))
            << c.why << ": got " << describe(t) << ", expected " << describe(c.to);
    }
}

TEST(StepClock, RateZeroStandsStill) {
    const CivilTime start{2, 29, 1992, 23, 59, 59};
    for (int mode = 1; mode <= 8; ++mode) {
        CivilTime t = start;
        for (int pass = 0; pass < 3; ++pass) stepClock(t, mode, 0);
        EXPECT_TRUE(same(t, start)) << "mode " << mode << ": " << describe(t);
    }
}

// The fixed-length steps move the day number by exactly the step, whatever the rate and from
// wherever they start, and every result is a valid time.
TEST(StepClock, FixedStepsMoveTheDayNumberByTheStep) {
    const double secondsPerStep[] = {0, 1, 60, 3600, 86400, 0, 0, 86164, 89430};
    const CivilTime starts[] = {
        {1, 1, 1990, 0, 0, 0}, {12, 31, 1990, 23, 59, 59}, {2, 28, 1992, 12, 30, 30},
        {3, 1, 1992, 0, 0, 1}, {2, 28, 1991, 23, 0, 0},    {6, 30, 2000, 0, 59, 0},
    };
    for (int mode : {1, 2, 3, 4, 7, 8}) {
        for (int rate = -60; rate <= 60; ++rate) {
            for (const CivilTime& start : starts) {
                CivilTime t = start;
                stepClock(t, mode, rate);
                ASSERT_TRUE(isValid(t))
                    << "mode " << mode << " rate " << rate << ": " << describe(t);
                const double expected = rate * secondsPerStep[mode] / 86400.0;
                ASSERT_NEAR(dayNumberOf(t) - dayNumberOf(start), expected, 1e-7)
                    << "mode " << mode << " rate " << rate << " from " << describe(start);
            }
        }
    }
}

// Month and year steps keep the day of the month where it exists and give valid times.
TEST(StepClock, MonthAndYearStepsKeepTheDay) {
    for (int mode : {5, 6}) {
        for (int rate = -60; rate <= 60; ++rate) {
            CivilTime t{3, 15, 1990, 10, 20, 30};
            stepClock(t, mode, rate);
            ASSERT_TRUE(isValid(t));
            EXPECT_EQ(t.day, 15);
            EXPECT_EQ(t.hour, 10);
            const int months = (mode == 5) ? rate : 12 * rate;
            EXPECT_EQ((t.year - 1990) * 12 + (t.month - 3), months)
                << "mode " << mode << " rate " << rate;
        }
    }
}

TEST(StepClock, IllegalModeIsReportedAndChangesNothing) {
    pc::setTextMode();
    const CivilTime start{7, 4, 1990, 3, 0, 0};
    CivilTime t = start;
    stepClock(t, 9, 5);
    EXPECT_TRUE(same(t, start));

    std::string row;
    for (int column = 1; column <= pc::kTextColumns; ++column) {
        row += static_cast<char>(pc::cellCharacter(pc::video().text.at(column, 1)));
    }
    EXPECT_EQ(row.substr(0, 43), "INTERNAL ERROR - UPDATE MODE IS ILLEGAL <9>");
    EXPECT_EQ(pc::video().text.cursorRow, 2) << "the message ends its line";
}

// The clock stops at the edges of the supported years instead of stepping past them: once
// with the news that it got there, then held there as long as the steps push on.
TEST(StepClock, HoldsAtTheEdgesOfTheSupportedYears) {
    const CivilTime last{12, 31, 2100, 23, 59, 59};
    const CivilTime first{1, 1, 1901, 0, 0, 0};
    const struct {
        int mode, rate;
        CivilTime from, to;
        ClockStep result;
        const char* why;
    } cases[] = {
        {4, 1, {12, 31, 2100, 6, 0, 0}, last, ClockStep::reachedEdge, "a day past 2100"},
        {1, 1, last, last, ClockStep::heldAtEdge, "a second past the last moment"},
        {6, 60, {6, 15, 2080, 0, 0, 0}, last, ClockStep::reachedEdge, "60 years on"},
        {8, 60, {12, 1, 2100, 0, 0, 0}, last, ClockStep::reachedEdge, "lunar days on"},
        {1, -60, {1, 1, 1901, 0, 0, 30}, first, ClockStep::reachedEdge, "seconds before 1901"},
        {5, -13, {6, 15, 1901, 0, 0, 0}, first, ClockStep::reachedEdge, "months back"},
        {7, -1, first, first, ClockStep::heldAtEdge, "a sidereal day before the first"},
        {1, -1, last, {12, 31, 2100, 23, 59, 58}, ClockStep::stepped, "back from the edge"},
        {3,
         1,
         {12, 31, 2100, 22, 0, 0},
         {12, 31, 2100, 23, 0, 0},
         ClockStep::stepped,
         "an hour inside"},
    };
    for (const auto& c : cases) {
        CivilTime t = c.from;
        EXPECT_EQ(stepClock(t, c.mode, c.rate), c.result) << c.why;
        EXPECT_TRUE(same(t, c.to))
            << c.why << ": got " << describe(t) << ", expected " << describe(c.to);
    }

    // However long a clock runs on, it never leaves the supported years.
    CivilTime runaway{1, 1, 2000, 0, 0, 0};
    int reached = 0;
    for (int pass = 0; pass < 1000; ++pass) {
        reached += stepClock(runaway, 6, 60) == ClockStep::reachedEdge ? 1 : 0;
    }
    EXPECT_TRUE(same(runaway, last)) << describe(runaway);
    EXPECT_EQ(reached, 1);
}

// A display whose clock cannot move shows nothing new before the next second, as real time
// does; one whose clock moves draws again at the next frame.
TEST(SimulatedClockTest, APassWaitsForTheNextSecondWhileTheClockCannotMove) {
    using pc::NextPass;
    const struct {
        int mode;
        int rate;
        ClockStep step;
        NextPass next;
        const char* why;
    } cases[] = {
        {0, 1, ClockStep::stepped, NextPass::nextSecond, "real time"},
        {1, 0, ClockStep::stepped, NextPass::nextSecond, "seconds at rate 0"},
        {7, 0, ClockStep::stepped, NextPass::nextSecond, "sidereal days at rate 0"},
        {6, 5, ClockStep::heldAtEdge, NextPass::nextSecond, "held at the last moment"},
        {1, 1, ClockStep::stepped, NextPass::nextFrame, "seconds"},
        {8, -3, ClockStep::stepped, NextPass::nextFrame, "lunar days backwards"},
        {6, 5, ClockStep::reachedEdge, NextPass::nextFrame, "the step that reached the edge"},
    };
    for (const auto& c : cases) EXPECT_EQ(passPacing(c.mode, c.rate, c.step), c.next) << c.why;
}

}  // namespace
