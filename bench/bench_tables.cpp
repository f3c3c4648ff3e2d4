// The program's table paths on the 1,000,000-record table of 52 fields that bench_make_tables writes:
//   BM_LoadDbf     the table loaded as "Browse..." loads it; counters: the process's peak memory over the
//                  loaded floats (run it alone for a peak that belongs to it) and the floats' fingerprint
//                  as its label, to compare with the peers'
//   BM_Navigation  the four step buttons from points at the grid's corners and middle, and the nearest
//                  point to typed coordinates inside, between and outside the grid points; counters: the
//                  slowest and the mean case, each case the median of 5 calls
//
//   bench_tables tables-folder [benchmark options]
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/floatsum.h"
#include "bench/run_with_arguments.h"
#include "bench/tablecalls.h"

using namespace bp;
using namespace bp::bench;

namespace {

std::string g_tables;  // folder of the bench tables

double PeakMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void BM_LoadDbf(benchmark::State& state) {
    const std::string path = LoadTablePath(g_tables);
    double floatsMB = 0;
    bool first = true;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Result<PointTable> load = LoadTable(path);
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (!load.ok()) {
            state.SkipWithError(load.message().c_str());
            return;
        }
        const PointTable& table = load.value();
        floatsMB = double(table.Count()) * table.Columns() * sizeof(float) / (1024.0 * 1024.0);
        if (first) {
            first = false;
            FloatSum sum;
            for (int i = 0; i < table.Count(); i++) sum.Add(table.Values(i));
            state.SetLabel(sum.Hex());
            state.counters["points"] = table.Count();
        }
    }  // each table is gone before the next is loaded
    state.counters["peak_MB"] = PeakMB();
    state.counters["floats_MB"] = floatsMB;
    state.counters["peak_per_floats"] = PeakMB() / floatsMB;
}
BENCHMARK(BM_LoadDbf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The median time of 5 calls of f, milliseconds.
template <class F>
double MedianMs(F f) {
    std::vector<double> ms;
    for (int r = 0; r < 5; r++) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(f());
        ms.push_back(1000.0 * Seconds(t0, std::chrono::steady_clock::now()));
    }
    std::sort(ms.begin(), ms.end());
    return ms[2];
}

void BM_Navigation(benchmark::State& state) {
    static std::unique_ptr<PointTable> table;
    if (!table) {
        Result<PointTable> load = LoadTable(LoadTablePath(g_tables));
        if (!load.ok()) {
            state.SkipWithError(load.message().c_str());
            return;
        }
        table = std::make_unique<PointTable>(std::move(load).value());
    }
    const int n = table->Count();
    double stepMax = 0, stepSum = 0, nearMax = 0, nearSum = 0;
    int steps = 0, nears = 0;
    for (auto _ : state) {
        // Steps from the first, a middle and the last point, each way: near the start of the scan, in
        // its middle, at its end and off the grid (no point found: the whole table scanned).
        for (int from : {0, n / 2 + 500, n - 1}) {
            const Pointf p = table->Position(from);
            for (Step s : {Step::LatPlus, Step::LatMinus, Step::LongPlus, Step::LongMinus}) {
                const double ms = MedianMs([&] { return StepFrom(*table, p.y, p.x, s); });
                stepMax = std::max(stepMax, ms);
                stepSum += ms;
                steps++;
            }
        }
        // Typed coordinates: on a grid point, between four, at a corner, and far off the grid.
        const Pointf mid = table->Position(n / 2 + 500);
        const Pointf corner = table->Position(n - 1);
        const Pointf typed[] = {mid, Pointf(mid.x + 0.009, mid.y + 0.007), corner, Pointf(0.0, 0.0)};
        for (const Pointf& t : typed) {
            const double ms = MedianMs([&] { return NearestTo(*table, t.y, t.x); });
            nearMax = std::max(nearMax, ms);
            nearSum += ms;
            nears++;
        }
    }
    state.counters["points"] = n;
    state.counters["step_ms_max"] = stepMax;
    state.counters["step_ms_mean"] = stepSum / steps;
    state.counters["nearest_ms_max"] = nearMax;
    state.counters["nearest_ms_mean"] = nearSum / nears;
}
BENCHMARK(BM_Navigation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return RunWithArguments(argc, argv, "tables-folder", {&g_tables}); }
