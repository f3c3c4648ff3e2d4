/*
 * Holds one constant row per chart kind and answers each lookup by a linear scan of it: the row of
 * a kind, the kind a path names, and the page height from the row's aspect.
 */
#include "charts/chartkinds.h"

#include <algorithm>

#include "charts/distribution.h"
#include "charts/diurnal.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"

namespace bp {

namespace {

// Square pages for the roses; bar charts are 3 high per 4 wide, so w = 1200 gives H = 900.
constexpr ChartAspect kSquare{1, 1};
constexpr ChartAspect kBars{3, 4};

// One row per kind, in the order of the enumerators.
constexpr ChartKindInfo kKinds[] = {
    {ChartKind::Rose, "wind rose", "ROSE", RoseColumns, RoseInputError, PaintRose, kSquare},
    {ChartKind::RoseCsv, "comma-separated wind rose", nullptr, RoseCsvColumns, RoseCsvInputError, PaintRoseCsv,
     kSquare},
    {ChartKind::Diurnal, "diurnal chart", "DIURNAL", [](int) -> long long { return kDiurnalColumns; },
     DiurnalInputError, PaintDiurnal, kBars},
    {ChartKind::Monthly, "monthly chart", "MONTHLY", [](int) -> long long { return kMonthlyColumns; },
     MonthlyInputError, PaintMonthly, kBars},
    {ChartKind::Distribution, "distribution chart", "DISTRIBUTION",
     [](int) -> long long { return kDistributionColumns; }, DistributionInputError, PaintDistribution, kBars},
};

}  // namespace

std::span<const ChartKindInfo> ChartKinds() { return kKinds; }

const ChartKindInfo* FindChartKind(ChartKind kind) {
    for (const ChartKindInfo& info : kKinds)
        if (info.kind == kind) return &info;
    return nullptr;
}

ChartKind ChooseChart(const std::string& path, bool csv) {
    if (csv) return ChartKind::RoseCsv;
    // Only ASCII a to z change; other bytes are compared as they stand.
    std::string u = path;
    for (char& ch : u)
        if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
    // Rows are tried in table order and RoseCsv has no path word, so a path holding both "ROSE"
    // and "DIURNAL" chooses Rose.
    for (const ChartKindInfo& info : kKinds)
        if (info.pathWord && u.find(info.pathWord) != std::string::npos) return info.kind;
    return ChartKind::None;
}

int ChartHeight(ChartKind kind, int w) {
    const ChartKindInfo* info = FindChartKind(kind);
    // A kind with no row (None) falls back to the bar aspect, so ChartHeight(None, 1000) is 750.
    const ChartAspect aspect = info ? info->aspect : kBars;
    return (aspect.height * w) / aspect.width;
}

}  // namespace bp
