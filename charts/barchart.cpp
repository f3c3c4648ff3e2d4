#include "charts/barchart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/format.h"
#include "utility/truncate.h"

namespace bp {

using detail::TruncInt;

namespace {
// P's margins in text heights of the x-axis title: left, top, right (in from the image's right
// edge) and bottom (up from the image's bottom edge).
constexpr int kMarginLeft = 4;
constexpr int kMarginTop = 4;
constexpr int kMarginRight = 2;
constexpr int kMarginBottom = 5;
// The x-axis title's top, in its text heights above the image's bottom edge.
constexpr int kXTitleRise = 2;
// The grey (0 .. 255 on each channel) that a bar's colour is blended toward in its middle column.
constexpr int kBarLight = 240;
}  // namespace

BarFrame DrawBarFrame(Draw& d, const ChartPage& page, const std::string& yTitle, const std::string& xTitle,
                      const ChartInput& in) {
    const int w = page.w;
    const int H = page.H;
    const Font& font = page.font;

    // Axis titles: the y title reads upward, centred on the image's height; the x title is centred on
    // its width, two text heights above the bottom edge.
    Size ts = d.GetTextSize(yTitle, font);
    d.DrawText(ts.cy / 2, H / 2 + ts.cx / 2, 900, yTitle, font, Black);
    ts = d.GetTextSize(xTitle, font);
    d.DrawText(CentredX(w, ts.cx), H - kXTitleRise * ts.cy, xTitle, font, Black);

    BarFrame f;
    f.th = ts.cy;
    f.plot = Rect(kMarginLeft * f.th, kMarginTop * f.th, w - kMarginRight * f.th, H - kMarginBottom * f.th);
    const Rect& P = f.plot;

    d.DrawLine(P.left, P.bottom, P.right, P.bottom, 0, Black);
    d.DrawLine(P.right, P.bottom, P.right, P.top, 0, Black);
    d.DrawLine(P.right, P.top, P.left, P.top, 0, Black);
    d.DrawLine(P.left, P.top, P.left, P.bottom, 0, Black);

    // Title lines 2 and 3 inside the frame's top, each placed by its own text height.
    DrawPointTitles(d, page, in, P.top, 1);
    return f;
}

void DrawXTick(Draw& d, const Rect& plot, const Font& font, int x, const std::string& label) {
    Size ts = d.GetTextSize(label, font);
    d.DrawLine(x, plot.bottom, x, plot.bottom + ts.cy / 2, 0, Black);
    d.DrawText(x - ts.cx / 2, plot.bottom + ts.cy, label, font, Black);
}

void DrawYTick(Draw& d, const Rect& plot, const Font& font, int y, const std::string& label) {
    Size ts = d.GetTextSize(label, font);
    d.DrawLine(plot.left, y, plot.left - ts.cy / 2, y, 0, Black);
    d.DrawText(plot.left - 2 * ts.cy, y + ts.cx / 2, 900, label, font, Black);
}

void DrawBar(Draw& d, const Rect& r, Color c, bool shadow) {
    const int width = r.Width();
    auto blend = [](int k, double g) { return TruncInt(k + (kBarLight - k) * g + 0.5); };
    // Each column is the line from the foot up to the top, which covers its first point and stops
    // short of its last: rows r.top + 1 .. r.bottom. It is filled as a one-pixel rectangle, so that
    // the foot row lands on the frame's bottom edge whichever way the target walks a line.
    auto column = [&d](int x, int foot, int top, Color col) {
        if (foot > top) d.DrawRect(x, top + 1, 1, foot - top, col);
    };
    for (int x = r.left; x < r.right; x++) {
        double g = std::sin(((x - r.left) * std::numbers::pi) / width);
        column(x, r.bottom, r.top, Color(blend(c.GetR(), g), blend(c.GetG(), g), blend(c.GetB(), g)));
    }
    if (!shadow) return;
    const int y2 = std::min(r.bottom - 1, r.top + width / 2);
    for (int x = r.right; x < r.right + width / 8; x++) column(x, r.bottom - 1, y2, LtGray);
}

void DrawValueBar(Draw& d, const Rect& plot, int x, int hw, int yt, float v, const Font& labelFont, Color c,
                  bool shadow) {
    if (!(v > 0)) return;
    std::string label = Format("%.2f", double(v));
    Size ts = d.GetTextSize(label, labelFont);
    d.DrawText(x - ts.cx / 2, yt - ts.cy, label, labelFont, Black);
    DrawBar(d, Rect(x - hw, yt, x + hw, plot.bottom), c, shadow);
}

}  // namespace bp
