/*
 * Implements RecordingDraw: each drawing operation appends one DrawOp to ops, filling only the
 * fields its kind uses, so tests can later pick calls of one kind with Of and check geometry
 * exactly. Text sizes come from the sizer given at construction, or else from a fixed rule.
 */
#include "framework/core/draw.h"

namespace bp {

std::vector<DrawOp> RecordingDraw::Of(DrawOp::Kind k) const {
    std::vector<DrawOp> out;
    for (const DrawOp& op : ops)
        if (op.kind == k) out.push_back(op);
    return out;
}

void RecordingDraw::DrawRectOp(int x, int y, int cx, int cy, Color c) {
    DrawOp op;
    op.kind = DrawOp::RECT;
    // Kept as edges: RectC(10, 20, 5, 3) gives left 10, top 20, right 15, bottom 23.
    op.rect = RectC(x, y, cx, cy);
    op.color = c;
    ops.push_back(std::move(op));
}

void RecordingDraw::DrawLineOp(int x1, int y1, int x2, int y2, int width, Color c) {
    DrawOp op;
    op.kind = DrawOp::LINE;
    op.points = {Point(x1, y1), Point(x2, y2)};
    op.width = width;
    op.color = c;
    ops.push_back(std::move(op));
}

void RecordingDraw::DrawPolylineOp(const Point* pts, int count, int width, Color c) {
    DrawOp op;
    op.kind = DrawOp::POLYLINE;
    op.points.assign(pts, pts + count);
    op.width = width;
    op.color = c;
    ops.push_back(std::move(op));
}

void RecordingDraw::DrawPolygonOp(const Point* pts, int count, Color fill, int width, Color outline) {
    DrawOp op;
    op.kind = DrawOp::POLYGON;
    op.points.assign(pts, pts + count);
    op.color = fill;
    op.width = width;
    op.outline = outline;
    ops.push_back(std::move(op));
}

void RecordingDraw::DrawEllipseOp(const Rect& r, Color fill, int pen, Color pencolor) {
    DrawOp op;
    op.kind = DrawOp::ELLIPSE;
    op.rect = r;
    op.color = fill;
    op.width = pen;
    op.outline = pencolor;
    ops.push_back(std::move(op));
}

void RecordingDraw::DrawTextOp(int x, int y, int angle, const std::string& text, const Font& font, Color ink) {
    DrawOp op;
    op.kind = DrawOp::TEXT;
    op.points = {Point(x, y)};
    op.angle = angle;
    op.text = text;
    op.font = font;
    op.color = ink;
    ops.push_back(std::move(op));
}

void RecordingDraw::DrawImageOp(int x, int y, int cx, int cy, const Image& img, const Rect& src) {
    DrawOp op;
    op.kind = DrawOp::IMAGE;
    op.rect = RectC(x, y, cx, cy);
    op.src = src;
    // Only the image's size is recorded, not its pixels.
    op.imageSize = img.GetSize();
    ops.push_back(std::move(op));
}

Size RecordingDraw::GetTextSizeOp(const std::string& text, const Font& font) const {
    if (m_sizer) return m_sizer(text, font);
    // Height 0 stands for the standard height, so a default Font measures at 13.
    int h = font.GetHeight() ? font.GetHeight() : kStdFontHeight;
    // Example: "abcd" at height 13 gives width 4 × 13 / 2 = 26 (integer division) and height 13;
    // size() counts bytes, not characters.
    return Size(int(text.size()) * h / 2, h);
}

}  // namespace bp
