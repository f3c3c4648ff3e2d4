#pragma once
// "All": the charts of points 0 .. n - 1 drawn and encoded by worker threads and written by the calling
// thread in point order, so that the files appear, and a failure stops the run, exactly as one chart
// after the other would.

#include <cstddef>
#include <functional>
#include <string>

#include "framework/core/chartformat.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp {

/// Memory a run keeps at most in images being drawn or encoded and in encoded charts waiting for their
/// turn. The chart next in turn is always let through, so a chart whose image is larger than this is
/// made alone (at 10000 px one image at a time; at 1200 px every core).
inline constexpr size_t kAllChartsMemory = size_t(256) << 20;

/// One "All" run.
struct AllChartsJob {
    int count = 0;  ///< the points 0 .. count - 1
    /// The chart of point i. Called on the worker threads, so it may read only what stays unchanged
    /// during the run.
    std::function<Result<Image>(int i)> render;
    /// The file of point i's chart (called on the calling thread).
    std::function<std::string(int i)> path;
    ChartFormat format = ChartFormat::PNG;
    size_t imageBytes = 0;  ///< bytes of one chart image, w x H x 4
    int workers = 0;        ///< threads that draw and encode; 0: one per hardware thread; 1: none
    size_t memory = kAllChartsMemory;
    /// Called on the calling thread once point i's file is written.
    std::function<void(int i, const std::string& path)> written;
};

/// How a run ended: the charts written (points 0 .. written - 1) and, when it stopped early, why the
/// chart of point `written` could not be made or written.
struct AllChartsEnd {
    int written = 0;
    Status status;
};

/// Draws, encodes and writes the charts of the job's points in ascending order, each file written with
/// WriteFileReplacing. The first chart that cannot be drawn (the renderer's reason), encoded or written
/// ("<path>: <reason>", as WriteChartFile says it) ends the run, and no file after it is written.
/// Returns once every worker has ended.
AllChartsEnd WriteAllCharts(const AllChartsJob& job);

}  // namespace bp
