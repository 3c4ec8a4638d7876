// A print of a VGA sky chart on the headless PC, from the screen dump to the delivered job: raw
// bytes into a file, the virtual printer's sheet as a PNG picture, and as a PDF page; once with
// one strike a level, once with the most the option allows.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/test_chart.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "print/print_screen.h"
#include "screen/graphics_modes.h"

namespace {

namespace fs = std::filesystem;

// The chart, drawn once on a freshly powered-on PC.
void drawChart() {
    static const bool ready = [] {
        pc::powerOnScripted("pass 1000000000\n", "1991-01-01 00:00:00");
        registerGraphicsDrivers();
        enterGraphics();
        drawTestChart();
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
