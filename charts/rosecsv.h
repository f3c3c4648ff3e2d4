#pragma once
// The wind rose of one point of a comma-separated wind-rose table: the same page as the dBase wind
// rose (titles, legend, rings, spokes, compass names, footer), drawn from other columns.
//
// Columns read (counted from 0, as the comma-separated reader leaves them): 3 mean wind speed (m/s);
// for direction sector j = 0 .. S - 1, 8 + 2j a percentage drawn as it stands (energy colour,
// clockwise half) and 9 + 2j, drawn as its share 100 x column / E of the total E of the 9 + 2j
// columns (frequency colour, counter-clockwise half). When E is 0 the frequency halves are 0 %.
// Spoke ends are named from the 16-point compass where a name stands exactly at their direction
// (all eight of N, NE, ..., NW for S = 8).

#include <span>
#include <string>

#include "charts/chartpage.h"
#include "charts/rose.h"
#include "framework/core/draw.h"

namespace bp {

/// Largest magnitude of a percentage the comma-separated rose draws (as the dBase rose's fractions).
inline constexpr double kRoseCsvMaxPercent = 100.0 * kRoseMaxFraction;

/// Columns a comma-separated wind-rose record needs for S = sectors: 2 S + 8 (columns 0 .. 2 S + 7);
/// 8 when S < 1.
long long RoseCsvColumns(int sectors);

/// The shares of the point's S = in.sectors sectors (energy: column 8 + 2j; frequency: 100 x column
/// 9 + 2j / E, 0 when E is 0), or why it cannot be drawn: no record can hold 2S + 8 columns, the
/// record lacks some of them, or, naming the first column at fault, an energy column is not a number
/// or beyond +-kRoseCsvMaxPercent, a 9 + 2j column is not a finite number, or a share is beyond
/// +-kRoseCsvMaxPercent. Every column is checked before E is taken.
Result<RoseShares> RoseCsvShares(const ChartInput& in);

/// Why the point cannot be drawn as a comma-separated wind rose; success when it can.
Status RoseCsvInputError(const ChartInput& in);

/// Draws the comma-separated wind-rose chart page of the point, w x w pixels with w = in.width, on d.
/// Draws nothing and fails with RoseCsvInputError's reason when the point cannot be drawn.
Status PaintRoseCsv(Draw& d, const ChartInput& in);

/// The comma-separated wind rose as a finished image: RenderChartOfKind(ChartKind::RoseCsv, in).
Result<Image> RenderRoseCsv(const ChartInput& in);

/// Sum over k = 0 .. 15 of column (k + 2) x column (k + 18), each float product added to a double
/// sum from 0.0; a pair with a column beyond the record adds nothing. No chart uses it.
double SectorSum(std::span<const float> values);
/// Always 0.0; the argument is ignored. No chart uses it.
double ZeroValue(int);

}  // namespace bp
