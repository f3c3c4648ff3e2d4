#pragma once
// The chart window: shows one chart at its own size, centred over the main window, until closed.

#include "framework/core/image.h"
#include "framework/widgets/topwindow.h"

namespace bp {

class GraphWin : public TopWindow {
public:
    GraphWin();
    /// The chart shown; painted at the client area's top-left corner without scaling.
    Image m_image;
    /// Sizes the client area to the chart, cut to the screen's available area, centred over owner.
    void PlaceOver(QWidget* owner);

protected:
    void paintEvent(QPaintEvent*) override;
};

/// Shows a chart in a modal chart window over owner; returns when the user closes it.
void ShowChart(const Image& chart, QWidget* owner);

}  // namespace bp
