#include "charts/distribution.h"

#include <algorithm>
#include <cmath>

#include "charts/anychart.h"
#include "charts/barchart.h"
#include "framework/core/format.h"
#include "utility/truncate.h"

namespace bp {

using detail::ClampInt;
using detail::TruncInt;

namespace {
constexpr int kFirstBinColumn = 7;
constexpr int kBins = 22;
// The x axis runs from 0 m/s at P's left edge to this speed at its right edge, a tick every 1 m/s.
constexpr int kAxisSpeed = 21;
// The y axis runs from 0 at P's bottom edge to this density (per 1 m/s bin, or per m/s) at its top,
// in kDensityBands equal bands.
constexpr double kDensityTop = 0.25;
constexpr int kDensityBands = 5;
}  // namespace

std::vector<Point> WeibullCurve(const Rect& plot, double C, double K, int H) {
    const int Wp = plot.Width(), Hp = plot.Height();
    std::vector<Point> pts;
    pts.reserve(size_t(std::max(Wp, 0)));
    for (int px = 0; px < Wp; px++) {
        double s = (px * double(kAxisSpeed)) / Wp;
        double dens = ((K / C) * (Hp / kDensityTop)) * std::pow(s / C, K - 1.0) * std::exp(-std::pow(s / C, K));
        if (!std::isfinite(dens)) continue;
        pts.emplace_back(plot.left + px, ClampInt(TruncInt(plot.bottom - dens), -H, 2 * H));
    }
    return pts;
}

Status DistributionInputError(const ChartInput& in) {
    return MissingColumnsError("distribution chart", kDistributionColumns, in);
}

namespace {

// The page of a checked point, H pixels high.
void PaintDistributionPage(Draw& d, const ChartInput& in, int H) {
    const int w = in.width;
    const std::span<const float> v = in.values;

    ChartPage page =
        OpenChartPage(d, w, H, Format("Climatological Weibull Distribution and Histogram (%.0f m AGL)", in.hubHeight));
    const Font& font = page.font;
    const BarFrame f = DrawBarFrame(d, page, "Frequency", "Wind Speed (m/s)", in);
    const Rect& P = f.plot;
    const int Wp = f.Wp(), Hp = f.Hp();

    // The Weibull parameters on the rows of title lines 2 and 3, their right ends at x = Wp.
    std::string lineC = Format("Weibull C = %.2f", double(v[5]));
    Size ts = d.GetTextSize(lineC, font);
    d.DrawText(Wp - ts.cx, P.top + ts.cy, lineC, font, Black);
    std::string lineK = Format("Weibull K = %.2f", double(v[6]));
    ts = d.GetTextSize(lineK, font);
    d.DrawText(Wp - ts.cx, P.top + 2 * ts.cy, lineK, font, Black);

    // Ticks at whole speeds 0 .. 21 m/s; the last one, on P's right edge, is labelled ">20".
    for (int k = 0; k <= kAxisSpeed; k++)
        DrawXTick(d, P, font, P.left + (Wp * k) / kAxisSpeed,
                  k < kAxisSpeed ? Format("%d", k) : Format(">%d", kAxisSpeed - 1));
    for (int k = 0; k <= kDensityBands; k++)
        DrawYTick(d, P, font, TruncInt(P.bottom - (Hp * k) / double(kDensityBands) + 0.5),
                  Format("%.2f", kDensityTop * k / kDensityBands));

    // Bin j's bar is centred between the ticks j and j + 1 and covers half the interval; bin 21 stands
    // in the right margin. A very tall bar is cut off above the image.
    const int hw = Wp / (4 * kAxisSpeed);
    for (int j = 0; j < kBins; j++) {
        float bin = v[size_t(kFirstBinColumn + j)];
        if (!(bin > 0)) continue;
        int xc = P.left + (Wp * (j + 1)) / kAxisSpeed - Wp / (2 * kAxisSpeed);
        int yt = std::max(TruncInt(P.bottom - double(bin) / kDensityTop * Hp + 0.5), -page.H);
        DrawBar(d, Rect(xc - hw, yt, xc + hw, P.bottom), in.colEnergy, in.shadow);
    }

    std::vector<Point> curve = WeibullCurve(P, double(v[5]), double(v[6]), page.H);
    if (curve.size() >= 2) d.DrawPolyline(curve, 2, Red);

    CloseChartPage(d, page, P.right);
}

}  // namespace

Status PaintDistribution(Draw& d, const ChartInput& in) {
    return PaintChart(d, ChartKind::Distribution, in, DistributionInputError(in),
                      [&](Draw& target, int H) { PaintDistributionPage(target, in, H); });
}

Result<Image> RenderDistribution(const ChartInput& in) { return RenderChartOfKind(ChartKind::Distribution, in); }

}  // namespace bp
