// The program's "All": every point of a 200-point table of each chart kind drawn and written at width
// 1200 as PNG, JPG and GIF as "Generate Plots" makes them, on every core, and once more on one thread;
// and two wind roses at the largest width, 10000, as PNG, with the process's peak memory (run that one
// alone for a peak that belongs to it).
//
//   bench_all tables-folder output-folder [benchmark options]
//
// Counters: ms_per_chart (wall time of the run on every core / charts), cpu_per_wall (the process's CPU
// time over the wall time: the cores the run kept busy), draw_ms_on_cores (drawing time per chart on
// the busy cores), one_thread_ms_per_chart (the same run on one thread), render_ms and write_ms (of the
// one-thread run: drawing, and encoding with the file, per chart), file_kB (mean file size).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench/chartcalls.h"
#include "bench/run_with_arguments.h"

using namespace bp;
using namespace bp::bench;
namespace fs = std::filesystem;

namespace {

std::string g_tables;  // folder of the bench tables
std::string g_out;     // folder the charts are written into

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + 1e-6 * double(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

double PeakMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes
}

// The table of a chart kind, loaded once.
const PointTable* Table(benchmark::State& state, Kind k) {
    static std::map<Kind, PointTable> tables;
    if (auto found = tables.find(k); found != tables.end()) return &found->second;
    Result<PointTable> load = LoadTable(ChartTablePath(g_tables, k));
    if (!load.ok()) {
        state.SkipWithError(load.message().c_str());
        return nullptr;
    }
    return &tables.emplace(k, std::move(load).value()).first->second;
}

// A fresh, empty folder for one run's charts.
std::string OutFolder(const std::string& name) {
    fs::path dir = fs::path(g_out) / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string();
}

double FolderKB(const std::string& dir) {
    uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(dir)) bytes += e.file_size();
    return double(bytes) / 1024.0;
}

struct AllTimes {
    double wall = 0, cpu = 0, draw = 0;
    int charts = 0;
};

// "All" over points 0 .. count - 1 of the table as the program runs it, on `workers` threads (0: every
// core, 1: one chart after the other). False (with the reason reported) on a failure.
bool RunAll(benchmark::State& state, Kind k, const PointTable& table, int count, int width, ChartFormat f,
            const std::string& dir, const std::string& title, int workers, AllTimes& t) {
    std::atomic<long long> drawNs{0};
    const auto start = std::chrono::steady_clock::now();
    const double cpu = CpuSeconds();
    AllChartsEnd end = WriteAll(k, table, count, width, f, dir, title, workers, drawNs);
    t.wall += Seconds(start, std::chrono::steady_clock::now());
    t.cpu += CpuSeconds() - cpu;
    if (!end.status.ok()) {
        state.SkipWithError(end.status.message().c_str());
        return false;
    }
    t.draw += 1e-9 * double(drawNs.load());
    t.charts += count;
    return true;
}

const char* FormatName(ChartFormat f) { return f == ChartFormat::PNG ? "png" : f == ChartFormat::JPG ? "jpg" : "gif"; }

// Arguments: the chart kind (index into kKinds) and the format (ChartFormat).
void BM_All1200(benchmark::State& state) {
    const Kind k = kKinds[state.range(0)];
    const auto f = ChartFormat(state.range(1));
    state.SetLabel(std::string(KindName(k)) + " " + FormatName(f));
    const PointTable* table = Table(state, k);
    if (!table) return;
    const std::string title = fs::path(ChartTablePath(g_tables, k)).stem().string();
    const std::string dir = OutFolder(std::string(KindName(k)) + "_" + FormatName(f));
    AllTimes t, one;
    for (auto _ : state)
        if (!RunAll(state, k, *table, table->Count(), 1200, f, dir, title, 0, t)) return;
    const double kB = FolderKB(dir) / table->Count();
    // The same run on one thread, outside the timed loop: drawing and the rest (encoding and file) per chart.
    const std::string oneDir = OutFolder(std::string(KindName(k)) + "_" + FormatName(f) + "_1");
    if (!RunAll(state, k, *table, table->Count(), 1200, f, oneDir, title, 1, one)) return;
    const double n = t.charts;
    state.counters["charts"] = n;
    state.counters["ms_per_chart"] = 1000.0 * t.wall / n;
    state.counters["cpu_per_wall"] = t.cpu / t.wall;
    state.counters["draw_ms_on_cores"] = 1000.0 * t.draw / n;
    state.counters["one_thread_ms_per_chart"] = 1000.0 * one.wall / one.charts;
    state.counters["render_ms"] = 1000.0 * one.draw / one.charts;
    state.counters["write_ms"] = 1000.0 * (one.wall - one.draw) / one.charts;
    state.counters["file_kB"] = kB;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::remove_all(oneDir, ec);
}

void AllArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"kind", "format"})->Unit(benchmark::kMillisecond)->Iterations(1);
    for (ChartFormat f : {ChartFormat::PNG, ChartFormat::JPG, ChartFormat::GIF})
        for (int k = 0; k < int(std::size(kKinds)); k++) b->Args({k, int(f)});
}
BENCHMARK(BM_All1200)->Apply(AllArgs);

// Two wind roses at width 10000 as PNG: time per chart and the peak memory over one 10000 x 10000
// image of 4 bytes per pixel.
void BM_AllRose10000(benchmark::State& state) {
    constexpr int kWidth = 10000, kCharts = 2;
    const PointTable* table = Table(state, Kind::Rose);
    if (!table) return;
    const std::string title = fs::path(ChartTablePath(g_tables, Kind::Rose)).stem().string();
    const std::string dir = OutFolder("rose_png_10000");
    AllTimes t;
    for (auto _ : state)
        if (!RunAll(state, Kind::Rose, *table, kCharts, kWidth, ChartFormat::PNG, dir, title, 0, t)) return;
    const double imageMB = double(kWidth) * kWidth * 4 / (1024.0 * 1024.0);
    state.counters["charts"] = t.charts;
    state.counters["ms_per_chart"] = 1000.0 * t.wall / t.charts;
    state.counters["render_ms"] = 1000.0 * t.draw / t.charts;
    state.counters["write_ms"] = 1000.0 * (t.wall - t.draw) / t.charts;
    state.counters["cpu_per_wall"] = t.cpu / t.wall;
    state.counters["peak_MB"] = PeakMB();
    state.counters["image_MB"] = imageMB;
    state.counters["peak_per_image"] = PeakMB() / imageMB;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_AllRose10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return RunWithArguments(argc, argv, "tables-folder output-folder", {&g_tables, &g_out});
}
