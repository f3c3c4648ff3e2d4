/*
 * Dispatches a chart kind to its row in the kinds table for its check, painter or render; a kind
 * with no row, None, fails with "No chart for this table".
 */
#include "charts/anychart.h"

namespace bp {

namespace {
Status NoChart() { return Status::Error("No chart for this table"); }
}  // namespace

Status ChartInputError(ChartKind kind, const ChartInput& in) {
    const ChartKindInfo* info = FindChartKind(kind);
    return info ? info->inputError(in) : NoChart();
}

Status PaintChartOfKind(ChartKind kind, Draw& d, const ChartInput& in) {
    const ChartKindInfo* info = FindChartKind(kind);
    return info ? info->paint(d, in) : NoChart();
}

Result<Image> RenderChartOfKind(ChartKind kind, const ChartInput& in) {
    const ChartKindInfo* info = FindChartKind(kind);
    if (!info) return NoChart();
    if (Status width = CheckChartWidth(in.width); !width.ok()) return width;
    if (Status input = info->inputError(in); !input.ok()) return input;
    Status painted;
    Result<Image> chart =
        RenderChart(Size(in.width, ChartHeight(kind, in.width)), [&](Draw& d) { painted = info->paint(d, in); });
    // The painter's status is caught inside the lambda: an allocated image whose painter failed
    // gives the painter's reason, while a failed allocation keeps RenderChart's own.
    if (chart.ok() && !painted.ok()) return painted;
    return chart;
}

}  // namespace bp
