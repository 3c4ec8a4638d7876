// A snapshot of a VGA sky chart: the indexed PNG that `snap` writes, beside the 24-bit PNG
// with libpng's default filters and compression that it replaced; each reports the file size.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/test_chart.h"
#include "platform/graphics.h"
#include "platform/snapshot.h"
#include "platform/system.h"

namespace {

namespace fs = std::filesystem;

// The chart, drawn once on a freshly powered-on PC.
void drawChart() {
    static const bool ready = [] {
        pc::powerOnScripted("pass 1000000000\n", "1991-01-01 00:00:00");
        pc::registerLinkedDriver(pc::LinkedDriver::egaVga);
        int driver = pc::kVgaDriver;
        int mode = 2;
        pc::initGraphics(driver, mode, "");
        drawTestChart();
        return true;
    }();
    benchmark::DoNotOptimize(ready);
}

const fs::path kPath = fs::temp_directory_path() / "zentar-snapshot-bench.png";

void IndexedSnapshot(benchmark::State& state) {
    drawChart();
    for (auto _ : state) benchmark::DoNotOptimize(pc::writeScreenPng(kPath.string()));
    state.counters["bytes"] = static_cast<double>(fs::file_size(kPath));
}
BENCHMARK(IndexedSnapshot)->Unit(benchmark::kMillisecond);

// The former way: every pixel as red, green and blue, written row by row with the defaults.
bool writeRgbPng(const pc::ScreenImage& image, std::FILE* file) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    static std::vector<png_byte> row;
    row.resize(static_cast<size_t>(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint32_t pixel = image.pixels[static_cast<size_t>(y * image.width + x)];
            row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(pixel >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(pixel >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(pixel);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void RgbSnapshotAsBefore(benchmark::State& state) {
    drawChart();
    pc::ScreenImage image;
    for (auto _ : state) {
        pc::renderScreen(pc::video(), false, image);
        std::FILE* file = std::fopen(kPath.c_str(), "wb");
        benchmark::DoNotOptimize(writeRgbPng(image, file));
        std::fclose(file);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(kPath));
}
BENCHMARK(RgbSnapshotAsBefore)->Unit(benchmark::kMillisecond);

}  // namespace
