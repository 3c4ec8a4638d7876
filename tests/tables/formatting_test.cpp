#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/console.h"
#include "tables/formatting.h"
#include "tests/support/program_test.h"
#include "tests/support/scripted_pc.h"

namespace {

using FormattingTest = ProgramTest;

// Hours, minutes and seconds as decimal hours.
constexpr double hms(double hours, double minutes, double seconds) {
    return hours + minutes / 60 + seconds / 3600;
}

// What `print` writes at the top left of a blank screen, up to the "|" printed after it (so
// that trailing blanks count).
std::string printed(const std::function<void()>& print) {
    testing_pc::powerOn("");
    pc::gotoXY(1, 1);
    print();
    pc::consolePut('|');
    const std::string row = testing_pc::row(1);
    return row.substr(0, row.find('|'));
}

TEST_F(FormattingTest, HoursAndDegreesAreShownToTheNearestMinute) {
    struct Case {
        std::function<void()> print;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        {[] { printHoursMinutes(5.9999); }, "06h 00m ", "rounds up into the next hour"},
        {[] { printHoursMinutes(hms(18, 45, 10)); }, "18h 45m ", ""},
        {[] { printHoursMinutes(hms(12, 30, 29)); }, "12h 30m ", "below half a minute: down"},
        {[] { printHoursMinutes(hms(12, 30, 31)); }, "12h 31m ", "above half a minute: up"},
        {[] { printHoursMinutes(hms(23, 59, 45)); }, "24h 00m ", "just below 24 h"},
        {[] { printClockTime(0.0); }, " 0:00", "the total of a body that never rises"},
        {[] { printClockTime(24.0); }, "24:00", "the total of a body that never sets"},
        {[] { printClockTime(hms(7, 50, 50)); }, " 7:51", ""},
        {[] { printClockTime(hms(16, 32, 10)); }, "16:32", ""},
        {[] { printSignedDegrees(-23.04); }, "-23\u00b0 02' ", "negative: its magnitude"},
        {[] { printSignedDegrees(5.5); }, "+05\u00b0 30' ", ""},
        {[] { printSignedDegrees(-0.2); }, "-00\u00b0 12' ", "the sign of a value above -1"},
        {[] { printSignedDegrees(hms(44, 59, 45)); }, "+45\u00b0 00' ", "into the next degree"},
        {[] { printBodyName(0); }, "Sun ", ""},
        {[] { printBodyName(4); }, "Mars", ""},
        {[] { printBodyName(10); }, "Moon", ""},
    };
    for (const Case& test : cases) EXPECT_EQ(printed(test.print), test.expected) << test.why;

    EXPECT_EQ(formatHoursMinutes(23.995), "24h 00m");
    EXPECT_EQ(formatHoursMinutes(5.25), " 5h 15m");
    EXPECT_EQ(formatSignedDegrees(-0.25), "-00\370 15'");
    EXPECT_EQ(formatSignedDegrees(12.5), "+12\370 30'");
    EXPECT_EQ(formatSignedDegrees(0.0), "+00\370 00'");
    EXPECT_EQ(formatSignedDegrees(-89.9999), "-90\370 00'");
}

TEST_F(FormattingTest, TheDateAndTimeLineRoundsToTheSecondAndMarksItsClock) {
    struct Case {
        bool daylight;
        int month, day, year;
        double hours;
        const char* expected;
    };
    const Case cases[] = {
        {true, 7, 4, 1990, 22.5, " 7/04/1990  22:30:00 DST"},
        {false, 7, 4, 1990, 22.5, " 7/04/1990  22:30:00    "},
        {true, 7, 4, 1990, -5.25, " 7/04/1990   5:15:00 Sidereal"},
        {true, 7, 4, 90, 22.5, " 7/04/1990  22:30:00 DST"},  // a two-digit year of the 1900s
        {false, 1, 15, 1990, hms(10, 59, 59.7), " 1/15/1990  11:00:00    "},
        {false, 12, 31, 1990, hms(23, 59, 59.6), " 1/01/1991   0:00:00    "},
        {false, 2, 28, 1992, hms(23, 59, 59.9), " 2/29/1992   0:00:00    "},
        {false, 12, 31, 1990, -hms(23, 59, 59.6), " 1/01/1991   0:00:00 Sidereal"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(formatDateTimeLine(test.month, test.day, test.year, test.hours, test.daylight),
                  test.expected);
    }
}

TEST_F(FormattingTest, TheUpdatingTextNamesTheRateAndItsUnit) {
    struct Case {
        int mode;
        int rate;
        const char* expected;
    };
    const Case cases[] = {
        {0, 5, "Updating: Real Time"},     {1, 0, "Updating: 0 Seconds"},
        {2, 5, "Updating: 5 Minutes"},     {3, 12, "Updating: 12 Hours"},
        {4, -1, "Updating: -1 Day"},       {5, 1, "Updating: 1 Month"},
        {6, -60, "Updating: -60 Years"},   {7, 2, "Updating: 2 Sidereal Days"},
        {8, -1, "Updating: -1 Lunar Day"}, {9, 1, "Updating: "},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(updatingText(test.mode, test.rate), test.expected) << test.mode;
    }
}

TEST_F(FormattingTest, GroupingPutsSeparatorsOnlyBetweenDigits) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"  3654.50000", "  3,654.50000"},
        {"    12.34567", "     12.34567"},  // the separator fell among the leading blanks
        {"863040 Miles", "863,040 Miles"},
        {"-1234.5", "-1,234.5"},
        {" 483.376", "  483.376"},
        {"2788.710", "2,788.710"},
        {"1234567.5", "1,234,567.5"},
        {"  -365.00000", "  - 365.00000"},  // right after the sign
        {"123", "123"},
        {".5", ".5"},
        {"", ""},
    };
    for (const Case& test : cases) {
        std::string text = test.text;
        groupDigits(text);
        EXPECT_EQ(text, test.expected) << '"' << test.text << '"';
    }
}

}  // namespace
