// One pass of the Horizon display over the bundled catalogue on the headless PC, in the classic
// and the precise theory, against the bare horizontal transforms of the same stars at the same
// moment, libnova's transform of them, the bodies' positions alone, and the keyboard and mouse
// tests that the pass makes between every two stars.
#include <benchmark/benchmark.h>
#include <libnova/transform.h>

#include <chrono>
#include <cmath>
#include <deque>
#include <fstream>
#include <random>
#include <string>

#include "astro/body_position.h"
#include "astro/body_state.h"
#include "astro/ephemeris.h"
#include "astro/transforms.h"
#include "catalog/comet_file.h"
#include "catalog/star_file.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "shell/star_classes.h"
#include "sky/projections.h"
#include "sky/sky_display.h"
#include "time/calendar.h"

namespace {

// 1 January 1991, 3 h GMT (22 h local at the default observer): a winter evening sky.
const CivilTime kMoment{1, 1, 1991, 3, 0, 0};
constexpr double kLatitude = 45.05;
constexpr double kLongitude = 93.21;
constexpr double kViewAzimuth = 180.0;
// Julian date of day number 0 (Jan 0 1980, 0 h GMT).
constexpr double kJulianDayOfDayZero = 2444238.5;

struct Catalogue {
    SkyObject* head = nullptr;
    std::deque<SkyObject> synthetic;
    SkyObject syntheticHead;
    bool bundled = false;
    int count = 0;
    CometRecord* comets = nullptr;
};

// The program ends a scripted run by calling the exit hook; the benchmark catches it.
struct RunEnded {};
[[noreturn]] void endRun(int) {
    throw RunEnded{};
}

Catalogue& catalogue() {
    static Catalogue loaded = [] {
        Catalogue result;
        std::ifstream comets(ZENTAR_DATA_DIR "/cometfil");
        result.comets = readCometFile(comets).first;
        std::ifstream starFile(ZENTAR_DATA_DIR "/starfile", std::ios::binary);
        const bool readable = isReadableStarFileRevision(readStarFileRevision(starFile));
        const StarList list = readStarRecords(starFile, kNoMagnitudeLimit, 32767);
        SkyObject* const head = readable ? list.head : nullptr;
        const int16_t starsLoaded = list.loaded;
        if (head != nullptr && starsLoaded > 0) {
            result.head = head;
            result.bundled = true;
            result.count = starsLoaded;
        } else {
            // About as many objects as the bundled catalogue, spread over the sphere.
            std::mt19937 random(1991);
            std::uniform_real_distribution<double> uniform(0.0, 1.0);
            SkyObject* last = &result.syntheticHead;
            for (int index = 0; index < 9100; ++index) {
                SkyObject& star = result.synthetic.emplace_back();
                star.rightAscension = static_cast<float>(24.0 * uniform(random));
                star.declination =
                    static_cast<float>(std::asin(2.0 * uniform(random) - 1.0) * 57.29577951308232);
                star.magnitude = static_cast<float>(1.0 + 7.0 * uniform(random));
                last->next = &star;
                last = &star;
            }
            result.head = &result.syntheticHead;
            result.count = 9100;
        }
        return result;
    }();
    return loaded;
}

double seconds(std::chrono::steady_clock::duration span) {
    return std::chrono::duration<double>(span).count();
}

// How far the working clock steps each pass: not at all (the stars stand still, every symbol is
// redrawn), or by the display's update modes 2 (minutes), 4 (days), 5 (months) and 6 (years).
enum class ClockStep { standing = 0, minute = 1, day = 2, month = 3, year = 4 };

// Runs the Horizon display for `passes` passes on a fresh scripted PC; the time it took. A clock
// that steps makes every pass compute the bodies for a new moment.
double timeHorizonPasses(int passes, bool withBodies, ClockStep step = ClockStep::standing,
                         Ephemeris ephemeris = Ephemeris{}) {
    Catalogue& stars = catalogue();
    static std::array<int16_t, 11> showBody{};
    showBody.fill(withBodies ? 1 : 0);
    static double view = kViewAzimuth;
    SkyDisplayRequest request;
    request.mode = SkyDisplayMode::Horizon;
    request.observer.ephemeris = ephemeris;
    request.sky.stars = stars.head;
    request.sky.showBody = &showBody;
    request.observer.longitude = kLongitude;
    request.observer.latitude = kLatitude;
    request.viewAzimuth = &view;
    request.clock.gmt = kMoment;
    request.clock.zone.hoursWest = 6;
    constexpr std::array<int16_t, 5> kUpdateModes{4, 2, 4, 5, 6};
    request.clock.updateMode = kUpdateModes[static_cast<size_t>(step)];
    request.clock.updateRate = step == ClockStep::standing ? 0 : 1;
    request.sky.comets = withBodies ? stars.comets : nullptr;
    request.sky.showComets = withBodies ? 1 : 0;
    pc::setExitHook(endRun);
    pc::powerOnScripted("pass " + std::to_string(passes) + "\n", "1991-01-01 00:00:00");
    registerGraphicsDrivers();
    screenInfo.forcedMode = ForcedGraphicsMode::vga;
    enterGraphics();
    const auto start = std::chrono::steady_clock::now();
    try {
        runSkyDisplay(request);
    } catch (const RunEnded&) {
    }
    return seconds(std::chrono::steady_clock::now() - start);
}

// Every star in a drawn class, as with a magnitude cut-off past the faintest star.
void classifyAll() {
    classifyStars(catalogue().head, 1.75, 3.1, 99.0, 1);
}

// One pass over the stars (range 0: with the bodies and comets; range 1: with a mouse to poll):
// the difference between 11 and 1 passes, so that the first pass's
// background is not counted.
void BM_HorizonPass(benchmark::State& state) {
    classifyAll();
    const bool withBodies = state.range(0) != 0;
    screenInfo.mousePresent = static_cast<int16_t>(state.range(1));
    for (auto _ : state) {
        const double one = timeHorizonPasses(1, withBodies);
        const double eleven = timeHorizonPasses(11, withBodies);
        state.SetIterationTime((eleven - one) / 10.0);
    }
    // Every star drawn lands on the pixel that the per-object transform and projection give.
    const double day = dayNumber(kMoment.month, kMoment.day, kMoment.year, kMoment.hour,
                                 kMoment.minute, kMoment.second);
    const double hours = decimalHours(kMoment.hour, kMoment.minute, kMoment.second);
    int drawn = 0;
    int mismatches = 0;
    for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
        if (star->screenX == -1) continue;
        ++drawn;
        double altitude = 0, azimuth = 0;
        equatorialToHorizontal(star->rightAscension, star->declination, kLatitude, kLongitude, day,
                               hours, altitude, azimuth);
        int16_t x = 0, y = 0;
        plotHorizon(altitude, azimuth, kViewAzimuth, -1, 0, x, y, 0, 0, 0.0);
        if (x != star->screenX || y != star->screenY) ++mismatches;
    }
    state.counters["objects"] = catalogue().count;
    state.counters["bundled"] = catalogue().bundled ? 1 : 0;
    state.counters["drawn"] = drawn;
    state.counters["off_pixel"] = mismatches;
}
BENCHMARK(BM_HorizonPass)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// One pass with the bodies and comets, in the classic theory (range 0 = 0) and the precise one
// (1), with the clock standing (range 1 = 0) or stepping a minute (1), a day (2), a month (3) or a
// year (4) a pass: the difference between 41 passes and 1. The precise display brings the stars to
// the date in its first pass, which the difference leaves out, and again whenever the clock has
// moved far enough for a star to move by a pixel, which it counts.
void BM_HorizonPassByTheory(benchmark::State& state) {
    classifyAll();
    screenInfo.mousePresent = 0;
    const Ephemeris ephemeris(state.range(0) != 0 ? EphemerisTheory::Precise
                                                  : EphemerisTheory::Classic);
    const auto step = static_cast<ClockStep>(state.range(1));
    for (auto _ : state) {
        const double one = timeHorizonPasses(1, true, step, ephemeris);
        const double many = timeHorizonPasses(41, true, step, ephemeris);
        state.SetIterationTime((many - one) / 40.0);
    }
}
BENCHMARK(BM_HorizonPassByTheory)
    ->ArgNames({"precise", "step"})
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The bodies alone: every body of the sky displays at a new moment each time, as a pass with
// a moving clock computes them, in each theory.
void BM_BodiesOfOnePass(benchmark::State& state) {
    const Ephemeris ephemeris(state.range(0) != 0 ? EphemerisTheory::Precise
                                                  : EphemerisTheory::Classic);
    double day = dayNumber(kMoment.month, kMoment.day, kMoment.year, kMoment.hour, kMoment.minute,
                           kMoment.second);
    for (auto _ : state) {
        day += 1.0 / 1440.0;
        for (int body = 0; body <= 10; ++body) {
            if (body == 3) continue;
            const BodySighting sighting =
                sightBody(Observation{{ephemeris, kLatitude, kLongitude}, day, 0.0}, body);
            benchmark::DoNotOptimize(sighting.horizon.altitude);
        }
    }
}
BENCHMARK(BM_BodiesOfOnePass)->ArgName("precise")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The bare transforms: equatorialToHorizontal once per object of the catalogue.
void BM_BareTransforms(benchmark::State& state) {
    const double day = dayNumber(kMoment.month, kMoment.day, kMoment.year, kMoment.hour,
                                 kMoment.minute, kMoment.second);
    const double hours = decimalHours(kMoment.hour, kMoment.minute, kMoment.second);
    for (auto _ : state) {
        for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
            double altitude = 0, azimuth = 0;
            equatorialToHorizontal(star->rightAscension, star->declination, kLatitude, kLongitude,
                                   day, hours, altitude, azimuth);
            benchmark::DoNotOptimize(altitude);
            benchmark::DoNotOptimize(azimuth);
        }
    }
}
BENCHMARK(BM_BareTransforms)->Unit(benchmark::kMicrosecond);

// libnova's transform of the same objects for the same observer and moment.
void BM_LibnovaTransforms(benchmark::State& state) {
    const double day = dayNumber(kMoment.month, kMoment.day, kMoment.year, kMoment.hour,
                                 kMoment.minute, kMoment.second);
    ln_lnlat_posn observer{-kLongitude, kLatitude};  // libnova counts longitude east
    for (auto _ : state) {
        for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
            ln_equ_posn object{star->rightAscension * 15.0, star->declination};
            ln_hrz_posn position{};
            ln_get_hrz_from_equ(&object, &observer, day + kJulianDayOfDayZero, &position);
            benchmark::DoNotOptimize(position);
        }
    }
}
BENCHMARK(BM_LibnovaTransforms)->Unit(benchmark::kMicrosecond);

// The input tests of one pass, one for every drawn star: the key test alone (range 0), and
// with the mouse chord read that a pass makes when a mouse is present (range 1).
void BM_InputTestsOfOnePass(benchmark::State& state) {
    classifyAll();
    pc::powerOnScripted("pass 1000000000\n", "1991-01-01 00:00:00");
    const bool mouse = state.range(0) != 0;
    for (auto _ : state) {
        for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
            if (mouse) benchmark::DoNotOptimize(mouseChord());
            benchmark::DoNotOptimize(keyPressed());
        }
    }
}
BENCHMARK(BM_InputTestsOfOnePass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
