#pragma once
// A chart of any kind, through its row of the table of chart kinds: the input check, the painter and
// the one renderer of every chart.

#include "charts/chartkinds.h"
#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp {

/// Why the point cannot be drawn as a chart of this kind (the kind's own input check); ChartKind::None
/// fails with "No chart for this table".
Status ChartInputError(ChartKind kind, const ChartInput& in);
/// Draws the chart page of this kind on d, as the kind's own painter does.
Status PaintChartOfKind(ChartKind kind, Draw& d, const ChartInput& in);
/// The chart of this kind as a finished image of in.width x ChartHeight(kind, in.width) pixels. The
/// reason comes back instead when the width is outside the chart widths, the point fails the kind's
/// input check (checked in this order, before any image is made) or the image cannot be allocated.
Result<Image> RenderChartOfKind(ChartKind kind, const ChartInput& in);

}  // namespace bp
