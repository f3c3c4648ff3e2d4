// The diurnal, monthly and distribution charts of a point, shown or written.
#include "app/grapher.h"
#include "charts/chartpage.h"
#include "charts/distribution.h"
#include "charts/diurnal.h"

namespace bp {

Status Grapher::DrawDiurnal(int i, bool show) {
    ChartInput in = GatherChartInput(i);
    return HandOffChart(RenderDiurnal(in), in, show);
}

Status Grapher::DrawMonthly(int i, bool show) {
    ChartInput in = GatherChartInput(i);
    return HandOffChart(RenderMonthly(in), in, show);
}

Status Grapher::DrawDistribution(int i, bool show) {
    ChartInput in = GatherChartInput(i);
    return HandOffChart(RenderDistribution(in), in, show);
}

}  // namespace bp
