/*
 * Whole-image pixel operations and magnified drawing. Pixel-wise changes move the Image into an
 * ImageBuffer, edit the RGBA array in place and move the buffer back into img. CombineImages does
 * the same for byte-wise operations on two equal-sized images. GetPalette scans pixels in storage
 * order and collects distinct colours up to a cap. DrawMagnified either hands scaling to Draw or,
 * from a magnification of 5 up both ways, paints one rectangle per source pixel through DrawCells.
 */
#include "utility/imageops.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "utility/blend.h"
#include "utility/truncate.h"

namespace bp {

using detail::TruncInt;

namespace {

// Runs op on every pixel of img, in a buffer that takes the pixels over and gives them back.
template <class Op>
void ForEachPixel(Image& img, Op op) {
    // The pixels pass to ib here and come back to img after the loop.
    ImageBuffer ib(std::move(img));
    for (RGBA* p = ib.Begin(); p != ib.End(); ++p) op(*p);
    img = std::move(ib);
}

template <class Op>
void CombineImages(Image& a, const Image& b, Op op) {
    if (&a == &b) return;  // each byte with itself: AND and OR leave it as it is
    // A size mismatch returns before a is touched, so nothing is partly combined.
    if (a.GetSize() != b.GetSize()) return;
    ImageBuffer ib(std::move(a));
    const size_t n = ib.GetLength();
    RGBA* d = ib.Begin();
    const RGBA* s = b.Begin();
    for (size_t k = 0; k < n; k++) {
        d[k].b = op(d[k].b, s[k].b);
        d[k].g = op(d[k].g, s[k].g);
        d[k].r = op(d[k].r, s[k].r);
        d[k].a = op(d[k].a, s[k].a);
    }
    a = std::move(ib);
}

// Draws the pixels of r (clipped to the image) as cells: the cell of pixel (x, y) starts at
// trunc((x − ox)·sx + 0.5) + dest.left − 1 across and likewise down.
void DrawCells(Draw& w, Rect dest, const Image& img, Rect r, double ox, double oy, double sx, double sy) {
    r = r.Intersected(Rect(0, 0, img.GetWidth(), img.GetHeight()));
    if (r.IsEmpty()) return;
    // Cells are one pixel larger than the rounded scale so that neighbours overlap: sx = 7.6 gives
    // trunc(8.1) + 1 = 9.
    const int cw = TruncInt(sx + 0.5) + 1;
    const int ch = TruncInt(sy + 0.5) + 1;
    for (int y = r.top; y < r.bottom; y++) {
        // Example: oy = 0, sy = 7.6, y = 2 gives trunc(15.7) = 15, so the row starts at dest.top +
        // 14.
        const int py = TruncInt((y - oy) * sy + 0.5) + dest.top - 1;
        const RGBA* row = img[y];
        for (int x = r.left; x < r.right; x++) {
            const int px = TruncInt((x - ox) * sx + 0.5) + dest.left - 1;
            const RGBA& p = row[x];
            w.DrawRect(px, py, cw, ch, Color(p.r, p.g, p.b));
        }
    }
}

}  // namespace

void FillImage(ImageBuffer& ib, Color c) { std::fill(ib.Begin(), ib.End(), ToRGBA(c)); }

// f = 0.5 gives trunc(127.5) = 127; values beyond 0..1 wrap through SetAlpha's low 8 bits.
void SetOpacity(Image& img, double f) { SetAlpha(img, TruncInt(f * 255)); }

void SetAlpha(Image& img, int a) {
    const uint8_t alpha = uint8_t(a);
    ForEachPixel(img, [alpha](RGBA& p) { p.a = alpha; });
}

void SetAlphaRect(ImageBuffer& ib, int left, int top, int right, int bottom, int inside, int outside) {
    const uint8_t in = uint8_t(inside), out = uint8_t(outside);
    for (int y = 0; y < ib.GetHeight(); y++) {
        RGBA* row = ib[y];
        const bool rowInside = top <= y && y <= bottom;
        for (int x = 0; x < ib.GetWidth(); x++) row[x].a = rowInside && left <= x && x <= right ? in : out;
    }
}

void RecolorImage(Image& img, Color c) {
    const RGBA pixel = ToRGBA(c);
    ForEachPixel(img, [pixel](RGBA& p) {
        // Fully transparent pixels keep all their bytes.
        if (p.a != 0) p = pixel;
    });
}

void AndImages(Image& a, const Image& b) {
    CombineImages(a, b, [](uint8_t x, uint8_t y) { return uint8_t(x & y); });
}

void OrImages(Image& a, const Image& b) {
    CombineImages(a, b, [](uint8_t x, uint8_t y) { return uint8_t(x | y); });
}

void ReplaceWhite(Image& img, Color c) {
    const RGBA pixel = ToRGBA(c);
    const RGBA white{255, 255, 255, 255};
    ForEachPixel(img, [&](RGBA& p) {
        // An exact match on all four bytes is required, so white with partial alpha stays.
        if (p == white) p = pixel;
    });
}

int GetPalette(Image img, std::vector<Color>& out) {
    constexpr size_t kMaxColours = 501;
    std::unordered_map<Color, size_t> seen;
    std::vector<Color> order;
    seen.reserve(500);
    order.reserve(500);
    const RGBA* p = img.Begin();
    const size_t n = img.GetLength();
    for (size_t k = 0; k < n; k++) {
        const Color c = ToColor(p[k]);
        // emplace succeeds only for a new colour. The 502nd distinct colour finds order already
        // holding 501 and ends the scan with −1 and out empty.
        if (seen.emplace(c, order.size()).second) {
            if (order.size() == kMaxColours) {
                out.clear();
                return -1;
            }
            order.push_back(c);
        }
    }
    out = std::move(order);
    SortPaletteHook(out);
    return int(out.size());
}

void SortPaletteHook(std::vector<Color>&) {}

// Greater hue sorts first; exact ties fall through to lightness and then saturation, each
// descending.
bool ColorOrder(const Color& a, const Color& b) {
    const double ha = GetHue(a), hb = GetHue(b);
    if (hb < ha) return true;
    if (ha != hb) return false;
    const double la = GetLightness(a), lb = GetLightness(b);
    if (lb < la) return true;
    if (la != lb) return false;
    return GetSaturation(b) < GetSaturation(a);
}

void DrawMagnified(Draw& w, Rect dest, const Image& img, Rect src) {
    const double sx = double(dest.Width()) / src.Width();
    const double sy = double(dest.Height()) / src.Height();
    // Below 5× in either direction, Draw scales the whole source in one call.
    if (sx < 5 || sy < 5) {
        w.DrawImage(dest, img, src);
        return;
    }
    DrawCells(w, dest, img, src, src.left, src.top, sx, sy);
}

void DrawMagnified(Draw& w, Rect dest, const Image& img) {
    DrawMagnified(w, dest, img, Rect(0, 0, img.GetWidth(), img.GetHeight()));
}

void DrawMagnified(Draw& w, Rect dest, const Image& img, Rectf src) {
    const double sx = dest.Width() / (src.right - src.left);
    const double sy = dest.Height() / (src.bottom - src.top);
    // Left and top are truncated and right and bottom rounded, while the cell offsets keep src's
    // fractional corner.
    const Rect r(TruncInt(src.left), TruncInt(src.top), TruncInt(src.right + 0.5), TruncInt(src.bottom + 0.5));
    if (sx < 5 || sy < 5) {
        w.DrawImage(dest, img, r);
        return;
    }
    DrawCells(w, dest, img, r, src.left, src.top, sx, sy);
}

}  // namespace bp
