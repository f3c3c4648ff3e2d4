// Memory over 2000 charts in one process: the process's peak (getrusage ru_maxrss) and its current
// resident size (/proc/self/statm) after the first 100 charts and after the last. Two runs:
// - "All": 2000 wind roses written as PNG through WriteAllCharts, as the window's "All" writes them;
// - chart by chart: 2000 charts rendered with RenderChartOfKind and written with WriteChartFile, the
//   chart kinds and the four formats taken in turn.
// Memory that stays flat between the two readings shows that nothing is kept per chart.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "charts/allcharts.h"
#include "charts/anychart.h"
#include "charts/chartpage.h"
#include "framework/core/chartformat.h"
#include "framework/gui/chartfile.h"

using namespace bp;

namespace {

constexpr int kCharts = 2000;
constexpr int kFirst = 100;
constexpr int kWidth = 1200;
constexpr int kSectors = 16;

double PeakMB() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

double CurrentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Reading {
    double peak = 0, current = 0;
};

Reading Read() { return {PeakMB(), CurrentMB()}; }

void Report(benchmark::State& state, const char* run, const Reading& first, const Reading& last) {
    std::printf("%s: after %d charts peak %.1f MB, current %.1f MB; after %d charts peak %.1f MB, current %.1f MB\n",
                run, kFirst, first.peak, first.current, kCharts, last.peak, last.current);
    state.counters["peak_first_MB"] = first.peak;
    state.counters["current_first_MB"] = first.current;
    state.counters["peak_last_MB"] = last.peak;
    state.counters["current_last_MB"] = last.current;
}

// The columns of a point of this kind with 16 sectors, varied with i so that no two charts are alike:
// the mean wind speed (5 to 9 m/s) in column 3 and from 0.02 to 0.08 in every column after it, which
// every chart draws (as sector fractions, percentages, speeds, Weibull parameters or bin fractions).
std::vector<float> PointValues(const ChartKindInfo& kind, int i) {
    unsigned seed = 12345u + unsigned(i) * 7919u;
    auto next = [&] { return float((seed = seed * 1103515245u + 12345u) >> 16 & 0x7FFF) / 32768.0f; };
    std::vector<float> v(size_t(kind.columns(kSectors)), 0.0f);
    for (size_t k = 4; k < v.size(); k++) v[k] = 0.02f + 0.06f * next();
    v[3] = 5.0f + 4.0f * next();
    return v;
}

ChartInput Input(const std::vector<float>& values, int i) {
    ChartInput in;
    in.values = values;
    in.latitude = 40.0 + 0.018 * (i / 50);
    in.longitude = -75.0 + 0.018 * (i % 50);
    in.width = kWidth;
    in.hubHeight = 80.0;
    in.sectors = kSectors;
    return in;
}

void BM_AllRosesPng(benchmark::State& state) {
    std::vector<std::vector<float>> points;
    for (int i = 0; i < kCharts; i++) points.push_back(PointValues(*FindChartKind(ChartKind::Rose), i));
    for (auto _ : state) {
        QTemporaryDir dir;
        Reading first, last;
        AllChartsJob job;
        job.count = kCharts;
        job.render = [&points](int i) { return RenderChartOfKind(ChartKind::Rose, Input(points[size_t(i)], i)); };
        job.path = [&dir](int i) { return dir.filePath(QString("rose%1.png").arg(i)).toStdString(); };
        job.format = ChartFormat::PNG;
        job.imageBytes = size_t(kWidth) * size_t(ChartHeight(ChartKind::Rose, kWidth)) * 4;
        job.written = [&first](int i, const std::string&) {
            if (i == kFirst - 1) first = Read();
        };
        AllChartsEnd end = WriteAllCharts(job);
        if (!end.status.ok() || end.written != kCharts) {
            state.SkipWithError(end.status.message().c_str());
            return;
        }
        last = Read();
        Report(state, "All, roses as PNG", first, last);
    }
}
BENCHMARK(BM_AllRosesPng)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ChartByChartEveryKindAndFormat(benchmark::State& state) {
    const std::span<const ChartKindInfo> kinds = ChartKinds();
    const ChartFormat formats[] = {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF};
    for (auto _ : state) {
        QTemporaryDir dir;
        Reading first;
        for (int i = 0; i < kCharts; i++) {
            // Kinds change every chart and formats after every kind, so every pairing comes alike often.
            const ChartKindInfo& kind = kinds[size_t(i) % kinds.size()];
            ChartFormat f = formats[(size_t(i) / kinds.size()) % std::size(formats)];
            std::vector<float> values = PointValues(kind, i);
            Result<Image> chart = RenderChartOfKind(kind.kind, Input(values, i));
            if (!chart.ok()) {
                state.SkipWithError(chart.message().c_str());
                return;
            }
            std::string path = dir.filePath(QString("chart%1.%2").arg(i).arg(ChartFormatExt(f))).toStdString();
            Status written = WriteChartFile(path, chart.value(), f);
            if (!written.ok()) {
                state.SkipWithError(written.message().c_str());
                return;
            }
            if (i == kFirst - 1) first = Read();
        }
        Report(state, "chart by chart, every kind and format", first, Read());
    }
}
BENCHMARK(BM_ChartByChartEveryKindAndFormat)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
