#pragma once
// The one place where the comparison benchmarks call the program's chart and chart-file functions:
// one small function per chart kind and one per file step (tablecalls.h does the same for tables).
// The benchmarks and peers see only these, so a renamed function or a changed result type is mended
// here alone.

#include <QByteArray>
#include <atomic>
#include <string>

#include "bench/tablecalls.h"
#include "charts/allcharts.h"
#include "charts/chartpage.h"
#include "framework/core/chartformat.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp::bench {

/// The chart kinds of a dBase table, each drawn from a table whose name holds its word.
enum class Kind { Rose, Diurnal, Monthly, Distribution };
inline constexpr Kind kKinds[] = {Kind::Rose, Kind::Diurnal, Kind::Monthly, Kind::Distribution};

/// "rose", "diurnal", "monthly", "distribution": the names in benchmark names and results.
const char* KindName(Kind k);
/// The table of kind k in the folder of bench tables: "<folder>/ROSE_200.dbf" and so on.
std::string ChartTablePath(const std::string& folder, Kind k);

/// The chart of kind k drawn for in, or why it cannot be drawn.
Result<Image> RenderKind(Kind k, const ChartInput& in);
/// The chart image encoded in format f into memory.
Result<QByteArray> EncodeImage(const Image& img, ChartFormat f);
/// The chart image written as the file path in format f, as "Generate Plots" writes it.
Status WriteImage(const std::string& path, const Image& img, ChartFormat f);
/// The chart file of a point: the output folder, the table's file title and the point's position.
std::string ChartPath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                      double longitude);
/// "All" over points 0 .. count - 1 of a table of kind k as "Generate Plots" runs it: drawn and encoded by
/// `workers` threads (0: one per CPU the process may use; 1: one chart after the other on the calling thread)
/// and written into outDir in point order. Adds each chart's drawing time in nanoseconds to drawNs.
AllChartsEnd WriteAll(Kind k, const PointTable& table, int count, int width, ChartFormat f, const std::string& outDir,
                      const std::string& title, int workers, std::atomic<long long>& drawNs);
/// What "Generate Plots" gives chart i of a table: its values and position, the width, the hub height of
/// the shown point (point 0 after loading) and the window's default colours, without shadows.
ChartInput InputOf(const PointTable& table, int i, int width);

}  // namespace bp::bench
