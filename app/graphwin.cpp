#include "app/graphwin.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "framework/gui/qtconv.h"

namespace bp {

GraphWin::GraphWin(QWidget* owner) {
    Owner(owner);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphWin::PlaceOver(QWidget* owner) {
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) setScreen(screen);
    QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, m_image.GetWidth(), m_image.GetHeight());
    // Windows are placed in logical units, each devicePixelRatio device pixels wide: the chart's
    // device pixels need that many fewer, rounded up so that none is cut.
    double dpr = screen ? screen->devicePixelRatio() : 1.0;
    // The frame that the window manager adds, as the owner shows it.
    QSize frame = owner ? owner->frameGeometry().size() - owner->geometry().size() : QSize(0, 0);
    int cx = std::min(int(std::ceil(m_image.GetWidth() / dpr)), avail.width() - frame.width());
    int cy = std::min(int(std::ceil(m_image.GetHeight() / dpr)), avail.height() - frame.height());
    SetRect(RectC(0, 0, std::max(cx, 1), std::max(cy, 1)));
    QPoint centre = owner ? owner->geometry().center() : avail.center();
    QRect r(0, 0, cx + frame.width(), cy + frame.height());
    r.moveCenter(centre);
    // Kept within the available area.
    r.moveLeft(std::clamp(r.left(), avail.left(), std::max(avail.left(), avail.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - r.height())));
    move(r.topLeft());
}

void GraphWin::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_image.IsEmpty()) return;
    // Drawn at the window's own device-pixel ratio, the image covers one device pixel per pixel.
    QImage chart = ToQImage(m_image);
    chart.setDevicePixelRatio(devicePixelRatioF());
    p.drawImage(QPointF(0, 0), chart);
}

void ShowChart(const Image& chart, QWidget* owner) {
    GraphWin win(owner);
    win.m_image = chart;
    win.PlaceOver(owner);
    win.RunAppModal();
}

}  // namespace bp
