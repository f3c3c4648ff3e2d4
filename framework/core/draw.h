#pragma once
// The drawing interface that charts and image routines draw on, and a recording target for tests.
// Coordinates are integer pixels, x to the right, y downward; rectangles exclude right and bottom.

#include <functional>
#include <string>
#include <vector>

#include "framework/core/color.h"
#include "framework/core/geom.h"
#include "framework/core/image.h"

namespace bp {

/// A font: face name and height in pixels (0 = the framework's standard height).
class Font {
public:
    Font() = default;
    Font(std::string face, int height) : m_face(std::move(face)), m_height(height) {}
    Font& FaceName(std::string face) {
        m_face = std::move(face);
        return *this;
    }
    Font& Height(int h) {
        m_height = h;
        return *this;
    }
    Font& Bold(bool b = true) {
        m_bold = b;
        return *this;
    }
    const std::string& GetFaceName() const { return m_face; }
    int GetHeight() const { return m_height; }
    bool IsBold() const { return m_bold; }
    bool operator==(const Font&) const = default;

private:
    std::string m_face;
    int m_height = 0;
    bool m_bold = false;
};

/// Standard height that Font height 0 stands for.
inline constexpr int kStdFontHeight = 13;

// Callers use the public calls; a drawing target overrides the protected operations, each of which
// takes every parameter. The public calls are not virtual, so a target needs no using-declarations
// to keep them and no default argument depends on the type a call is made through.
class Draw {
public:
    virtual ~Draw() = default;

    /// Fills cx × cy pixels from (x, y); a null colour draws nothing.
    void DrawRect(int x, int y, int cx, int cy, Color c) { DrawRectOp(x, y, cx, cy, c); }
    void DrawRect(const Rect& r, Color c) { DrawRectOp(r.left, r.top, r.Width(), r.Height(), c); }
    /// A straight line; width 0 or less is the thin (one-pixel) line.
    void DrawLine(int x1, int y1, int x2, int y2, int width, Color c) { DrawLineOp(x1, y1, x2, y2, width, c); }
    void DrawLine(Point a, Point b, int width, Color c) { DrawLineOp(a.x, a.y, b.x, b.y, width, c); }
    /// Connected line segments through the points.
    void DrawPolyline(const Point* pts, int count, int width, Color c) { DrawPolylineOp(pts, count, width, c); }
    void DrawPolyline(const std::vector<Point>& pts, int width, Color c) {
        DrawPolylineOp(pts.data(), int(pts.size()), width, c);
    }
    /// A closed polygon filled with `fill` (null: not filled), outlined `width` wide in `outline`
    /// (null or width below 0: no outline).
    void DrawPolygon(const Point* pts, int count, Color fill, int width, Color outline) {
        DrawPolygonOp(pts, count, fill, width, outline);
    }
    void DrawPolygon(const std::vector<Point>& pts, Color fill, int width, Color outline) {
        DrawPolygonOp(pts.data(), int(pts.size()), fill, width, outline);
    }
    /// An ellipse inscribed in r, filled with `fill` (null: not filled), pen `pen` wide in `pencolor`.
    void DrawEllipse(const Rect& r, Color fill, int pen, Color pencolor) { DrawEllipseOp(r, fill, pen, pencolor); }
    /// Text with its box's top-left at (x, y) before turning; angle in tenths of a degree, counter-clockwise.
    void DrawText(int x, int y, int angle, const std::string& text, const Font& font, Color ink) {
        DrawTextOp(x, y, angle, text, font, ink);
    }
    /// Level text (angle 0).
    void DrawText(int x, int y, const std::string& text, const Font& font, Color ink) {
        DrawTextOp(x, y, 0, text, font, ink);
    }
    /// Draws the src rectangle of img scaled into the cx × cy rectangle at (x, y).
    void DrawImage(int x, int y, int cx, int cy, const Image& img, const Rect& src) {
        DrawImageOp(x, y, cx, cy, img, src);
    }
    /// All of img at its own size, top-left at (x, y).
    void DrawImage(int x, int y, const Image& img) {
        DrawImageOp(x, y, img.GetWidth(), img.GetHeight(), img, Rect(0, 0, img.GetWidth(), img.GetHeight()));
    }
    void DrawImage(const Rect& dest, const Image& img, const Rect& src) {
        DrawImageOp(dest.left, dest.top, dest.Width(), dest.Height(), img, src);
    }
    void DrawImage(const Rect& dest, const Image& img) {
        DrawImage(dest, img, Rect(0, 0, img.GetWidth(), img.GetHeight()));
    }
    /// Width and height of the box of a text drawn in a font.
    Size GetTextSize(const std::string& text, const Font& font) const { return GetTextSizeOp(text, font); }

protected:
    virtual void DrawRectOp(int x, int y, int cx, int cy, Color c) = 0;
    virtual void DrawLineOp(int x1, int y1, int x2, int y2, int width, Color c) = 0;
    virtual void DrawPolylineOp(const Point* pts, int count, int width, Color c) = 0;
    virtual void DrawPolygonOp(const Point* pts, int count, Color fill, int width, Color outline) = 0;
    virtual void DrawEllipseOp(const Rect& r, Color fill, int pen, Color pencolor) = 0;
    virtual void DrawTextOp(int x, int y, int angle, const std::string& text, const Font& font, Color ink) = 0;
    virtual void DrawImageOp(int x, int y, int cx, int cy, const Image& img, const Rect& src) = 0;
    virtual Size GetTextSizeOp(const std::string& text, const Font& font) const = 0;
};

/// One call recorded by RecordingDraw.
struct DrawOp {
    enum Kind { RECT, LINE, POLYLINE, POLYGON, ELLIPSE, TEXT, IMAGE } kind = RECT;
    std::vector<Point> points;  // LINE: the two ends; POLYLINE, POLYGON: the vertices; TEXT: the placing point
    Rect rect;                  // RECT, ELLIPSE, IMAGE (destination)
    Rect src;                   // IMAGE: source rectangle
    Color color;                // RECT: fill; LINE, POLYLINE: colour; POLYGON, ELLIPSE: fill; TEXT: ink
    Color outline;              // POLYGON, ELLIPSE: outline colour
    int width = 0;              // LINE, POLYLINE, POLYGON, ELLIPSE: line width
    int angle = 0;              // TEXT
    std::string text;           // TEXT
    Font font;                  // TEXT
    Size imageSize;             // IMAGE
};

/// A Draw that keeps every call and answers text sizes from a fixed rule, so that geometry can be
/// checked to the pixel without installed fonts. The default rule: width = characters × height / 2,
/// height = font height.
class RecordingDraw : public Draw {
public:
    using TextSizer = std::function<Size(const std::string&, const Font&)>;
    RecordingDraw() = default;
    explicit RecordingDraw(TextSizer sizer) : m_sizer(std::move(sizer)) {}

    std::vector<DrawOp> ops;
    /// The recorded calls of one kind, in order.
    std::vector<DrawOp> Of(DrawOp::Kind k) const;

protected:
    void DrawRectOp(int x, int y, int cx, int cy, Color c) override;
    void DrawLineOp(int x1, int y1, int x2, int y2, int width, Color c) override;
    void DrawPolylineOp(const Point* pts, int count, int width, Color c) override;
    void DrawPolygonOp(const Point* pts, int count, Color fill, int width, Color outline) override;
    void DrawEllipseOp(const Rect& r, Color fill, int pen, Color pencolor) override;
    void DrawTextOp(int x, int y, int angle, const std::string& text, const Font& font, Color ink) override;
    void DrawImageOp(int x, int y, int cx, int cy, const Image& img, const Rect& src) override;
    Size GetTextSizeOp(const std::string& text, const Font& font) const override;

private:
    TextSizer m_sizer;
};

}  // namespace bp
