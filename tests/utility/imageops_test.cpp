/*
 * Exercises the image helpers: whole-image fills and alpha changes, rectangle alpha, recolouring
 * and white replacement, byte-wise AND and OR of two images, palette extraction and ordering, and
 * magnified drawing captured by RecordingDraw. Most images come from MakeImage with a per-pixel
 * rule, so each expected pixel can be recomputed from its coordinates. The Magnified fixture
 * shares a 7 × 4 image and a recorder, and CellLefts reads back the left edges of one row's
 * recorded cell rectangles.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <vector>

#include "tests/utility/pixels.h"
#include "utility/utility.h"

using namespace bp;

namespace {

// Each channel follows its own rule, so a swapped channel or a misplaced pixel shows. For the 5 ×
// 5 buffer the largest values are 163, 207, 27 and 241, all below 256.
RGBA Varied(int x, int y) { return Px(x * 40 + 3, y * 50 + 7, x * y + 11, (x + 2 * y) * 20 + 1); }

TEST(ImageAlpha, FillAndAlpha) {
    ImageBuffer ib(3, 2);
    FillImage(ib, Color(10, 20, 30));
    EXPECT_EQ(ib[1][2], Px(10, 20, 30, 255));
    FillImage(ib, Null);
    EXPECT_EQ(ib[0][1], RGBA{});

    // Only alpha changes, to the factor times 255: 0.5 gives 127.5, expected as 127. Colour
    // channels must stay as Varied made them.
    struct Case {
        double f;
        int alpha;
    } opacities[] = {{0.5, 127}, {1.0, 255}, {0.0, 0}, {1.5, 126}};  // 382 keeps its low 8 bits
    for (const Case& c : opacities) {
        SCOPED_TRACE(c.f);
        Image img = MakeImage(3, 2, Varied);
        SetOpacity(img, c.f);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 3; x++) {
                const RGBA v = Varied(x, y);
                EXPECT_EQ(img[y][x], Px(v.r, v.g, v.b, c.alpha));
            }
    }
    Image img = MakeImage(2, 2, Varied);
    // 300 keeps its low 8 bits, 44, and the colour channels stay as they were.
    SetAlpha(img, 300);
    EXPECT_EQ(img[1][1].a, 44);
    EXPECT_EQ(img[1][1].r, Varied(1, 1).r);
}

TEST(ImageAlpha, AlphaRectBoundsAreInclusive) {
    ImageBuffer ib = MakeBuffer(5, 5, Varied);
    // Both corners are (x 2, y 3) and the bounds are included, so exactly one pixel gets 200 and
    // every other pixel gets 10.
    SetAlphaRect(ib, 2, 3, 2, 3, 200, 10);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 5; x++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const RGBA v = Varied(x, y);
            EXPECT_EQ(ib[y][x], Px(v.r, v.g, v.b, x == 2 && y == 3 ? 200 : 10));
        }
    // Corners (1, 0) to (3, 1): pixel (3, 1) lies inside and gets 263 → 7, while (3, 2) and (0, 0)
    // lie outside and get −1 → 255.
    SetAlphaRect(ib, 1, 0, 3, 1, 256 + 7, -1);
    EXPECT_EQ(ib[1][3].a, 7);
    EXPECT_EQ(ib[2][3].a, 255);
    EXPECT_EQ(ib[0][0].a, 255);
}

TEST(ImageRecolour, RecolourAndReplaceWhite) {
    const RGBA pixels[] = {Px(1, 2, 3, 1),         Px(1, 2, 3, 0),         Px(255, 255, 255, 255),
                           Px(255, 255, 255, 254), Px(254, 255, 255, 255), Px(255, 254, 255, 255)};
    auto make = [&] { return MakeImage(6, 1, [&](int x, int) { return pixels[x]; }); };
    Image img = make();
    // Every pixel with nonzero alpha becomes the new colour at full opacity; pixels with alpha 0
    // keep all four bytes.
    RecolorImage(img, Color(9, 8, 7));
    EXPECT_EQ(img[0][0], Px(9, 8, 7, 255));  // alpha 1 is visible
    EXPECT_EQ(img[0][1], pixels[1]);         // alpha 0 stays as it was
    EXPECT_EQ(img[0][3], Px(9, 8, 7, 255));

    img = make();
    // Only an exact opaque white changes; a 254 in any byte, alpha included, leaves the pixel
    // alone. Null turns white into an all-zero pixel.
    ReplaceWhite(img, Color(9, 8, 7));
    EXPECT_EQ(img[0][2], Px(9, 8, 7, 255));
    for (int x : {0, 1, 3, 4, 5}) EXPECT_EQ(img[0][x], pixels[x]) << x;
    img = make();
    ReplaceWhite(img, Null);
    EXPECT_EQ(img[0][2], RGBA{});
}

TEST(ImageCombine, AndOrEveryByte) {
    const Image a0 = MakeImage(2, 2, [](int x, int y) { return Px(0xF0 | x, 0x0F, 0xAA, 0xCC + y); });
    const Image b = MakeImage(2, 2, [](int x, int y) { return Px(0x3C, 0x3C ^ x, 0x55, 0x0F + y); });
    Image a = a0;
    // Worked example: (F1, 0F, AA, CD) AND (3C, 3D, 55, 10) = (30, 0D, 00, 00), with the alpha
    // byte combined like the others.
    AndImages(a, b);
    EXPECT_EQ(a[1][1], Px(0x30, 0x0D, 0x00, 0x00));
    EXPECT_EQ(a0[1][1], Px(0xF1, 0x0F, 0xAA, 0xCD));  // a copy sharing the pixels is untouched
    a = a0;
    OrImages(a, b);
    EXPECT_EQ(a[0][0], Px(0xFC, 0x3F, 0xFF, 0xCF));

    struct Case {
        const char* what;
        Size other;
    } mismatches[] = {{"different count", {4, 5}}, {"same count, other shape", {2, 8}}, {"empty", {0, 0}}};
    // Any size mismatch leaves the target unchanged under either operation. This includes 2 × 8
    // against 4 × 4, which has the same 16 pixels.
    for (const Case& c : mismatches) {
        SCOPED_TRACE(c.what);
        const Image big = MakeImage(4, 4, Varied);
        const Image other = MakeImage(c.other.cx, c.other.cy, [](int, int) { return Px(0, 0, 0, 0); });
        Image x = big;
        AndImages(x, other);
        EXPECT_EQ(x, big);
        OrImages(x, MakeImage(c.other.cx, c.other.cy, [](int, int) { return Px(255, 255, 255, 255); }));
        EXPECT_EQ(x, big);
    }
    Image self = a0;
    // Combining an image with itself returns it unchanged, since x AND x and x OR x both equal x.
    AndImages(self, self);
    EXPECT_EQ(self, a0);
    OrImages(self, self);
    EXPECT_EQ(self, a0);
}

// GetPalette returns the count of distinct colours, up to 501, in order of first appearance. At
// 502 or more it returns −1 and empties out. out starts with a stray colour to show it is
// replaced, not appended to.
TEST(Palette, DistinctColoursInOrderOfFirstAppearance) {
    // Colour k of a row-major scan: distinct for k < 65536.
    auto colour = [](int k) { return Px(k & 255, (k >> 8) & 255, 77); };
    struct Case {
        int distinct;
        int expected;
    } cases[] = {{0, 0}, {1, 1}, {500, 500}, {501, 501}, {502, -1}, {600, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distinct);
        // Each colour appears twice: once in its own place, once again in a later repeat.
        const int w = 30, n = 2 * c.distinct, h = (n + w - 1) / w;
        // Cells past n in the last row repeat colour 0, which is already counted, so they add no
        // colour. With no colours the image is 0 × 0.
        const Image img = MakeImage(n ? w : 0, h, [&](int x, int y) {
            const int k = y * w + x;
            return k < n ? colour(k % std::max(c.distinct, 1)) : colour(0);
        });
        std::vector<Color> out = {Color(1, 1, 1)};
        EXPECT_EQ(GetPalette(img, out), c.expected);
        if (c.expected < 0) {
            EXPECT_TRUE(out.empty());
        } else {
            ASSERT_EQ(int(out.size()), c.expected);
            for (int k = 0; k < c.expected; k++) ASSERT_EQ(out[size_t(k)], ToColor(colour(k))) << k;
        }
    }
}

TEST(Palette, TransparentPixelsAreOneNullColour) {
    const RGBA row[] = {Px(255, 0, 0),     Px(10, 20, 30, 0),  Px(255, 0, 0),
                        Px(99, 99, 99, 0), Px(128, 0, 0, 128), Px(255, 0, 0, 255)};
    std::vector<Color> out;
    // The first three pixels give red, then a single Null for the transparent pixel, in the order
    // they are met.
    EXPECT_EQ(GetPalette(MakeImage(3, 1, [&](int x, int) { return row[x]; }), out), 2);
    EXPECT_EQ(out, (std::vector<Color>{Color(255, 0, 0), Null}));
    // Pixels that read as the same colour count once whatever their alpha.
    EXPECT_EQ(GetPalette(MakeImage(6, 1, [&](int x, int) { return row[x]; }), out), 2);
    // The six-pixel row also holds a half-alpha red that ToColor turns into the first colour, so
    // the count stays at 2.
    EXPECT_EQ(out[0], ToColor(row[4]));
}

TEST(Palette, ColorOrder) {
    const Color blue(0, 0, 255), green(0, 255, 0), red(255, 0, 0), white(255, 255, 255), grey(128, 128, 128);
    // The checked pairs put blue before green before red. Within one hue the lighter colour comes
    // first, and at equal hue and lightness the more saturated one does.
    EXPECT_TRUE(ColorOrder(blue, green));
    EXPECT_TRUE(ColorOrder(green, red));
    EXPECT_FALSE(ColorOrder(red, blue));
    EXPECT_TRUE(ColorOrder(white, grey));  // hue 0 both; lightness 1.0 before about 0.5
    EXPECT_FALSE(ColorOrder(grey, white));
    EXPECT_TRUE(ColorOrder(Color(255, 0, 0), Color(200, 55, 55)));  // same hue and lightness: saturation
    // No colour orders before itself, as std::sort requires.
    for (Color c : {blue, white, grey, Color(12, 200, 99)}) EXPECT_FALSE(ColorOrder(c, c));
    std::vector<Color> p = {red, grey, blue, white, green};
    std::sort(p.begin(), p.end(), ColorOrder);
    EXPECT_EQ(p, (std::vector<Color>{blue, green, white, grey, red}));  // grey's lightness 128/255 > 0.5
    std::vector<Color> unchanged = p;
    SortPaletteHook(unchanged);
    EXPECT_EQ(unchanged, p);
}

class Magnified : public testing::Test {
protected:
    // Pixel (x, y) is (30x, 60y, 5); column 0 is fully transparent and the rest are opaque.
    Image img = MakeImage(7, 4, [](int x, int y) { return Px(x * 30, y * 60, 5, x == 0 ? 0 : 255); });
    RecordingDraw w;

    std::vector<int> CellLefts(int row) const {
        std::vector<int> xs;
        for (const DrawOp& op : w.Of(DrawOp::RECT))
            if (op.rect.top == row) xs.push_back(op.rect.left);
        return xs;
    }
};

TEST_F(Magnified, FiveTimesDrawsSixPixelCells) {
    // A 20 × 15 target over 4 × 3 pixels gives scale 5. Each cell is 6 × 6 and starts one pixel up
    // and to the left of its spot, so it overlaps its neighbour by one.
    DrawMagnified(w, Rect(100, 50, 120, 65), img, Rect(1, 0, 5, 3));  // 4 × 3 pixels, 5 times
    const auto rects = w.Of(DrawOp::RECT);
    ASSERT_EQ(rects.size(), 12u);
    EXPECT_TRUE(w.Of(DrawOp::IMAGE).empty());
    EXPECT_EQ(CellLefts(49), (std::vector<int>{99, 104, 109, 114}));
    EXPECT_EQ(CellLefts(59), (std::vector<int>{99, 104, 109, 114}));
    for (const DrawOp& op : rects) EXPECT_EQ(op.rect.GetSize(), Size(6, 6));
    // Colour of pixel (3, 2), the third cell of the third row.
    EXPECT_EQ(rects[10].color, Color(90, 120, 5));
}

TEST_F(Magnified, SevenPixelsIntoFifty) {
    DrawMagnified(w, Rect(10, 0, 60, 20), img, Rect(0, 0, 7, 4));  // sx 7.142857…, sy 5
    // The lefts are 10 + trunc(x·50/7 + 0.5) − 1. For x = 4 that is 28.57 + 0.5 → 29, giving 38.
    EXPECT_EQ(CellLefts(-1), (std::vector<int>{9, 16, 23, 30, 38, 45, 52}));
    EXPECT_EQ(w.Of(DrawOp::RECT)[0].rect.GetSize(), Size(8, 6));
    EXPECT_EQ(w.Of(DrawOp::RECT)[0].color, Color(0, 0, 5));  // alpha 0 pixel still drawn
    // The whole-image form is the same call.
    RecordingDraw whole;
    DrawMagnified(whole, Rect(10, 0, 60, 20), img);
    EXPECT_EQ(whole.ops.size(), w.ops.size());
}

TEST_F(Magnified, BelowFiveDrawsTheImageOnce) {
    struct Case {
        Rect dest;
    } cases[] = {{{0, 0, 499, 1000}}, {{0, 0, 1000, 499}}};  // 100 × 100 source: 4.99 one way
    const Image big = MakeImage(100, 100, [](int, int) { return Px(1, 2, 3); });
    // A scale of 4.99 on either axis is below 5, so the whole target gets one image draw of the
    // source instead of cells.
    for (const Case& c : cases) {
        RecordingDraw d;
        DrawMagnified(d, c.dest, big, Rect(0, 0, 100, 100));
        ASSERT_EQ(d.ops.size(), 1u);
        EXPECT_EQ(d.ops[0].kind, DrawOp::IMAGE);
        EXPECT_EQ(d.ops[0].rect, c.dest);
        EXPECT_EQ(d.ops[0].src, Rect(0, 0, 100, 100));
    }
    // The fractional source 0.5..6.5 reaches the image draw as 0..7.
    DrawMagnified(w, Rect(0, 0, 20, 20), img, Rectf(0.5, 0, 6.5, 4));  // sx 3.33: once, rounded source
    ASSERT_EQ(w.ops.size(), 1u);
    EXPECT_EQ(w.ops[0].src, Rect(0, 0, 7, 4));
}

TEST_F(Magnified, FractionalSourceShiftsTheCells) {
    // src 1.5 .. 4.5 across (pixels 1 to 4 drawn), sx = 30 / 3 = 10: pixel x sits at
    // trunc((x − 1.5)·10 + 0.5) − 1, so pixel 1 starts at trunc(−4.5) − 1 = −5.
    DrawMagnified(w, Rect(0, 0, 30, 20), img, Rectf(1.5, 0, 4.5, 2));
    // Pixel 2 gives trunc(5.5) − 1 = 4 and pixel 3 gives trunc(15.5) − 1 = 14. Both scales are 10,
    // hence 11 × 11 cells.
    EXPECT_EQ(CellLefts(-1), (std::vector<int>{-5, 4, 14, 24}));
    EXPECT_EQ(w.Of(DrawOp::RECT)[0].rect.GetSize(), Size(11, 11));
}

TEST_F(Magnified, SourceBeyondTheImageIsNotRead) {
    // Only the 2 × 2 pixels inside the image are drawn. The scale 100 / 5 = 20 puts columns 5 and
    // 6 at −1 and 19.
    DrawMagnified(w, Rect(0, 0, 100, 100), img, Rect(5, 2, 10, 7));  // image is 7 × 4
    EXPECT_EQ(w.Of(DrawOp::RECT).size(), 4u);                        // pixels 5..6 × 2..3
    EXPECT_EQ(CellLefts(-1), (std::vector<int>{-1, 19}));
}

}  // namespace
