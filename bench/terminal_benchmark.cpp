// The cost of one frame of the terminal front end: the Horizon display of the bundled catalogue
// turned into character cells (chafa's braille symbols, small text as characters) and the escape
// sequences for the cells that changed, at 80 x 25 and in a large terminal; and a text table
// whose clock line changes.
#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <string>

#include "catalog/star_file.h"
#include "platform/console.h"
#include "platform/system.h"
#include "platform/terminal/cell_writer.h"
#include "platform/terminal/graphics_cells.h"
#include "platform/terminal/pixel_image.h"
#include "platform/terminal/text_cells.h"
#include "platform/video.h"
#include "screen/graphics_modes.h"
#include "screen/screen_info.h"
#include "shell/star_classes.h"
#include "sky/sky_display.h"

namespace {

using pc::detail::CellFrame;
using pc::detail::CellWriter;
using pc::detail::ColourDepth;
using pc::detail::GraphicsCellRenderer;
using pc::detail::PictureArea;
using pc::detail::SymbolSet;

struct RunEnded {};
[[noreturn]] void endRun(int) {
    throw RunEnded{};
}

// The graphics screen after `passes` passes of the Horizon display, the clock stepping a minute
// a pass (the stars move by about a pixel).
pc::GraphicsScreen horizonAfter(int passes) {
    static SkyObject* stars = [] {
        pc::setExitHook(endRun);
        std::ifstream file(ZENTAR_DATA_DIR "/starfile", std::ios::binary);
        readStarFileRevision(file);
        SkyObject* head = readStarRecords(file, kNoMagnitudeLimit, 32767).head;
        classifyStars(head, 1.75, 3.1, 99.0, 1);
        return head;
    }();
    static std::array<int16_t, 11> showBody{};
    showBody.fill(1);
    static double view = 180.0;
    SkyDisplayRequest request;
    request.mode = SkyDisplayMode::Horizon;
    request.sky.stars = stars;
    request.sky.showBody = &showBody;
    request.observer.longitude = 93.21;
    request.observer.latitude = 45.05;
    request.viewAzimuth = &view;
    request.clock.gmt = CivilTime{1, 1, 1991, 3, 0, 0};
    request.clock.zone.hoursWest = 6;
    request.clock.updateMode = 2;  // minutes
    request.clock.updateRate = 1;
    pc::powerOnScripted("pass " + std::to_string(passes) + "\n", "1991-01-01 00:00:00");
    registerGraphicsDrivers();
    screenInfo.forcedMode = ForcedGraphicsMode::vga;
    enterGraphics();
    try {
        runSkyDisplay(request);
    } catch (const RunEnded&) {
    }
    return pc::video().graphics;
}

PictureArea areaOf(int columns, int rows) {
    return {1, 1, columns, rows};
}

// A whole frame: the first after the display has drawn its background (range: the terminal's
// columns and rows; the picture keeps 4:3 in cells twice as high as wide).
void BM_GraphicsWholeFrame(benchmark::State& state) {
    const pc::GraphicsScreen sky = horizonAfter(2);
    const PictureArea area =
        areaOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CellFrame frame;
    frame.resize(area.columns, area.rows);
    size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GraphicsCellRenderer renderer(SymbolSet::braille);
        CellWriter writer(ColourDepth::direct);
        std::string out;
        state.ResumeTiming();
        renderer.draw(sky, area, frame);
        writer.draw(frame, out);
        bytes = out.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GraphicsWholeFrame)->Args({67, 25})->Args({240, 90})->Unit(benchmark::kMillisecond);

// A frame one pass after the last: only the cells that changed are converted and sent.
void BM_GraphicsFrameAfterAPass(benchmark::State& state) {
    const std::array<pc::GraphicsScreen, 2> skies{horizonAfter(2), horizonAfter(3)};
    const PictureArea area =
        areaOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    GraphicsCellRenderer renderer(SymbolSet::braille);
    CellWriter writer(ColourDepth::direct);
    CellFrame frame;
    frame.resize(area.columns, area.rows);
    std::string out;
    renderer.draw(skies[0], area, frame);
    writer.draw(frame, out);
    size_t next = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        renderer.draw(skies[next], area, frame);
        writer.draw(frame, out);
        bytes = out.size();
        next ^= 1;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GraphicsFrameAfterAPass)
    ->Args({67, 25})
    ->Args({240, 90})
    ->Unit(benchmark::kMicrosecond);

// A frame in the terminal's own pixels (sixel, range 0; kitty, range 1) of 80 x 24 cells of
// 10 x 20 pixels: 800 x 480.
void BM_PixelImageFrame(benchmark::State& state) {
    const pc::GraphicsScreen sky = horizonAfter(2);
    pc::detail::PixelImageEncoder encoder(state.range(0) == 0 ? pc::detail::PixelProtocol::sixel
                                                              : pc::detail::PixelProtocol::kitty);
    std::string out;
    for (auto _ : state) {
        out.clear();
        encoder.forget();  // each time the whole image, as when the picture changed
        encoder.encode(sky, 80, 24, 10, 20, out);
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_PixelImageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A table screen whose clock line changes by a second: what a table costs once a second.
void BM_TextFrameClockTick(benchmark::State& state) {
    pc::powerOnScripted("pass 1\n");
    pc::setTextMode();
    for (int row = 1; row <= 25; ++row) {
        pc::gotoXY(1, row);
        pc::consolePrint("Jup  12h 34m 56s  +12 34 56   5.2034  row %2d of a table of positions",
                         row);
    }
    std::array<pc::TextScreen, 2> screens{};
    for (int second = 0; second < 2; ++second) {
        pc::gotoXY(1, 3);
        pc::consolePrint("The following are for   12/31/1989   18:00:0%d", second);
        screens[static_cast<size_t>(second)] = pc::video().text;
    }
    const PictureArea area{11, 3, 80, 25};
    CellFrame frame;
    frame.resize(100, 30);
    CellWriter writer(ColourDepth::direct);
    std::string out;
    pc::detail::drawTextScreen(screens[0], area, false, 0, 0, frame);
    writer.draw(frame, out);
    size_t next = 1;
    size_t bytes = 0;
    for (auto _ : state) {
        out.clear();
        pc::detail::drawTextScreen(screens[next], area, false, 0, 0, frame);
        writer.draw(frame, out);
        bytes = out.size();
        next ^= 1;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TextFrameClockTick)->Unit(benchmark::kMicrosecond);

}  // namespace
