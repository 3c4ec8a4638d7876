#include "astro/precise_ephemeris.h"

#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "astro/angles.h"
#include "astro/planet_theories.h"
#include "astro/sun_planets.h"
#include "catalog/object_code.h"

namespace {

constexpr double kJulianDayOfDayZero = 2444238.5;  // day number 0: Jan 0 1980, 0 h
constexpr double kDaysFromJ2000ToDayZero = kJulianDayOfDayZero - ERFA_DJ00;
constexpr double kSecondsPerDay = ERFA_DAYSEC;
// Light time for one AU, days; metres in one AU.
constexpr double kLightDaysPerAu = ERFA_AULT / ERFA_DAYSEC;
constexpr double kMetresPerAu = ERFA_DAU;
// Sidereal days per mean solar day: sidereal hours per hour of mean time.
constexpr double kSiderealPerMeanHour = 1.00273790935;
// ERFA's reference ellipsoid for the observer's place.
constexpr int kWgs84 = 1;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// --- Delta T, TT - UT, seconds (Espenak and Meeus, NASA's polynomial expressions) ---

// From `fromYear` on: the sum of coefficient k times (year - origin) to the power k.
struct DeltaTSegment {
    double fromYear;
    double origin;
    std::array<double, 6> coefficients;
};
constexpr std::array<DeltaTSegment, 8> kDeltaT{{
    {1860.0, 1860.0, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0}},
    {1900.0, 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197, 0.0}},
    {1920.0, 1920.0, {21.20, 0.84493, -0.076100, 0.0020936, 0.0, 0.0}},
    {1941.0, 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0, 0.0, 0.0}},
    {1961.0, 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0, 0.0, 0.0}},
    {1986.0, 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599}},
    {2005.0, 2000.0, {62.92, 0.32217, 0.005589, 0.0, 0.0, 0.0}},
    // -20 + 32 ((y - 1820) / 100)^2 - 0.5628 (2150 - y)
    {2050.0, 1820.0, {-20.0 - 0.5628 * 330.0, 0.5628, 0.0032, 0.0, 0.0, 0.0}},
}};
// Before the first segment and from 2150 on: -20 + 32 ((y - 1820) / 100)^2.
constexpr DeltaTSegment kDeltaTLongTerm{0.0, 1820.0, {-20.0, 0.0, 0.0032, 0.0, 0.0, 0.0}};
constexpr double kDeltaTLastYear = 2150.0;

double deltaTSeconds(double daysFromJ2000) {
    // The polynomials take the year with 2000.0 at 15 January 2000.
    const double year = 2000.0 + (daysFromJ2000 - 14.0) / 365.2422;
    const DeltaTSegment* segment = &kDeltaTLongTerm;
    if (year >= kDeltaT.front().fromYear && year < kDeltaTLastYear) {
        for (const DeltaTSegment& candidate : kDeltaT) {
            if (year >= candidate.fromYear) segment = &candidate;
        }
    }
    const double t = year - segment->origin;
    double sum = 0.0;
    for (size_t k = segment->coefficients.size(); k-- > 0;) {
        sum = sum * t + segment->coefficients[k];
    }
    return sum;
}

// --- Vectors ---

using Vector = std::array<double, 3>;

Vector difference(const Vector& a, const Vector& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double length(const Vector& v) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

Vector unit(const Vector& v) {
    const double r = length(v);
    return {v[0] / r, v[1] / r, v[2] / r};
}

Vector rotated(const double matrix[3][3], const Vector& v) {
    Vector result{};
    for (int row = 0; row < 3; ++row) {
        result[row] = matrix[row][0] * v[0] + matrix[row][1] * v[1] + matrix[row][2] * v[2];
    }
    return result;
}

// The angle between two vectors, degrees 0..180.
double angleBetween(const Vector& a, const Vector& b) {
    const double cross =
        length({a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]});
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    return std::atan2(cross, dot) * kRadiansToDegrees;
}

// Longitude (degrees 0..360, or hours 0..24 with `perTurn` 24) and latitude (degrees) of `v`.
void spherical(const Vector& v, double perTurn, double& longitude, double& latitude) {
    double theta = std::atan2(v[1], v[0]);
    if (theta < 0.0) theta += ERFA_D2PI;
    longitude = theta / ERFA_D2PI * perTurn;
    latitude = std::atan2(v[2], std::hypot(v[0], v[1])) * kRadiansToDegrees;
}

Vector fromSpherical(double longitudeRadians, double latitudeRadians, double radius) {
    const double c = std::cos(latitudeRadians);
    return {radius * c * std::cos(longitudeRadians), radius * c * std::sin(longitudeRadians),
            radius * std::sin(latitudeRadians)};
}

// --- The Earth's theory, taken on a grid of times and interpolated between ---

// The Earth's heliocentric position (AU) and barycentric velocity (AU a day), ICRS axes, at
// dynamical time `ttFromJ2000`.
using Motion = std::array<double, 6>;
Motion earthAt(double ttFromJ2000) {
    double heliocentric[2][3];
    double barycentric[2][3];
    eraEpv00(ERFA_DJ00, ttFromJ2000, heliocentric, barycentric);
    return {heliocentric[0][0], heliocentric[0][1], heliocentric[0][2],
            barycentric[1][0],  barycentric[1][1],  barycentric[1][2]};
}

// A theory's values at the times n times `spacing` days (n a whole number) and the cubic through
// the four nodes around a moment, which comes within 0.4 arc seconds of the theory itself for
// the spacing below, at a fraction of its cost when the clock moves slowly. A moment more than
// a step from the last one asked for, whose nodes are not at hand, is taken from the theory
// directly: a clock that jumps costs one evaluation a moment, never more.
struct GridSeries {
    double spacing;            // days
    long long first = 0;       // the grid index of nodes[0]
    bool filled = false;       // nodes[0..3] hold the nodes first .. first + 3
    double lastMoment = kNaN;  // the moment asked for last
    std::array<Motion, 4> nodes{};
};

template <typename Theory>
Motion interpolated(GridSeries& series, double ttFromJ2000, Theory theory) {
    const double scaled = ttFromJ2000 / series.spacing;
    if (!std::isfinite(scaled)) return theory(ttFromJ2000);
    const long long first = static_cast<long long>(std::floor(scaled)) - 1;
    const bool slowly = std::fabs(ttFromJ2000 - series.lastMoment) <= series.spacing;
    series.lastMoment = ttFromJ2000;
    const long long shift = series.filled ? first - series.first : 4;
    if (std::abs(shift) > 1 && !slowly) return theory(ttFromJ2000);

    if (std::abs(shift) >= 4) {
        for (int k = 0; k < 4; ++k) {
            series.nodes[static_cast<size_t>(k)] =
                theory(static_cast<double>(first + k) * series.spacing);
        }
    } else if (shift > 0) {
        for (int k = 0; k < 4; ++k) {
            const long long source = k + shift;
            series.nodes[static_cast<size_t>(k)] =
                source < 4 ? series.nodes[static_cast<size_t>(source)]
                           : theory(static_cast<double>(first + k) * series.spacing);
        }
    } else if (shift < 0) {
        for (int k = 3; k >= 0; --k) {
            const long long source = k + shift;
            series.nodes[static_cast<size_t>(k)] =
                source >= 0 ? series.nodes[static_cast<size_t>(source)]
                            : theory(static_cast<double>(first + k) * series.spacing);
        }
    }
    series.first = first;
    series.filled = true;

    // Lagrange's cubic through the nodes at -1, 0, 1, 2, at x (0..1) past node 1.
    const double x = scaled - static_cast<double>(first + 1);
    const std::array<double, 4> weights{
        -x * (x - 1.0) * (x - 2.0) / 6.0, (x + 1.0) * (x - 1.0) * (x - 2.0) / 2.0,
        -(x + 1.0) * x * (x - 2.0) / 2.0, (x + 1.0) * x * (x - 1.0) / 6.0};
    Motion result{};
    for (size_t k = 0; k < 4; ++k) {
        for (size_t axis = 0; axis < result.size(); ++axis) {
            result[axis] += weights[k] * series.nodes[k][axis];
        }
    }
    return result;
}

// The grid spacing, days, for the Earth: the cubic then stays within 0.4 arc seconds of EPV00.
GridSeries gEarthSeries{2.0};

Motion earthMotion(double ttFromJ2000) {
    return interpolated(gEarthSeries, ttFromJ2000, earthAt);
}

// The heliocentric position of planet `body` (1..9 except 3) and, but for Pluto, its velocity:
// VSOP87 by Plan94 and the correction table, or VSOP87 itself outside the table's years; Pluto
// from Meeus's theory, which is quick.
Vector planetPlace(int body, double ttFromJ2000, Vector* velocity = nullptr) {
    if (body == kPluto) return vsop87Position(body, ttFromJ2000);
    Vector position{};
    Vector approximateVelocity{};
    if (!correctedPlan94(body, ttFromJ2000, position, approximateVelocity)) {
        plan94Motion(body, ttFromJ2000, position, approximateVelocity);
        position = vsop87Position(body, ttFromJ2000);
    }
    if (velocity != nullptr) *velocity = approximateVelocity;
    return position;
}

// --- One moment: what every body of it shares ---

struct Moment {
    double dayNumber = kNaN;
    double ttFromJ2000 = 0.0;      // dynamical time, days from J2000 (JD 2451545.0 TT)
    double toDate[3][3] = {};      // ICRS (J2000 mean place) to the true equator of date
    double toEcliptic[3][3] = {};  // ICRS to the mean ecliptic and equinox of date
    double trueObliquity = 0.0;    // radians
    Vector earth{};                // the Earth's heliocentric position, AU, ICRS axes
    Vector earthVelocity{};        // the Earth's barycentric velocity over the speed of light
    double inverseLorentz = 1.0;   // sqrt(1 - v^2)
};

const Moment& momentOf(double dayNumber) {
    static Moment moment;
    if (moment.dayNumber == dayNumber) return moment;
    const double utFromJ2000 = dayNumber + kDaysFromJ2000ToDayZero;
    moment.ttFromJ2000 = utFromJ2000 + deltaTSeconds(utFromJ2000) / kSecondsPerDay;
    const double tt = moment.ttFromJ2000;

    double nutationLongitude = 0.0;
    double nutationObliquity = 0.0;
    double meanObliquity = 0.0;
    double bias[3][3];
    double precession[3][3];
    double biasPrecession[3][3];
    double nutation[3][3];
    eraPn00b(ERFA_DJ00, tt, &nutationLongitude, &nutationObliquity, &meanObliquity, bias,
             precession, biasPrecession, nutation, moment.toDate);
    moment.trueObliquity = meanObliquity + nutationObliquity;
    eraEcm06(ERFA_DJ00, tt, moment.toEcliptic);

    const Motion earth = earthMotion(tt);
    double speedSquared = 0.0;
    for (size_t axis = 0; axis < 3; ++axis) {
        moment.earth[axis] = earth[axis];
        moment.earthVelocity[axis] = earth[axis + 3] * kLightDaysPerAu;
        speedSquared += moment.earthVelocity[axis] * moment.earthVelocity[axis];
    }
    moment.inverseLorentz = std::sqrt(1.0 - speedSquared);
    moment.dayNumber = dayNumber;
    return moment;
}

// The direction of `fromEarth` (AU, ICRS axes, light time already applied) as it is seen from
// the moving Earth, on the true equator of date: a unit vector.
Vector apparentDirection(const Moment& moment, const Vector& fromEarth) {
    Vector natural = unit(fromEarth);
    Vector velocity = moment.earthVelocity;
    Vector proper{};
    eraAb(natural.data(), velocity.data(), length(moment.earth), moment.inverseLorentz,
          proper.data());
    return rotated(moment.toDate, proper);
}

// Right ascension and declination, and ecliptic longitude and latitude on the true ecliptic of
// date, of the unit vector `ofDate` on the true equator of date.
void fillApparentPlace(const Moment& moment, const Vector& ofDate, BodyState& place) {
    spherical(ofDate, 24.0, place.rightAscension, place.declination);
    const double c = std::cos(moment.trueObliquity);
    const double s = std::sin(moment.trueObliquity);
    const Vector ecliptic{ofDate[0], c * ofDate[1] + s * ofDate[2], -s * ofDate[1] + c * ofDate[2]};
    spherical(ecliptic, 360.0, place.eclipticLongitude, place.eclipticLatitude);
}

// The planet as its light left it to reach the Earth now: its heliocentric position at the
// moment less the light time, found from its geometric position `now` and its velocity
// `velocity` (Plan94's: the light time is minutes to hours). Pluto, without a velocity, is taken
// again at the retarded time.
Vector retardedPlanet(int body, const Moment& moment, const Vector& now, const Vector& velocity) {
    double lightTime = length(difference(now, moment.earth)) * kLightDaysPerAu;
    if (body == kPluto) {
        const Vector then = planetPlace(body, moment.ttFromJ2000 - lightTime);
        lightTime = length(difference(then, moment.earth)) * kLightDaysPerAu;
        return planetPlace(body, moment.ttFromJ2000 - lightTime);
    }
    Vector then{};
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t axis = 0; axis < 3; ++axis) then[axis] = now[axis] - velocity[axis] * lightTime;
        lightTime = length(difference(then, moment.earth)) * kLightDaysPerAu;
    }
    return then;
}

// The side of the phase: the classic theory's angle of the geocentric minus the heliocentric
// longitude runs 0..360, the angle between the two directions only 0..180.
double sidedPhase(double angle, double fromLongitude, double toLongitude) {
    return (std::sin((fromLongitude - toLongitude) * kDegreesToRadians) >= 0.0) ? angle
                                                                                : 360.0 - angle;
}

// What the precise theory gives of one body at one moment.
struct BodyRecord {
    double dayNumber = kNaN;
    BodyState state;
};
std::array<BodyRecord, 11> gBodies;

void computePlanet(int body, const Moment& moment, BodyState& state) {
    Vector velocity{};
    const Vector now = planetPlace(body, moment.ttFromJ2000, &velocity);
    const Vector fromEarthNow = difference(now, moment.earth);
    const Vector fromEarth = difference(retardedPlanet(body, moment, now, velocity), moment.earth);
    fillApparentPlace(moment, apparentDirection(moment, fromEarth), state);

    double latitude = 0.0;
    spherical(rotated(moment.toEcliptic, now), 360.0, state.heliocentricLongitude, latitude);
    state.radiusVector = length(now);
    state.heightAboveEcliptic = state.radiusVector * std::tan(latitude * kDegreesToRadians);
    state.distanceFromSun = state.radiusVector;
    state.distanceFromEarth = length(fromEarthNow);
    state.phaseAngle = sidedPhase(angleBetween(now, fromEarthNow), state.eclipticLongitude,
                                  state.heliocentricLongitude);
}

void computeSun(const Moment& moment, BodyState& state) {
    const Vector fromEarth{-moment.earth[0], -moment.earth[1], -moment.earth[2]};
    fillApparentPlace(moment, apparentDirection(moment, fromEarth), state);
    state.distanceFromEarth = length(fromEarth);
    state.distanceFromSun = 0.0;
}

void computeMoon(const Moment& moment, BodyState& state) {
    double moon[2][3];
    eraMoon98(ERFA_DJ00, moment.ttFromJ2000, moon);
    const Vector now{moon[0][0], moon[0][1], moon[0][2]};
    const double lightTime = length(now) * kLightDaysPerAu;
    Vector then{};
    for (int axis = 0; axis < 3; ++axis) then[axis] = now[axis] - moon[1][axis] * lightTime;
    fillApparentPlace(moment, apparentDirection(moment, then), state);
    state.distanceFromEarth = length(now);

    const Vector sun{-moment.earth[0], -moment.earth[1], -moment.earth[2]};
    state.distanceFromSun = length(difference(now, sun));
    // The angle at the Moon between the Sun and the Earth is 180 at new moon and 0 at full.
    const double sunAngle = angleBetween(difference(sun, now), {-now[0], -now[1], -now[2]});
    BodyState sunPlace;
    computeSun(moment, sunPlace);
    state.phaseAngle =
        sidedPhase(180.0 - sunAngle, sunPlace.eclipticLongitude, state.eclipticLongitude);
}

// The precise record of `body` (0..10 except 3) at `dayNumber`.
const BodyState& bodyRecord(int body, double dayNumber) {
    BodyRecord& record = gBodies[static_cast<size_t>(body)];
    if (record.dayNumber == dayNumber) return record.state;
    const Moment& moment = momentOf(dayNumber);
    record.state = BodyState{};
    if (body == kSun) {
        computeSun(moment, record.state);
    } else if (body == kMoon) {
        computeMoon(moment, record.state);
    } else {
        computePlanet(body, moment, record.state);
    }
    record.dayNumber = dayNumber;
    return record.state;
}

bool isBody(int body) {
    return body >= kSun && body <= kMoon && body != kEarth;
}

}  // namespace

double preciseGreenwichSiderealTime(double dayNumber) {
    static double cachedDay = kNaN;
    static double cachedHours = 0.0;
    if (dayNumber != cachedDay) {
        const double utFromJ2000 = dayNumber + kDaysFromJ2000ToDayZero;
        cachedHours = eraGst00b(ERFA_DJ00, utFromJ2000) / ERFA_D2PI * 24.0;
        cachedDay = dayNumber;
    }
    return cachedHours;
}

double preciseGmtFromGreenwichSidereal(double greenwichSidereal, double dayNumber) {
    const double atMidnight = preciseGreenwichSiderealTime(std::floor(dayNumber));
    double interval = std::fmod(greenwichSidereal - atMidnight, 24.0);
    if (interval < 0.0) interval += 24.0;
    return interval / kSiderealPerMeanHour;
}

void precisePosition(int body, double dayNumber, BodyState& state) {
    if (!isBody(body)) return;
    const BodyState& record = bodyRecord(body, dayNumber);
    state.rightAscension = record.rightAscension;
    state.declination = record.declination;
    state.eclipticLongitude = record.eclipticLongitude;
    state.eclipticLatitude = record.eclipticLatitude;
    state.distanceFromEarth = record.distanceFromEarth;
    if (body != kSun) {
        state.phaseAngle = record.phaseAngle;
        state.distanceFromSun = record.distanceFromSun;
    }
    if (body != kSun && body != kMoon) {
        state.heliocentricLongitude = record.heliocentricLongitude;
        state.radiusVector = record.radiusVector;
        state.heightAboveEcliptic = record.heightAboveEcliptic;
    }
}

void preciseHeliocentric(int body, double dayNumber, BodyState& state) {
    if (body < kMercury || body > kPluto) return;
    if (body == kEarth) {
        const Moment& moment = momentOf(dayNumber);
        double latitude = 0.0;
        spherical(rotated(moment.toEcliptic, moment.earth), 360.0, state.heliocentricLongitude,
                  latitude);
        state.radiusVector = length(moment.earth);
        return;
    }
    const BodyState& record = bodyRecord(body, dayNumber);
    state.heliocentricLongitude = record.heliocentricLongitude;
    state.radiusVector = record.radiusVector;
}

void preciseDistances(int body, double dayNumber, BodyState& state) {
    if (body < kSun || body > kPluto) return;
    if (body == kEarth) {
        state.distanceFromSun = length(momentOf(dayNumber).earth);
        state.distanceFromEarth = 0.0;
        return;
    }
    const BodyState& record = bodyRecord(body, dayNumber);
    state.distanceFromSun = record.distanceFromSun;
    state.distanceFromEarth = record.distanceFromEarth;
}

double preciseMagnitude(int body, double dayNumber) {
    if (body == kSun) return kSunMagnitude;
    if (!isBody(body)) return kNoMagnitude;
    const BodyState& record = bodyRecord(body, dayNumber);
    if (body == kMoon) return moonMagnitude(record.phaseAngle);
    return planetMagnitude(body, record.distanceFromSun, record.distanceFromEarth,
                           record.phaseAngle);
}

void preciseTopocentric(const BodyState& state, double latitude, double longitude, double dayNumber,
                        double& rightAscension, double& declination) {
    double ground[3];
    eraGd2gc(kWgs84, -longitude * kDegreesToRadians, latitude * kDegreesToRadians, 0.0, ground);
    const double turn = preciseGreenwichSiderealTime(dayNumber) / 24.0 * ERFA_D2PI;
    const double c = std::cos(turn);
    const double s = std::sin(turn);
    const Vector observer{(c * ground[0] - s * ground[1]) / kMetresPerAu,
                          (s * ground[0] + c * ground[1]) / kMetresPerAu, ground[2] / kMetresPerAu};
    const Vector body =
        fromSpherical(state.rightAscension * kDegreesPerHour * kDegreesToRadians,
                      state.declination * kDegreesToRadians, state.distanceFromEarth);
    spherical(difference(body, observer), 24.0, rightAscension, declination);
}

PreciseCatalogueFrame preciseCatalogueFrame(double dayNumber) {
    const Moment& moment = momentOf(dayNumber);
    PreciseCatalogueFrame frame{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            frame.rotation[row][column] = moment.toDate[row][column];
        }
        frame.earthVelocity[row] = moment.earthVelocity[static_cast<size_t>(row)];
    }
    frame.sunDistance = length(moment.earth);
    frame.inverseLorentz = moment.inverseLorentz;
    return frame;
}

void preciseCatalogueToDate(const PreciseCatalogueFrame& frame, double rightAscension,
                            double declination, double& ofDateRightAscension,
                            double& ofDateDeclination) {
    Vector ofDate{};
    preciseCatalogueToDate(frame,
                           fromSpherical(rightAscension * kDegreesPerHour * kDegreesToRadians,
                                         declination * kDegreesToRadians, 1.0),
                           ofDateRightAscension, ofDateDeclination, ofDate);
}

void preciseCatalogueToDate(const PreciseCatalogueFrame& frame, const Vector& direction,
                            double& ofDateRightAscension, double& ofDateDeclination,
                            Vector& ofDateDirection) {
    Vector natural = direction;
    double velocity[3] = {frame.earthVelocity[0], frame.earthVelocity[1], frame.earthVelocity[2]};
    Vector proper{};
    eraAb(natural.data(), velocity, frame.sunDistance, frame.inverseLorentz, proper.data());
    ofDateDirection = rotated(frame.rotation, proper);
    spherical(ofDateDirection, 24.0, ofDateRightAscension, ofDateDeclination);
}
