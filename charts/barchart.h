#pragma once
// The layout that the diurnal, monthly and distribution charts share inside the chart page: a
// vertical y-axis title at the image's left edge, an x-axis title near its bottom edge, a thin black
// frame around the plot rectangle P with title lines 2 and 3 inside its top, ticks with labels below
// and left of P, and shaded bars standing on P's bottom edge.
//
// Margins of P are multiples of th, the text height of the x-axis title in the chart font:
// P = (4 th, 4 th, w - 2 th, H - 5 th). Every text and line is black except the bars and their shadows.

#include <string>

#include "charts/chartpage.h"
#include "framework/core/draw.h"

namespace bp {

/// The plot rectangle of a bar chart and the text height that fixed its margins.
struct BarFrame {
    Rect plot;   ///< P, in image pixels
    int th = 0;  ///< text height of the x-axis title in the chart font
    int Wp() const { return plot.Width(); }
    int Hp() const { return plot.Height(); }
};

/// Draws the frame of a bar chart on an opened chart page: the y-axis title read upward and centred
/// on the image's height, the x-axis title centred two text heights above the bottom edge, the four
/// frame lines, title line 2 (in.latitude, in.longitude) and title line 3 (mean wind speed, column 3;
/// in.values must hold at least 4 columns). Returns P.
BarFrame DrawBarFrame(Draw& d, const ChartPage& page, const std::string& yTitle, const std::string& xTitle,
                      const ChartInput& in);

/// A tick half a label height down from P's bottom edge at x, and the label centred under it, one
/// label height below the edge.
void DrawXTick(Draw& d, const Rect& plot, const Font& font, int x, const std::string& label);

/// A tick half a label height left from P's left edge at y, and the label read upward, centred on it,
/// its box one label height left of the edge.
void DrawYTick(Draw& d, const Rect& plot, const Font& font, int y, const std::string& label);

/// A shaded bar: columns r.left .. r.right - 1, each covering rows r.top + 1 .. r.bottom (the line
/// from r.bottom up to r.top) in c blended toward grey 240 by sin(pi (x - r.left) / width). With
/// shadow, a light grey strip width / 8 wide right of the bar, covering rows y2 + 1 .. r.bottom - 1
/// with y2 = min(r.bottom - 1, r.top + width / 2); a bar at most half its width high has none. An
/// empty or reversed r draws nothing.
void DrawBar(Draw& d, const Rect& r, Color c, bool shadow);

/// A bar of value v centred on x, 2 hw columns wide, from yt down to P's bottom edge, with the label
/// "%.2f" of v in labelFont centred above it (label first). Nothing when v is not greater than 0.
void DrawValueBar(Draw& d, const Rect& plot, int x, int hw, int yt, float v, const Font& labelFont, Color c,
                  bool shadow);

}  // namespace bp
