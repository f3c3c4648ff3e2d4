// Making charts: of the shown point or of every point, shown in the chart window or written.
#include <iterator>
#include "charts/chartname.h"
#include "charts/chartpage.h"
#include "charts/distribution.h"
#include "charts/diurnal.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"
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
    // "All": one chart after the other; the first that cannot be made or written ends the run, and the
    // message names its point and how many charts were written before it.
    const int n = m_points.Count();
    for (int i = 0; i < n; i++) {
        Status plotted = Plot(i, false);
        if (plotted.ok()) continue;
        Pointf p = m_points.Position(i);
        PromptOK(plotted.message() + Format("\nPoint %d (latitude %s, longitude %s): stopped after %d of %d chart%s.",
                                            i, FormatShortest(float(p.y)).c_str(), FormatShortest(float(p.x)).c_str(),
                                            i, n, n == 1 ? "" : "s"));
        return;
    }
}

Status Grapher::Plot(int i, bool show) {
    if (i < 0 || i >= m_points.Count()) return {};
    switch (ChooseChart(m_sPath.GetData(), m_bCsv)) {
    case ChartKind::Rose: return DrawRose(i, show);
    case ChartKind::RoseCsv: return DrawRoseCsv(i, show);
    case ChartKind::Diurnal: return DrawDiurnal(i, show);
    case ChartKind::Monthly: return DrawMonthly(i, show);
    case ChartKind::Distribution: return DrawDistribution(i, show);
    case ChartKind::None: break;
    }
    return {};  // no chart for this table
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

Status Grapher::DrawRose(int i, bool show) {
    ChartInput in = GatherChartInput(i);
    return HandOffChart(RenderRose(in), in, show);
}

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
