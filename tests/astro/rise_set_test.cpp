#include "astro/rise_set.h"
#include "tests/astro/math_error_counting_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "astro/body_state.h"
#include "astro/moon.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "platform/checked_math.h"
#include "time/calendar.h"

namespace {

// Minneapolis under the U.S.A. rule, failing a test that ran into any maths error.
class RiseSetTest : public MathErrorCountingTest {
  protected:
    static constexpr double kLatitude = 45.05;
    static constexpr double kLongitude = 93.21;
    static constexpr int kZone = 6;
    static constexpr DstRule kRule = DstRule::USA;
};

struct Place {
    double latitude;
    double longitude;
};
constexpr Place kMinneapolis{45.05, 93.21};

// Altitude of `body` (degrees) at day number `days`, seen from `place`.
double altitudeOf(int body, double days, const Place& place) {
    BodyState state;
    if (body == kSun) {
        sunPosition(days, state);
    } else if (body == kMoon) {
        moonPosition(days, state);
    } else {
        planetPosition(body, days, state);
    }
    double ra = 0.0;
    double dec = 0.0;
    eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
    double altitude = 0.0;
    double azimuth = 0.0;
    const double hours = (days - std::floor(days)) * 24.0;
    equatorialToHorizontal(ra, dec, place.latitude, place.longitude, days, hours, altitude,
                           azimuth);
    return altitude;
}

// The day number within [from, from + 1) at which `body` crosses the horizon of `place` going
// up (`rising`) or down, found by stepping and halving; NaN when it does not.
double crossing(int body, double from, bool rising, const Place& place = kMinneapolis) {
    const double step = 1.0 / 96.0;
    for (double t = from; t < from + 1.0; t += step) {
        const double a0 = altitudeOf(body, t, place);
        const double a1 = altitudeOf(body, t + step, place);
        if ((rising && a0 < 0.0 && a1 >= 0.0) || (!rising && a0 >= 0.0 && a1 < 0.0)) {
            double low = t;
            double high = t + step;
            for (int k = 0; k < 40; ++k) {
                const double middle = 0.5 * (low + high);
                if ((altitudeOf(body, middle, place) < 0.0) == rising) {
                    low = middle;
                } else {
                    high = middle;
                }
            }
            return 0.5 * (low + high);
        }
    }
    return std::nan("");
}

// Local hours (U.S.A. rule, zone 6) on the local date starting at day number `localMidnight`
// of a GMT day number.
double localHours(double days, double localMidnight) {
    return (days - localMidnight) * 24.0;
}

// The refined rise and set take the sidereal time of 0 h from the day number of the whole GMT
// hour before the event, which puts them earlier than the crossing by the sidereal drift over
// that hour of the day: up to 0.0657 hours (4 minutes) late in the GMT day.
double hourShift(double crossingDay) {
    const double hour = std::floor((crossingDay - std::floor(crossingDay)) * 24.0);
    return 0.0657098 * hour / 24.0 * 0.99727;
}

// Whether the crossing lies too near a whole GMT hour to tell which hour the estimate took, or
// too near local midnight to tell which local date it belongs to.
bool ambiguous(double crossingDay, double localMidnight) {
    const double hours = (crossingDay - std::floor(crossingDay)) * 24.0;
    const double local = localHours(crossingDay, localMidnight);
    return std::fabs(hours - std::round(hours)) < 0.1 || local < 0.2 || local > 23.8;
}

TEST_F(RiseSetTest, FixedPoints) {
    const double d0 = dayNumber(12, 21, 1990, 0, 0, 0);
    const struct {
        double declination;
        double latitude;
        double expected;  // 0 when the point rises and sets
        const char* why;
    } cases[] = {
        {-23.0, 45.05, 0.0, "the winter Sun"},
        {50.0, 45.05, kNeverSetsHours, "circumpolar"},
        {-50.0, 45.05, kNeverRisesHours, "never above the horizon"},
        {80.0, 0.0, 0.0, "on the equator everything rises"},
        {-80.0, 0.0, 0.0, "on the equator everything rises"},
        {23.0, -45.05, 0.0, "southern hemisphere"},
        {std::nan(""), 45.05, kNeverRisesHours, "no declination at all"},
    };
    for (const auto& c : cases) {
        double rise = 0.0;
        double set = 0.0;
        riseSetAt(5.5, c.declination, c.latitude, kLongitude, d0, rise, set);
        if (c.expected != 0.0) {
            EXPECT_EQ(rise, c.expected) << c.why;
            EXPECT_EQ(set, c.expected) << c.why;
            continue;
        }
        ASSERT_TRUE(rise >= 0.0 && rise <= 24.0 && set >= 0.0 && set <= 24.0) << c.why;
        // At the times given the point stands on the horizon, rising in the east and setting
        // in the west.
        for (double hours : {rise, set}) {
            double altitude = 0.0;
            double azimuth = 0.0;
            equatorialToHorizontal(5.5, c.declination, c.latitude, kLongitude, d0 + hours / 24.0,
                                   hours, altitude, azimuth);
            EXPECT_NEAR(altitude, 0.0, 1e-3) << c.why;
            if (hours == rise) {
                EXPECT_LT(azimuth, 180.0) << c.why;
            } else {
                EXPECT_GT(azimuth, 180.0) << c.why;
            }
        }
    }
}

// On the equator a point is up for half a sidereal day.
TEST_F(RiseSetTest, TwelveSiderealHoursUpOnTheEquator) {
    for (double dec = -60.0; dec <= 60.0; dec += 20.0) {
        double rise = 0.0;
        double set = 0.0;
        riseSetAt(13.0, dec, 0.0, kLongitude, 4000.0, rise, set);
        EXPECT_NEAR(std::fabs(set - rise), 12.0 * 0.99727, 1e-9) << dec;
    }
}

// The Sun rises two minutes before its centre reaches the horizon and sets two minutes after;
// beside the hour's sidereal drift the refinement follows its motion to well under a minute.
// (At Greenwich on GMT every rise and set falls within its own GMT day.)
TEST_F(RiseSetTest, SunriseAndSunsetWithTheTwoMinutes) {
    const Place greenwich{kLatitude, 0.0};
    for (int month : {1, 3, 6, 9, 12}) {
        const CivilTime noon{static_cast<int16_t>(month), 15, 1990, 12, 0, 0};
        const RiseSetResult sun =
            riseSetTimes(kSun, noon, wholeHourZone(0, DstRule::Disabled), greenwich.latitude, 0.0);
        ASSERT_EQ(sun.status, RiseSetStatus::Rises);
        const double midnight = dayNumber(month, 15, 1990, 0, 0, 0);
        const double rise = crossing(kSun, midnight, true, greenwich);
        const double set = crossing(kSun, midnight, false, greenwich);
        const double twoMinutes = 2.0 / 60.0;
        if (!ambiguous(rise, midnight)) {
            EXPECT_NEAR(sun.rise, localHours(rise, midnight) - twoMinutes - hourShift(rise),
                        0.5 / 60.0)
                << "month " << month;
        }
        if (!ambiguous(set, midnight)) {
            EXPECT_NEAR(sun.set, localHours(set, midnight) + twoMinutes - hourShift(set),
                        0.5 / 60.0)
                << "month " << month;
        }
        EXPECT_NEAR(sun.hoursUp, sun.set - sun.rise, 1e-12);
        EXPECT_EQ(sun.upNow, UpNow::Up) << "at noon";
    }
}

// Minneapolis on 21 June 1990, against the almanac's 5:26 and 21:03 daylight time. The set
// comes some minutes early: it falls after GMT midnight, the Sun's place for it is taken on the
// local date, and the theory leaves out refraction.
TEST_F(RiseSetTest, MinneapolisMidsummer) {
    const RiseSetResult june = riseSetTimes(kSun, CivilTime{6, 21, 1990, 17, 0, 0},
                                            wholeHourZone(kZone, kRule), kLatitude, kLongitude);
    EXPECT_NEAR(june.rise, 5.0 + 26.0 / 60.0, 6.0 / 60.0);
    EXPECT_NEAR(june.set, 21.0 + 3.0 / 60.0, 12.0 / 60.0);
}

// The Moon moves half a degree an hour; its rise and set are followed to a few minutes on the
// GMT day they fall on, west of Greenwich (where they often fall after GMT midnight) and east
// of it (where the local date begins on the GMT day before).
TEST_F(RiseSetTest, MoonriseAndMoonset) {
    const struct {
        Place place;
        int zone;
        DstRule rule;
        const char* name;
    } observers[] = {
        {kMinneapolis, kZone, DstRule::USA, "Minneapolis"},
        {{-37.8, -145.0}, -10, DstRule::Disabled, "Melbourne"},
        {{51.5, 0.0}, 0, DstRule::USA, "Greenwich in daylight time"},
    };
    for (const auto& o : observers) {
        int checked = 0;
        for (int day = 1; day <= 30; ++day) {
            const CivilTime gmt{4, static_cast<int16_t>(day), 1990, 12, 0, 0};
            const RiseSetResult moon = riseSetTimes(kMoon, gmt, wholeHourZone(o.zone, o.rule),
                                                    o.place.latitude, o.place.longitude);
            ASSERT_EQ(moon.status, RiseSetStatus::Rises) << o.name << " " << day;
            const int daylight = isDaylightTime(4, day, 1990, o.rule);
            const double localMidnight =
                dayNumber(4, day, 1990, 0, 0, 0) + (o.zone - daylight) / 24.0;
            const double rise = crossing(kMoon, localMidnight, true, o.place);
            const double set = crossing(kMoon, localMidnight, false, o.place);
            // A day without a moonrise (or moonset) gives the one of the next day.
            if (!std::isnan(rise) && !ambiguous(rise, localMidnight)) {
                EXPECT_NEAR(moon.rise, localHours(rise, localMidnight) - hourShift(rise),
                            8.0 / 60.0)
                    << o.name << " rise " << day;
                ++checked;
            }
            if (!std::isnan(set) && !ambiguous(set, localMidnight)) {
                EXPECT_NEAR(moon.set, localHours(set, localMidnight) - hourShift(set), 8.0 / 60.0)
                    << o.name << " set " << day;
                ++checked;
            }
        }
        EXPECT_GT(checked, 40) << o.name;
    }
}

// A body up across local midnight is up late in the evening and early in the morning, and
// down between its set and its rise.
TEST_F(RiseSetTest, UpAcrossMidnight) {
    for (int day = 1; day <= 30; ++day) {
        const RiseSetResult moon =
            riseSetTimes(kMoon, CivilTime{11, static_cast<int16_t>(day), 1990, 18, 0, 0},
                         wholeHourZone(kZone, kRule), kLatitude, kLongitude);
        if (!(moon.rise > moon.set + 2.0 && moon.rise < 22.0 && moon.set > 2.0)) continue;
        EXPECT_NEAR(moon.hoursUp, 24.0 - moon.rise + moon.set, 1e-12);
        // Local standard time in November: GMT = local + 6.
        const auto at = [&](int localHour) {
            CivilTime gmt{
                11, static_cast<int16_t>(day), 1990, static_cast<int16_t>(localHour + kZone), 0, 0};
            int16_t h = gmt.hour;
            normalizeCivilTime(h, gmt.day, gmt.month, gmt.year);
            gmt.hour = h;
            return riseSetTimes(kMoon, gmt, wholeHourZone(kZone, kRule), kLatitude, kLongitude)
                .upNow;
        };
        EXPECT_EQ(at(23), UpNow::Up) << day;
        EXPECT_EQ(at(1), UpNow::Up) << day;
        EXPECT_EQ(at(static_cast<int>(0.5 * (moon.set + moon.rise))), UpNow::Down) << day;
        return;
    }
    FAIL() << "no moon up across midnight in November 1990";
}

TEST_F(RiseSetTest, MidnightSunAndPolarNight) {
    const RiseSetResult summer = riseSetTimes(kSun, CivilTime{6, 21, 1990, 12, 0, 0},
                                              wholeHourZone(kZone, kRule), 80.0, kLongitude);
    EXPECT_EQ(summer.status, RiseSetStatus::NeverSets);
    EXPECT_EQ(summer.hoursUp, 24.0);
    EXPECT_EQ(summer.upNow, UpNow::Up);
    const RiseSetResult winter = riseSetTimes(kSun, CivilTime{12, 21, 1990, 12, 0, 0},
                                              wholeHourZone(kZone, kRule), 80.0, kLongitude);
    EXPECT_EQ(winter.status, RiseSetStatus::NeverRises);
    EXPECT_EQ(winter.hoursUp, 0.0);
    EXPECT_EQ(winter.upNow, UpNow::Down);
}

// On the equator every body rises and sets on every date.
TEST_F(RiseSetTest, EverythingRisesOnTheEquator) {
    for (int body = kSun; body <= kMoon; ++body) {
        if (body == kEarth) continue;
        for (int month = 1; month <= 12; month += 2) {
            const RiseSetResult r =
                riseSetTimes(body, CivilTime{static_cast<int16_t>(month), 10, 1991, 5, 30, 0},
                             wholeHourZone(0, kRule), 0.0, 0.0);
            EXPECT_EQ(r.status, RiseSetStatus::Rises) << kObjectLongNames[body];
            EXPECT_TRUE(r.rise >= 0.0 && r.rise <= 24.0 && r.set >= 0.0 && r.set <= 24.0);
            // The Moon moves east while it is up, so it stays up a little longer.
            EXPECT_NEAR(r.hoursUp, 12.0, body == kMoon ? 0.8 : 0.1) << kObjectLongNames[body];
        }
    }
}

// Near the poles the Moon stays below or above the horizon for whole days. On every such day
// the row says so, whatever the Moon's place some days before or after: at Tromso (69.65
// north) through 2024, a local day whose altitudes all lie below -1 degree (above +1) is one on
// which the Moon never rises (never sets).
TEST_F(RiseSetTest, MoonNearThePoleOnDaysItStaysDownOrUp) {
    constexpr Place kTromso{69.65, -18.96};
    constexpr int kTromsoZone = -1;
    int daysDown = 0;
    int daysUp = 0;
    for (int16_t month = 1; month <= 12; ++month) {
        for (int16_t day = 1; day <= monthLength(month, 2024); ++day) {
            // The local day runs from GMT 23:00 of the day before; the moment asked for is noon.
            const double localMidnight = dayNumber(month, day, 2024, 0, 0, 0) + kTromsoZone / 24.0;
            double lowest = 90.0;
            double highest = -90.0;
            for (int minute = 0; minute <= 24 * 60; minute += 10) {
                const double altitude = altitudeOf(kMoon, localMidnight + minute / 1440.0, kTromso);
                lowest = std::min(lowest, altitude);
                highest = std::max(highest, altitude);
            }
            const RiseSetResult moon = riseSetTimes(kMoon, CivilTime{month, day, 2024, 11, 0, 0},
                                                    wholeHourZone(kTromsoZone, DstRule::Disabled),
                                                    kTromso.latitude, kTromso.longitude);
            if (highest < -1.0) {
                ++daysDown;
                EXPECT_EQ(moon.status, RiseSetStatus::NeverRises) << month << "/" << day;
            } else if (lowest > 1.0) {
                ++daysUp;
                EXPECT_EQ(moon.status, RiseSetStatus::NeverSets) << month << "/" << day;
            }
        }
    }
    // Both kinds of day come round every month.
    EXPECT_GT(daysDown, 30);
    EXPECT_GT(daysUp, 30);
}

TEST_F(RiseSetTest, NotABody) {
    for (int body : {-1, int{kEarth}, 11, 16}) {
        const RiseSetResult r = riseSetTimes(body, CivilTime{6, 21, 1990, 12, 0, 0},
                                             wholeHourZone(kZone, kRule), kLatitude, kLongitude);
        EXPECT_EQ(r.status, RiseSetStatus::NeverRises) << body;
        EXPECT_EQ(r.hoursUp, 0.0);
    }
}

}  // namespace
