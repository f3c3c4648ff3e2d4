// Making charts: of the shown point or of every point, shown in the chart window or written.
#include <iterator>

#include "charts/allcharts.h"
#include "charts/anychart.h"
#include "charts/chartname.h"
#include "charts/chartpage.h"
#include "framework/gui/chartfile.h"

#include "app/grapher.h"
#include "app/graphwin.h"
#include "framework/core/format.h"

namespace bp {

void Grapher::OnShow() {
    m_colEnergy = buttonCol.GetData();
    if (Status plotted = Plot(m_nCurrent, true); !plotted.ok()) PromptOK(plotted.message());
}

void Grapher::OnGenerate() {
    m_colEnergy = buttonCol.GetData();
    if (switchOne.GetData() == 1) {
        if (Status plotted = Plot(m_nCurrent, false); !plotted.ok()) PromptOK(plotted.message());
        return;
    }
    // "All": the charts are drawn and encoded on every core and written here in point order; the first
    // that cannot be made or written ends the run, and the message names its point and how many charts
    // were written before it. The handler returns only when the run has ended.
    const int n = m_points.Count();
    const ChartKind kind = ChooseChart(m_sPath.GetData(), m_bCsv);
    if (kind == ChartKind::None || n == 0) return;  // no chart for this table: nothing to write or report
    AllChartsEnd end;
    Result<ChartFormat> format = ChartFormatFromIndex(switchFormat.GetData());
    if (!format.ok()) {
        // Point 0 already fails: with its drawing's reason, or else with the format's.
        end.status = Plot(0, false);
    } else {
        // What the window gives every chart is read here, once; the workers read only the points.
        const ChartInput shared = GatherChartInput(0);
        AllChartsJob job;
        job.count = n;
        job.render = [this, kind, &shared](int i) {
            ChartInput in = shared;
            DataPoint p = m_points.Point(i);
            in.values = p.values;
            in.latitude = p.position.y;
            in.longitude = p.position.x;
            return RenderChartOfKind(kind, in);
        };
        job.path = [this, f = format.value()](int i) {
            Pointf p = m_points.Position(i);
            return ChartFilePath(m_sOutDir, m_sTitle, f, p.y, p.x);
        };
        job.format = format.value();
        // A width outside the chart widths is refused before any image is made.
        if (CheckChartWidth(shared.width).ok())
            job.imageBytes = size_t(shared.width) * size_t(ChartHeight(kind, shared.width)) * 4;
        job.workers = m_nWorkers;
        end = WriteAllCharts(job);
    }
    if (end.status.ok()) return;
    const int i = end.written;
    Pointf p = m_points.Position(i);
    PromptOK(end.status.message() + Format("\nPoint %d (latitude %s, longitude %s): stopped after %d of %d chart%s.", i,
                                           FormatShortest(float(p.y)).c_str(), FormatShortest(float(p.x)).c_str(), i, n,
                                           n == 1 ? "" : "s"));
}

Status Grapher::Plot(int i, bool show) {
    if (i < 0 || i >= m_points.Count()) return {};
    const ChartKind kind = ChooseChart(m_sPath.GetData(), m_bCsv);
    if (kind == ChartKind::None) return {};  // no chart for this table
    return PlotKind(kind, i, show);
}

Status Grapher::PlotKind(ChartKind kind, int i, bool show) {
    ChartInput in = GatherChartInput(i);
    return HandOffChart(RenderChartOfKind(kind, in), in, show);
}

ChartInput Grapher::GatherChartInput(int i) {
    DataPoint p = m_points.Point(i);
    ChartInput in;
    in.values = p.values;
    in.latitude = p.position.y;
    in.longitude = p.position.x;
    in.width = m_nWidth.GetData();
    in.hubHeight = m_fHub.GetData().value_or(0);
    in.colFreq = m_colFreq;
    in.colEnergy = m_colEnergy;
    in.shadow = optShadow.Get();
    in.sectors = m_nSectors;
    return in;
}

Status Grapher::HandOffChart(const Result<Image>& chart, const ChartInput& in, bool show) {
    if (!chart.ok()) return chart.status();
    if (show) {
        ShowChart(chart.value(), this);
        return {};
    }
    return SaveChart(chart.value(), in.latitude, in.longitude);
}

Status Grapher::DrawRose(int i, bool show) { return PlotKind(ChartKind::Rose, i, show); }

Result<ChartFormat> ChartFormatFromIndex(int c) {
    constexpr ChartFormat kCases[] = {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF};
    if (c < 0 || c >= int(std::size(kCases)))
        return Status::Error(Format("No chart format for case %d of the format switch", c));
    return kCases[c];
}

Status Grapher::SaveChart(const Image& img, double latitude, double longitude) {
    Result<ChartFormat> format = ChartFormatFromIndex(switchFormat.GetData());
    if (!format.ok()) return format.status();
    return WriteChartFile(ChartFilePath(m_sOutDir, m_sTitle, format.value(), latitude, longitude), img, format.value());
}

}  // namespace bp
