/*
 * Turns a wind-rose row into per-sector energy and frequency percentages for the shared rose
 * drawing. RoseCsvShares reads sector j's energy from column 8 + 2j and its raw frequency from
 * column 9 + 2j, and rescales each frequency to its percent of the total of all frequency columns.
 * The error check, drawing and rendering calls each rebuild the shares from the input.
 */
#include "app/rosecsv.h"

#include <cmath>

#include "framework/format.h"

namespace bp {

RoseShares RoseCsvShares(const ChartInput& in) {
    RoseShares shares;
    // A negative sector count is taken as zero.
    const long long S = in.sectors > 0 ? in.sectors : 0;
    const long long have = static_cast<long long>(in.values.size());
    if (have < 2 * S + 8) {
        shares.error = MissingColumnsError("wind rose", 2 * S + 8, have);
        return shares;
    }
    auto column = [&](long long k) { return in.values[size_t(k)]; };
    double E = 0.0;
    for (long long j = 0; j < S; j++) E += double(column(9 + 2 * j));
    for (long long j = 0; j < S; j++) {
        double energy = double(column(8 + 2 * j));
        // For example, two sectors with raw frequencies 3 and 1 give E = 4 and shares of 75 and
        // 25; every share is 0 when E is 0.
        double freq = E == 0.0 ? 0.0 : 100.0 * double(column(9 + 2 * j)) / E;
        // Written as a negated comparison so that NaN also fails.
        if (!(std::fabs(energy) <= kRoseCsvMaxPercent)) {
            shares.error = Format("The wind rose cannot draw column %lld: %g is not a percentage from %g to %g",
                                  8 + 2 * j, energy, -kRoseCsvMaxPercent, kRoseCsvMaxPercent);
            return {{}, {}, shares.error};
        }
        if (!(std::fabs(freq) <= kRoseCsvMaxPercent)) {
            shares.error = Format("The wind rose cannot draw column %lld: %g is %g %% of the sector total %g, not a "
                                  "percentage from %g to %g",
                                  9 + 2 * j, double(column(9 + 2 * j)), freq, E, -kRoseCsvMaxPercent,
                                  kRoseCsvMaxPercent);
            return {{}, {}, shares.error};
        }
        shares.energy.push_back(energy);
        shares.freq.push_back(freq);
    }
    return shares;
}

std::string RoseCsvInputError(const ChartInput& in) { return RoseCsvShares(in).error; }

std::string DrawRoseCsv(Draw& d, const ChartInput& in) { return DrawRoseShares(d, in, RoseCsvShares(in)); }

ChartResult RenderRoseCsv(const ChartInput& in) { return RenderRoseShares(in, RoseCsvShares(in)); }

double SectorSum(std::span<const float> values) {
    double sum = 0.0;
    for (size_t k = 0; k < 16 && k + 18 < values.size(); k++) sum += values[k + 2] * values[k + 18];
    return sum;
}

double ZeroValue(int) { return 0.0; }

}  // namespace bp
