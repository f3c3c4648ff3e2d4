#pragma once
// The diurnal and monthly charts of one point of a dBase table: the mean wind speed by hour of the
// day (24 bars, hours 1 to 24 GMT, columns 4 to 27) or by month (12 bars, January to December,
// columns 4 to 15), each bar with its value above it, in the bar-chart frame. Column 3 is the mean
// wind speed of title line 3. The y axis has one band per whole number of m/s from lo to hi.

#include <span>
#include <string>

#include "charts/chartpage.h"
#include "framework/core/draw.h"

namespace bp {

/// Largest wind-speed magnitude (m/s) in a bar column that the diurnal and monthly charts draw;
/// beyond it the y axis would need thousands of labels.
inline constexpr double kMaxBarSpeed = 1000.0;

/// Columns a diurnal record needs (0 .. 27) and a monthly one (0 .. 15).
inline constexpr int kDiurnalColumns = 28;
inline constexpr int kMonthlyColumns = 16;

/// The y scale of a diurnal or monthly chart: one band of s pixels per integer from lo to hi.
struct SpeedScale {
    int lo = 100;  ///< lowest integer on the axis, its band the lowest
    int hi = 0;    ///< highest integer on the axis, its band the highest
    double s = 0;  ///< band height in pixels
};

/// The y scale of bar values (m/s, each finite and within +-kMaxBarSpeed) over a plot height Hp: lo is
/// the smallest value truncated toward zero but at most 100, hi one more than the largest truncated
/// value but at least 1, s = Hp / (hi + 1 - lo).
SpeedScale SpeedAxis(std::span<const float> bars, int Hp);

/// Why the point cannot be drawn as a diurnal chart (fewer than 28 columns, or an hourly speed that
/// is not a number or beyond +-kMaxBarSpeed); success when it can.
Status DiurnalInputError(const ChartInput& in);
/// The same for the monthly chart (16 columns, monthly speeds in columns 4 to 15).
Status MonthlyInputError(const ChartInput& in);

/// Draws the diurnal chart page of the point, w x (3 w) / 4 pixels with w = in.width, on d. Draws
/// nothing and fails with DiurnalInputError's reason when the point cannot be drawn.
Status PaintDiurnal(Draw& d, const ChartInput& in);
/// Draws the monthly chart page of the point; as PaintDiurnal, with MonthlyInputError.
Status PaintMonthly(Draw& d, const ChartInput& in);

/// The diurnal chart as a finished image: RenderChartOfKind(ChartKind::Diurnal, in).
Result<Image> RenderDiurnal(const ChartInput& in);
/// The monthly chart as a finished image: RenderChartOfKind(ChartKind::Monthly, in).
Result<Image> RenderMonthly(const ChartInput& in);

}  // namespace bp
