/*
 * Lets the benchmarks reach the program's chart code through small forwarding functions. Each
 * benchmark Kind selects a row of the program's chart-kind table by position, and names, table
 * paths and chart heights come from that row. WriteAll fills an AllChartsJob whose render and path
 * callbacks capture the table and arguments by reference, so they are valid only while
 * WriteAllCharts runs. Drawing time is added to a shared atomic counter from inside the render
 * callback.
 */
#include "bench/chartcalls.h"

#include <array>
#include <chrono>
#include <iterator>

#include "charts/anychart.h"
#include "charts/chartname.h"
#include "framework/gui/chartfile.h"

namespace bp::bench {

namespace {

// The row of the table of chart kinds that a benchmark kind draws.
const ChartKindInfo& Info(Kind k) {
    // Indexed by the Kind's value, so this order must match enum Kind; the static_assert checks
    // only the count.
    static constexpr ChartKind kOf[] = {ChartKind::Rose, ChartKind::Diurnal, ChartKind::Monthly,
                                        ChartKind::Distribution};
    static_assert(std::size(kOf) == std::size(kKinds));
    return *FindChartKind(kOf[size_t(k)]);
}

}  // namespace

const char* KindName(Kind k) {
    // The chart's path word in lower case.
    static const auto names = [] {
        std::array<std::string, std::size(kKinds)> lower;
        for (Kind kind : kKinds)
            for (const char* c = Info(kind).pathWord; *c; c++)
                lower[size_t(kind)] += *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
        return lower;
    }();
    return names[size_t(k)].c_str();
}

// A path word ROSE gives "<folder>/ROSE_200.dbf".
std::string ChartTablePath(const std::string& folder, Kind k) { return folder + "/" + Info(k).pathWord + "_200.dbf"; }

Result<Image> RenderKind(Kind k, const ChartInput& in) { return RenderChartOfKind(Info(k).kind, in); }

Result<QByteArray> EncodeImage(const Image& img, ChartFormat f) { return EncodeChartBytes(img, f); }

Status WriteImage(const std::string& path, const Image& img, ChartFormat f) { return WriteChartFile(path, img, f); }

std::string ChartPath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                      double longitude) {
    return ChartFilePath(outDir, title, f, latitude, longitude);
}

AllChartsEnd WriteAll(Kind k, const PointTable& table, int count, int width, ChartFormat f, const std::string& outDir,
                      const std::string& title, int workers, std::atomic<long long>& drawNs) {
    AllChartsJob job;
    job.count = count;
    // The timing covers building the input as well as drawing; workers may run this concurrently,
    // hence the atomic sum.
    job.render = [&](int i) {
        const auto t0 = std::chrono::steady_clock::now();
        Result<Image> chart = RenderKind(k, InputOf(table, i, width));
        drawNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
        return chart;
    };
    job.path = [&](int i) {
        const Pointf p = table.Position(i);
        return ChartFilePath(outDir, title, f, p.y, p.x);
    };
    job.format = f;
    // Width × chart height × 4 bytes per pixel; width 800 with height 600 gives 1,920,000 bytes.
    job.imageBytes = size_t(width) * size_t(ChartHeight(Info(k).kind, width)) * 4;
    job.workers = workers;
    return WriteAllCharts(job);
}

ChartInput InputOf(const PointTable& table, int i, int width) {
    ChartInput in;
    in.values = table.Values(i);
    const Pointf position = table.Position(i);
    in.latitude = position.y;
    in.longitude = position.x;
    in.width = width;
    // Every chart takes point 0's third value as its hub height, not point i's, and 0 when rows
    // have two or fewer values.
    in.hubHeight = table.Values(0).size() > 2 ? double(table.Values(0)[2]) : 0.0;
    in.sectors = 16;
    return in;
}

}  // namespace bp::bench
