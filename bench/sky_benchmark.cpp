// One pass of the Horizon, Zenith and Sky Map displays over the bundled catalogue on the
// headless PC, in the classic and the precise theory, each against the limit of its pass measured
// in the same run: the same erase and draw of the same objects through one rotation of their
// unit vectors (a linear map of their places on the Sky Map) and nothing else. Beside them: the
// rotation alone, the bare horizontal transforms of the same stars at the same moment, libnova's
// transform of them, the bodies' positions alone, and the keyboard and mouse tests that a pass
// makes between every two stars.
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
#include "astro/sidereal_time.h"
#include "astro/transforms.h"
#include "catalog/comet_file.h"
#include "catalog/star_file.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/mouse.h"
#include "screen/screen_info.h"
#include "screen/text_console.h"
#include "shell/star_classes.h"
#include "sky/backgrounds.h"
#include "sky/projections.h"
#include "sky/sky_display.h"
#include "sky/sky_view.h"
#include "sky/star_projection.h"
#include "time/calendar.h"

namespace {

// 1 January 1991, 3 h GMT (22 h local at the default observer): a winter evening sky.
const CivilTime kMoment{1, 1, 1991, 3, 0, 0};
constexpr double kLatitude = 45.05;
constexpr double kLongitude = 93.21;
constexpr double kViewAzimuth = 180.0;
// The Sky Map's window: half the sky, from 6 h to 18 h and -60 to +60 degrees.
constexpr MapWindow kMapWindow{18.0, 6.0, 60.0, -60.0};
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

// Runs the `display` for `passes` passes on a fresh scripted PC; the time it took. A clock that
// steps makes every pass compute the bodies for a new moment.
double timeSkyPasses(SkyDisplayMode display, int passes, bool withBodies,
                     ClockStep step = ClockStep::standing, Ephemeris ephemeris = Ephemeris{}) {
    Catalogue& stars = catalogue();
    static std::array<int16_t, 11> showBody{};
    showBody.fill(withBodies ? 1 : 0);
    static double view = kViewAzimuth;
    static MapWindow window = kMapWindow;
    view = kViewAzimuth;
    window = kMapWindow;
    SkyDisplayRequest request;
    request.mode = display;
    request.window = &window;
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

double timeHorizonPasses(int passes, bool withBodies, ClockStep step = ClockStep::standing,
                         Ephemeris ephemeris = Ephemeris{}) {
    return timeSkyPasses(SkyDisplayMode::Horizon, passes, withBodies, step, ephemeris);
}

// How many objects the last sweep of the limit left drawn.
int limitDrawn = 0;

// One catalogue object as the limit draws it: its direction and place of date, the symbol it is
// drawn with, and where it was drawn last.
struct LimitObject {
    SkyDirection direction;
    double rightAscension = 0;
    double declination = 0;
    int code = 0;
    double magnitude = 0;
    int16_t x = -1;
    int16_t y = -1;
};

// The catalogue's objects in a drawn class, at their places of date of kMoment.
std::vector<LimitObject> limitObjects(const Ephemeris& ephemeris) {
    const CatalogueFrame toDate = ephemeris.catalogueFrame(dayNumber(
        kMoment.month, kMoment.day, kMoment.year, kMoment.hour, kMoment.minute, kMoment.second));
    std::vector<LimitObject> objects;
    for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
        if (star->displayClass == 14) continue;
        LimitObject object;
        catalogueToDate(toDate, star->rightAscension, star->declination, object.rightAscension,
                        object.declination);
        object.direction = skyDirection(object.rightAscension, object.declination);
        object.code = star->displayClass;
        object.magnitude = star->magnitude;
        objects.push_back(object);
    }
    return objects;
}

// The rows of kMoment's Horizon or Zenith display at the benchmark's place.
StarProjection limitRows(SkyDisplayMode display, const Ephemeris& ephemeris) {
    const double day = dayNumber(kMoment.month, kMoment.day, kMoment.year, kMoment.hour,
                                 kMoment.minute, kMoment.second);
    const double hours = decimalHours(kMoment.hour, kMoment.minute, kMoment.second);
    const HorizonFrame frame =
        horizonFrame(Observation{{ephemeris, kLatitude, kLongitude}, day, hours});
    return display == SkyDisplayMode::Horizon ? horizonProjection(frame, kViewAzimuth)
                                              : zenithProjection(frame, skyView.zenithViewAngle);
}

double dot(const std::array<double, 3>& row, const SkyDirection& d) {
    return row[0] * d.x + row[1] * d.y + row[2] * d.z;
}

// One sweep of the limit: every object erased where it was drawn and drawn where the rotation
// (or the Sky Map's linear map) puts it, on the screen the display left, with the pass's star
// pen and its fetching ahead.
void limitSweep(SkyDisplayMode display, const StarProjection& rows,
                std::vector<LimitObject>& objects) {
    const double mapLeft = screenInfo.maxX * 0.12;
    const double perHour = (screenInfo.maxX - 2 * static_cast<int>(mapLeft)) /
                           (kMapWindow.raLeft - kMapWindow.raRight);
    const double perDegree = (screenInfo.maxY - 40) / (kMapWindow.decTop - kMapWindow.decBottom);
    const StarPen pen(0, 0, display == SkyDisplayMode::SkyMap ? skyMapInterior() : kWholeScreen);
    constexpr size_t kFetchedAhead = 16;
    for (size_t index = 0; index < objects.size(); ++index) {
        LimitObject& object = objects[index];
        if (index + kFetchedAhead < objects.size()) {
            const LimitObject& ahead = objects[index + kFetchedAhead];
            if (ahead.x != -1) pen.prefetch(ahead.x, ahead.y);
        }
        if (object.x != -1) pen.erase(object.x, object.y, object.code, object.magnitude);
        double x = 0;
        double y = 0;
        if (display == SkyDisplayMode::SkyMap) {
            const double ra = object.rightAscension;
            const double dec = object.declination;
            if (!(ra > kMapWindow.raRight && ra < kMapWindow.raLeft && dec > kMapWindow.decBottom &&
                  dec < kMapWindow.decTop)) {
                object.x = object.y = -1;
                continue;
            }
            x = (kMapWindow.raLeft - ra) * perHour + static_cast<int>(mapLeft);
            y = (kMapWindow.decTop - dec) * perDegree + 10;
        } else {
            if (dot(rows.height, object.direction) < rows.lowestHeight ||
                dot(rows.ahead, object.direction) < rows.aheadFrom) {
                object.x = object.y = -1;
                continue;
            }
            x = dot(rows.across, object.direction) + rows.acrossOrigin;
            y = dot(rows.down, object.direction) + rows.downOrigin;
        }
        pen.plot(static_cast<int16_t>(x), static_cast<int16_t>(y), object.code, object.x, object.y,
                 object.magnitude);
    }
}

// The limit of one pass of `display`: the mean time of a sweep over the display's background on a
// fresh VGA screen, after one that draws every object the first time.
double timeLimit(SkyDisplayMode display, const Ephemeris& ephemeris) {
    pc::powerOnScripted("", "1991-01-01 00:00:00");
    registerGraphicsDrivers();
    screenInfo.forcedMode = ForcedGraphicsMode::vga;
    enterGraphics();
    if (display == SkyDisplayMode::Horizon) drawHorizonBackground(kViewAzimuth, 2, 1);
    if (display == SkyDisplayMode::Zenith) drawZenithBackground(2, 1);
    if (display == SkyDisplayMode::SkyMap) drawSkyMapBackground(1, 2, 1, kMapWindow);
    std::vector<LimitObject> objects = limitObjects(ephemeris);
    const StarProjection rows = limitRows(display, ephemeris);
    limitSweep(display, rows, objects);
    constexpr int kSweeps = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int sweep = 0; sweep < kSweeps; ++sweep) limitSweep(display, rows, objects);
    const double sweepTime = seconds(std::chrono::steady_clock::now() - start) / kSweeps;
    limitDrawn = 0;
    for (const LimitObject& object : objects) limitDrawn += object.x != -1 ? 1 : 0;
    return sweepTime;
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

// One pass of the Horizon (display 0), Zenith (1) or Sky Map (2) display with the bodies, the
// comets and every star, in the classic theory (precise 0) or the precise one (1), with the clock
// standing (step 0) or stepping a minute (1), a day (2), a month (3) or a year (4) a pass: the
// difference between 41 passes and 1, with a mouse to look at. The precise display brings the
// stars to the date in its first pass, which the difference leaves out, and again whenever the
// clock has moved far enough for a star to move by a pixel, which it counts. The counters:
// the limit of the same pass measured in the same run (limit_us) and the pass in units of it
// (times_limit).
void BM_SkyPassByTheory(benchmark::State& state) {
    classifyAll();
    screenInfo.mousePresent = 1;
    const auto display = static_cast<SkyDisplayMode>(state.range(0));
    const Ephemeris ephemeris(state.range(1) != 0 ? EphemerisTheory::Precise
                                                  : EphemerisTheory::Classic);
    const auto step = static_cast<ClockStep>(state.range(2));
    double passes = 0;
    double limits = 0;
    for (auto _ : state) {
        const double one = timeSkyPasses(display, 1, true, step, ephemeris);
        const double many = timeSkyPasses(display, 41, true, step, ephemeris);
        const double pass = (many - one) / 40.0;
        state.SetIterationTime(pass);
        passes += pass;
        limits += timeLimit(display, ephemeris);
    }
    state.counters["limit_us"] = 1e6 * limits / static_cast<double>(state.iterations());
    state.counters["times_limit"] = passes / limits;
    state.counters["limit_drawn"] = limitDrawn;
    int drawn = 0;
    for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
        drawn += star->screenX != -1 ? 1 : 0;
    }
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_SkyPassByTheory)
    ->ArgNames({"display", "precise", "step"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {0, 1, 2, 3, 4}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The rotation alone: the three rows of the Horizon display applied to every unit vector of the
// catalogue.
void BM_RotationAlone(benchmark::State& state) {
    classifyAll();
    std::vector<LimitObject> objects = limitObjects(Ephemeris{});
    screenInfo.maxX = 639;
    screenInfo.maxY = 479;
    const StarProjection rows = limitRows(SkyDisplayMode::Horizon, Ephemeris{});
    for (auto _ : state) {
        double sum = 0;
        for (const LimitObject& object : objects) {
            sum += dot(rows.height, object.direction) + dot(rows.across, object.direction) +
                   dot(rows.down, object.direction);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RotationAlone)->Unit(benchmark::kMicrosecond);

// How often a pass takes an object's own transform: the catalogue objects above the horizon
// that the Horizon and Zenith rows leave undecided, over 10,000 moments of 1990 to 2010 each a
// minute and a half apart plus a day, at the benchmark's place (counters: undecided, per_pass).
void BM_ProjectionFallbacks(benchmark::State& state) {
    classifyAll();
    const std::vector<LimitObject> objects = limitObjects(Ephemeris{});
    screenInfo.maxX = 639;
    screenInfo.maxY = 479;
    screenInfo.aspectRatio = 1.0;
    const auto display = static_cast<SkyDisplayMode>(state.range(0));
    long undecided = 0;
    long moments = 0;
    for (auto _ : state) {
        for (int moment = 0; moment < 10'000; ++moment, ++moments) {
            const double day = 3654.0 + moment * 1.001;
            const HorizonFrame frame = horizonFrameAt(
                observerSiderealTime(Ephemeris{}.greenwichSiderealTime(0.0, day), kLongitude),
                kLatitude);
            const StarProjection rows = display == SkyDisplayMode::Horizon
                                            ? horizonProjection(frame, kViewAzimuth)
                                            : zenithProjection(frame, 45.0);
            for (const LimitObject& object : objects) {
                undecided +=
                    projectStar(rows, object.direction).verdict == StarVerdict::undecided ? 1 : 0;
            }
        }
    }
    state.counters["undecided"] = static_cast<double>(undecided) /
                                  static_cast<double>(moments * static_cast<long>(objects.size()));
    state.counters["per_pass"] = static_cast<double>(undecided) / static_cast<double>(moments);
}
BENCHMARK(BM_ProjectionFallbacks)
    ->ArgName("display")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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

// The input tests of one pass, one for every drawn star: the key test alone (range 0), with a
// read of the mouse chord from the driver before each (1), and with the look of a mouse watch,
// which reads the driver only after a change, as the sky displays poll (2).
void BM_InputTestsOfOnePass(benchmark::State& state) {
    classifyAll();
    pc::powerOnScripted("pass 1000000000\n", "1991-01-01 00:00:00");
    const int64_t mouse = state.range(0);
    MouseWatch watch;
    for (auto _ : state) {
        for (const SkyObject* star = catalogue().head->next; star != nullptr; star = star->next) {
            if (mouse == 1) benchmark::DoNotOptimize(mouseChord());
            if (mouse == 2) benchmark::DoNotOptimize(watch.chord());
            benchmark::DoNotOptimize(keyPressed());
        }
    }
}
BENCHMARK(BM_InputTestsOfOnePass)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
