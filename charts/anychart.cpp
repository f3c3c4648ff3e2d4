#include "charts/anychart.h"

#include "charts/distribution.h"
#include "charts/diurnal.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"

namespace bp {

namespace {
Status NoChart() { return Status::Error("No chart for this table"); }
}  // namespace

Status ChartInputError(ChartKind kind, const ChartInput& in) {
    switch (kind) {
    case ChartKind::Rose: return RoseInputError(in);
    case ChartKind::RoseCsv: return RoseCsvInputError(in);
    case ChartKind::Diurnal: return DiurnalInputError(in);
    case ChartKind::Monthly: return MonthlyInputError(in);
    case ChartKind::Distribution: return DistributionInputError(in);
    case ChartKind::None: break;
    }
    return NoChart();
}

Status PaintChartOfKind(ChartKind kind, Draw& d, const ChartInput& in) {
    switch (kind) {
    case ChartKind::Rose: return PaintRose(d, in);
    case ChartKind::RoseCsv: return PaintRoseCsv(d, in);
    case ChartKind::Diurnal: return PaintDiurnal(d, in);
    case ChartKind::Monthly: return PaintMonthly(d, in);
    case ChartKind::Distribution: return PaintDistribution(d, in);
    case ChartKind::None: break;
    }
    return NoChart();
}

Result<Image> RenderChartOfKind(ChartKind kind, const ChartInput& in) {
    switch (kind) {
    case ChartKind::Rose: return RenderRose(in);
    case ChartKind::RoseCsv: return RenderRoseCsv(in);
    case ChartKind::Diurnal: return RenderDiurnal(in);
    case ChartKind::Monthly: return RenderMonthly(in);
    case ChartKind::Distribution: return RenderDistribution(in);
    case ChartKind::None: break;
    }
    return NoChart();
}

}  // namespace bp
