#include "framework/gui/imagedraw.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "framework/gui/qtconv.h"

namespace bp {

QFont ToQFont(const Font& f) {
    QFont q(ToQString(f.GetFaceName()));
    q.setPixelSize(f.GetHeight() > 0 ? f.GetHeight() : kStdFontHeight);
    q.setBold(f.IsBold());
    q.setStyleStrategy(QFont::PreferAntialias);
    return q;
}

Image FromQImage(const QImage& q) {
    QImage c = q.convertToFormat(QImage::Format_ARGB32);
    ImageBuffer b(c.width(), c.height());
    for (int y = 0; y < c.height(); y++) memcpy(b[y], c.constScanLine(y), size_t(c.width()) * 4);
    return Image(std::move(b));
}

Size GetTextSize(const std::string& text, const Font& font) {
    QFontMetrics fm(ToQFont(font));
    return Size(fm.horizontalAdvance(ToQString(text)), fm.height());
}

// The pixels live in an ImageBuffer; QPainter draws on a QImage that wraps them in place.
// Painting uses the premultiplied format (Qt's fast path); opaque pixels are the same in both
// forms, and TakeImage turns the few partly transparent ones back. The buffer starts transparent.
struct ImageDraw::Impl {
    ImageBuffer buffer;
    QImage qimage;
    QPainter painter;

    void Setup() {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
    }
    void SetPen(int width, Color c) {
        if (c.IsNull())
            painter.setPen(Qt::NoPen);
        else {
            QPen pen(ToQColor(c));
            pen.setWidth(width > 0 ? width : 0);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
        }
    }
    void SetBrush(Color c) { painter.setBrush(c.IsNull() ? QBrush(Qt::NoBrush) : QBrush(ToQColor(c))); }
};

namespace {

// True when no pixel is transparent or partly so: the alpha bytes of all pixels ANDed together are
// 255. Whole words at a time, which the compiler vectorises.
bool Opaque(const ImageBuffer& b) {
    uint32_t all = 0xFFFFFFFF;
    const RGBA* p = b.Begin();
    const size_t n = b.GetLength();
    for (size_t i = 0; i < n; i++) {
        uint32_t w;
        std::memcpy(&w, p + i, sizeof w);
        all &= w;
    }
    const RGBA alphaOnly{0, 0, 0, 255};
    uint32_t alpha;
    std::memcpy(&alpha, &alphaOnly, sizeof alpha);
    return (all & alpha) == alpha;
}

}  // namespace

ImageDraw::ImageDraw(int cx, int cy) : m(std::make_unique<Impl>()) {
    m->buffer.Create(cx, cy);
    if (cx > 0 && cy > 0) {
        m->qimage = QImage(reinterpret_cast<uchar*>(m->buffer.Begin()), cx, cy, qsizetype(cx) * 4,
                           QImage::Format_ARGB32_Premultiplied);
        if (m->qimage.isNull() || !m->painter.begin(&m->qimage)) throw std::bad_alloc();
        m->Setup();
    }
}

ImageDraw::~ImageDraw() {
    if (m && m->painter.isActive()) m->painter.end();
}

Size ImageDraw::GetSize() const { return m->buffer.GetSize(); }

Image ImageDraw::TakeImage() {
    if (m->painter.isActive()) m->painter.end();
    m->qimage = QImage();
    if (Opaque(m->buffer)) return Image(std::move(m->buffer));
    for (RGBA* p = m->buffer.Begin(); p != m->buffer.End(); ++p) {
        if (p->a != 255 && p->a != 0) {
            p->r = uint8_t(std::min(255, p->r * 255 / p->a));
            p->g = uint8_t(std::min(255, p->g * 255 / p->a));
            p->b = uint8_t(std::min(255, p->b * 255 / p->a));
        }
    }
    return Image(std::move(m->buffer));
}

void ImageDraw::DrawRectOp(int x, int y, int cx, int cy, Color c) {
    if (c.IsNull() || cx <= 0 || cy <= 0 || !m->painter.isActive()) return;
    m->painter.fillRect(QRect(x, y, cx, cy), ToQColor(c));
}

void ImageDraw::DrawLineOp(int x1, int y1, int x2, int y2, int width, Color c) {
    if (c.IsNull() || !m->painter.isActive()) return;
    m->SetPen(width, c);
    // Qt covers the same pixels of a thin line whichever end it starts from: the end lower along the
    // line's longer axis (x on a tie) is covered, the other is not. Here a line covers its first point
    // and stops short of its last, so a line running the other way is drawn from its last point, then
    // its first point is added and the pixel under its last point put back.
    const int dx = x2 - x1, dy = y2 - y1;
    const bool backward = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    if (width > 1 || !backward) {
        m->painter.drawLine(x1, y1, x2, y2);
        return;
    }
    const Size size = m->buffer.GetSize();
    const bool lastInside = x2 >= 0 && y2 >= 0 && x2 < size.cx && y2 < size.cy;
    const RGBA under = lastInside ? m->buffer[y2][x2] : RGBA{};
    m->painter.drawLine(x2, y2, x1, y1);
    m->painter.drawPoint(x1, y1);
    if (lastInside) m->buffer[y2][x2] = under;
}

void ImageDraw::DrawPolylineOp(const Point* pts, int count, int width, Color c) {
    if (c.IsNull() || count < 2 || !m->painter.isActive()) return;
    QPolygon poly(count);
    for (int i = 0; i < count; i++) poly.setPoint(i, pts[i].x, pts[i].y);
    m->SetPen(width, c);
    m->painter.drawPolyline(poly);
}

void ImageDraw::DrawPolygonOp(const Point* pts, int count, Color fill, int width, Color outline) {
    if (count < 1 || !m->painter.isActive()) return;
    QPolygon poly(count);
    for (int i = 0; i < count; i++) poly.setPoint(i, pts[i].x, pts[i].y);
    m->SetPen(width, width < 0 ? Null : outline);
    m->SetBrush(fill);
    m->painter.drawPolygon(poly);
}

void ImageDraw::DrawEllipseOp(const Rect& r, Color fill, int pen, Color pencolor) {
    if (!m->painter.isActive()) return;
    bool outlined = !pencolor.IsNull() && pen >= 0;
    m->SetPen(pen, outlined ? pencolor : Null);
    m->SetBrush(fill);
    // A pen draws on the right and bottom edge pixels; keep the ellipse inside r.
    QRect q = ToQRect(r);
    if (outlined) q.adjust(0, 0, -1, -1);
    m->painter.drawEllipse(q);
}

void ImageDraw::DrawTextOp(int x, int y, int angle, const std::string& text, const Font& font, Color ink) {
    if (ink.IsNull() || text.empty() || !m->painter.isActive()) return;
    QFont qf = ToQFont(font);
    QFontMetrics fm(qf);
    m->painter.setFont(qf);
    m->painter.setPen(ToQColor(ink));
    if (angle == 0) {
        m->painter.drawText(x, y + fm.ascent(), ToQString(text));
        return;
    }
    m->painter.save();
    m->painter.translate(x, y);
    m->painter.rotate(-angle / 10.0);
    m->painter.drawText(0, fm.ascent(), ToQString(text));
    m->painter.restore();
}

void ImageDraw::DrawImageOp(int x, int y, int cx, int cy, const Image& img, const Rect& src) {
    if (img.IsEmpty() || !m->painter.isActive()) return;
    m->painter.drawImage(QRect(x, y, cx, cy), ToQImage(img), ToQRect(src));
}

Size ImageDraw::GetTextSizeOp(const std::string& text, const Font& font) const { return bp::GetTextSize(text, font); }

}  // namespace bp
