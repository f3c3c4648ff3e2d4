#pragma once
// What the chart tests share: each chart's entries reached by its kind, and the geometry of the
// rendered charts.
#include <string>

#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "framework/core/image.h"

namespace bp::test {

// Each chart's entries, reached by its kind so that the tests name every renderer once, here.
// A reason is empty when the chart accepts the point.

/// The name of a chart kind, for traces.
const char* KindName(ChartKind kind);
/// Why the chart of this kind cannot draw the point.
std::string InputError(ChartKind kind, const ChartInput& in);
/// Draws the chart of this kind on d; the reason it refuses the point instead.
std::string DrawChart(ChartKind kind, Draw& d, const ChartInput& in);

/// A finished chart image, or the reason there is none.
struct Rendered {
    Image image;
    std::string error;
    bool Ok() const { return error.empty(); }
};
/// The chart of this kind as a finished image.
Rendered Render(ChartKind kind, const ChartInput& in);

// Geometry of the charts as they are rendered, from the text sizes of the installed fonts.

/// The plot rectangle P of a bar chart w wide with this x-axis title.
Rect InstalledPlot(int w, const std::string& xTitle);
/// The centre of a wind rose w wide whose title line 1 names this hub height.
Point InstalledRoseCentre(int w, double hubHeight);

}  // namespace bp::test
