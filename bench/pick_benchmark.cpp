// What the user waits for in pick mode and find, on the bundled catalogue: the three searches of
// one selection, the constellation outlines drawn and erased, and a search by name that reads
// the whole star file without a match.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "astro/comets.h"
#include "catalog/comet_file.h"
#include "catalog/star_file.h"
#include "find/find_by_name.h"
#include "platform/system.h"
#include "screen/graphics_modes.h"
#include "screen/graphics_pointer.h"
#include "screen/screen_info.h"
#include "sky/outlines.h"
#include "sky/pick_search.h"
#include "time/calendar.h"

namespace {

constexpr double kLatitude = 45.05;
constexpr double kLongitude = 93.21;

struct Catalogue {
    SkyObject* stars = nullptr;  // head node
    int loaded = 0;
    CometRecord* comets = nullptr;
};

// The bundled catalogue, every object in a drawn class.
const Catalogue& catalogue() {
    static const Catalogue loaded = [] {
        Catalogue result;
        std::ifstream comets(ZENTAR_DATA_DIR "/cometfil");
        result.comets = readCometFile(comets).first;
        std::ifstream starFile(ZENTAR_DATA_DIR "/starfile", std::ios::binary);
        readStarFileRevision(starFile);
        const StarList list = readStarRecords(starFile, kNoMagnitudeLimit, 32767);
        result.stars = list.head;
        result.loaded = list.loaded;
        for (SkyObject* star = list.head->next; star != nullptr; star = star->next) {
            star->displayClass = kBrightLarge;
        }
        return result;
    }();
    return loaded;
}

double day() {
    return dayNumber(1, 1, 1991, 3, 0, 0);
}

// One selection on a sky display: the nearest star, body and comet to a point of the sky.
void BM_SelectionSearches(benchmark::State& state) {
    const Catalogue& objects = catalogue();
    std::array<int16_t, 11> shown{};
    shown.fill(1);
    for (auto _ : state) {
        double starDistance = 0.0;
        double bodyDistance = 0.0;
        BodyPick pick;
        benchmark::DoNotOptimize(nearestStar(objects.stars, 5.92, 7.4, starDistance));
        benchmark::DoNotOptimize(nearestBody(shown, day(), 5.92, 7.4, bodyDistance, pick));
        benchmark::DoNotOptimize(nearestCometInSky(objects.comets, 1, 5.92, 7.4, day()));
    }
    state.counters["stars"] = objects.loaded;
}
BENCHMARK(BM_SelectionSearches)->Unit(benchmark::kMicrosecond);

struct RunEnded {};
[[noreturn]] void endRun(int) {
    throw RunEnded{};
}

void onVgaScreen(const char* script) {
    pc::setExitHook(endRun);
    pc::powerOnScripted(script, "1991-01-01 00:00:00");
    registerGraphicsDrivers();
    screenInfo.forcedMode = ForcedGraphicsMode::vga;
    enterGraphics();
    pointerInit();
}

// The outline key pressed twice on the Horizon display facing south: every figure drawn, then
// erased.
void BM_OutlinesDrawnAndErased(benchmark::State& state) {
    onVgaScreen("");
    SkyScene scene;
    scene.mode = SkyDisplayMode::Horizon;
    scene.longitude = kLongitude;
    scene.latitude = kLatitude;
    scene.viewAzimuth = 180.0;
    scene.dayNumber = day();
    scene.gmtHours = 3.0;
    for (auto _ : state) {
        OutlineUnderlay under;
        drawAllOutlines(scene, under);
        eraseOutlines(under);
    }
}
BENCHMARK(BM_OutlinesDrawnAndErased)->Unit(benchmark::kMicrosecond);

// A pattern that fits nothing: the comets, the bodies and every record of the star file are
// matched. Timed from the call, the typed pattern taken at once, until "Nothing found" waits for
// its key, where the script ends.
void BM_SearchThroughTheWholeStarFile(benchmark::State& state) {
    const Catalogue& objects = catalogue();
    std::array<int16_t, 11> shown{};
    shown.fill(1);
    FindRequest request;
    request.comets = objects.comets;
    request.stars = objects.stars;
    request.starFilePath = ZENTAR_DATA_DIR "/starfile";
    request.showBody = &shown;
    request.dayNumber = day();
    request.gmtHours = 3.0;
    for (auto _ : state) {
        onVgaScreen("type \"qqq*zzz\"\nkey Enter\n");
        const auto start = std::chrono::steady_clock::now();
        try {
            benchmark::DoNotOptimize(findByName(request));
        } catch (const RunEnded&) {
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SearchThroughTheWholeStarFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
