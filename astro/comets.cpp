#include "astro/comets.h"

#include <cmath>
#include <limits>

#include "astro/angles.h"
#include "astro/pick_distance.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "platform/checked_math.h"
#include "time/calendar.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr double kDaysPerYear = 365.2422;
// 3k / sqrt(2), k the Gaussian gravitational constant 0.01720209895.
constexpr double kParabolicConstant = 0.0364911624;
constexpr double kSolverTolerance = 1e-10;
constexpr int kMaxNewtonSteps = 100;
constexpr int kMaxBisectionSteps = 200;
// Beyond this size of W Newton's method for Barker's equation starts from the cube root.
constexpr double kBarkerCubeRootStart = 1e6;

// The Earth's orbit as the comet positions take it, reduced modulo 360: the period of
// kPlanetElements' Earth in days, and a (1 - e^2).
constexpr double kEarthPeriodDays = 365.256809688;
constexpr double kEarthSemiLatusRectum = 0.999720508476;

// The least distance, AU, that the comet magnitude takes the logarithm of.
constexpr double kLeastMagnitudeDistance = 0.001;

bool isPeriodic(const CometRecord& comet) {
    return comet.kind == kPeriodicComet;
}

// Whether the elements give a position at all.
bool hasUsableElements(const CometRecord& comet) {
    // The year is turned into a whole year of the calendar; far beyond any comet file.
    if (!(std::fabs(comet.perihelionYear) < 1.0e6)) return false;
    if (!std::isfinite(comet.perihelionLongitude) || !std::isfinite(comet.nodeLongitude) ||
        !std::isfinite(comet.inclination)) {
        return false;
    }
    if (isPeriodic(comet)) {
        return comet.periodYears > 0.0 && std::isfinite(comet.periodYears) &&
               std::isfinite(comet.semiMajorAxis) && comet.eccentricity >= 0.0 &&
               comet.eccentricity < 1.0;
    }
    return comet.perihelionDistance > 0.0 && std::isfinite(comet.perihelionDistance);
}

// The Earth's heliocentric longitude (degrees) and radius (AU) at `days`.
void earthForComets(double days, double& longitude, double& radius) {
    const PlanetElements& earth = kPlanetElements[kEarth];
    const double meanLongitude = wrapAngle(360.0 * days / kEarthPeriodDays + 720.0, 360.0);
    const double meanAnomaly = meanLongitude + earth.longitudeAtEpoch - earth.perihelionLongitude;
    longitude = wrapAngle(meanLongitude +
                              kEarthCentreAmplitude * std::sin(meanAnomaly * kDegreesToRadians) +
                              earth.longitudeAtEpoch + 360.0,
                          360.0);
    radius = kEarthSemiLatusRectum /
             (1.0 + earth.eccentricity *
                        std::cos((longitude - earth.perihelionLongitude) * kDegreesToRadians));
}

double keplerResidual(double e, double meanAnomaly, double E) {
    return E - e * std::sin(E) - meanAnomaly;
}

}  // namespace

double solveKepler(double e, double meanAnomaly) {
    if (!std::isfinite(e) || !std::isfinite(meanAnomaly)) return kNaN;

    double E = meanAnomaly + e * (std::sin(meanAnomaly) + 0.25 * e * std::sin(2.0 * meanAnomaly));
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double f = keplerResidual(e, meanAnomaly, E);
        if (std::fabs(f) <= kSolverTolerance) return E;
        const double next = E - f / (1.0 - e * std::cos(E));
        if (!std::isfinite(next) || next == E) break;
        E = next;
    }
    if (std::isfinite(E) && std::fabs(keplerResidual(e, meanAnomaly, E)) <= kSolverTolerance) {
        return E;
    }

    // Newton's method has not settled (only for e near or above 1). Since |e sin E| <= |e|,
    // the residual is <= 0 at M - |e| and >= 0 at M + |e|: halve that bracket.
    double low = meanAnomaly - std::fabs(e);
    double high = meanAnomaly + std::fabs(e);
    double middle = meanAnomaly;
    for (int step = 0; step < kMaxBisectionSteps; ++step) {
        middle = 0.5 * (low + high);
        const double f = keplerResidual(e, meanAnomaly, middle);
        if (std::fabs(f) <= kSolverTolerance || middle == low || middle == high) break;
        if (f < 0.0) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return middle;
}

double solveBarker(double w) {
    if (!std::isfinite(w)) return kNaN;

    // s^3 + 3s rises steadily, so Newton's method reaches the one root from either side; far
    // out the start W / 3 would take long steps in from the cube root's distance.
    double s = (std::fabs(w) <= kBarkerCubeRootStart) ? w / 3.0 : std::cbrt(w);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double f = s * s * s + 3.0 * s - w;
        if (std::fabs(f) <= kSolverTolerance) break;
        const double next = (2.0 * s * s * s + w) / (3.0 * s * s + 3.0);
        if (!std::isfinite(next) || next == s) break;
        s = next;
    }
    return s;
}

CometPlace cometHeliocentric(const CometRecord& comet, double days) {
    if (!hasUsableElements(comet) || !std::isfinite(days)) {
        return CometPlace{kNaN, kNaN, kNaN, kNaN};
    }

    // Days since perihelion, negative before it; the fraction of the perihelion year counts
    // in days of that year.
    const int year = static_cast<int>(std::floor(comet.perihelionYear));
    const double fraction = comet.perihelionYear - year;
    const double daysSince =
        days - dayNumber(1, 1, year, 0, 0, 0) - fraction * (isLeapYear(year) ? 366.0 : 365.0);

    double trueAnomaly = 0.0;
    double radius = 0.0;
    if (isPeriodic(comet)) {
        const double e = comet.eccentricity;
        double meanAnomaly = 360.0 * daysSince / (comet.periodYears * kDaysPerYear);
        meanAnomaly = wrapAngle(meanAnomaly + 720.0, 360.0) * kDegreesToRadians;
        const double eccentricAnomaly = solveKepler(e, meanAnomaly);
        trueAnomaly =
            2.0 * std::atan(pc::sqrt((1.0 + e) / (1.0 - e)) * std::tan(eccentricAnomaly / 2.0)) *
            kRadiansToDegrees;
        radius = comet.semiMajorAxis * (1.0 - e * e) /
                 (1.0 + e * std::cos(trueAnomaly * kDegreesToRadians));
    } else {
        const double q = comet.perihelionDistance;
        const double w = kParabolicConstant * daysSince / (q * pc::sqrt(q));
        const double s = solveBarker(w);
        trueAnomaly = 2.0 * std::atan(s) * kRadiansToDegrees;
        radius = q * (1.0 + s * s);
    }

    // Argument of latitude, then latitude and longitude referred to the ecliptic.
    const double u =
        (comet.perihelionLongitude + trueAnomaly - comet.nodeLongitude) * kDegreesToRadians;
    const double i = comet.inclination * kDegreesToRadians;
    const double psi = arcSinDegrees(std::sin(i) * std::sin(u));
    const double fromNode = wrapAngle(
        pc::atan2(std::sin(u) * std::cos(i), std::cos(u)) * kRadiansToDegrees + 360.0, 360.0);
    const double longitude = wrapAngle(comet.nodeLongitude + fromNode, 360.0);
    const double psiRadians = psi * kDegreesToRadians;
    return CometPlace{longitude, radius * std::cos(psiRadians), radius * std::sin(psiRadians), psi};
}

int16_t cometPosition(const CometRecord& comet, double days, BodyState& state) {
    const CometPlace place = cometHeliocentric(comet, days);
    const double l = place.longitude;
    const double r = place.projectedRadius;
    double earthL = 0.0;
    double earthR = 0.0;
    earthForComets(days, earthL, earthR);

    const GeocentricEcliptic geocentric =
        heliocentricToGeocentric(l, place.latitude, r, earthL, earthR, r < earthR);
    double lambda = geocentric.longitude;
    if (lambda < 0.0) lambda = wrapAngle(lambda + 720.0, 360.0);
    const double beta = geocentric.latitude;

    double phase = lambda - l;
    if (std::isfinite(phase)) {
        while (phase < 0.0) phase += 360.0;
    }

    state.eclipticLongitude = lambda;
    state.eclipticLatitude = beta;
    state.phaseAngle = wrapAngle(phase, 359.999);
    return (std::isfinite(lambda) && std::isfinite(beta)) ? 0 : -1;
}

void cometDistances(const CometRecord& comet, double days, BodyState& state) {
    BodyState earth;
    planetHeliocentric(kEarth, days, earth);
    const CometPlace place = cometHeliocentric(comet, days);

    double earthX = 0.0;
    double earthY = 0.0;
    double x = 0.0;
    double y = 0.0;
    polarToRect(earth.heliocentricLongitude, earth.radiusVector, earthX, earthY);
    polarToRect(place.longitude, place.projectedRadius, x, y);
    const double squared = (x - earthX) * (x - earthX) + (y - earthY) * (y - earthY);
    state.distanceFromEarth = std::isnan(squared) ? kNaN : pc::sqrt(squared);
    state.distanceFromSun = place.projectedRadius;
}

double cometMagnitude(const CometRecord& comet, double days) {
    BodyState distances;
    cometDistances(comet, days, distances);
    double fromEarth = distances.distanceFromEarth;
    double fromSun = distances.distanceFromSun;
    if (!std::isfinite(fromEarth) || !std::isfinite(fromSun)) return kNoMagnitude;
    if (fromEarth < kLeastMagnitudeDistance) fromEarth = kLeastMagnitudeDistance;
    if (fromSun < kLeastMagnitudeDistance) fromSun = kLeastMagnitudeDistance;
    return 5.0 + 5.0 * pc::log10(fromEarth) + 10.55 * pc::log10(fromSun);
}

CometPick nearestCometInSky(const CometRecord* comets, int showComets, double rightAscension,
                            double declination, double days) {
    CometPick pick;
    if (showComets == 0) return pick;
    for (const CometRecord* comet = comets; comet != nullptr; comet = comet->next) {
        BodyState state;
        if (cometPosition(*comet, days, state) != 0) continue;
        double ra = 0.0;
        double dec = 0.0;
        eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, ra, dec);
        const double d = pickDistance(rightAscension, declination, ra, dec);
        if (d < kPickReach && d < pick.distance) {
            pick.comet = comet;
            pick.distance = d;
            pick.kind = comet->kind;
            pick.rightAscension = ra;
            pick.declination = dec;
            pick.phaseAngle = state.phaseAngle;
        }
    }
    return pick;
}

CometPick nearestCometInOrbitPlane(const CometRecord* comets, int showComets, double scale,
                                   double angle, double radius, double days) {
    CometPick pick;
    if (showComets == 0) return pick;
    for (const CometRecord* comet = comets; comet != nullptr; comet = comet->next) {
        const CometPlace place = cometHeliocentric(*comet, days);
        if (std::isnan(place.longitude)) continue;
        const double d =
            orbitPickDistance(angle, radius, place.longitude, place.projectedRadius, scale);
        if (d < kPickReach && d < pick.distance) {
            pick.comet = comet;
            pick.distance = d;
            pick.orbitAngle = place.longitude;
            pick.orbitRadius = place.projectedRadius;
        }
    }
    if (pick.comet != nullptr) {
        BodyState state;
        cometPosition(*pick.comet, days, state);
        eclipticToEquatorial(state.eclipticLongitude, state.eclipticLatitude, pick.rightAscension,
                             pick.declination);
        pick.kind = pick.comet->kind;
        pick.phaseAngle = state.phaseAngle;
    }
    return pick;
}
