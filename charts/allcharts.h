#pragma once
// "All": the charts of points 0 .. n - 1 drawn and encoded by worker threads and written by the calling
// thread in point order, so that the files appear, and a failure stops the run, exactly as one chart
// after the other would.

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

#include "framework/core/chartformat.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp {

/// Memory a run keeps at most in charts in flight: images being drawn or encoded and encoded charts
/// waiting for their turn. At least one chart is always in flight, so a chart whose image is larger than
/// this is made alone (at 10000 px one image at a time; at 1200 px every core).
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
    /// Threads that draw and encode, never more than the points or than the memory holds charts: 0, one
    /// per CPU the process may run on, and under an address-space limit no more than half the room left
    /// holds; n > 1: n; 1: none, the calling thread draws.
    int workers = 0;
    size_t memory = kAllChartsMemory;
    /// Called on the calling thread once point i's file is written.
    std::function<void(int i, const std::string& path)> written;
    /// Starts one worker thread; tests plant a thread that cannot start (std::system_error) here.
    std::function<std::jthread(std::function<void(std::stop_token)> work)> startThread = [](auto work) {
        return std::jthread(std::move(work));
    };
};

/// How a run ended: the charts written (points 0 .. written - 1) and, when it stopped early, why the
/// chart of point `written` could not be made or written.
struct AllChartsEnd {
    int written = 0;
    Status status;
    int threads = 0;  ///< the threads that drew the charts: the workers that started, or 1, the calling thread
};

/// The failure of a chart that ran out of memory outside the renderer's own image and the encoder.
inline constexpr const char* kChartOutOfMemory = "Not enough memory to make the chart";

/// Draws, encodes and writes the charts of the job's points in ascending order, each file written with
/// WriteChartFile. The first chart that cannot be drawn (the renderer's reason), encoded or written
/// ("<path>: <reason>", as WriteChartFile says it) ends the run, and no file after it is written. An
/// exception from the renderer, `path` or `written` ends the run at its point as a failure
/// (kChartOutOfMemory for std::bad_alloc, its what() otherwise), the same on one thread as on many. A
/// worker that cannot start leaves the run to those that did, or to the calling thread alone. Returns
/// once every worker has ended.
AllChartsEnd WriteAllCharts(const AllChartsJob& job);

}  // namespace bp
