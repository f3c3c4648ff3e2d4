#pragma once
// The distribution chart of one point of a dBase table: the histogram of wind-speed frequencies in
// 1 m/s bins as 22 shaded bars, and over it the Weibull probability density of the point as a dark
// red curve, in the bar-chart frame. The x axis runs from 0 m/s at P's left edge to 21 m/s at its
// right edge; the y axis from 0 at P's bottom to 0.25 (per 1 m/s bin, or per m/s) at its top.
//
// Columns read (counted from 0): 3 mean wind speed (m/s); 5 Weibull scale C (m/s); 6 Weibull shape K;
// 7 + j the fraction of the time (0 .. 1) in speed bin j = 0 .. 21, bin 21 holding everything above
// 20 m/s.

#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "framework/core/draw.h"

namespace bp {

/// Number of columns a distribution record must hold (0 .. 28).
inline constexpr int kDistributionColumns = 29;

/// The Weibull curve over the plot rectangle P: one point per pixel column P.left .. P.right - 1 at
/// y = trunc(P.bottom - 4 Hp f(s)), f the Weibull density with scale C (m/s) and shape K at the
/// column's speed s = 21 px / Wp. Columns where the density is not finite (s = 0 for K < 1, C = 0,
/// non-finite C or K) are left out; y is held within -H .. 2 H, outside the image of height H.
std::vector<Point> WeibullCurve(const Rect& plot, double C, double K, int H);

/// Why the point cannot be drawn as a distribution chart (fewer than 29 columns); success when it
/// can.
Status DistributionInputError(const ChartInput& in);

/// Draws the distribution chart page of the point, w x (3 w) / 4 pixels with w = in.width, on d. Draws
/// nothing and fails with DistributionInputError's reason when the point cannot be drawn.
Status PaintDistribution(Draw& d, const ChartInput& in);

/// The distribution chart as a finished image: RenderChartOfKind(ChartKind::Distribution, in).
Result<Image> RenderDistribution(const ChartInput& in);

}  // namespace bp
