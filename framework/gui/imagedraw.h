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

    void DrawRect(int x, int y, int cx, int cy, Color c) override;
    void DrawLine(int x1, int y1, int x2, int y2, int width, Color c) override;
    void DrawPolyline(const Point* pts, int count, int width, Color c, Color doxor) override;
    void DrawPolygon(const Point* pts, int count, Color fill, int width, Color outline, uint64_t pattern,
                     Color doxor) override;
    void DrawEllipse(const Rect& r, Color fill, int pen, Color pencolor) override;
    void DrawText(int x, int y, int angle, const std::string& text, const Font& font, Color ink) override;
    void DrawImage(int x, int y, int cx, int cy, const Image& img, const Rect& src) override;
    Size GetTextSize(const std::string& text, const Font& font) const override;
    using Draw::DrawImage;
    using Draw::DrawLine;
    using Draw::DrawPolygon;
    using Draw::DrawPolyline;
    using Draw::DrawRect;
    using Draw::DrawText;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

/// Text box size of a text in a font, from the installed fonts (the same that ImageDraw uses).
Size GetTextSize(const std::string& text, const Font& font);

}  // namespace bp
