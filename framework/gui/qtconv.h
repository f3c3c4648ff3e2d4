#pragma once
// Named conversions between the framework's value types and Qt's (framework-internal and window code).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <string>

#include "framework/core/color.h"
#include "framework/core/draw.h"
#include "framework/core/geom.h"
#include "framework/core/image.h"

namespace bp {

inline QColor ToQColor(Color c) { return c.IsNull() ? QColor() : QColor(c.GetR(), c.GetG(), c.GetB()); }
inline Color FromQColor(const QColor& c) { return c.isValid() ? Color(c.red(), c.green(), c.blue()) : Null; }
inline QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }
inline Rect FromQRect(const QRect& r) { return RectC(r.x(), r.y(), r.width(), r.height()); }
inline QSize ToQSize(Size s) { return QSize(s.cx, s.cy); }
inline Size FromQSize(QSize s) { return Size(s.width(), s.height()); }
inline QPoint ToQPoint(Point p) { return QPoint(p.x, p.y); }
inline QString ToQString(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string FromQString(const QString& s) { return s.toUtf8().toStdString(); }

/// Qt font for a framework font: face and pixel height.
QFont ToQFont(const Font& f);

/// A QImage that reads the image's pixels in place (no copy); valid while the image lives.
inline QImage ToQImage(const Image& img) {
    if (img.IsEmpty()) return QImage();
    return QImage(reinterpret_cast<const uchar*>(img.Begin()), img.GetWidth(), img.GetHeight(),
                  qsizetype(img.GetWidth()) * 4, QImage::Format_ARGB32);
}

/// An image with the pixels of a QImage (converted to non-premultiplied ARGB32).
Image FromQImage(const QImage& q);

}  // namespace bp
