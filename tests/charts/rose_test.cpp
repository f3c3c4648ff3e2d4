#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"
#include "framework/core/draw.h"
#include "framework/gui/imagedraw.h"
#include "tests/charts/chartfixture.h"

using namespace bp;

namespace {

// Text sizes independent of installed fonts: 10 pixels per character ("W" 15, so that a name placed
// with another name's size shows), one pixel more than the font height.
Size FixedSize(const std::string& text, const Font& font) {
    int cx = 0;
    for (char ch : text) cx += ch == 'W' ? 15 : 10;
    return Size(cx, font.GetHeight() + 1);
}

struct Rose : testing::Test {
    std::vector<float> values = std::vector<float>(52, 0.0f);
    ChartInput in;
    RecordingDraw d{FixedSize};

    Rose() {
        values[3] = 7.25f;
        in.latitude = 40.1234;
        in.longitude = -75.5;
        in.hubHeight = 80.4;
        in.colEnergy = Color(10, 20, 200);
    }
    void Draw(int width = 1200) {
        in.values = values;
        in.width = width;
        d.ops.clear();
        ASSERT_EQ(DrawRose(d, in), "");
    }
    std::vector<DrawOp> Texts() const { return d.Of(DrawOp::TEXT); }
    const DrawOp* Text(const std::string& s) const {
        for (const DrawOp& op : d.ops)
            if (op.kind == DrawOp::TEXT && op.text == s) return &op;
        return nullptr;
    }
    std::vector<int> RingRadii() const {
        std::vector<int> radii;
        for (const DrawOp& op : d.Of(DrawOp::ELLIPSE)) radii.push_back(op.rect.Width() / 2);
        return radii;
    }
};

TEST_F(Rose, DrawsInTheOrderOfThePage) {
    values[4] = 0.2f;  // M = 25: five rings
    Draw();
    std::vector<DrawOp::Kind> expected = {DrawOp::RECT, DrawOp::TEXT, DrawOp::TEXT, DrawOp::TEXT, DrawOp::TEXT,
                                          DrawOp::TEXT};
    expected.insert(expected.end(), 32, DrawOp::POLYGON);
    for (int k = 0; k < 5; k++) expected.insert(expected.end(), {DrawOp::TEXT, DrawOp::ELLIPSE});
    for (int k = 0; k < 8; k++) expected.insert(expected.end(), {DrawOp::LINE, DrawOp::TEXT, DrawOp::TEXT});
    expected.push_back(DrawOp::TEXT);
    std::vector<DrawOp::Kind> kinds;
    for (const DrawOp& op : d.ops) kinds.push_back(op.kind);
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(d.ops.back().text, kFooterNotice);
}

TEST_F(Rose, TitlesAndLegend) {
    Draw();
    // Font 1200 / 50 = 24, so every text is 25 high; widths count 10 per character, 15 per "W".
    struct Case {
        std::string text;
        Point at;
        Color ink;
    } cases[] = {
        {"Annual Wind Frequency and Energy Production at 80 m AGL", {600 - 555 / 2, 25}, Black},
        {"Latitude = 40.123 Longitude = -75.500", {600 - 370 / 2, 50}, Black},
        {"Mean Wind Speed = 7.25 m/s", {600 - 265 / 2, 75}, Black},
        {"Percent Energy Production", {25, 1200 - 75 / 2}, Color(10, 20, 200)},
        {"Percent Wind Frequency", {25, 1200 - 125 / 2}, Color(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DrawOp* op = Text(c.text);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->points[0], c.at);
        EXPECT_EQ(op->color, c.ink);
        EXPECT_EQ(op->font, Font("Arial", 24));
    }
}

TEST_F(Rose, RingMaximumFromStoredFloats) {
    struct Case {
        float largest;
        int M;
    } cases[] = {
        {0.0f, 5},   {0.1f, 15},  {0.123f, 15}, {0.2f, 25},  // 20 % gives 25, not 20
        {0.25f, 30}, {0.3f, 35},                             // 0.3f is 30.0000011... %
        {0.7f, 70},                                          // 0.7f is 69.9999988... %
    };
    for (const Case& c : cases) {
        for (int col : {4 + 9, 36 + 15}) {  // a frequency column, then an energy column
            SCOPED_TRACE(testing::Message() << c.largest << " in column " << col);
            std::vector<float> v(52, 0.05f);
            v[size_t(col)] = c.largest;
            if (c.largest < 0.05f) v.assign(52, 0.0f);
            EXPECT_EQ(RoseRingMax(v, 16), c.M);
        }
    }
    std::vector<float> negative(52, -0.5f);
    EXPECT_EQ(RoseRingMax(negative, 16), 5);  // negative fractions do not lower M
}

TEST_F(Rose, GeometryAt1200) {
    values[4] = 0.2f;  // M = 25
    Draw();
    // D = 900; centre (600, 600 + 25); the rose square runs from x = 150 to 1050.
    EXPECT_EQ(RingRadii(), (std::vector<int>{90, 180, 270, 360, 450}));
    const DrawOp outer = d.Of(DrawOp::ELLIPSE).back();
    EXPECT_EQ(outer.rect, Rect(150, 175, 1050, 1075));
    EXPECT_TRUE(outer.color.IsNull());
    EXPECT_EQ(outer.outline, Black);
    EXPECT_EQ(outer.width, 1);
    // Ring labels hang below the ring at 126 degrees, centred on it horizontally.
    const DrawOp* five = Text("5 %");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->points[0], Point(600 + 58, 625 + 64));
    const DrawOp* twentyFive = Text("25 %");
    ASSERT_NE(twentyFive, nullptr);
    EXPECT_EQ(twentyFive->points[0], Point(600 + 344, 625 + 276));
    // The footer notice ends at the square's right edge.
    const DrawOp& notice = d.ops.back();
    EXPECT_EQ(notice.points[0], Point(1050 - 10 * int(std::string(kFooterNotice).size()), 1200 - 2 * 14));

    values[4] = 0.1f;  // M = 15
    Draw();
    EXPECT_EQ(RingRadii(), (std::vector<int>{150, 300, 450}));
}

TEST_F(Rose, SpokesAndCompassNames) {
    Draw();
    std::vector<DrawOp> lines = d.Of(DrawOp::LINE);
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{600, 175}, {600, 1075}}));
    EXPECT_EQ(lines[4].points, (std::vector<Point>{{1050, 625}, {150, 625}}));
    EXPECT_EQ(lines[0].width, 0);
    EXPECT_EQ(lines[0].color, Black);
    struct Case {
        const char* name;
        Point at;
    } cases[] = {
        {"N", {595, 137}},    // centre one text height above the square's top
        {"S", {595, 1087}},
        {"E", {1055, 612}},   // centre one text width right of the square's right edge
        {"W", {135, 612}},    // placed with the size of "E", not its own (127 with its own width)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawOp* op = Text(c.name);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->points[0], c.at);
    }
    std::vector<std::string> names;
    for (const DrawOp& op : Texts())
        if (op.text.size() <= 3 && op.text.find('%') == std::string::npos) names.push_back(op.text);
    EXPECT_EQ(names, (std::vector<std::string>{"N", "S", "NNE", "SSW", "NE", "SW", "ENE", "WSW", "E", "W", "ESE",
                                               "WNW", "SE", "NW", "SSE", "NNW"}));
}

TEST_F(Rose, HalfWedgesOfSectorZero) {
    values[4] = 0.25f;   // north frequency 25 %
    values[36] = 0.25f;  // north energy 25 %: M = 30, radius 450 * 25 / 30 = 375
    Draw();
    std::vector<DrawOp> wedges = d.Of(DrawOp::POLYGON);
    ASSERT_EQ(wedges.size(), 32u);
    const DrawOp& freq = wedges[0];
    const DrawOp& energy = wedges[1];
    // Frequency: -11.25 to 0 degrees; energy: 0 to 11.25 degrees; both start at the north spoke.
    EXPECT_EQ(freq.points.front(), Point(526, 625 - 367));
    EXPECT_EQ(freq.points[8], Point(600, 625 - 375));
    EXPECT_EQ(energy.points.front(), Point(600, 625 - 375));
    EXPECT_EQ(energy.points[8], Point(673, 625 - 367));
    EXPECT_EQ(freq.points[9], Point(600, 625));
    EXPECT_EQ(freq.color, Color(128, 128, 128));
    EXPECT_EQ(freq.outline, Color(128, 128, 128));
    EXPECT_EQ(energy.color, Color(10, 20, 200));
    EXPECT_EQ(energy.outline, Color(10, 20, 200));
    EXPECT_EQ(freq.width, 1);
    // Every other sector is 0 and collapses onto the centre.
    for (size_t k = 2; k < wedges.size(); k++)
        EXPECT_EQ(wedges[k].points, std::vector<Point>(10, Point(600, 625))) << k;
}

TEST_F(Rose, AllZeroGivesOneRing) {
    Draw();
    EXPECT_EQ(RingRadii(), std::vector<int>{450});
    ASSERT_NE(Text("5 %"), nullptr);
}

TEST_F(Rose, HalfSizesAt1002) {
    Draw(1002);
    // D = 751: the square and the outer ring have half-size 375, the spokes reach 375.5.
    // Font 1002 / 50 = 20, title height 21: centre (501, 1002 - 501 + 21) = (501, 522).
    EXPECT_EQ(d.Of(DrawOp::ELLIPSE).back().rect, Rect(126, 147, 876, 897));
    std::vector<DrawOp> lines = d.Of(DrawOp::LINE);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{501, 146}, {501, 897}}));  // trunc(146.5), trunc(897.5)
    EXPECT_EQ(lines[4].points, (std::vector<Point>{{876, 522}, {125, 522}}));  // trunc(876.5), trunc(125.5)
}

TEST_F(Rose, OtherSectorCountsNameOnlyExactDirections) {
    struct Case {
        int S;
        std::vector<std::string> names;
    } cases[] = {
        {8, {"N", "S", "NE", "SW", "E", "W", "SE", "NW"}},
        {12, {"N", "S", "E", "W"}},
        {4, {"N", "S", "E", "W"}},
        {32, {"N", "S", "NNE", "SSW", "NE", "SW", "ENE", "WSW", "E", "W", "ESE", "WNW", "SE", "NW", "SSE", "NNW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.S);
        values.assign(size_t(36 + c.S), 0.01f);
        in.sectors = c.S;
        Draw();
        EXPECT_EQ(d.Of(DrawOp::POLYGON).size(), size_t(2 * c.S));
        EXPECT_EQ(d.Of(DrawOp::LINE).size(), size_t(c.S / 2));
        std::vector<std::string> names;
        for (const DrawOp& op : Texts())
            if (op.text.size() <= 3 && op.text.find('%') == std::string::npos) names.push_back(op.text);
        EXPECT_EQ(names, c.names);
    }
}

TEST(RoseSectors, CompassNamesOfHugeCountsStayInRange) {
    // 16 m is formed beyond the int range: spoke INT_MAX / 2 of INT_MAX - 1 lies exactly south.
    EXPECT_STREQ(RoseCompassName(INT_MAX / 2, INT_MAX - 1), "S");
    EXPECT_EQ(RoseCompassName(INT_MAX / 2 + 1, INT_MAX - 1), nullptr);
    EXPECT_EQ(RoseCompassName(INT_MAX - 1, INT_MAX), nullptr);
    EXPECT_STREQ(RoseCompassName(3, 16), "ENE");
}

TEST_F(Rose, RendersWithInstalledFonts) {
    for (int j = 0; j < 16; j++) {
        values[size_t(4 + j)] = 1.0f / 16;
        values[size_t(36 + j)] = j == 4 ? 0.2f : 0.8f / 15;
    }
    in.values = values;
    in.width = 1200;
    ChartResult r = RenderRose(in);
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.image.GetSize(), Size(1200, 1200));
    for (size_t k = 0; k < r.image.GetLength(); k++) ASSERT_EQ(r.image.Begin()[k].a, 255) << k;
    EXPECT_EQ(ToColor(r.image[0][0]), White);
    // Rings are every 5 % up to M = 25, radius 90 per ring. The east energy half-wedge (20 %, 360 px)
    // covers a point at 100 degrees, 300 px out; the frequency half-wedge beside it (6.25 %, 112 px)
    // covers a point at 85 degrees, 100 px out.
    Size ts = GetTextSize("Annual Wind Frequency and Energy Production at 80 m AGL", Font("Arial", 24));
    Point c(600, 600 + ts.cy);
    auto at = [&](double deg, double dist) {
        double a = deg * M_PI / 180;
        return ToColor(r.image[int(c.y - dist * std::cos(a))][int(c.x + dist * std::sin(a))]);
    };
    EXPECT_EQ(at(100, 300), Color(10, 20, 200));
    EXPECT_EQ(at(85, 100), Color(128, 128, 128));
    EXPECT_EQ(at(50, 420), White);  // between the last two rings, off the spokes
}

// The rings, the spokes and the ring labels are drawn over the half-wedges. On roses whose
// half-wedges reach past the fourth ring each of them shows inside a wedge: the black ring line where
// it crosses sector 0's energy half, the north spoke along the edge between sector 0's two halves,
// and the dark text of the labels 5 % and 10 % away from every ring and spoke.
TEST(RoseImage, RingsSpokesAndRingLabelsLieOverTheWedges) {
    std::vector<float> rose(52, 0.24f);  // every half 24 %: M = 25, radius 432
    std::vector<float> roseCsv(24, 24.0f);  // energy halves 24 %; products all 24: shares 12.5 %, radius 225
    const Color energy(10, 20, 200), freq(128, 128, 128);
    struct Case {
        ChartKind kind;
        int S;
        const std::vector<float>& values;
    } cases[] = {{ChartKind::Rose, 16, rose}, {ChartKind::RoseCsv, 8, roseCsv}};
    for (const Case& c : cases) {
        SCOPED_TRACE(test::KindName(c.kind));
        ChartInput in;
        in.values = c.values;
        in.sectors = c.S;
        in.width = 1200;
        in.hubHeight = 80;
        in.colEnergy = energy;
        test::Rendered r = test::Render(c.kind, in);
        ASSERT_TRUE(r.Ok()) << r.error;
        const Point centre = test::InstalledRoseCentre(1200, in.hubHeight);
        auto pixel = [&](int x, int y) { return ToColor(r.image[y][x]); };
        auto at = [&](double deg, double dist) {
            double a = deg * M_PI / 180;
            return pixel(int(centre.x + dist * std::sin(a)), int(centre.y - dist * std::cos(a)));
        };
        for (int rr = 90; rr <= 360; rr += 90) {
            SCOPED_TRACE(testing::Message() << "ring of radius " << rr);
            EXPECT_EQ(at(10, rr - 20), energy);
            int black = 0;
            for (int dist = rr - 2; dist <= rr + 2; dist++) black += at(10, dist) == Black;
            EXPECT_GT(black, 0);
        }
        for (int y = centre.y - 420; y < centre.y - 10; y += 10) EXPECT_EQ(pixel(centre.x, y), Black) << "row " << y;
        EXPECT_EQ(at(-3, 200), freq);
        EXPECT_EQ(at(3, 200), energy);

        // The labels hang below their ring at 126 degrees, where the half-wedges cover the rose.
        for (int rr : {90, 180}) {
            SCOPED_TRACE(testing::Message() << "label of the ring of radius " << rr);
            const double a = 126 * M_PI / 180;
            const Point p(int(centre.x + rr * std::sin(a)), int(centre.y - rr * std::cos(a)));
            int dark = 0;
            for (int y = p.y; y < p.y + 40; y++)
                for (int x = p.x - 40; x < p.x + 40; x++) {
                    const double dx = x - centre.x, dy = y - centre.y;
                    bool onLine = false;
                    for (int ring = 90; ring <= 450; ring += 90) onLine |= std::fabs(std::hypot(dx, dy) - ring) < 3;
                    for (int k = 0; k < 8; k++) {
                        const double b = k * M_PI / 8;
                        onLine |= std::fabs(dx * std::cos(b) + dy * std::sin(b)) < 3;
                    }
                    const Color col = pixel(x, y);
                    dark += !onLine && std::max({col.GetR(), col.GetG(), col.GetB()}) < 80;
                }
            EXPECT_GT(dark, 10);
        }
    }
}

}  // namespace
