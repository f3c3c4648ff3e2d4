#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/rose.h"
#include "framework/core/draw.h"
#include "framework/core/format.h"
#include "tests/charts/chartfixture.h"

using namespace bp;
using test::kRoseCentre;
using testing::Contains;

namespace {

struct Rose : test::ChartTest {
    Rose() {
        values.assign(52, 0.0f);
        values[3] = 7.25f;
        in.latitude = 40.1234;
        in.longitude = -75.5;
        in.hubHeight = 80.4;
        in.colEnergy = Color(10, 20, 200);
    }
    void Draw(int width = 1200) { Record(ChartKind::Rose, width); }
};

// The page holds each of its elements once: the white page, five title and legend texts, two
// half-wedges for each sector, a ring with its label every 5 % up to M, a spoke through each pair of
// opposite sectors with a compass name at each end, and the footer notice.
TEST_F(Rose, DrawsEachElementOnce) {
    values[4] = 0.2f;  // M = 25: five rings
    Draw();
    test::ExpectCounts(d, {{DrawOp::RECT, 1},
                           {DrawOp::POLYGON, 32},
                           {DrawOp::ELLIPSE, 5},
                           {DrawOp::LINE, 8},
                           {DrawOp::TEXT, 5 + 5 + 16 + 1}});
    const DrawOp page = d.Of(DrawOp::RECT).at(0);
    EXPECT_EQ(page.rect, Rect(0, 0, 1200, 1200));
    EXPECT_EQ(page.color, White);
    for (int k = 5; k <= 25; k += 5) EXPECT_NE(Text(Format("%d %%", k)), nullptr) << k;
    EXPECT_NE(Text(kFooterNotice), nullptr);
}

TEST_F(Rose, TitlesAndLegend) {
    Draw();
    // Widths count 10 per character, heights are 27.
    const Font font("Arial", 24);
    test::ExpectTexts(
        d, {
               {"Annual Wind Frequency and Energy Production at 80 m AGL", {600 - 550 / 2, 27}, 0, font, Black},
               {"Latitude = 40.123 Longitude = -75.500", {600 - 370 / 2, 2 * 27}, 0, font, Black},
               {"Mean Wind Speed = 7.25 m/s", {600 - 260 / 2, 3 * 27}, 0, font, Black},
               {"Percent Energy Production", {27, 1200 - 81 / 2}, 0, font, Color(10, 20, 200)},
               {"Percent Wind Frequency", {27, 1200 - 135 / 2}, 0, font, Color(128, 128, 128)},
           });
}

TEST_F(Rose, RingMaximumFromStoredFloats) {
    struct Case {
        float largest;
        int M;
    } cases[] = {
        {0.0f, 5},   {0.1f, 15}, {0.123f, 15}, {0.2f, 25},  // 20 % gives 25, not 20
        {0.25f, 30}, {0.3f, 35},                            // 0.3f is 30.0000011... %
        {0.7f, 70},                                         // 0.7f is 69.9999988... %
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
    EXPECT_EQ(RingRadii(), (std::vector<int>{90, 180, 270, 360, 450}));
    const DrawOp outer = OuterRing();
    EXPECT_EQ(outer.rect, Rect(150, 177, 1050, 1077));
    EXPECT_TRUE(outer.color.IsNull());
    EXPECT_EQ(outer.outline, Black);
    EXPECT_EQ(outer.width, 1);
    // Ring labels hang below the ring at 126 degrees, centred on it horizontally.
    const DrawOp* five = Text("5 %");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->points[0], Point(600 + 58, 627 + 65));
    const DrawOp* twentyFive = Text("25 %");
    ASSERT_NE(twentyFive, nullptr);
    EXPECT_EQ(twentyFive->points[0], Point(600 + 344, 627 + 277));
    // The footer notice (font 24 / 2 + 1 = 13, texts 16 high) ends at the square's right edge.
    const DrawOp* notice = Text(kFooterNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->points[0], Point(1050 - 10 * int(std::string(kFooterNotice).size()), 1200 - 2 * 16));

    values[4] = 0.1f;  // M = 15
    Draw();
    EXPECT_EQ(RingRadii(), (std::vector<int>{150, 300, 450}));
}

TEST_F(Rose, SpokesAndCompassNames) {
    Draw();
    std::vector<DrawOp> lines = d.Of(DrawOp::LINE);
    ASSERT_EQ(lines.size(), 8u);
    std::vector<std::vector<Point>> spokes;
    for (const DrawOp& op : lines) {
        spokes.push_back(op.points);
        EXPECT_EQ(op.width, 0);
        EXPECT_EQ(op.color, Black);
    }
    EXPECT_THAT(spokes, Contains(std::vector<Point>{{600, 177}, {600, 1077}}));
    EXPECT_THAT(spokes, Contains(std::vector<Point>{{1050, 627}, {150, 627}}));
    struct Case {
        const char* name;
        Point at;
    } cases[] = {
        {"N", {595, 136}},  // centre one text height above the square's top
        {"S", {595, 1090}},
        {"E", {1055, 613}},  // centre one text width right of the square's right edge
        {"W", {135, 613}},   // placed with the size of "E", not its own (127 with its own width)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawOp* op = Text(c.name);
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->points[0], c.at);
    }
    ExpectCompassNames(kRoseCentre, {"N", "S", "NNE", "SSW", "NE", "SW", "ENE", "WSW", "E", "W", "ESE", "WNW", "SE",
                                     "NW", "SSE", "NNW"});
}

TEST_F(Rose, HalfWedgesOfSectorZero) {
    values[4] = 0.25f;   // north frequency 25 %
    values[36] = 0.25f;  // north energy 25 %: M = 30, radius 450 * 25 / 30 = 375
    Draw();
    ASSERT_EQ(d.Of(DrawOp::POLYGON).size(), 32u);
    std::vector<DrawOp> freqs = Wedges(Color(128, 128, 128), kRoseCentre);
    std::vector<DrawOp> energies = Wedges(Color(10, 20, 200), kRoseCentre);
    ASSERT_EQ(freqs.size(), 1u);
    ASSERT_EQ(energies.size(), 1u);
    const DrawOp& freq = freqs[0];
    const DrawOp& energy = energies[0];
    // Frequency: -11.25 to 0 degrees; energy: 0 to 11.25 degrees; both start at the north spoke.
    EXPECT_EQ(freq.points.front(), Point(526, 627 - 367));
    EXPECT_EQ(freq.points[8], Point(600, 627 - 375));
    EXPECT_EQ(energy.points.front(), Point(600, 627 - 375));
    EXPECT_EQ(energy.points[8], Point(673, 627 - 367));
    EXPECT_EQ(freq.points[9], kRoseCentre);
    EXPECT_EQ(freq.outline, Color(128, 128, 128));
    EXPECT_EQ(energy.outline, Color(10, 20, 200));
    EXPECT_EQ(freq.width, 1);
    // Every other sector is 0 and collapses onto the centre.
    EXPECT_EQ(Collapsed(kRoseCentre), 30);
}

TEST_F(Rose, AllZeroGivesOneRing) {
    Draw();
    EXPECT_EQ(RingRadii(), std::vector<int>{450});
    ASSERT_NE(Text("5 %"), nullptr);
}

TEST_F(Rose, HalfSizesAt1002) {
    Draw(1002);
    // D = 751: the square and the outer ring have half-size 375, the spokes reach 375.5.
    // Font 1002 / 50 = 20, title height 23: centre (501, 1002 - 501 + 23) = (501, 524).
    EXPECT_EQ(OuterRing().rect, Rect(126, 149, 876, 899));
    std::vector<std::vector<Point>> spokes;
    for (const DrawOp& op : d.Of(DrawOp::LINE)) spokes.push_back(op.points);
    EXPECT_THAT(spokes, Contains(std::vector<Point>{{501, 148}, {501, 899}}));  // trunc(148.5), trunc(899.5)
    EXPECT_THAT(spokes, Contains(std::vector<Point>{{876, 524}, {125, 524}}));  // trunc(876.5), trunc(125.5)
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
        ExpectCompassNames(kRoseCentre, c.names);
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
    Result<Image> r = test::Render(ChartKind::Rose, in);
    ASSERT_TRUE(r.ok()) << r.message();
    ASSERT_EQ(r.value().GetSize(), Size(1200, 1200));
    test::ExpectOpaque(r.value());
    EXPECT_EQ(ToColor(r.value()[0][0]), White);
    // Rings are every 5 % up to M = 25, radius 90 per ring. The east energy half-wedge (20 %, 360 px)
    // covers a point at 100 degrees, 300 px out; the frequency half-wedge beside it (6.25 %, 112 px)
    // covers a point at 85 degrees, 100 px out.
    const Point c = test::InstalledRoseCentre(1200, in.hubHeight);
    auto at = [&](double deg, double dist) {
        double a = deg * std::numbers::pi / 180;
        return ToColor(r.value()[int(c.y - dist * std::cos(a))][int(c.x + dist * std::sin(a))]);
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
    std::vector<float> rose(52, 0.24f);     // every half 24 %: M = 25, radius 432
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
        Result<Image> r = test::Render(c.kind, in);
        ASSERT_TRUE(r.ok()) << r.message();
        const Point centre = test::InstalledRoseCentre(1200, in.hubHeight);
        auto pixel = [&](int x, int y) { return ToColor(r.value()[y][x]); };
        auto at = [&](double deg, double dist) {
            double a = deg * std::numbers::pi / 180;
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
            const double a = 126 * std::numbers::pi / 180;
            const Point p(int(centre.x + rr * std::sin(a)), int(centre.y - rr * std::cos(a)));
            int dark = 0;
            for (int y = p.y; y < p.y + 40; y++)
                for (int x = p.x - 40; x < p.x + 40; x++) {
                    const double dx = x - centre.x, dy = y - centre.y;
                    bool onLine = false;
                    for (int ring = 90; ring <= 450; ring += 90) onLine |= std::fabs(std::hypot(dx, dy) - ring) < 3;
                    for (int k = 0; k < 8; k++) {
                        const double b = k * std::numbers::pi / 8;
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
