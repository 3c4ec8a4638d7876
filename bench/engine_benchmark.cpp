// The inner loops of every display: what one pass costs per star, per body and per comet.
#include <benchmark/benchmark.h>

#include "astro/body_state.h"
#include "astro/comets.h"
#include "astro/moon.h"
#include "astro/rise_set.h"
#include "astro/sun_planets.h"
#include "astro/transforms.h"
#include "catalog/object_code.h"
#include "catalog/sky_object.h"
#include "time/calendar.h"

namespace {

// A day number in 1991 and the GMT hours of its time of day.
constexpr double kDay = 4200.3;
constexpr double kGmtHours = 7.2;

// One star after another, as a sky display converts them.
void BM_EquatorialToHorizontal(benchmark::State& state) {
    double ra = 0.0;
    double dec = -80.0;
    for (auto _ : state) {
        double altitude = 0.0;
        double azimuth = 0.0;
        equatorialToHorizontal(ra, dec, 45.05, 93.21, kDay, kGmtHours, altitude, azimuth);
        benchmark::DoNotOptimize(altitude);
        benchmark::DoNotOptimize(azimuth);
        ra += 0.37;
        if (ra >= 24.0) ra -= 24.0;
        dec += 0.73;
        if (dec > 80.0) dec -= 160.0;
    }
}
BENCHMARK(BM_EquatorialToHorizontal);

// Every planet of one pass: the Earth is computed once and kept for the others.
void BM_PlanetPositionsOfOnePass(benchmark::State& state) {
    double day = kDay;
    for (auto _ : state) {
        for (int body = kMercury; body <= kPluto; ++body) {
            if (body == kEarth) continue;
            BodyState planet;
            planetPosition(body, day, planet);
            benchmark::DoNotOptimize(planet);
        }
        day += 0.01;  // the next pass
    }
}
BENCHMARK(BM_PlanetPositionsOfOnePass);

void BM_MoonPosition(benchmark::State& state) {
    double day = kDay;
    for (auto _ : state) {
        BodyState moon;
        moonPosition(day, moon);
        benchmark::DoNotOptimize(moon);
        day += 0.01;
    }
}
BENCHMARK(BM_MoonPosition);

CometRecord periodicComet() {
    CometRecord c;
    c.kind = kPeriodicComet;
    c.perihelionYear = 1986.11;
    c.perihelionLongitude = 170.0;
    c.nodeLongitude = 58.1;
    c.periodYears = 76.1;
    c.semiMajorAxis = 17.9;
    c.eccentricity = 0.967;
    c.inclination = 162.2;
    c.name = "Halley";
    return c;
}

CometRecord parabolicComet() {
    CometRecord c;
    c.kind = kParabolicComet;
    c.perihelionYear = 1990.5;
    c.perihelionDistance = 1.2;
    c.perihelionLongitude = 70.0;
    c.nodeLongitude = 40.0;
    c.inclination = 50.0;
    c.name = "Test";
    return c;
}

void cometBenchmark(benchmark::State& state, const CometRecord& comet) {
    double day = kDay;
    for (auto _ : state) {
        BodyState position;
        benchmark::DoNotOptimize(cometPosition(comet, day, position));
        benchmark::DoNotOptimize(position);
        day += 0.37;
    }
}

void BM_CometPositionPeriodic(benchmark::State& state) {
    cometBenchmark(state, periodicComet());
}
BENCHMARK(BM_CometPositionPeriodic);

void BM_CometPositionParabolic(benchmark::State& state) {
    cometBenchmark(state, parabolicComet());
}
BENCHMARK(BM_CometPositionParabolic);

// The Moon's row of the rise/set table: the first estimate and both refinements.
void BM_RiseSetTimesMoon(benchmark::State& state) {
    CivilTime gmt{6, 1, 1991, 18, 0, 0};
    int step = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            riseSetTimes(kMoon, gmt, wholeHourZone(6, DstRule::USA), 45.05, 93.21));
        gmt.day = static_cast<int16_t>(1 + (++step % 28));
    }
}
BENCHMARK(BM_RiseSetTimesMoon);

}  // namespace
