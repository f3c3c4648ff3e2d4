#pragma once
// A chart of any kind: the input check, the painter and the renderer of the chart kind given.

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
/// The chart of this kind as a finished image, as the kind's own renderer makes it.
Result<Image> RenderChartOfKind(ChartKind kind, const ChartInput& in);

}  // namespace bp
