/*
 * Checks the two speed bar charts, diurnal with 24 hourly bars and monthly with 12, which share
 * their layout and differ only in titles, labels and bar count. The SpeedChartTest fixture builds
 * a values vector whose entry 3 is shown as the mean speed and whose bars start at entry 4, then
 * records one chart's drawing. Its helpers pick the x and y axis labels out of the recorded text
 * operations by position and angle. The tests cover element counts, positions at width 1200, how
 * the y scale follows the values, value-label fonts and shadows, and end with a real render using
 * installed fonts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/diurnal.h"
#include "framework/core/draw.h"
#include "tests/charts/chartfixture.h"

using namespace bp;

namespace {

// With the fixed text sizes at width 1200: P = (84, 84, 1158, 795).
constexpr int kBottom = 795;

struct SpeedChartTest : test::ChartTest {
    SpeedChartTest() {
        // Four leading entries plus 24 hourly bars, all 5.3; values[3] appears as "Mean Wind Speed
        // = 6.50 m/s".
        values.assign(28, 5.3f);
        values[3] = 6.5f;
        in.latitude = 55.812;
        in.longitude = -3.204;
        in.hubHeight = 80;
        in.colEnergy = Color(10, 20, 200);
    }
    // Callers must keep first + count within the size of values.
    void Fill(int first, int count, float v) {
        for (int k = 0; k < count; k++) values[size_t(first + k)] = v;
    }
    // At the default width of 1200 the plot frame is (84, 84, 1158, 795).
    void Draw(bool monthly, int width = 1200) { Record(monthly ? ChartKind::Monthly : ChartKind::Diurnal, width); }
    // The x labels or the y labels with their placing points, told apart by position: from left to
    // right, and from the bottom up.
    struct Label {
        std::string text;
        Point at;
    };
    std::vector<Label> Labels(bool (*pick)(const DrawOp&)) const {
        std::vector<Label> out;
        for (const DrawOp& op : d.Of(DrawOp::TEXT))
            if (pick(op)) out.push_back({op.text, op.points[0]});
        std::stable_sort(out.begin(), out.end(), [](const Label& a, const Label& b) {
            // Within one x, a larger y comes first, so rotated labels stacked in a column read
            // from the bottom up; the stable sort keeps the recorded order when points tie.
            return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y > b.at.y;
        });
        return out;
    }
    // x labels sit 21 below the frame's bottom edge, unrotated; y labels are rotated and start 42
    // left of P.left.
    static bool XLabel(const DrawOp& op) { return op.points[0].y == kBottom + 21 && op.angle == 0; }
    static bool YLabel(const DrawOp& op) { return op.angle == 900 && op.points[0].x == 84 - 42; }
    std::vector<std::string> YTexts() const {
        std::vector<std::string> out;
        for (const Label& l : Labels(YLabel)) out.push_back(l.text);
        return out;
    }
    std::vector<int> YPositions() const {
        std::vector<int> out;
        // With the fixed text width of 10 per character, taking off half the label's length turns
        // the start of a rotated label back into its centre.
        for (const Label& l : Labels(YLabel)) out.push_back(l.at.y - 5 * int(l.text.size()));
        return out;
    }
};

// Each element once: the page, the three titles and the frame, title lines 2 and 3, 24 x ticks and
// 2 y ticks with their labels, 24 bars of 22 columns with their value labels, the footer notice.
TEST_F(SpeedChartTest, DrawsEachElementOnce) {
    Draw(false);
    test::ExpectCounts(
        d, {{DrawOp::RECT, 1 + 24 * 22}, {DrawOp::LINE, 4 + 24 + 2}, {DrawOp::TEXT, 3 + 2 + 24 + 2 + 24 + 1}});
    // The footer notice ends at P.right, in the notice font (18 / 2 + 1 = 10, texts 13 high).
    const DrawOp* notice = Text(kFooterNotice);
    ASSERT_NE(notice, nullptr);
    // x is P.right less 10 per character; y is the page height less two notice heights, 900 - 2 *
    // 13.
    EXPECT_EQ(notice->points[0], Point(1158 - 10 * int(std::string(kFooterNotice).size()), 900 - 26));
    EXPECT_EQ(notice->font, Font("Arial", 10));
}

TEST_F(SpeedChartTest, TitlesOfTheTwins) {
    struct Case {
        bool monthly;
        const char* title1;
        const char* xTitle;
    } cases[] = {{false, "Diurnally-Averaged Wind Speed (m/s) At 80 m AGL", "Hour of Day (GMT)"},
                 {true, "Monthly-Averaged Wind Speed (m/s) At 80 m AGL", "Month"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title1);
        Draw(c.monthly);
        for (const char* text :
             {c.title1, c.xTitle, "Latitude = 55.812 Longitude = -3.204", "Mean Wind Speed = 6.50 m/s"}) {
            const DrawOp* op = Text(text);
            ASSERT_NE(op, nullptr) << text;
            EXPECT_EQ(op->angle, 0) << text;
        }
        const DrawOp* yTitle = Text("Wind Speed (m/s)");
        ASSERT_NE(yTitle, nullptr);
        EXPECT_EQ(yTitle->angle, 900);
    }
}

TEST_F(SpeedChartTest, PositionsAndBarsAt1200) {
    Draw(false);
    std::vector<Label> x = Labels(XLabel);
    ASSERT_EQ(x.size(), 24u);
    // These fit centre k = P.left + Wp * (k + 1) / 24 - Wp / 48 with Wp = 1074: bar 0 gives 84 +
    // 44 - 22 = 106, and bar 23 gives 84 + 1074 - 22 = 1136.
    const int firstCentres[] = {106, 151, 196, 241, 285, 330};
    for (int k = 0; k < 24; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(x[size_t(k)].text, std::to_string(k + 1));
        // Adding half the label's width, at 10 per character, recovers the centre it was placed
        // on.
        int centre = x[size_t(k)].at.x + 5 * int(x[size_t(k)].text.size());
        if (k < 6) {
            EXPECT_EQ(centre, firstCentres[k]);
        }
    }
    EXPECT_EQ(x[22].at.x + 10, 1091);
    EXPECT_EQ(x[23].at.x + 10, 1136);
    std::vector<test::BarRun> bars = Bars();
    ASSERT_EQ(bars.size(), 24u);
    // Bars are 22 wide, starting 11 left of the centre; 5.3 on the scale 5 to 6 reaches row 511.
    EXPECT_EQ(bars[0], (test::BarRun{106 - 11, 22, 511, kBottom}));
    EXPECT_EQ(bars[23], (test::BarRun{1136 - 11, 22, 511, kBottom}));

    // Sixteen values leave four leading entries and 12 monthly bars.
    values.resize(16);
    Draw(true);
    x = Labels(XLabel);
    const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // The monthly centres fit P.left + Wp * (k + 1) / 12 - Wp / 24, as in 84 + 89 - 44 = 129; each
    // three-letter label is 30 wide, so it starts 15 left of its centre.
    const int centres[] = {129, 219, 308, 398, 487, 577, 666, 756, 845, 935, 1024, 1114};
    ASSERT_EQ(x.size(), 12u);
    bars = Bars();
    ASSERT_EQ(bars.size(), 12u);
    for (int k = 0; k < 12; k++) {
        SCOPED_TRACE(months[k]);
        EXPECT_EQ(x[size_t(k)].text, months[k]);
        EXPECT_EQ(x[size_t(k)].at.x, centres[k] - 15);
        EXPECT_EQ(bars[size_t(k)], (test::BarRun{centres[k] - 22, 44, 511, kBottom}));
    }
}

TEST_F(SpeedChartTest, YScaleFollowsTheValues) {
    struct Case {
        const char* what;
        std::vector<float> bars;  // the first bar columns; the rest repeat the last
        int lo, hi;
        std::vector<int> labelY;                  // label positions, lowest first (empty: not checked)
        std::vector<std::pair<float, int>> tops;  // a value and its bar top
    } cases[] = {
        {"all 5.3: two bands of 355.5", {5.3f}, 5, 6, {617, 262}, {{5.3f, 511}}},
        {"0.2 to 0.9", {0.2f, 0.9f}, 0, 1, {617, 262}, {{0.9f, 297}}},
        {"-2.7 to 7.9", {-2.7f, 3.2f, 7.9f}, -2, 8, {}, {{3.2f, 427}, {7.9f, 123}}},
        {"-0.5 truncates to 0", {-0.5f, 2.5f}, 0, 3, {}, {}},
        {"all 150: lo stays 100", {150.0f}, 100, 151, {}, {}},
        {"nothing above 0", {0.0f, -1.0f}, -1, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 24; k++) values[size_t(4 + k)] = c.bars[std::min(size_t(k), c.bars.size() - 1)];
        Draw(false);
        std::vector<std::string> expected;
        for (int k = c.lo; k <= c.hi; k++) expected.push_back(std::to_string(k));
        EXPECT_EQ(YTexts(), expected);
        if (!c.labelY.empty()) {
            EXPECT_EQ(YPositions(), c.labelY);
        }
        std::vector<test::BarRun> bars = Bars();
        size_t positive = 0;
        // Only values above zero draw a bar, so zero and negative entries leave no run.
        for (int k = 0; k < 24; k++) positive += values[size_t(4 + k)] > 0;
        ASSERT_EQ(bars.size(), positive);
        for (auto [v, top] : c.tops) {
            size_t b = 0;
            // Counts the positive values before the first one equal to v, which gives v's index
            // among the drawn bars.
            for (int k = 0; k < 24 && values[size_t(4 + k)] != v; k++) b += values[size_t(4 + k)] > 0;
            ASSERT_LT(b, bars.size());
            EXPECT_EQ(bars[b].top, top) << v;
        }
        // 711 is the plot height, 795 - 84, which the hi + 1 - lo bands share equally.
        SpeedScale s = SpeedAxis(std::span<const float>(values).subspan(4, 24), 711);
        EXPECT_EQ(s.lo, c.lo);
        EXPECT_EQ(s.hi, c.hi);
        EXPECT_DOUBLE_EQ(s.s, 711.0 / (c.hi + 1 - c.lo));
    }
}

TEST_F(SpeedChartTest, ValueLabelsInTheirFonts) {
    struct Case {
        bool monthly;
        int width;
        Font font;
    } cases[] = {
        {false, 1200, Font("Arial", 12)},  // trunc(18 * 0.7)
        {true, 1200, Font("Arial", 18)},
        {false, 6000, Font("Arial", 62)},  // 90 * 0.7 is 62.99999..., not 63
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Diurnal value labels take the title font scaled by 0.7 and truncated; monthly labels
        // keep the title font.
        Draw(c.monthly, c.width);
        int labels = 0;
        for (const DrawOp& op : d.Of(DrawOp::TEXT))
            if (op.text == "5.30") {
                EXPECT_EQ(op.font, c.font);
                labels++;
            }
        EXPECT_EQ(labels, c.monthly ? 12 : 24);
    }
    // The label of the first bar stands centred on it with its box ending at the bar's top.
    Draw(false, 1200);
    std::vector<Point> at;
    for (const DrawOp& op : test::TextsOf(d, "5.30")) at.push_back(op.points[0]);
    // Four characters at 10 each put the start 20 left of the centre, and the label's height of 15
    // lifts it above the top at 511.
    EXPECT_THAT(at, testing::Contains(Point(106 - 20, 511 - 15)));
}

TEST_F(SpeedChartTest, ShadowsBesideEveryBar) {
    in.shadow = true;
    Draw(true);
    int shadows = 0;
    for (const DrawOp& op : test::BarColumns(d))
        if (op.color == LtGray) {
            // From one row above P's bottom edge up to one below y2 = 511 + 44 / 2.
            EXPECT_EQ(op.rect.top, 511 + 22 + 1);
            EXPECT_EQ(op.rect.bottom, kBottom);
            shadows++;
        }
    // Each bar 44 wide gets 44 / 8 = 5 shadow columns.
    EXPECT_EQ(shadows, 12 * (44 / 8));
}

TEST_F(SpeedChartTest, RendersWithInstalledFonts) {
    values[4] = 3.0f;
    in.values = values;
    in.shadow = true;
    Result<Image> r = test::Render(ChartKind::Diurnal, in);
    ASSERT_TRUE(r.ok()) << r.message();
    ASSERT_EQ(r.value().GetSize(), Size(1200, 900));
    test::ExpectOpaque(r.value());
    const Rect P = test::InstalledPlot(1200, "Hour of Day (GMT)");
    int Wp = P.Width();
    // Positions here come from the installed fonts' metrics; P is measured, not fixed, and hw is
    // half a bar's width.
    int x1 = P.left + Wp / 24 - Wp / 48, hw = Wp / 96;
    int y = P.bottom - 3;
    auto at = [&](int x, int yy) { return ToColor(r.value()[yy][x]); };
    EXPECT_EQ(at(x1 - hw, y), Color(10, 20, 200));             // the bar's left edge: the base colour
    EXPECT_EQ(at(x1, y), Color(240, 240, 240));                // its middle: grey 240
    EXPECT_EQ(at(x1 + hw, y), LtGray);                         // the shadow beside it
    // The shadow spans hw / 4 columns, an eighth of the bar's 2 * hw, so the column just past it
    // must be white.
    EXPECT_EQ(at(x1 + hw + hw / 4 + 1, y), White);             // and nothing beyond the shadow
    EXPECT_EQ(at(P.left, (P.top + P.bottom) / 2), Black);      // the frame's left edge
    EXPECT_EQ(at(x1, P.top + (P.bottom - P.top) / 2), White);  // above the low first bar (3 of 3 .. 6)
}

}  // namespace
