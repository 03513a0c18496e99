// Reading a file of 10^6 points, from its bytes and from the disk, against the C library's
// conversion of the same 2·10^6 texts alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "problem/points_file.h"

namespace kurvo {
namespace {

constexpr int kPoints = 1000000;

// A measurement file: a header, then x with six decimals and y in exponent form, comma-separated.
const std::string& PointsText()
{
    static const std::string text = [] {
        std::mt19937_64 random(17);
        std::uniform_real_distribution<double> x(-1000, 1000), y(-1, 1);
        std::string s = "x,y\n";
        char line[64];
        for (int k = 0; k < kPoints; ++k) {
            std::snprintf(line, sizeof line, "%.6f,%.12e\n", x(random), y(random));
            s += line;
        }
        return s;
    }();
    return text;
}

void BM_ParsePoints(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ParsePoints(PointsText(), "points.csv"));
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ParsePoints)->Unit(benchmark::kMillisecond);

void BM_ReadPointsFile(benchmark::State& state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "kurvo_points_bench.csv").string();
    std::ofstream(path, std::ios::binary) << PointsText();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParsePoints(ReadFileBytes(path), path));
    state.SetItemsProcessed(state.iterations() * kPoints);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadPointsFile)->Unit(benchmark::kMillisecond);

// The yardstick: strtold over the same values, nothing else.
void BM_StrtoldAlone(benchmark::State& state)
{
    const std::string& text = PointsText();
    for (auto _ : state) {
        long double sum = 0;
        const char* p = text.c_str() + 4;
        char* end;
        for (int k = 0; k < 2 * kPoints; ++k) {
            sum += std::strtold(p, &end);
            p = end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_StrtoldAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kurvo
