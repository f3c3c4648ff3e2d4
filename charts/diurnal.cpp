/*
 * Draws the diurnal and monthly bar charts with one painter, each chart described by a SpeedChart
 * record that holds its kind, titles, bar count and x labels. The public entry points pick
 * kDiurnal or kMonthly. PaintSpeedChart passes InputError's status to PaintChart, which calls
 * PaintSpeedPage with the page height. The page reads its bar values through Bars, so the column
 * check must come first. SpeedAxis turns the bar values into integer bands that the y ticks and
 * the bar tops share.
 */
#include "charts/diurnal.h"

#include <algorithm>
#include <cmath>

#include "charts/anychart.h"
#include "charts/barchart.h"
#include "framework/core/format.h"
#include "utility/truncate.h"

namespace bp {

using detail::TruncInt;

namespace {

// Both charts' bars start at this column, so N is the chart's column count minus 4: 24 for
// diurnal, 12 for monthly.
constexpr int kFirstBarColumn = 4;
// Height of the small value labels, as a fraction of the chart font's.
constexpr double kSmallLabelScale = 0.7;

const char* const kMonthLabels[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// What sets the two twins apart.
struct SpeedChart {
    ChartKind kind;
    const char* name;   // for reasons: "diurnal chart"
    const char* title;  // title line 1, with the hub height
    const char* xTitle;
    int bars;                     // N, in columns 4 .. 3 + N
    bool smallLabels;             // value labels at kSmallLabelScale of the chart font's height
    std::string (*label)(int k);  // x label of position k = 1 .. N
};

const SpeedChart kDiurnal = {ChartKind::Diurnal,
                             "diurnal chart",
                             "Diurnally-Averaged Wind Speed (m/s) At %.0f m AGL",
                             "Hour of Day (GMT)",
                             kDiurnalColumns - kFirstBarColumn,
                             true,
                             [](int k) { return Format("%d", k); }};
// The label callback indexes kMonthLabels with k - 1, so positions 1 .. 12 read JAN .. DEC.
const SpeedChart kMonthly = {ChartKind::Monthly,
                             "monthly chart",
                             "Monthly-Averaged Wind Speed (m/s) At %.0f m AGL",
                             "Month",
                             kMonthlyColumns - kFirstBarColumn,
                             false,
                             [](int k) { return Format("%s", kMonthLabels[k - 1]); }};

// Reads columns 4 .. 3 + N, which are in bounds only after MissingColumnsError has passed, as
// InputError checks before calling it.
std::span<const float> Bars(const SpeedChart& chart, const ChartInput& in) {
    return in.values.subspan(kFirstBarColumn, size_t(chart.bars));
}

Status InputError(const SpeedChart& chart, const ChartInput& in) {
    if (Status columns = MissingColumnsError(chart.name, kFirstBarColumn + chart.bars, in); !columns.ok())
        return columns;
    std::span<const float> bars = Bars(chart, in);
    // A NaN fails the <= test, so it is refused along with magnitudes beyond kMaxBarSpeed; the
    // message names the first bad column.
    for (size_t k = 0; k < bars.size(); k++)
        if (!(std::fabs(bars[k]) <= kMaxBarSpeed))
            return Status::Error(Format("The %s cannot draw column %d: %g is not a wind speed from %g to %g m/s",
                                        chart.name, kFirstBarColumn + int(k), double(bars[k]), -kMaxBarSpeed,
                                        kMaxBarSpeed));
    return {};
}

// The page of a checked point, H pixels high.
void PaintSpeedPage(Draw& d, const ChartInput& in, const SpeedChart& chart, int H) {
    const int w = in.width;
    const int N = chart.bars;
    const std::span<const float> bars = Bars(chart, in);

    ChartPage page = OpenChartPage(d, w, H, Format(chart.title, in.hubHeight));
    const BarFrame f = DrawBarFrame(d, page, "Wind Speed (m/s)", chart.xTitle, in);
    const Rect& P = f.plot;
    const int Wp = f.Wp(), Hp = f.Hp();

    // Position k sits in the middle of slot k of N; its bar fills half the slot.
    auto centre = [&](int k) { return P.left + (Wp * k) / N - Wp / (2 * N); };
    // For Wp = 480 and N = 24, each slot is 20 px, centre(1) = P.left + 10 and hw = 5, so each bar
    // is 10 px wide.
    const int hw = Wp / (4 * N);

    for (int k = 1; k <= N; k++) DrawXTick(d, P, page.font, centre(k), chart.label(k));

    const SpeedScale scale = SpeedAxis(bars, Hp);
    // Tick k sits at the middle of its band, (k - lo + 0.5) s above P.bottom, rounded by adding
    // 0.5 before truncating.
    for (int k = scale.lo; k <= scale.hi; k++)
        DrawYTick(d, P, page.font, TruncInt(P.bottom - (k - scale.lo) * scale.s - scale.s / 2 + 0.5), Format("%d", k));

    Font labelFont = page.font;
    // The font height is scaled by 0.7 and truncated; the monthly chart keeps the full font.
    if (chart.smallLabels) labelFont.Height(TruncInt(page.font.GetHeight() * kSmallLabelScale));
    const int bands = scale.hi + 1 - scale.lo;
    for (int k = 1; k <= N; k++) {
        float v = bars[size_t(k - 1)];
        // Zero, negative and NaN values draw no bar, though negatives still lower lo through
        // SpeedAxis.
        if (!(v > 0)) continue;
        // This uses the same band measure as the ticks, so a value equal to integer k reaches tick
        // k: with lo = 3, v = 5 tops out 2.5 bands up.
        int yt = TruncInt(P.bottom - Hp * (double(v) - scale.lo + 0.5) / bands + 0.5);
        DrawValueBar(d, P, centre(k), hw, yt, v, labelFont, in.colEnergy, in.shadow);
    }

    CloseChartPage(d, page, P.right);
}

Status PaintSpeedChart(Draw& d, const ChartInput& in, const SpeedChart& chart) {
    return PaintChart(d, chart.kind, in, InputError(chart, in),
                      [&](Draw& target, int H) { PaintSpeedPage(target, in, chart, H); });
}

}  // namespace

// Because lo starts at 100 and hi at 0, lo never exceeds 100 and hi is at least 1 after the
// increment. For bars 3.7 and 8.2, lo = 3 and hi = 9, giving seven bands and s = Hp / 7.
SpeedScale SpeedAxis(std::span<const float> bars, int Hp) {
    SpeedScale scale;
    for (float v : bars) {
        int t = TruncInt(double(v));
        scale.lo = std::min(scale.lo, t);
        scale.hi = std::max(scale.hi, t);
    }
    scale.hi += 1;
    scale.s = double(Hp) / (scale.hi + 1 - scale.lo);
    return scale;
}

Status DiurnalInputError(const ChartInput& in) { return InputError(kDiurnal, in); }
Status MonthlyInputError(const ChartInput& in) { return InputError(kMonthly, in); }

Status PaintDiurnal(Draw& d, const ChartInput& in) { return PaintSpeedChart(d, in, kDiurnal); }
Status PaintMonthly(Draw& d, const ChartInput& in) { return PaintSpeedChart(d, in, kMonthly); }

Result<Image> RenderDiurnal(const ChartInput& in) { return RenderChartOfKind(ChartKind::Diurnal, in); }
Result<Image> RenderMonthly(const ChartInput& in) { return RenderChartOfKind(ChartKind::Monthly, in); }

}  // namespace bp
