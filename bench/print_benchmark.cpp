// A print of a VGA sky chart on the headless PC, from the screen dump to the delivered job: raw
// bytes into a file, the virtual printer's sheet as a PNG picture, and as a PDF page; once with
// one strike a level, once with the most the option allows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "platform/graphics.h"
#include "platform/system.h"
#include "print/print_screen.h"
#include "screen/graphics_modes.h"

namespace {

namespace fs = std::filesystem;

// A chart as the sky displays draw one: a few thousand stars of every colour on black, a
// horizon line and some labels.
void drawChart() {
    static const bool ready = [] {
        pc::powerOnScripted("pass 1000000000\n", "1991-01-01 00:00:00");
        registerGraphicsDrivers();
        enterGraphics();
        std::mt19937 random(1991);
        std::uniform_int_distribution<int> x(0, 639);
        std::uniform_int_distribution<int> y(0, 448);
        std::uniform_int_distribution<int> colour(1, 15);
        for (int star = 0; star < 3000; ++star) pc::putPixel(x(random), y(random), colour(random));
        pc::setColour(8);
        pc::line(10, 449, 629, 449);
        pc::setColour(15);
        pc::circle(320, 240, 200);
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

// Prints the chart `passes` strikes a level to `target` (a name in a scratch directory) and
// waits until the job is delivered; the scratch directory is emptied between prints.
void printTo(benchmark::State& state, const std::string& target) {
    drawChart();
    const fs::path directory = fs::temp_directory_path() / "zentar-print-bench";
    fs::remove_all(directory);
    fs::create_directories(directory);
    setenv("ZENTAR_PRINTER", (directory / target).c_str(), 1);
    const int passes = static_cast<int>(state.range(0));
    for (auto _ : state) {
        printScreen(passes);
        pc::endDisplayPass();
        state.PauseTiming();
        for (const auto& entry : fs::directory_iterator(directory)) fs::remove(entry.path());
        state.ResumeTiming();
    }
    fs::remove_all(directory);
    unsetenv("ZENTAR_PRINTER");
}

void BM_PrintToRawFile(benchmark::State& state) {
    printTo(state, "chart.prn");
}
void BM_PrintToPng(benchmark::State& state) {
    printTo(state, "chart.png");
}
void BM_PrintToPdf(benchmark::State& state) {
    printTo(state, "chart.pdf");
}

BENCHMARK(BM_PrintToRawFile)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToPng)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintToPdf)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
