#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "charts/barchart.h"
#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

namespace {

std::vector<Point> Ends(Point a, Point b) { return {a, b}; }

// Rows of one image column in one colour: the first, the last and how many.
struct RowRun {
    int first, last, count;
    bool operator==(const RowRun&) const = default;
    friend void PrintTo(const RowRun& r, std::ostream* os) {
        *os << "rows " << r.first << " .. " << r.last << " (" << r.count << ")";
    }
};

struct BarFrameTest : test::ChartTest {
    BarFrameTest() {
        values.assign(28, 1.0f);
        values[3] = 7.25f;
        in.values = values;
        in.latitude = 40.1234;
        in.longitude = -75.5;
    }
};

TEST_F(BarFrameTest, FrameAt1200) {
    ChartPage page = OpenChartPage(d, 1200, 900, "Title");
    d.ops.clear();
    BarFrame f = DrawBarFrame(d, page, "Wind Speed (m/s)", "Hour of Day (GMT)", in);
    EXPECT_EQ(f.th, 21);
    EXPECT_EQ(f.plot, Rect(84, 84, 1158, 795));
    EXPECT_EQ(f.Wp(), 1074);
    EXPECT_EQ(f.Hp(), 711);

    // Four texts and the four edges of the frame, nothing else.
    ASSERT_EQ(d.ops.size(), 8u);
    const Font font("Arial", 18);
    test::ExpectTexts(d,
                      {
                          // The y-axis title reads upward, centred on the image's height: half its width below H / 2.
                          {"Wind Speed (m/s)", {10, 450 + 80}, 900, font, Black},
                          {"Hour of Day (GMT)", {600 - 85, 858}, 0, font, Black},
                          {"Latitude = 40.123 Longitude = -75.500", {600 - 185, 105}, 0, font, Black},
                          {"Mean Wind Speed = 7.25 m/s", {600 - 130, 126}, 0, font, Black},
                      });
    // Bottom, right, top and left edge, thin and black, each from its corner to the next one round
    // the frame, so that each corner is covered by the edge that starts there.
    std::vector<std::vector<Point>> edges;
    for (const DrawOp& op : d.Of(DrawOp::LINE)) {
        edges.push_back(op.points);
        EXPECT_EQ(op.width, 0);
        EXPECT_EQ(op.color, Black);
    }
    EXPECT_THAT(edges, testing::UnorderedElementsAre(Ends({84, 795}, {1158, 795}), Ends({1158, 795}, {1158, 84}),
                                                     Ends({1158, 84}, {84, 84}), Ends({84, 84}, {84, 795})));
}

TEST_F(BarFrameTest, MarginsFollowTheXAxisTitleAlone) {
    // Each text gets its own height: the margins come from the x-axis title, title lines 2 and 3 from
    // their own heights.
    auto sizer = [](const std::string& text, const Font& font) {
        int h = text == "X" ? 25 : text == "Y" ? 40 : text.starts_with("Mean") ? 30 : font.GetHeight();
        return Size(10 * int(text.size()), h);
    };
    RecordingDraw sized{sizer};
    ChartPage page = OpenChartPage(sized, 1001, 750, "Title");
    BarFrame f = DrawBarFrame(sized, page, "Y", "X", in);
    EXPECT_EQ(f.plot, Rect(100, 100, 1001 - 50, 750 - 125));
    EXPECT_EQ(sized.Of(DrawOp::TEXT).size(), 5u);
    struct Case {
        const char* text;
        Point at;
    } cases[] = {
        {"Y", {20, 375 + 5}},                                              // y title: its own height 40
        {"X", {500 - 5, 750 - 50}},                                        // x title
        {"Latitude = 40.123 Longitude = -75.500", {500 - 185, 100 + 15}},  // title line 2, font 15
        {"Mean Wind Speed = 7.25 m/s", {500 - 130, 100 + 2 * 30}},         // title line 3, its own height 30
    };
    for (const Case& c : cases) {
        const DrawOp* op = test::FindText(sized, c.text);
        ASSERT_NE(op, nullptr) << c.text;
        EXPECT_EQ(op->points[0], c.at) << c.text;
    }
}

TEST(BarTicks, TicksAndLabelsStandOffTheFrame) {
    const Rect P(84, 84, 1158, 795);
    const Font font("Arial", 18);
    RecordingDraw x{test::FixedTextSize}, y{test::FixedTextSize};
    DrawXTick(x, P, font, 500, "12");
    DrawYTick(y, P, font, 300, "5");
    for (const RecordingDraw* d : {&x, &y}) {
        // A tick and its label.
        ASSERT_EQ(d->ops.size(), 2u);
        ASSERT_EQ(d->Of(DrawOp::LINE).size(), 1u);
        ASSERT_EQ(d->Of(DrawOp::TEXT).size(), 1u);
        for (const DrawOp& op : d->ops) {
            EXPECT_EQ(op.color, Black);
            EXPECT_EQ(op.kind == DrawOp::LINE ? op.width : 0, 0);
            EXPECT_EQ(op.kind == DrawOp::TEXT ? op.font : font, font);
        }
    }
    // x: a tick 10 down from the bottom edge, the label centred under it one text height below.
    EXPECT_EQ(x.Of(DrawOp::LINE)[0].points, Ends({500, 795}, {500, 805}));
    const DrawOp xLabel = x.Of(DrawOp::TEXT)[0];
    EXPECT_EQ(xLabel.text, "12");
    EXPECT_EQ(xLabel.points[0], Point(490, 816));
    EXPECT_EQ(xLabel.angle, 0);
    // y: a tick 10 left of the left edge, the label read upward, centred on it, at x = 84 - 42.
    EXPECT_EQ(y.Of(DrawOp::LINE)[0].points, Ends({84, 300}, {74, 300}));
    const DrawOp yLabel = y.Of(DrawOp::TEXT)[0];
    EXPECT_EQ(yLabel.text, "5");
    EXPECT_EQ(yLabel.points[0], Point(42, 305));
    EXPECT_EQ(yLabel.angle, 900);
}

TEST(DrawBar, ShadesFromTheBaseColourTowardGrey) {
    RecordingDraw d;
    DrawBar(d, Rect(100, 50, 120, 300), Color(0, 0, 255), false);
    const Color left[11] = {{0, 0, 255},     {38, 38, 253},   {74, 74, 250},   {109, 109, 248},
                            {141, 141, 246}, {170, 170, 244}, {194, 194, 243}, {214, 214, 242},
                            {228, 228, 241}, {237, 237, 240}, {240, 240, 240}};
    std::vector<DrawOp> columns = test::BarColumns(d);
    ASSERT_EQ(columns.size(), 20u);
    ASSERT_EQ(d.ops.size(), 20u);
    for (int k = 0; k < 20; k++) {
        SCOPED_TRACE(k);
        // Columns 11 .. 19 mirror columns 9 .. 1: the right edge is not the base colour.
        EXPECT_EQ(columns[size_t(k)].color, left[k <= 10 ? k : 20 - k]);
        // The line from the foot at 300 up to the top at 50 covers rows 51 .. 300.
        EXPECT_EQ(columns[size_t(k)].rect, Rect(100 + k, 51, 101 + k, 301));
    }
}

TEST(DrawBar, ShadowsAndDegenerateBars) {
    struct Case {
        const char* what;
        Rect r;
        Color c;
        int columns;
        std::vector<Rect> shadow;  // the shadow's columns: the lines from r.bottom - 1 up to y2
    } cases[] = {
        {"shadow of 20 / 8 columns, up to half a width below the top: rows 61 .. 299",
         Rect(100, 50, 120, 300),
         Color(0, 0, 255),
         20,
         {Rect(120, 61, 121, 300), Rect(121, 61, 122, 300)}},
        {"y2 two rows above the foot: one row",
         Rect(100, 288, 120, 300),
         Color(0, 0, 255),
         20,
         {Rect(120, 299, 121, 300), Rect(121, 299, 122, 300)}},
        {"at most half a width high: lines without length, no shadow",
         Rect(100, 290, 120, 300),
         Color(0, 0, 255),
         20,
         {}},
        {"width 8: one shadow column", Rect(10, 50, 18, 300), Color(1, 2, 3), 8, {Rect(18, 55, 19, 300)}},
        {"width 7: no shadow", Rect(10, 50, 17, 300), Color(1, 2, 3), 7, {}},
        {"width 0: nothing", Rect(10, 50, 10, 300), Color(1, 2, 3), 0, {}},
        {"reversed: nothing", Rect(20, 50, 10, 300), Color(1, 2, 3), 0, {}},
        {"no height: nothing", Rect(10, 300, 30, 300), Color(1, 2, 3), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDraw d;
        DrawBar(d, c.r, c.c, true);
        ASSERT_EQ(d.ops.size(), size_t(c.columns) + c.shadow.size());
        // From left to right: the bar's columns, then the shadow's.
        std::vector<DrawOp> columns = test::BarColumns(d);
        ASSERT_EQ(columns.size(), d.ops.size());
        for (size_t k = 0; k < size_t(c.columns); k++) EXPECT_LT(columns[k].rect.left, c.r.right) << k;
        for (size_t k = 0; k < c.shadow.size(); k++) {
            const DrawOp& op = columns[size_t(c.columns) + k];
            EXPECT_EQ(op.rect, c.shadow[k]);
            EXPECT_EQ(op.color, LtGray);
        }
        RecordingDraw plain;
        DrawBar(plain, c.r, c.c, false);
        EXPECT_EQ(plain.ops.size(), size_t(c.columns));
    }
}

TEST(DrawBar, ChannelsAboveGreyAreDarkenedInTheMiddle) {
    RecordingDraw d;
    DrawBar(d, Rect(0, 0, 30, 10), White, false);
    std::vector<DrawOp> columns = test::BarColumns(d);
    ASSERT_EQ(columns.size(), 30u);
    EXPECT_EQ(columns[0].color, White);
    EXPECT_EQ(columns[15].color, Color(240, 240, 240));
    EXPECT_EQ(columns[1].color, Color(253, 253, 253));  // 255 - 15 sin(pi / 30) = 253.4, plus 0.5
    EXPECT_EQ(columns[29].color, columns[1].color);
}

TEST(DrawValueBar, LabelAboveTheBarAndNothingForValuesNotAboveZero) {
    const Rect P(84, 84, 1158, 795);
    const Font label("Arial", 12);
    for (float v : {0.0f, -0.0f, -1.5f, std::nanf("")}) {
        SCOPED_TRACE(v);
        RecordingDraw d{test::FixedTextSize};
        DrawValueBar(d, P, 106, 11, 511, v, label, Color(0, 0, 255), true);
        EXPECT_TRUE(d.ops.empty());
    }
    RecordingDraw d{test::FixedTextSize};
    DrawValueBar(d, P, 106, 11, 511, 5.3f, label, Color(0, 0, 255), false);
    ASSERT_EQ(d.ops.size(), 23u);
    ASSERT_EQ(d.Of(DrawOp::TEXT).size(), 1u);
    const DrawOp* text = test::FindText(d, "5.30");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->points[0], Point(106 - 20, 511 - 15));  // centred, its box ending at the bar's top
    EXPECT_EQ(text->font, label);
    // The bar's columns, from one row below the top down to P's bottom edge.
    std::vector<DrawOp> columns = test::BarColumns(d);
    ASSERT_EQ(columns.size(), 22u);
    EXPECT_EQ(columns.front().rect, Rect(95, 512, 96, 796));
    EXPECT_EQ(columns.front().color, Color(0, 0, 255));
    EXPECT_EQ(columns.back().rect, Rect(116, 512, 117, 796));
    EXPECT_EQ(test::BarRuns(d), (std::vector<test::BarRun>{{95, 22, 511, 795}}));
}

// The three bar charts on the real image, with installed fonts. A bar's columns run from its foot on
// the frame's bottom edge up to one row below its top yt, drawn over the frame line; its shadow runs
// from one row above that edge up to one row below y2 = min(P.bottom - 1, yt + width / 2), so the
// frame line shows beneath the shadow. The geometry is recomputed here from the chart layouts.
TEST(BarChartImage, BarsCoverTheFrameBottomRowAndShadowsStopAboveIt) {
    struct Bar {
        int left, right, top;  // columns left .. right - 1, top yt
    };
    struct Case {
        const char* what;
        ChartKind kind;
        std::vector<float> values;
        const char* xTitle;
        Bar (*first)(const Rect& P);  // the first bar of the chart
    } cases[] = {
        {"diurnal, every hour 5.3: lo 5, hi 6", ChartKind::Diurnal, std::vector<float>(28, 5.3f), "Hour of Day (GMT)",
         [](const Rect& P) {
             int Wp = P.Width(), x = P.left + Wp / 24 - Wp / 48, hw = Wp / 96;
             return Bar{x - hw, x + hw, int(P.bottom - P.Height() * (double(5.3f) - 5 + 0.5) / 2 + 0.5)};
         }},
        {"monthly, every month 5.3", ChartKind::Monthly, std::vector<float>(16, 5.3f), "Month",
         [](const Rect& P) {
             int Wp = P.Width(), x = P.left + Wp / 12 - Wp / 24, hw = Wp / 48;
             return Bar{x - hw, x + hw, int(P.bottom - P.Height() * (double(5.3f) - 5 + 0.5) / 2 + 0.5)};
         }},
        // C = 2 and K = 1 keep the curve above the image over bin 0 (its density there exceeds P.bottom).
        {"distribution, bin 0 at 0.05", ChartKind::Distribution,
         [] {
             std::vector<float> v(29, 0.0f);
             v[5] = 2.0f;
             v[6] = 1.0f;
             v[7] = 0.05f;
             return v;
         }(),
         "Wind Speed (m/s)",
         [](const Rect& P) {
             int Wp = P.Width(), x = P.left + Wp / 21 - Wp / 42, hw = Wp / 84;
             return Bar{x - hw, x + hw, int(P.bottom - double(0.05f) * 4.0 * P.Height() + 0.5)};
         }},
    };
    const Color base(10, 20, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChartInput in;
        in.values = c.values;
        in.width = 1200;
        in.colEnergy = base;
        in.shadow = true;
        Result<Image> r = test::Render(c.kind, in);
        ASSERT_TRUE(r.ok()) << r.message();
        const Rect P = test::InstalledPlot(1200, c.xTitle);
        const Bar bar = c.first(P);
        auto at = [&](int x, int y) { return ToColor(r.value()[y][x]); };
        // The rows of column x in colour col, looked for from row `from` down to three below the frame.
        auto rows = [&](int x, Color col, int from) {
            RowRun run{INT_MAX, INT_MIN, 0};
            for (int y = from; y <= P.bottom + 3; y++)
                if (at(x, y) == col) run = {std::min(run.first, y), std::max(run.last, y), run.count + 1};
            return run;
        };

        // The left column has the base colour itself, the middle one grey 240 (the width is even).
        const int middle = (bar.left + bar.right) / 2;
        EXPECT_EQ(rows(bar.left, base, bar.top), (RowRun{bar.top + 1, P.bottom, P.bottom - bar.top}));
        EXPECT_EQ(rows(middle, Color(240, 240, 240), bar.top), (RowRun{bar.top + 1, P.bottom, P.bottom - bar.top}));
        EXPECT_EQ(at(bar.left, bar.top), White);
        EXPECT_EQ(at(bar.left, P.bottom + 1), White);

        const int width = bar.right - bar.left;
        const int y2 = std::min(P.bottom - 1, bar.top + width / 2);
        for (int x = bar.right; x < bar.right + width / 8; x++) {
            SCOPED_TRACE(testing::Message() << "shadow column " << x);
            EXPECT_EQ(rows(x, LtGray, bar.top), (RowRun{y2 + 1, P.bottom - 1, P.bottom - 1 - y2}));
            EXPECT_EQ(at(x, y2), White);
            EXPECT_EQ(at(x, P.bottom), Black);
        }
        EXPECT_EQ(at(bar.right + width / 8, P.bottom - 1), White);  // nothing beyond the shadow
        EXPECT_EQ(at(bar.left - 1, P.bottom), Black);               // the frame line beside the bar
        // The frame is closed: its right edge runs upward and its top edge leftward, each covering its
        // first point, so no corner is left out.
        for (Point corner :
             {Point(P.left, P.top), Point(P.right, P.top), Point(P.left, P.bottom), Point(P.right, P.bottom)})
            EXPECT_EQ(at(corner.x, corner.y), Black) << "corner " << corner.x << "," << corner.y;
    }
}

TEST(MissingColumnsError, NamesTheMissingColumns) {
    std::vector<float> v(30, 0.0f);
    struct Case {
        size_t have;
        int needed;
        const char* reason;
    } cases[] = {
        {28, 28, ""},
        {30, 28, ""},
        {27, 28, "The diurnal chart needs 28 columns per record (0 to 27); this record has 27: column 27 is missing"},
        {4, 16,
         "The diurnal chart needs 16 columns per record (0 to 15); this record has 4: columns 4 to 15 are missing"},
        {0, 29,
         "The diurnal chart needs 29 columns per record (0 to 28); this record has 0: columns 0 to 28 are missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ChartInput in;
        in.values = std::span<const float>(v).first(c.have);
        EXPECT_EQ(Why(MissingColumnsError("diurnal chart", c.needed, in)), c.reason);
    }
}

}  // namespace
