#include "tests/charts/chartfixture.h"

#include <gtest/gtest.h>

#include <utility>

#include "charts/distribution.h"
#include "charts/diurnal.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"
#include "framework/core/format.h"
#include "framework/gui/imagedraw.h"

namespace bp::test {

const char* KindName(ChartKind kind) {
    switch (kind) {
    case ChartKind::Rose: return "wind rose";
    case ChartKind::RoseCsv: return "comma-separated wind rose";
    case ChartKind::Diurnal: return "diurnal chart";
    case ChartKind::Monthly: return "monthly chart";
    case ChartKind::Distribution: return "distribution chart";
    case ChartKind::None: break;
    }
    return "no chart";
}

std::string InputError(ChartKind kind, const ChartInput& in) {
    switch (kind) {
    case ChartKind::Rose: return RoseInputError(in);
    case ChartKind::RoseCsv: return RoseCsvInputError(in);
    case ChartKind::Diurnal: return DiurnalInputError(in);
    case ChartKind::Monthly: return MonthlyInputError(in);
    case ChartKind::Distribution: return DistributionInputError(in);
    case ChartKind::None: break;
    }
    ADD_FAILURE() << "no chart kind";
    return "no chart kind";
}

std::string DrawChart(ChartKind kind, Draw& d, const ChartInput& in) {
    switch (kind) {
    case ChartKind::Rose: return DrawRose(d, in);
    case ChartKind::RoseCsv: return DrawRoseCsv(d, in);
    case ChartKind::Diurnal: return DrawDiurnal(d, in);
    case ChartKind::Monthly: return DrawMonthly(d, in);
    case ChartKind::Distribution: return DrawDistribution(d, in);
    case ChartKind::None: break;
    }
    ADD_FAILURE() << "no chart kind";
    return "no chart kind";
}

Rendered Render(ChartKind kind, const ChartInput& in) {
    ChartResult r;
    switch (kind) {
    case ChartKind::Rose: r = RenderRose(in); break;
    case ChartKind::RoseCsv: r = RenderRoseCsv(in); break;
    case ChartKind::Diurnal: r = RenderDiurnal(in); break;
    case ChartKind::Monthly: r = RenderMonthly(in); break;
    case ChartKind::Distribution: r = RenderDistribution(in); break;
    case ChartKind::None: ADD_FAILURE() << "no chart kind"; return {{}, "no chart kind"};
    }
    return {std::move(r.image), std::move(r.error)};
}

Rect InstalledPlot(int w, const std::string& xTitle) {
    const int H = ChartHeight(ChartKind::Diurnal, w);
    const int th = GetTextSize(xTitle, Font("Arial", H / 50)).cy;
    return Rect(4 * th, 4 * th, w - 2 * th, H - 5 * th);
}

Point InstalledRoseCentre(int w, double hubHeight) {
    const Font font("Arial", w / 50);
    const Size ts = GetTextSize(Format("Annual Wind Frequency and Energy Production at %.0f m AGL", hubHeight), font);
    return Point(w / 2, w - w / 2 + ts.cy);
}

}  // namespace bp::test
