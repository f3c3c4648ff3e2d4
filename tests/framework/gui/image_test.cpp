// Images, off-screen drawing and image lists.
#include <gtest/gtest.h>
#include <QImage>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/iml.h"
#include "framework/gui/imagedraw.h"

using namespace bp;

namespace {

// The smallest rectangle holding every pixel that differs from `background`.
Rect InkBox(const Image& img, RGBA background) {
    Rect box(img.GetWidth(), img.GetHeight(), 0, 0);
    for (int y = 0; y < img.GetHeight(); y++)
        for (int x = 0; x < img.GetWidth(); x++)
            if (!(img[y][x] == background)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

TEST(ImageTest, BufferTakesOverPixelsAndGivesThemBack) {
    ImageBuffer b(3, 2);
    b[1][2] = RGBA{1, 2, 3, 255};
    const RGBA* pixels = b.Begin();
    Image img(std::move(b));
    EXPECT_EQ(img.GetSize(), Size(3, 2));
    EXPECT_EQ(img.Begin(), pixels);  // no copy
    ImageBuffer again(std::move(img));
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_EQ(again.Begin(), pixels);
    EXPECT_EQ(again[1][2], (RGBA{1, 2, 3, 255}));
    // A shared image is copied, so its other holders keep their pixels.
    img = std::move(again);
    Image shared = img;
    ImageBuffer copy(std::move(img));
    EXPECT_TRUE(img.IsEmpty());
    EXPECT_NE(copy.Begin(), shared.Begin());
    EXPECT_EQ(shared[1][2], (RGBA{1, 2, 3, 255}));
}

// Handing pixels over empties the side they come from, so it is spelled std::move: from a named
// image or buffer it neither constructs nor assigns, which would read like a copy.
TEST(ImageTest, PixelsChangeHandsOnlyFromRvalues) {
    EXPECT_FALSE((std::is_constructible_v<ImageBuffer, Image&>));
    EXPECT_FALSE((std::is_constructible_v<ImageBuffer, const Image&>));
    EXPECT_FALSE((std::is_assignable_v<Image&, ImageBuffer&>));
    EXPECT_FALSE((std::is_constructible_v<Image, ImageBuffer&>));
    EXPECT_TRUE((std::is_constructible_v<ImageBuffer, Image&&>));
    EXPECT_FALSE((std::is_convertible_v<Image&&, ImageBuffer>));  // it may copy: only when asked for by name
    EXPECT_TRUE((std::is_constructible_v<Image, ImageBuffer&&>));
    EXPECT_TRUE((std::is_assignable_v<Image&, ImageBuffer&&>));
}

TEST(ImageDrawTest, RectsAndLinesArePixelExact) {
    ImageDraw d(20, 10);
    d.DrawRect(0, 0, 20, 10, White);
    d.DrawRect(2, 3, 4, 5, Color(0, 0, 255));
    d.DrawLine(10, 1, 10, 8, 0, Black);
    Image img = d.TakeImage();
    EXPECT_EQ(img[3][2], ToRGBA(Color(0, 0, 255)));
    EXPECT_EQ(img[7][5], ToRGBA(Color(0, 0, 255)));
    EXPECT_EQ(img[8][5], ToRGBA(White));  // bottom and right edges are outside
    EXPECT_EQ(img[3][6], ToRGBA(White));
    // A line covers its first point and stops short of its last, as the system's lines do.
    EXPECT_EQ(img[1][10], ToRGBA(Black));
    EXPECT_EQ(img[7][10], ToRGBA(Black));
    EXPECT_EQ(img[8][10], ToRGBA(White));
    EXPECT_EQ(img[0][10], ToRGBA(White));
}

// A thin line covers its first point and stops short of its last whichever way it runs: upward
// and leftward lines too (Qt's own drawLine covers the same pixels in both directions).
TEST(ImageDrawTest, LinesCoverTheirFirstPointInEveryDirection) {
    struct Case {
        Point a, b;
    } cases[] = {
        {{10, 2}, {10, 9}}, {{10, 9}, {10, 2}},  // down, up
        {{3, 6}, {15, 6}},  {{15, 6}, {3, 6}},   // right, left
        {{4, 1}, {11, 8}},  {{11, 8}, {4, 1}},   // diagonal down-right, up-left
        {{4, 8}, {11, 1}},  {{11, 1}, {4, 8}},   // diagonal up-right, down-left
    };
    for (int width : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "(" << c.a.x << "," << c.a.y << ") to (" << c.b.x << "," << c.b.y << ") width " << width);
            ImageDraw d(20, 12);
            d.DrawRect(0, 0, 20, 12, White);
            d.DrawLine(c.a, c.b, width, Black);
            Image img = d.TakeImage();
            // The expected pixels: the first point and every step toward the last, the last excluded.
            std::vector<Point> want;
            int n = std::max(std::abs(c.b.x - c.a.x), std::abs(c.b.y - c.a.y));
            for (int k = 0; k < n; k++)
                want.push_back(Point(c.a.x + (c.b.x - c.a.x) * k / n, c.a.y + (c.b.y - c.a.y) * k / n));
            int inked = 0;
            for (int y = 0; y < 12; y++)
                for (int x = 0; x < 20; x++) inked += img[y][x] == ToRGBA(Black);
            EXPECT_EQ(inked, n);
            for (Point p : want) EXPECT_EQ(img[p.y][p.x], ToRGBA(Black)) << "at (" << p.x << "," << p.y << ")";
        }
    }
}

TEST(ImageDrawTest, EllipseStaysInsideItsRectangle) {
    ImageDraw d(40, 40);
    d.DrawRect(0, 0, 40, 40, White);
    d.DrawEllipse(Rect(10, 10, 30, 30), Null, 1, Black);
    EXPECT_EQ(InkBox(d.TakeImage(), ToRGBA(White)), Rect(10, 10, 30, 30));
}

TEST(ImageDrawTest, TextAtAngle900ReadsUpwardFromItsPlacingPoint) {
    Font f("Arial", 20);
    Size ts = GetTextSize("Wind Speed", f);
    ImageDraw d(200, 200);
    d.DrawRect(0, 0, 200, 200, White);
    d.DrawText(50, 150, 900, "Wind Speed", f, Black);
    Rect ink = InkBox(d.TakeImage(), ToRGBA(White));
    // The box spans x .. x + th across and y - tw .. y along; the ink lies within it.
    EXPECT_GE(ink.left, 50);
    EXPECT_LE(ink.right, 50 + ts.cy);
    EXPECT_GE(ink.top, 150 - ts.cx - 1);
    EXPECT_LE(ink.bottom, 150 + 1);
    EXPECT_GT(ink.Height(), ts.cx * 3 / 4);
}

TEST(ImageDrawTest, TextOnTransparentGroundComesBackUnpremultiplied) {
    ImageDraw d(60, 30);
    d.DrawText(2, 2, "Ag", Font("Arial", 20), Color(0, 0, 255));
    Image img = d.TakeImage();
    int partial = 0;
    for (size_t i = 0; i < img.GetLength(); i++) {
        RGBA p = img.Begin()[i];
        if (p.a > 0 && p.a < 255) {
            partial++;
            EXPECT_EQ(ToColor(p), Color(0, 0, 255));  // the ink's colour, whatever its coverage
        }
    }
    EXPECT_GT(partial, 0);  // text is antialiased
}

// Pixels that no drawing touched are transparent, whatever is drawn.
TEST(ImageDrawTest, PixelsNotDrawnAreTransparent) {
    const int W = 37, H = 23;
    struct Case {
        const char* name;
        std::function<void(Draw&)> draw;
        Rect drawn;  // no pixel outside it may change
    } cases[] = {
        {"nothing", [](Draw&) {}, Rect()},
        {"a small rectangle", [](Draw& d) { d.DrawRect(3, 4, 5, 6, Blue); }, Rect(3, 4, 8, 10)},
        {"the whole image less a column", [&](Draw& d) { d.DrawRect(0, 0, W - 1, H, White); }, Rect(0, 0, W - 1, H)},
        {"the whole image less a row", [&](Draw& d) { d.DrawRect(0, 1, W, H, White); }, Rect(0, 1, W, H)},
        {"the whole image in no colour, then a line",
         [&](Draw& d) {
             d.DrawRect(0, 0, W, H, Null);
             d.DrawLine(2, 2, 9, 2, 1, Black);
         },
         Rect(2, 2, 9, 3)},
        {"a line", [](Draw& d) { d.DrawLine(9, 2, 2, 2, 1, Black); }, Rect(2, 2, 10, 3)},
        {"text", [](Draw& d) { d.DrawText(2, 2, "Ag", Font("Arial", 12), Black); }, Rect(0, 0, 30, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageDraw d(W, H);
        c.draw(d);
        const Image img = d.TakeImage();
        ASSERT_EQ(img.GetSize(), Size(W, H));
        size_t wrong = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++)
                if (!c.drawn.Contains(Point(x, y))) wrong += !(img[y][x] == RGBA{});
        EXPECT_EQ(wrong, 0u);
    }
}

// The pixel as Qt stores it in its premultiplied format, converted by Qt.
uint32_t QtPremultiplied(RGBA p) {
    QImage q(1, 1, QImage::Format_ARGB32);
    q.setPixel(0, 0, qRgba(p.r, p.g, p.b, p.a));
    q = q.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return reinterpret_cast<const uint32_t*>(q.constScanLine(0))[0];
}

// A single partly transparent pixel, first, inside or last among opaque ones, comes back unpremultiplied.
TEST(ImageDrawTest, OnePartlyTransparentPixelAmongOpaqueOnesComesBackUnpremultiplied) {
    const int W = 37, H = 5;
    ImageBuffer dot(1, 1);
    dot[0][0] = RGBA{200, 100, 50, 128};
    const Image half(std::move(dot));
    for (Point at : {Point(0, 0), Point(17, 2), Point(W - 1, H - 1)}) {
        SCOPED_TRACE(testing::Message() << at.x << ", " << at.y);
        ImageDraw d(W, H);
        // Opaque everywhere but at `at`, which gets the half transparent pixel.
        d.DrawRect(0, 0, W, at.y, White);
        d.DrawRect(0, at.y + 1, W, H - at.y - 1, White);
        d.DrawRect(0, at.y, at.x, 1, White);
        d.DrawRect(at.x + 1, at.y, W - at.x - 1, 1, White);
        d.DrawImage(at.x, at.y, 1, 1, half, Rect(0, 0, 1, 1));
        const Image img = d.TakeImage();
        // Qt keeps the painted pixel premultiplied, in 8 bits, and that is all that is left of it: the
        // pixel handed back must have the alpha painted and premultiply, by Qt's own conversion, to
        // exactly what Qt stored. (Handed back premultiplied, it would premultiply a second time.)
        const RGBA p = img[at.y][at.x];
        EXPECT_EQ(p.a, 128);
        EXPECT_EQ(QtPremultiplied(p), QtPremultiplied(RGBA{200, 100, 50, 128}));
        EXPECT_EQ(ToColor(img[at.y == 0 ? 1 : 0][at.x]), White);
    }
}

TEST(ImlTest, PackedImagesUnpackOnFirstAccess) {
    ImageBuffer a(2, 1), b(1, 3);
    a[0][1] = RGBA{9, 8, 7, 255};
    b[2][0] = RGBA{1, 1, 1, 128};
    Image ia(std::move(a)), ib(std::move(b));
    std::vector<uint8_t> packed = Iml::Pack({ia, ib});
    packed.resize(packed.size() + 16, 0);  // trailing zero bytes are ignored
    Iml list({"first", "second"});
    list.AddData(packed.data(), packed.size(), 2);
    EXPECT_EQ(list.Find("second"), 1);
    EXPECT_EQ(list.Find("third"), -1);
    EXPECT_EQ(list.Get(0), ia);
    EXPECT_EQ(list.Get(1), ib);
    EXPECT_TRUE(list.Get(2).IsEmpty());
    // A damaged block gives empty images, not a crash.
    std::vector<uint8_t> broken(packed.begin(), packed.begin() + 10);
    Iml damaged({"x"});
    damaged.AddData(broken.data(), broken.size(), 1);
    EXPECT_TRUE(damaged.Get(0).IsEmpty());
}

TEST(ImlTest, ImageWithoutPixelsUnpacksEmpty) {
    // Blocks made by tools/make_iml_fixtures.py: an image of width or height 0, then a 2 × 1 image.
    // Unpacking the empty one once copied from a null pixel pointer (a UBSan report).
    for (const char* name : {"zero_width.bin", "zero_height.bin"}) {
        SCOPED_TRACE(name);
        std::ifstream in(std::string(BP_TEST_DATA "/iml/") + name, std::ios::binary);
        const std::vector<uint8_t> packed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(packed.empty());
        Iml list({"empty", "after"});
        list.AddData(packed.data(), packed.size(), 2);
        EXPECT_TRUE(list.Get(0).IsEmpty());
        const Image after = list.Get(1);
        ASSERT_EQ(after.GetSize(), Size(2, 1));
        EXPECT_EQ(after[0][0], (RGBA{1, 2, 3, 255}));
        EXPECT_EQ(after[0][1], (RGBA{40, 50, 60, 128}));
    }
}

}  // namespace
