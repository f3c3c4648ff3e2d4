/*
 * Checks the pixel blending against expected bytes: the per-pixel operators, the hue, saturation
 * and lightness measures with the colour and luminosity blends that use them, then the
 * whole-buffer routines BlendBuffers, BlendImages and BlitBlend. Single-pixel cases go through
 * Blit1, so that a mode and an opacity can be tested alone. The buffer tests fill their inputs
 * from Pattern, with a different salt for each input, and compare every result pixel with the
 * operator applied to the matching pair. Alpha is checked along with colour: BlitBlend's mode 7
 * copies the source pixel whole, while BlendBuffers keeps the destination's alpha.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "tests/utility/pixels.h"
#include "utility/utility.h"

using namespace bp;

namespace {

// One destination pixel after BlitBlend of one source pixel.
RGBA Blit1(RGBA d, RGBA s, int mode, int opacity) {
    ImageBuffer dst(1, 1), src(1, 1);
    dst[0][0] = d;
    src[0][0] = s;
    // The source rectangle covers the one source pixel exactly, so the destination pixel is
    // sampled from src[0][0] at one-to-one scale.
    BlitBlend(dst, Rect(0, 0, 1, 1), src, Rectf(0, 0, 1, 1), mode, opacity);
    return dst[0][0];
}

TEST(PixelOperators, AverageAndBitwise) {
    struct Case {
        // The average keeps d's alpha (9, not 200), and on an odd sum it rounds toward d: 0 with
        // 255 gives 127, but 255 with 0 gives 128.
        int d, s, average;
    } cases[] = {{0, 255, 127}, {255, 0, 128}, {10, 11, 10}, {11, 10, 11}, {7, 7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "d " << c.d << " s " << c.s);
        RGBA d = Px(c.d, c.d, c.d, 9);
        EXPECT_EQ(PixelAverage(d, Px(c.s, c.s, c.s, 200)), Px(c.average, c.average, c.average, 9));
    }
    RGBA d = Px(0x0F, 0xF0, 0xAA, 1);
    const RGBA s = Px(0x3C, 0x3C, 0x55, 2);
    // Each operator gets its own copy of d, so all three cases start from the same pixel.
    RGBA a = d, o = d, x = d;
    // Only colour bytes are combined and d's alpha 1 is kept; for example, red 0x0F & 0x3C = 0x0C.
    EXPECT_EQ(PixelAnd(a, s), Px(0x0C, 0x30, 0x00, 1));
    EXPECT_EQ(PixelOr(o, s), Px(0x3F, 0xFC, 0xFF, 1));
    EXPECT_EQ(PixelXor(x, s), Px(0x33, 0xCC, 0xFF, 1));
    // Only alpha is averaged, (1 + 255) / 2 = 128, and d's colour stays.
    EXPECT_EQ(AlphaAverage(d, Px(0, 0, 0, 255)), Px(0x0F, 0xF0, 0xAA, 128));
}

TEST(PixelOperators, WeightedBlends) {
    struct Case {
        // The result is truncated, so full opacity falls just short of s: at 255, 0 blends toward
        // 255 as 254, and at 1, 255 blends toward 0 as 254.
        int opacity, d, s, expected;
    } cases[] = {
        {128, 0, 255, 127},   {128, 255, 0, 127},   {255, 0, 255, 254}, {255, 255, 0, 0},
        {255, 100, 200, 199}, {255, 200, 100, 100}, {1, 255, 0, 254},   {1, 0, 255, 0},
        {0, 40, 200, 40},     {0, 200, 40, 200},    {7, 0, 73, 2},  // 73·7·257 / 65536 = 2.004: the weight is opacity·257, not ·256
        {300, 0, 255, 254},   {-5, 40, 200, 40},                    // outside 0..255: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opacity " << c.opacity << " d " << c.d << " s " << c.s);
        // d's alpha 33 differs from s's 255, so a result that kept the wrong alpha would show.
        const RGBA d = Px(c.d, c.d, c.d, 33), s = Px(c.s, c.s, c.s, 255);
        const RGBA want = Px(c.expected, c.expected, c.expected, 33);
        EXPECT_EQ(Blit1(d, s, 0, c.opacity), want);  // opacity blend; d's alpha kept
        EXPECT_EQ(Blit1(d, s, 9, c.opacity), want);  // any unknown mode is the opacity blend
        // Mode 8 takes its weight from the source alpha, set here to the case's opacity, and the
        // opacity argument 77 has no effect on the result.
        if (c.opacity >= 0 && c.opacity <= 255) {    // mode 8 weighs by the source alpha
            const RGBA sa = Px(c.s, c.s, c.s, c.opacity);
            EXPECT_EQ(Blit1(d, sa, 8, 77), c.opacity == 0 ? d : want);
        }
    }
}

TEST(PixelOperators, TransparentSourceLeavesDestinationInEveryMode) {
    const RGBA d = Px(10, 20, 30, 40);
    for (int mode = -1; mode <= 9; mode++) {
        SCOPED_TRACE(mode);
        // Even at full opacity, and in modes outside the known range, a source with alpha 0 leaves
        // d exactly as it was.
        EXPECT_EQ(Blit1(d, Px(200, 100, 50, 0), mode, 255), d);
    }
}

// Hue is a fraction of a turn in 0..1, so (255, 0, 128) lies just below 1 at 0.916, while greys,
// black and white all give 0.
TEST(Hsl, HueSaturationLightness) {
    struct Case {
        RGBA p;
        double hue;
    } cases[] = {
        {Px(255, 0, 0), 0},
        {Px(0, 255, 0), 1.0 / 3},
        {Px(0, 0, 255), 2.0 / 3},
        {Px(255, 255, 0), 1.0 / 6},
        {Px(255, 0, 128), 0.9163398692810457},
        {Px(128, 0, 255), 0.7503267973856209},
        {Px(90, 90, 90), 0},
        {Px(0, 0, 0), 0},
        {Px(255, 255, 255), 0},
        {Px(0, 255, 255), 0.5},  // tie between green and blue: green decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p);
        EXPECT_NEAR(GetHue(c.p), c.hue, 1e-15);
    }
    // Saturation here is (max − min) / max, so (100, 50, 200) gives 150 / 200 = 0.75 and black
    // gives 0 / 0, NaN. Lightness is (max + min) / 510, so (51, 102, 255) gives 306 / 510 = 0.6.
    EXPECT_EQ(GetSaturation(Px(10, 10, 10)), 0.0);
    EXPECT_EQ(GetSaturation(Px(0, 7, 200)), 1.0);
    EXPECT_DOUBLE_EQ(GetSaturation(Px(100, 50, 200)), 0.75);
    EXPECT_TRUE(std::isnan(GetSaturation(Px(0, 0, 0))));
    EXPECT_EQ(GetLightness(Px(255, 0, 0)), 0.5);
    EXPECT_DOUBLE_EQ(GetLightness(Px(51, 102, 255)), 0.6);
    // The colour forms measure the colour's opaque pixel; the null colour measures as black.
    EXPECT_EQ(GetHue(Color(0, 0, 255)), GetHue(Px(0, 0, 255)));
    EXPECT_EQ(GetLightness(Color(51, 102, 255)), GetLightness(Px(51, 102, 255)));
    EXPECT_TRUE(std::isnan(GetSaturation(Null)));
}

TEST(Hsl, HueToByteBandsAndWrap) {
    // p = 0.2, q = 0.8 unless given; the hue is wrapped once into 0..1 and kept.
    struct Case {
        double h, wrapped;
        double p, q;
        int byte;
        const char* why;
    } cases[] = {
        {-0.2, 0.8, 0.2, 0.8, 51, "wrapped up into the last band: p·255 truncated"},
        {1.3, 0.3, 0.2, 0.8, 204, "wrapped down into the second band: q·255 + 0.5 truncated"},
        {0.1, 0.1, 0.2, 0.8, 142, "(0.2 + 0.6·6·0.1)·255 = 142.8 truncated"},
        {0.55, 0.55, 0.2, 0.8, 158, "(0.2 + 0.6·(0.6666667 − 0.55)·6)·255 = 158.1 truncated"},
        {0.16666669, 0.16666669, 0.2, 0.5, 127, "above 1/6 but below 0.1666667: still the first band"},
        {0.1666667, 0.1666667, 0.2, 0.5, 128, "from 0.1666667 on: q·255 rounded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // h is a copy because HueToByte writes the wrapped hue back through its third argument,
        // which the next check reads.
        double h = c.h;
        EXPECT_EQ(HueToByte(c.p, c.q, h), c.byte);
        EXPECT_NEAR(h, c.wrapped, 1e-15);
    }
}

TEST(Hsl, ColourAndLuminosityBlends) {
    using Op = void (*)(RGBA&, const RGBA&);
    const Op colour = ColourBlend, luminosity = LuminosityBlend;
    // A colour blend of d with s matches a luminosity blend of s with d: the first case of each
    // swaps (100, 150, 200) and (200, 100, 50), and both give (229, 123, 71). d's alpha 9 is kept,
    // except where a white or black d takes s whole, alpha 3 included.
    struct Case {
        const char* what;
        Op op;
        RGBA d, s, expected;
    } cases[] = {
        {"colour", colour, Px(100, 150, 200, 9), Px(200, 100, 50), Px(229, 123, 71, 9)},
        {"colour", colour, Px(30, 60, 90, 9), Px(40, 180, 90), Px(13, 107, 46, 9)},
        {"colour: white d takes s whole", colour, Px(255, 255, 255, 9), Px(40, 180, 90, 3), Px(40, 180, 90, 3)},
        {"colour: black d takes s whole", colour, Px(0, 0, 0, 9), Px(40, 180, 90, 3), Px(40, 180, 90, 3)},
        {"colour: black s", colour, Px(10, 20, 30, 9), Px(0, 0, 0), Px(0, 0, 0, 9)},
        {"luminosity", luminosity, Px(200, 100, 50, 9), Px(100, 150, 200), Px(229, 123, 71, 9)},
        {"luminosity", luminosity, Px(40, 180, 90, 9), Px(100, 150, 200), Px(68, 232, 126, 9)},
        {"luminosity: white s leaves d", luminosity, Px(40, 180, 90, 9), Px(255, 255, 255), Px(40, 180, 90, 9)},
        {"luminosity: black s leaves d", luminosity, Px(40, 180, 90, 9), Px(0, 0, 0), Px(40, 180, 90, 9)},
        {"luminosity: black d stays black", luminosity, Px(0, 0, 0, 9), Px(100, 150, 200), Px(0, 0, 0, 9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " " << c.d << " with " << c.s);
        RGBA d = c.d;
        c.op(d, c.s);
        EXPECT_EQ(d, c.expected);
    }
}

// Distinct, varied pixels for whole-buffer tests.
RGBA Pattern(int x, int y, int salt) {
    // Alpha is (x + y + salt) % 200 + 50, always 50..249 and never 0, so no source pixel falls
    // into the transparent case that leaves the destination untouched.
    return Px((x * 37 + y * 11 + salt) & 255, (x * 5 + y * 73 + salt * 3) & 255, (x * y * 13 + salt) & 255,
              (x + y + salt) % 200 + 50);
}

TEST(BlendBuffers, CommonAreaOnly) {
    // a 4 wide and 4 high, b 2 wide and 8 high: only a's two leftmost columns change.
    ImageBuffer a = MakeBuffer(4, 4, [](int x, int y) { return Pattern(x, y, 1); });
    const ImageBuffer b = MakeBuffer(2, 8, [](int x, int y) { return Pattern(x, y, 99); });
    BlendBuffers(a, b, 0);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const RGBA before = Pattern(x, y, 1);
            // Only the 2-wide, 4-high area the buffers share is touched; b's rows 4..7 have no
            // partner in a.
            if (x < 2)
                EXPECT_EQ(a[y][x], Px(b[y][x].r, b[y][x].g, b[y][x].b, before.a));
            else
                EXPECT_EQ(a[y][x], before);
        }
}

TEST(BlendBuffers, ModesMatchTheOperators) {
    // Modes 1..6 apply their operator; 7, 8 and the rest copy the colour and keep a's alpha.
    auto expect = [](int mode, RGBA d, const RGBA& s) {
        switch (mode) {
        case 1: return PixelAverage(d, s);
        case 2: ColourBlend(d, s); return d;
        case 3: LuminosityBlend(d, s); return d;
        case 4: return PixelAnd(d, s);
        case 5: return PixelOr(d, s);
        case 6: return PixelXor(d, s);
        default: return Px(s.r, s.g, s.b, d.a);
        }
    };
    for (int mode = 0; mode <= 9; mode++) {
        SCOPED_TRACE(mode);
        // The buffer is remade for each mode because BlendBuffers writes its result into a.
        ImageBuffer a = MakeBuffer(5, 3, [](int x, int y) { return Pattern(x, y, 4); });
        const ImageBuffer b = MakeBuffer(5, 3, [](int x, int y) { return Pattern(x, y, 61); });
        BlendBuffers(a, b, mode);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 5; x++) EXPECT_EQ(a[y][x], expect(mode, Pattern(x, y, 4), b[y][x]));
    }
}

TEST(BlendImages, BKeepsItsPixelsAndOneImageBlendsWithItself) {
    const Image original = MakeImage(3, 2, [](int x, int y) { return Pattern(x, y, 8); });
    Image a = MakeImage(3, 2, [](int x, int y) { return Pattern(x, y, 2); });
    Image b = original;  // shares its pixels with `original`
    BlendImages(a, b, 6);
    EXPECT_EQ(b, original);
    // Only a is changed: its pixel becomes its old value XOR b's, while b compares equal to the
    // original.
    RGBA expected = Pattern(2, 1, 2);
    EXPECT_EQ(a[1][2], PixelXor(expected, Pattern(2, 1, 8)));

    Image self = original;
    BlendImages(self, self, 6);  // each pixel XOR itself: colour 0, alpha kept
    ASSERT_EQ(self.GetSize(), Size(3, 2));
    EXPECT_EQ(self[1][1], Px(0, 0, 0, original[1][1].a));
    Image same = original;
    // The average of a pixel with itself is that pixel, so mode 1 leaves the image equal to the
    // original.
    BlendImages(same, same, 1);
    EXPECT_EQ(same, original);

    Image empty;
    Image c = original;
    // An empty b leaves c unchanged, and empty stays empty.
    BlendImages(c, empty, 7);
    EXPECT_EQ(c, original);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(BlitBlend, ScalesIntoBlocksAndClampsAtTheEdges) {
    const ImageBuffer src = MakeBuffer(10, 10, [](int x, int y) { return Pattern(x, y, 5); });
    ImageBuffer dst(24, 22);
    // The 20×20 destination starting at (2, 1) is drawn from a 10×10 source, a scale of 2.
    // Destination (x, y) therefore samples src[(y − 1) / 2][(x − 2) / 2], so (5, 1) samples
    // src[0][1], and pixels outside the destination keep RGBA{}.
    BlitBlend(dst, Rect(2, 1, 22, 21), src, Rectf(0, 0, 10, 10), 7, 255);
    for (int y = 0; y < 22; y++)
        for (int x = 0; x < 24; x++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= 2 && x < 22 && y >= 1 && y < 21;
            EXPECT_EQ(dst[y][x], inside ? src[(y - 1) / 2][(x - 2) / 2] : RGBA{});  // mode 7 copies alpha
        }

    // A source rectangle one pixel beyond src's right edge repeats the last column there.
    ImageBuffer wide(11, 1);
    // Eleven destination columns span source x 0..11, so column 10 asks for source x 10, past the
    // last column 9, and is clamped to 9.
    BlitBlend(wide, Rect(0, 0, 11, 1), src, Rectf(0, 3, 11, 4), 7, 255);
    EXPECT_EQ(wide[0][9], src[3][9]);
    EXPECT_EQ(wide[0][10], src[3][9]);
    // Half a source: pixels 4.5 .. 9.5 land on columns 4, 5, ... (truncated), and the row on 2.
    ImageBuffer part(5, 1);
    // Row 2.5 truncates to 2, and column x samples source x 4.5 + x, truncated to 4 + x.
    BlitBlend(part, Rect(0, 0, 5, 1), src, Rectf(4.5, 2.5, 9.5, 3.5), 7, 255);
    for (int x = 0; x < 5; x++) EXPECT_EQ(part[0][x], src[2][4 + x]);
    // Zero width and height: every pixel samples the rectangle's corner.
    ImageBuffer still(3, 2);
    BlitBlend(still, Rect(0, 0, 3, 2), src, Rectf(6, 7, 6, 7), 7, 255);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(still[y][x], src[7][6]);
}

TEST(BlitBlend, ModesMatchTheOperatorsAtOneToOne) {
    const ImageBuffer src = MakeBuffer(6, 4, [](int x, int y) { return Pattern(x, y, 30); });
    for (int mode = 1; mode <= 6; mode++) {
        SCOPED_TRACE(mode);
        ImageBuffer viaBlit = MakeBuffer(6, 4, [](int x, int y) { return Pattern(x, y, 7); });
        ImageBuffer viaBuffers = MakeBuffer(6, 4, [](int x, int y) { return Pattern(x, y, 7); });
        // At one-to-one scale and opacity 255, BlitBlend in modes 1..6 gives what BlendBuffers
        // gives.
        BlitBlend(viaBlit, Rect(0, 0, 6, 4), src, Rectf(0, 0, 6, 4), mode, 255);
        BlendBuffers(viaBuffers, src, mode);
        for (int y = 0; y < 4; y++)
            for (int x = 0; x < 6; x++) EXPECT_EQ(viaBlit[y][x], viaBuffers[y][x]);
    }
}

TEST(BlitBlend, DestinationOutsideTheBufferIsLeftOut) {
    // Whatever of dest lies inside dst gets what it would get if dst were large enough.
    const ImageBuffer src = MakeBuffer(7, 5, [](int x, int y) { return Pattern(x, y, 12); });
    ImageBuffer big(40, 40);
    BlitBlend(big, Rect(5, 5, 26, 20), src, Rectf(0, 0, 7, 5), 7, 255);
    ImageBuffer small(12, 9);
    // Both destination rectangles are 21×15, so small's (x, y) is offset (x + 10, y + 6) inside
    // its rectangle, and that is big's pixel (x + 15, y + 11).
    BlitBlend(small, Rect(-10, -6, 11, 9), src, Rectf(0, 0, 7, 5), 7, 255);
    for (int y = 0; y < 9; y++)
        for (int x = 0; x < 12; x++) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Columns from 11 on lie right of the rectangle's right edge at 11, so they stay
            // empty.
            EXPECT_EQ(small[y][x], x < 11 ? big[y + 11][x + 15] : RGBA{});
        }
    ImageBuffer none(3, 3);
    // An empty source gives nothing to sample, so dst keeps its empty pixels.
    BlitBlend(none, Rect(0, 0, 3, 3), ImageBuffer(), Rectf(0, 0, 1, 1), 7, 255);  // empty source
    EXPECT_EQ(none[1][1], RGBA{});
}

}  // namespace
