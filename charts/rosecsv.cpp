#include "charts/rosecsv.h"

#include <cmath>
#include <string>
#include <utility>

#include "charts/anychart.h"
#include "framework/core/format.h"

namespace bp {

namespace {
// A value as messages show it: "%g", except that a NaN reads "nan" whatever the sign %g would give it.
std::string ValueText(double v) { return std::isnan(v) ? "nan" : Format("%g", v); }
}  // namespace

long long RoseCsvColumns(int sectors) { return 2LL * (sectors > 0 ? sectors : 0) + 8; }

Result<RoseShares> RoseCsvShares(const ChartInput& in) {
    RoseShares shares;
    const long long S = in.sectors > 0 ? in.sectors : 0;
    const long long needed = RoseCsvColumns(in.sectors);
    const long long have = static_cast<long long>(in.values.size());
    if (Status sectors = RoseSectorsError(in.sectors, needed); !sectors.ok()) return sectors;
    if (Status columns = MissingColumnsError("wind rose", needed, have); !columns.ok()) return columns;
    auto column = [&](long long k) { return in.values[size_t(k)]; };
    auto refuse = [](std::string why) { return Status::Error(std::move(why)); };
    // Each column is checked before the total is taken: one product that is not a finite number
    // (0 x inf, a value beyond the float range) would make every share NaN and hide which it was.
    for (long long j = 0; j < S; j++) {
        double energy = double(column(8 + 2 * j));
        if (!(std::fabs(energy) <= kRoseCsvMaxPercent))
            return refuse(Format("The wind rose cannot draw column %lld: %s is not a percentage from %g to %g",
                                 8 + 2 * j, ValueText(energy).c_str(), -kRoseCsvMaxPercent, kRoseCsvMaxPercent));
        double product = double(column(9 + 2 * j));
        if (!std::isfinite(product))
            return refuse(Format("The wind rose cannot draw column %lld: %s is not a finite number", 9 + 2 * j,
                                 ValueText(product).c_str()));
    }
    double E = 0.0;
    for (long long j = 0; j < S; j++) E += double(column(9 + 2 * j));
    for (long long j = 0; j < S; j++) {
        double freq = E == 0.0 ? 0.0 : 100.0 * double(column(9 + 2 * j)) / E;
        if (!(std::fabs(freq) <= kRoseCsvMaxPercent))
            return refuse(
                Format("The wind rose cannot draw column %lld: %g is %g %% of the sector total %g, not a "
                       "percentage from %g to %g",
                       9 + 2 * j, double(column(9 + 2 * j)), freq, E, -kRoseCsvMaxPercent, kRoseCsvMaxPercent));
        shares.energy.push_back(double(column(8 + 2 * j)));
        shares.freq.push_back(freq);
    }
    return shares;
}

Status RoseCsvInputError(const ChartInput& in) { return RoseCsvShares(in).status(); }

Status PaintRoseCsv(Draw& d, const ChartInput& in) { return PaintRoseShares(d, in, RoseCsvShares(in)); }

Result<Image> RenderRoseCsv(const ChartInput& in) { return RenderChartOfKind(ChartKind::RoseCsv, in); }

double SectorSum(std::span<const float> values) {
    double sum = 0.0;
    for (size_t k = 0; k < 16 && k + 18 < values.size(); k++) sum += values[k + 2] * values[k + 18];
    return sum;
}

double ZeroValue(int) { return 0.0; }

}  // namespace bp
