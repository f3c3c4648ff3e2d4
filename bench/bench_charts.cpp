// The "All" path of chart generation: every point of a 200-point wind-rose table rendered and written
// as PNG at width 1200, and one chart at the largest width, 10000, with the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "charts/chartname.h"
#include "charts/chartpage.h"
#include "charts/rose.h"
#include "framework/gui/chartfile.h"
#include "framework/gui/qtconv.h"

using namespace bp;

namespace {

constexpr int kPoints = 200;
constexpr int kColumns = 52;

// A wind-rose table in memory: 200 points of 52 columns, fractions summing to 1 per set.
struct Table {
    // Row-major: point i's 52 columns start at i * 52.
    std::vector<float> values = std::vector<float>(size_t(kPoints) * kColumns);
    Table() {
        unsigned seed = 12345;
        // Linear congruential generator; each call scales 15 bits of the state into [0, 1), so
        // every run draws the same table.
        auto next = [&] { return float((seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF) / 32768.0f; };
        for (int i = 0; i < kPoints; i++) {
            float* v = Point(i);
            // Column 3, the mean wind speed, runs from 5 to just under 9.
            v[3] = 5.0f + 4.0f * next();
            // The two 16-column blocks, at 4 and 36, are each scaled to sum to 1; adding 0.2 keeps
            // every share above 0.2 / 19.2, about 1 %.
            for (int base : {4, 36}) {
                float sum = 0;
                for (int j = 0; j < 16; j++) sum += v[base + j] = 0.2f + next();
                for (int j = 0; j < 16; j++) v[base + j] /= sum;
            }
        }
    }
    // Pointer to the first of point i's columns.
    float* Point(int i) { return values.data() + size_t(i) * kColumns; }
};

double PeakMB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// Renders and writes point i; false (with the reason reported) on failure.
bool WriteChart(benchmark::State& state, Table& table, int i, int width, const std::string& dir, double& renderSeconds,
                double& writeSeconds) {
    ChartInput in;
    in.values = std::span<const float>(table.Point(i), kColumns);
    // i / 20 and i % 20 lay the 200 points on a 10 × 20 grid 0.018 degrees apart, so no two points
    // share a position.
    in.latitude = 40.0 + 0.018 * (i / 20);
    in.longitude = -75.0 + 0.018 * (i % 20);
    in.width = width;
    in.hubHeight = 80.0;
    // Rendering and writing are timed separately, and both times are added only when both steps
    // succeed.
    auto t0 = std::chrono::steady_clock::now();
    Result<Image> chart = RenderRose(in);
    auto t1 = std::chrono::steady_clock::now();
    if (!chart.ok()) {
        state.SkipWithError(chart.message().c_str());
        return false;
    }
    std::string path = ChartFilePath(dir, "ROSE_80m", ChartFormat::PNG, in.latitude, in.longitude);
    Status written = WriteChartFile(path, chart.value(), ChartFormat::PNG);
    auto t2 = std::chrono::steady_clock::now();
    if (!written.ok()) {
        state.SkipWithError(written.message().c_str());
        return false;
    }
    renderSeconds += std::chrono::duration<double>(t1 - t0).count();
    writeSeconds += std::chrono::duration<double>(t2 - t1).count();
    return true;
}

void BM_AllRosesPng1200(benchmark::State& state) {
    Table table;
    // QTemporaryDir makes a fresh folder and removes it, with its charts, when the benchmark
    // returns.
    QTemporaryDir dir;
    double render = 0, write = 0;
    for (auto _ : state)
        for (int i = 0; i < kPoints; i++)
            if (!WriteChart(state, table, i, 1200, FromQString(dir.path()), render, write)) return;
    state.SetItemsProcessed(state.iterations() * kPoints);
    // Means per chart over every iteration: 2 iterations of 200 charts give 400.
    state.counters["render_ms_per_chart"] = 1000.0 * render / double(state.iterations() * kPoints);
    state.counters["write_ms_per_chart"] = 1000.0 * write / double(state.iterations() * kPoints);
    // ru_maxrss is the process's peak so far, so it also covers any benchmark run before this one.
    state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_AllRosesPng1200)->Unit(benchmark::kSecond)->Iterations(2);

void BM_OneRosePng10000(benchmark::State& state) {
    Table table;
    QTemporaryDir dir;
    double render = 0, write = 0;
    for (auto _ : state)
        if (!WriteChart(state, table, 0, 10000, FromQString(dir.path()), render, write)) return;
    // Means per iteration, in seconds.
    state.counters["render_s"] = render / double(state.iterations());
    state.counters["write_s"] = write / double(state.iterations());
    state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_OneRosePng10000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
