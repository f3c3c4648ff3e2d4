// Making charts: of the shown point or of every point, shown in the chart window or written.
#include "app/charts.h"
#include "app/grapher.h"
#include "app/graphwin.h"

namespace bp {

void Grapher::OnShow() {
    m_colEnergy = buttonCol.GetData();
    Plot(m_nCurrent, true);
}

void Grapher::OnGenerate() {
    m_colEnergy = buttonCol.GetData();
    if (switchOne.GetData() == 1) {
        Plot(m_nCurrent, false);
        return;
    }
    // "All": one chart after the other; the first that cannot be made or written ends the run.
    for (int i = 0; i < m_points.Count(); i++)
        if (!Plot(i, false)) return;
}

bool Grapher::Plot(int i, bool show) {
    if (i < 0 || i >= m_points.Count()) return true;
    switch (ChooseChart(m_sPath.GetData(), m_bCsv)) {
        case ChartKind::Rose: return DrawRose(i, show);
        case ChartKind::RoseCsv: return DrawRoseCsv(i, show);
        case ChartKind::Diurnal: return DrawDiurnal(i, show);
        case ChartKind::Monthly: return DrawMonthly(i, show);
        case ChartKind::Distribution: return DrawDistribution(i, show);
        case ChartKind::None: break;
    }
    return true;  // no chart for this table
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

bool Grapher::HandOffChart(const ChartResult& chart, const ChartInput& in, bool show) {
    if (!chart.Ok()) {
        PromptOK(chart.error);
        return false;
    }
    if (show) {
        ShowChart(chart.image, this);
        return true;
    }
    return SaveChart(chart.image, in.latitude, in.longitude);
}

bool Grapher::DrawRose(int i, bool show) {
    ChartInput in = GatherChartInput(i);
    return HandOffChart(RenderRose(in), in, show);
}

bool Grapher::SaveChart(const Image& img, double latitude, double longitude) {
    ChartFormat format;
    if (!ChartFormatFromIndex(switchFormat.GetData(), format)) return true;  // no such format: nothing written
    std::string error = WriteChartFile(ChartFilePath(m_sOutDir, m_sTitle, format, latitude, longitude), img, format);
    if (error.empty()) return true;
    PromptOK(error);
    return false;
}

}  // namespace bp
