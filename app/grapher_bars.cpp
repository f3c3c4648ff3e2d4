// The diurnal, monthly and distribution charts of a point, shown or written.
#include "app/grapher.h"
#include "charts/chartkinds.h"

namespace bp {

Status Grapher::DrawDiurnal(int i, bool show) { return PlotKind(ChartKind::Diurnal, i, show); }

Status Grapher::DrawMonthly(int i, bool show) { return PlotKind(ChartKind::Monthly, i, show); }

Status Grapher::DrawDistribution(int i, bool show) { return PlotKind(ChartKind::Distribution, i, show); }

}  // namespace bp
