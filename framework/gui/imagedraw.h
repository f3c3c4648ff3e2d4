#pragma once
// Off-screen drawing into an image of RGBA pixels: aliased shapes and lines, antialiased text.

#include <memory>

#include "framework/core/draw.h"

namespace bp {

class ImageDraw : public Draw {
public:
    /// An off-screen image of cx × cy pixels, all transparent. Throws std::bad_alloc when the
    /// pixels cannot be allocated.
    ImageDraw(int cx, int cy);
    explicit ImageDraw(Size sz) : ImageDraw(sz.cx, sz.cy) {}
    ~ImageDraw() override;

    Size GetSize() const;
    /// Ends drawing and hands over the pixels without copying them; the ImageDraw is empty afterwards.
    Image TakeImage();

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
    struct Impl;
    std::unique_ptr<Impl> m;
};

/// Text box size of a text in a font, from the installed fonts (the same that ImageDraw uses).
Size GetTextSize(const std::string& text, const Font& font);

}  // namespace bp
