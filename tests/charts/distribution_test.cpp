#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/distribution.h"
#include "framework/core/draw.h"
#include "framework/gui/imagedraw.h"
#include "tests/charts/chartfixture.h"

using namespace bp;

namespace {

// With the fixed text sizes at width 1200: Wp = 1074, Hp = 711.
const Rect kP(84, 84, 1158, 795);
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Distribution : test::ChartTest {
    Distribution() {
        values.assign(29, 0.0f);
        values[3] = 6.84f;
        values[5] = 7.0f;  // C
        values[6] = 2.0f;  // K
        in.latitude = 55.812;
        in.longitude = -3.204;
        in.hubHeight = 80;
        in.colEnergy = Color(10, 20, 200);
    }
    void Draw() { Record(ChartKind::Distribution); }
    std::vector<DrawOp> Curves() const { return d.Of(DrawOp::POLYLINE); }
};

// The chart's texts, and each of its elements once: the page, the frame's texts and edges, the
// Weibull lines, 22 x ticks and 6 y ticks with their labels, one bar, the curve and the notice.
TEST_F(Distribution, TextsAndElements) {
    values[7] = 0.1f;
    Draw();
    const Font font("Arial", 18);
    test::ExpectTexts(
        d, {
               {"Climatological Weibull Distribution and Histogram (80 m AGL)", {600 - 300, 21}, 0, font, Black},
               {"Frequency", {10, 450 + 45}, 900, font, Black},
               {"Wind Speed (m/s)", {600 - 80, 858}, 0, font, Black},
               {"Latitude = 55.812 Longitude = -3.204", {600 - 180, 105}, 0, font, Black},
               {"Mean Wind Speed = 6.84 m/s", {600 - 130, 126}, 0, font, Black},
               // Right-aligned to x = Wp = 1074, on the rows of title lines 2 and 3.
               {"Weibull C = 7.00", {1074 - 160, 105}, 0, font, Black},
               {"Weibull K = 2.00", {1074 - 160, 126}, 0, font, Black},
           });
    test::ExpectCounts(d, {{DrawOp::RECT, 1 + 24},  // the page and the bar's columns
                           {DrawOp::LINE, 4 + 22 + 6},
                           {DrawOp::TEXT, 7 + 22 + 6 + 1},
                           {DrawOp::POLYLINE, 1}});
    EXPECT_EQ(Bars(), (std::vector<test::BarRun>{{110 - 12, 24, 511, 795}}));
    const DrawOp* notice = Text(kFooterNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->points[0].x, 1158 - 10 * int(std::string(kFooterNotice).size()));
}

TEST_F(Distribution, TicksAtWholeSpeedsAndFixedFrequencies) {
    Draw();
    const int xs[22] = {84,  135, 186, 237, 288, 339, 390, 442,  493,  544,  595,
                        646, 697, 748, 800, 851, 902, 953, 1004, 1055, 1106, 1158};
    for (int k = 0; k < 22; k++) {
        std::string label = k <= 20 ? std::to_string(k) : ">20";
        SCOPED_TRACE(label);
        const DrawOp* op = Text(label);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->points[0], Point(xs[k] - 5 * int(label.size()), 816));
    }
    const int ys[6] = {795, 653, 511, 368, 226, 84};
    const char* labels[6] = {"0.00", "0.05", "0.10", "0.15", "0.20", "0.25"};
    for (int k = 0; k < 6; k++) {
        SCOPED_TRACE(labels[k]);
        const DrawOp* op = Text(labels[k]);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->points[0], Point(42, ys[k] + 20));
        EXPECT_EQ(op->angle, 900);
    }
}

TEST_F(Distribution, BarsBetweenTheTicks) {
    const int centres[22] = {110, 161, 212, 263, 314, 365, 417, 468,  519,  570,  621,
                             672, 723, 775, 826, 877, 928, 979, 1030, 1081, 1133, 1184};
    for (int j = 0; j < 22; j++) values[size_t(7 + j)] = 0.05f;
    Draw();
    std::vector<test::BarRun> bars = Bars();
    ASSERT_EQ(bars.size(), 22u);
    for (int j = 0; j < 22; j++) EXPECT_EQ(bars[size_t(j)], (test::BarRun{centres[j] - 12, 24, 653, 795})) << j;
    EXPECT_EQ(bars[0].left, 98);                          // bar 0 covers 98 .. 121
    EXPECT_EQ(bars[21].left + bars[21].width - 1, 1195);  // bar 21 stands right of the frame

    struct Case {
        float v;
        int top;  // INT_MIN: no bar
    } cases[] = {
        {0.05f, 653},     {0.1f, 511},     {0.25f, 84},  {0.01f, 767},  {0.3f, -57}, {0.0f, INT_MIN},
        {-0.1f, INT_MIN}, {kNan, INT_MIN}, {kInf, -900}, {1e30f, -900},  // held just above the image, which clips it anyway
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        std::fill(values.begin() + 7, values.end(), 0.0f);
        values[7 + 4] = c.v;
        Draw();
        bars = Bars();
        if (c.top == INT_MIN) {
            EXPECT_TRUE(bars.empty());
            EXPECT_NE(Text("4"), nullptr);  // the interval's tick and label remain
            continue;
        }
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0], (test::BarRun{314 - 12, 24, c.top, 795}));
    }
}

TEST_F(Distribution, ShadowsBesideTheBars) {
    values[7] = 0.25f;
    in.shadow = true;
    Draw();
    std::vector<DrawOp> shadows;
    for (const DrawOp& op : test::BarColumns(d))
        if (op.color == LtGray) shadows.push_back(op);
    ASSERT_EQ(shadows.size(), 3u);  // 24 / 8
    // The lines from 794 up to y2 = 84 + 24 / 2 cover rows 97 .. 794, right of the bar (98 .. 121).
    for (int k = 0; k < 3; k++) EXPECT_EQ(shadows[size_t(k)].rect, Rect(122 + k, 84 + 12 + 1, 123 + k, 795)) << k;
}

TEST_F(Distribution, WeibullCurve) {
    struct Case {
        const char* what;
        float C, K;
        size_t count;  // points
        Point first, last;
    } cases[] = {
        {"C 7, K 2 starts on the bottom edge", 7.0f, 2.0f, 1074, {84, 795}, {1157, 794}},
        {"K 1: the density at 0 is 1 / C", 7.0f, 1.0f, 1074, {84, 388}, {1157, 774}},
        {"K 0.5: the infinite density at 0 is left out", 7.0f, 0.5f, 1073, {85, -900}, {1157, 774}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        values[5] = c.C;
        values[6] = c.K;
        Draw();
        std::vector<DrawOp> curves = Curves();
        ASSERT_EQ(curves.size(), 1u);
        const std::vector<Point>& pts = curves[0].points;
        ASSERT_EQ(pts.size(), c.count);
        EXPECT_EQ(pts.front(), c.first);
        EXPECT_EQ(pts.back(), c.last);
        EXPECT_EQ(curves[0].width, 2);
        EXPECT_EQ(curves[0].color, Red);
        for (size_t k = 1; k < pts.size(); k++) ASSERT_EQ(pts[k].x, pts[k - 1].x + 1) << k;
    }
    // C 7, K 2: the highest points, y = 446, at x = 328 .. 346 around the maximum at 4.95 m/s.
    std::vector<Point> pts = WeibullCurve(kP, 7.0, 2.0, 900);
    int top = INT_MAX;
    for (const Point& p : pts) top = std::min(top, p.y);
    EXPECT_EQ(top, 446);
    std::vector<int> highest;
    for (const Point& p : pts)
        if (p.y == top) highest.push_back(p.x);
    EXPECT_EQ(highest.front(), 328);
    EXPECT_EQ(highest.back(), 346);
    EXPECT_EQ(int(highest.size()), 346 - 328 + 1);
}

TEST_F(Distribution, CurveWithoutFiniteDensities) {
    struct Case {
        const char* what;
        double C, K;
        size_t count;
        int minY, maxY;
    } cases[] = {
        {"C 0: no finite point", 0.0, 2.0, 0, 0, 0},
        {"C not a number", std::nan(""), 2.0, 0, 0, 0},
        {"K infinite", 7.0, HUGE_VAL, 0, 0, 0},
        {"C negative: only s = 0 is defined", -7.0, 2.5, 1, 795, 795},
        {"K 0.01: held within -H .. 2H", 7.0, 0.01, 1073, -900, 795},
        {"K negative: a negative density, held below the image", 7.0, -1.0, 1073, 795, 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Point> pts = WeibullCurve(kP, c.C, c.K, 900);
        ASSERT_EQ(pts.size(), c.count);
        for (const Point& p : pts) {
            EXPECT_GE(p.y, c.minY);
            EXPECT_LE(p.y, c.maxY);
        }
    }
    // A curve of fewer than two points is not drawn; the rest of the chart is.
    values[5] = 0.0f;
    values[7] = 0.1f;
    Draw();
    EXPECT_TRUE(Curves().empty());
    EXPECT_EQ(Bars().size(), 1u);
    EXPECT_NE(Text("Weibull C = 0.00"), nullptr);
}

TEST_F(Distribution, RendersWithInstalledFonts) {
    for (int j = 0; j < 22; j++) values[size_t(7 + j)] = 0.1f;
    values[6] = 0.5f;  // K < 1: the density is infinite at 0
    in.values = values;
    in.width = 1000;
    Result<Image> r = test::Render(ChartKind::Distribution, in);
    ASSERT_TRUE(r.ok()) << r.message();
    ASSERT_EQ(r.value().GetSize(), Size(1000, 750));
    test::ExpectOpaque(r.value());
    const Rect P = test::InstalledPlot(1000, "Wind Speed (m/s)");
    int Wp = P.Width(), hw = Wp / 84;
    int x0 = P.left + Wp / 21 - Wp / 42;
    int y = P.bottom - 5;
    EXPECT_EQ(ToColor(r.value()[y][x0 - hw]), Color(10, 20, 200));
    EXPECT_EQ(ToColor(r.value()[y][x0]), Color(240, 240, 240));
    // Bar 21 stands in the right margin, outside the frame.
    int x21 = P.left + (Wp * 22) / 21 - Wp / 42;
    EXPECT_GT(x21 - hw, P.right);
    EXPECT_EQ(ToColor(r.value()[y][x21 - hw]), Color(10, 20, 200));
    // The curve comes down from above the image and crosses the frame's top edge within 1 m/s.
    bool red = false;
    for (int x = P.left; x < P.left + Wp / 21; x++) red = red || ToColor(r.value()[P.top + 2][x]) == Red;
    EXPECT_TRUE(red);
}

// The curve is drawn over the bars, and the bars over the title lines that they reach: on the
// image the curve shows in every column of the bar of 4 to 5 m/s, and the bar of 10 to 11 m/s, which
// reaches the frame's top edge, hides title lines 2 and 3 where it crosses them.
TEST(DistributionImage, CurveOverTheBarsAndBarsOverTheTitleLines) {
    std::vector<float> values(29, 0.0f);
    values[3] = 6.84f;
    values[5] = 7.0f;  // C
    values[6] = 2.0f;  // K: the density peaks near 0.12 at 5 m/s, inside bar 4
    values[7 + 4] = 0.25f;
    values[7 + 10] = 0.25f;
    ChartInput in;
    in.values = values;
    in.width = 1200;
    in.latitude = 55.812;
    in.longitude = -3.204;
    in.hubHeight = 80;
    in.colEnergy = Color(10, 20, 200);
    Result<Image> r = test::Render(ChartKind::Distribution, in);
    ASSERT_TRUE(r.ok()) << r.message();
    const Rect P = test::InstalledPlot(1200, "Wind Speed (m/s)");
    const int th = GetTextSize("Wind Speed (m/s)", Font("Arial", 18)).cy;
    const int Wp = P.Width(), hw = Wp / 84;
    auto pixel = [&](int x, int y) { return ToColor(r.value()[y][x]); };
    auto centre = [&](int j) { return P.left + (Wp * (j + 1)) / 21 - Wp / 42; };
    for (int x = centre(4) - hw; x < centre(4) + hw; x++) {
        int red = 0;
        for (int y = P.top; y <= P.bottom; y++) red += pixel(x, y) == Red;
        EXPECT_GT(red, 0) << "column " << x;
    }
    // Each column of bar 10 has its one colour from the frame's top edge down past title line 3.
    for (int x = centre(10) - hw; x < centre(10) + hw; x++) {
        const Color bar = pixel(x, P.top + 4 * th);
        EXPECT_NE(bar, White) << "column " << x;
        for (int y = P.top + 1; y < P.top + 4 * th; y++) ASSERT_EQ(pixel(x, y), bar) << "column " << x << ", row " << y;
    }
}

}  // namespace
