/*
 * Carries out the numbered blend modes of blend.h. BlendImages moves both images into
 * ImageBuffers, BlendBuffers runs one per-pixel operator over their common area, and the images
 * get the buffers back. BlitBlend maps each destination pixel to a source pixel by nearest-lower
 * sampling and hands it to the same operators through BlitRow, which skips fully transparent
 * source pixels. The colour and luminosity modes go through HSL: GetHue, GetSaturation and
 * GetLightness take a pixel apart, and PutHsl rebuilds it with HueToByte.
 */
#include "utility/blend.h"

#include <algorithm>
#include <utility>

#include "utility/truncate.h"

namespace bp {

using detail::ClampInt;
using detail::TruncInt;

namespace {

// Pure white and pure black carry no usable hue, so ColourBlend and LuminosityBlend treat them
// apart; alpha is not looked at.
bool IsWhiteOrBlack(const RGBA& p) {
    return (p.r == 255 && p.g == 255 && p.b == 255) || (p.r == 0 && p.g == 0 && p.b == 0);
}

// Writes d's colour channels from hue, saturation and lightness; d's alpha stays.
void PutHsl(RGBA& d, double hue, double sat, double light) {
    // q is the upper channel level and p = 2·light − q the lower one. Example: light 0.5 and sat 1
    // give q 1 and p 0, a fully saturated colour.
    const double q = light < 0.5 ? light * (1 + sat) : (light + sat) - light * sat;
    const double p = 2 * light - q;
    // These are locals because HueToByte takes h by reference and wraps it in place.
    double hr = hue + 0.3333333, hg = hue, hb = hue - 0.3333333;
    d.r = HueToByte(p, q, hr);
    d.g = HueToByte(p, q, hg);
    d.b = HueToByte(p, q, hb);
}

// Colour channels moved toward s by w / 65536 (w 0..65535), rounding toward minus infinity.
inline void Weighted(RGBA& d, const RGBA& s, int w) {
    // The difference is a signed int, so >> 16 floors it. Example: d 100, s 0 and w 32768 give 100
    // + (−3276800 >> 16) = 100 − 50 = 50.
    d.r = uint8_t(d.r + (((s.r - d.r) * w) >> 16));
    d.g = uint8_t(d.g + (((s.g - d.g) * w) >> 16));
    d.b = uint8_t(d.b + (((s.b - d.b) * w) >> 16));
}

inline void CopyColour(RGBA& d, const RGBA& s) {
    d.r = s.r;
    d.g = s.g;
    d.b = s.b;
}

// Source column for position xs: truncated, then clamped to 0..last (NaN gives 0).
inline int SourceColumn(double xs, int last) {
    // The negated test sends NaN, which fails every comparison, to column 0.
    if (!(xs >= 0.0)) return 0;
    if (xs >= double(last)) return last;
    return static_cast<int>(xs);
}

// One destination row: n pixels from d, source columns from xs on in steps of `step`; op runs
// only where the source pixel is not fully transparent.
template <class Op>
inline void BlitRow(RGBA* d, int n, const RGBA* srow, int last, double xs, double step, Op op) {
    // xs grows by repeated addition rather than k·step, so the start that BlitBlend finds by the
    // same additions lines up exactly.
    for (int k = 0; k < n; k++, xs += step) {
        const RGBA& s = srow[SourceColumn(xs, last)];
        if (s.a != 0) op(d[k], s);
    }
}

}  // namespace

// Integer division truncates toward zero, so the result rounds toward d. Example: d 10 and s 13
// give 11, while d 13 and s 10 give 12.
RGBA& PixelAverage(RGBA& d, const RGBA& s) {
    d.r = uint8_t(d.r + (s.r - d.r) / 2);
    d.g = uint8_t(d.g + (s.g - d.g) / 2);
    d.b = uint8_t(d.b + (s.b - d.b) / 2);
    return d;
}

RGBA& PixelAnd(RGBA& d, const RGBA& s) {
    d.r &= s.r;
    d.g &= s.g;
    d.b &= s.b;
    return d;
}

RGBA& PixelOr(RGBA& d, const RGBA& s) {
    d.r |= s.r;
    d.g |= s.g;
    d.b |= s.b;
    return d;
}

RGBA& PixelXor(RGBA& d, const RGBA& s) {
    d.r ^= s.r;
    d.g ^= s.g;
    d.b ^= s.b;
    return d;
}

RGBA& AlphaAverage(RGBA& d, const RGBA& s) {
    d.a = uint8_t(d.a + (s.a - d.a) / 2);
    return d;
}

void ColourBlend(RGBA& d, const RGBA& s) {
    if (IsWhiteOrBlack(d)) {
        d = s;
        return;
    }
    // The lightness is read from d before PutHsl overwrites d's channels.
    PutHsl(d, GetHue(s), GetSaturation(s), GetLightness(d));
}

void LuminosityBlend(RGBA& d, const RGBA& s) {
    if (IsWhiteOrBlack(s)) return;
    PutHsl(d, GetHue(d), GetSaturation(d), GetLightness(s));
}

double GetLightness(const RGBA& p) {
    const double r = p.r / 255.0, g = p.g / 255.0, b = p.b / 255.0;
    return (std::min({r, g, b}) + std::max({r, g, b})) / 2;
}

double GetSaturation(const RGBA& p) {
    const double r = p.r / 255.0, g = p.g / 255.0, b = p.b / 255.0;
    // Any grey other than black gives 0, since min equals max.
    return 1 - std::min({r, g, b}) / std::max({r, g, b});
}

double GetHue(const RGBA& p) {
    const double r = p.r / 255.0, g = p.g / 255.0, b = p.b / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    // Greys, white and black included, have no hue, and returning here also avoids dividing by max
    // − min = 0.
    if (max == min) return 0;
    double h;
    // Each branch measures the angle inside the sector of the largest channel, and a red maximum
    // with g < b is moved up by 360°. Example: (255, 0, 128) gives 60·(0 − 0.502) + 360 ≈ 329.9°,
    // so about 0.916.
    if (max == r) {
        h = 60 * (g - b) / (max - min);
        if (g < b) h += 360;
    } else if (max == g) {
        h = 60 * (b - r) / (max - min) + 120;
    } else {
        h = 60 * (r - g) / (max - min) + 240;
    }
    return h / 360;
}

double GetLightness(Color c) { return GetLightness(ToRGBA(c)); }
double GetSaturation(Color c) { return GetSaturation(ToRGBA(c)); }
double GetHue(Color c) { return GetHue(ToRGBA(c)); }

// The curve rises from p to q over the first sixth of the turn, stays at q up to a half, falls
// back over the next sixth, and is p for the rest.
uint8_t HueToByte(double p, double q, double& h) {
    // One wrap is enough for a hue in 0..1, since PutHsl's ±1/3 offsets keep h within −1/3..4/3.
    if (h < 0) h += 1;
    if (h > 1) h -= 1;
    int v;
    if (h < 0.1666667)
        v = TruncInt((p + (q - p) * 6 * h) * 255);
    else if (h < 0.5)
        v = TruncInt(q * 255 + 0.5);
    else if (h < 0.6666667)
        v = TruncInt((p + (q - p) * (0.6666667 - h) * 6) * 255);
    else
        v = TruncInt(p * 255);
    return uint8_t(v);
}

void BlendImages(Image& a, Image& b, int mode) {
    if (&a == &b) {
        ImageBuffer buf(std::move(a));
        BlendBuffers(buf, buf, mode);
        a = std::move(buf);
        return;
    }
    ImageBuffer ba(std::move(a));
    ImageBuffer bb(std::move(b));
    BlendBuffers(ba, bb, mode);
    a = std::move(ba);
    b = std::move(bb);
}

void BlendBuffers(ImageBuffer& a, const ImageBuffer& b, int mode) {
    const int w = std::min(a.GetWidth(), b.GetWidth());
    const int h = std::min(a.GetHeight(), b.GetHeight());
    for (int y = 0; y < h; y++) {
        RGBA* drow = a[y];
        const RGBA* srow = b[y];
        for (int x = 0; x < w; x++) {
            const RGBA s = srow[x];  // a copy, so that a may be b
            RGBA& d = drow[x];
            // The mode is switched on per pixel. Modes without a case here, 7 and 8 included, copy
            // colour and keep a's alpha.
            switch (mode) {
            case 1: PixelAverage(d, s); break;
            case 2: ColourBlend(d, s); break;
            case 3: LuminosityBlend(d, s); break;
            case 4: PixelAnd(d, s); break;
            case 5: PixelOr(d, s); break;
            case 6: PixelXor(d, s); break;
            default: CopyColour(d, s); break;
            }
        }
    }
}

void BlitBlend(ImageBuffer& dst, Rect dest, const ImageBuffer& src, Rectf srcRect, int mode, int opacity) {
    if (src.IsEmpty()) return;
    // These are destination pixels per source unit. Example: a dest 200 wide over srcRect 0..100
    // gives sx 2 and step 0.5, so each source column fills two destination columns.
    const double sx = dest.Width() / (srcRect.right - srcRect.left);
    const double sy = dest.Height() / (srcRect.bottom - srcRect.top);
    const double step = 1 / sx;
    // Opacity times 257 spans the 16-bit weights 0..65535 that Weighted takes: 255 becomes 65535
    // and 128 becomes 32896.
    const int weight = ClampInt(opacity, 0, 255) * 257;
    const int lastColumn = src.GetWidth() - 1, lastRow = src.GetHeight() - 1;

    // Only what of dest lies in dst is written; its first column samples exactly where
    // it would have in the whole of dest (the same repeated additions).
    const int x0 = std::max(dest.left, 0), x1 = std::min(dest.right, dst.GetWidth());
    const int y0 = std::max(dest.top, 0), y1 = std::min(dest.bottom, dst.GetHeight());
    // Only the horizontal overlap is tested; an empty vertical overlap just runs the row loop zero
    // times.
    if (x0 >= x1) return;
    const int n = x1 - x0;
    double xsFirst = srcRect.left;
    // For example, a dest.left of −3 adds step three times.
    for (int x = dest.left; x < x0; x++) xsFirst += step;

    for (int y = y0; y < y1; y++) {
        // Rows are computed directly rather than by repeated addition: the offset in dest divided
        // by sy, plus srcRect.top, truncated and clamped. Example: sy 2, y − dest.top 5 and top 0
        // give row 2.
        const int ys = ClampInt(TruncInt((y - dest.top) / sy + srcRect.top), 0, lastRow);
        const RGBA* srow = src[ys];
        RGBA* d = dst[y] + x0;
        switch (mode) {
        case 1:
            BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { PixelAverage(p, s); });
            break;
        case 2:
            BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { ColourBlend(p, s); });
            break;
        case 3:
            BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { LuminosityBlend(p, s); });
            break;
        case 4: BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { PixelAnd(p, s); }); break;
        case 5: BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { PixelOr(p, s); }); break;
        case 6: BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { PixelXor(p, s); }); break;
        // Unlike the colour-only operators, this assigns all four bytes, alpha included.
        case 7: BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { p = s; }); break;
        case 8:
            // The source alpha sets the weight: alpha 255 gives 65535. Alpha 0 never reaches here,
            // because BlitRow skips it.
            BlitRow(d, n, srow, lastColumn, xsFirst, step, [](RGBA& p, const RGBA& s) { Weighted(p, s, s.a * 257); });
            break;
        default:
            // Every pixel gets the same weight, taken from the opacity; an opacity of 0 leaves d
            // unchanged, since each shifted product is 0.
            BlitRow(d, n, srow, lastColumn, xsFirst, step,
                    [weight](RGBA& p, const RGBA& s) { Weighted(p, s, weight); });
            break;
        }
    }
}

}  // namespace bp
