#pragma once
// The chart window: shows one chart, pixel for pixel, centred over the main window, until closed.

#include "framework/core/image.h"
#include "framework/widgets/topwindow.h"

namespace bp {

class GraphWin : public TopWindow {
public:
    /// `owner`: the window the chart window belongs to and is kept above (the main window).
    explicit GraphWin(QWidget* owner = nullptr);
    /// The chart shown at the client area's top-left corner, chart pixel (x, y) on device pixel (x, y)
    /// whatever the screen's scale factor.
    Image m_image;
    /// Sizes the client area to the chart's device pixels in the window's logical units, cut to the
    /// screen's available area, and centres the window over owner.
    void PlaceOver(QWidget* owner);

protected:
    void paintEvent(QPaintEvent*) override;
};

/// Shows a chart in a modal chart window owned by owner; returns when the user closes it.
void ShowChart(const Image& chart, QWidget* owner);

}  // namespace bp
