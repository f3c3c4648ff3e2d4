#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"
#include "framework/core/draw.h"
#include "framework/gui/imagedraw.h"

using namespace bp;

namespace {

// Text sizes independent of installed fonts: 10 pixels per character, one pixel more than the font
// height.
Size TenPerChar(const std::string& text, const Font& font) {
    return Size(10 * int(text.size()), font.GetHeight() + 1);
}

// A point of an eight-sector comma-separated table: 24 columns, energy percentages in 8 + 2j and the
// reader's products in 9 + 2j.
struct RoseCsv : testing::Test {
    std::vector<float> values = std::vector<float>(24, 0.0f);
    ChartInput in;
    RecordingDraw d{TenPerChar};

    RoseCsv() {
        values[3] = 6.5f;
        in.latitude = 51.5;
        in.longitude = -0.125;
        in.hubHeight = 80;
        in.colEnergy = Color(10, 20, 200);
        in.sectors = 8;
    }
    void SetPairs(const std::vector<float>& energy, const std::vector<float>& products) {
        for (size_t j = 0; j < energy.size(); j++) values[8 + 2 * j] = energy[j];
        for (size_t j = 0; j < products.size(); j++) values[9 + 2 * j] = products[j];
    }
    void Draw() {
        in.values = values;
        d.ops.clear();
        ASSERT_EQ(DrawRoseCsv(d, in), "");
    }
    RoseShares Shares() {
        in.values = values;
        return RoseCsvShares(in);
    }
    std::vector<std::string> CompassNames() const {
        std::vector<std::string> names;
        for (const DrawOp& op : d.Of(DrawOp::TEXT))
            if (op.text.size() <= 3 && op.text.find('%') == std::string::npos) names.push_back(op.text);
        return names;
    }
};

TEST_F(RoseCsv, SharesOfTheProductTotal) {
    SetPairs({3, 4.5f, 0, 12}, {1, 1, 2, 4});
    RoseShares s = Shares();
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.freq, (std::vector<double>{12.5, 12.5, 25, 50, 0, 0, 0, 0}));
    EXPECT_EQ(s.energy, (std::vector<double>{3, 4.5, 0, 12, 0, 0, 0, 0}));  // taken as percentages
}

TEST_F(RoseCsv, RingMaximum) {
    struct Case {
        std::vector<float> energy, products;
        int M;
    } cases[] = {
        {{12, 12, 12}, {3, 3, 1.5f, 0.5f}, 40},  // largest share 37.5 %
        {{40}, {1, 1, 1, 1}, 45},                // largest energy column 40 (not x 100)
        {{0}, {0}, 5},                           // nothing at all
        {{-30}, {-1, 2}, 205},                   // negative values do not lower it: share 200 %
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.M);
        values.assign(24, 0.0f);
        SetPairs(c.energy, c.products);
        RoseShares s = Shares();
        ASSERT_EQ(s.error, "");
        EXPECT_EQ(RoseRingMax(s), c.M);
    }
}

TEST_F(RoseCsv, DrawsTheRosePageWithEightNames) {
    SetPairs({20}, {1, 1, 1, 1, 1, 1, 1, 1});  // M = 25
    Draw();
    std::vector<DrawOp::Kind> expected = {DrawOp::RECT, DrawOp::TEXT, DrawOp::TEXT, DrawOp::TEXT, DrawOp::TEXT,
                                          DrawOp::TEXT};
    expected.insert(expected.end(), 16, DrawOp::POLYGON);
    for (int k = 0; k < 5; k++) expected.insert(expected.end(), {DrawOp::TEXT, DrawOp::ELLIPSE});
    for (int k = 0; k < 4; k++) expected.insert(expected.end(), {DrawOp::LINE, DrawOp::TEXT, DrawOp::TEXT});
    expected.push_back(DrawOp::TEXT);
    std::vector<DrawOp::Kind> kinds;
    for (const DrawOp& op : d.ops) kinds.push_back(op.kind);
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(d.Of(DrawOp::TEXT)[0].text, "Annual Wind Frequency and Energy Production at 80 m AGL");
    EXPECT_EQ(d.Of(DrawOp::TEXT)[2].text, "Mean Wind Speed = 6.50 m/s");
    EXPECT_EQ(CompassNames(), (std::vector<std::string>{"N", "S", "NE", "SW", "E", "W", "SE", "NW"}));
    // Spokes at 0, 45, 90 and 135 degrees through the centre (600, 625), half-length 450.
    std::vector<DrawOp> lines = d.Of(DrawOp::LINE);
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{600, 175}, {600, 1075}}));
    EXPECT_EQ(lines[2].points, (std::vector<Point>{{1050, 625}, {150, 625}}));
    EXPECT_EQ(d.Of(DrawOp::ELLIPSE).back().rect, Rect(150, 175, 1050, 1075));
}

TEST_F(RoseCsv, HalfWedgesOfSectorZeroSpan22AndAHalfDegrees) {
    SetPairs({50}, {1, 1});  // north: energy 50 %, share 50 %: M = 55, radius 450 x 50 / 55
    Draw();
    std::vector<DrawOp> wedges = d.Of(DrawOp::POLYGON);
    ASSERT_EQ(wedges.size(), 16u);
    const DrawOp& freq = wedges[0];
    const DrawOp& energy = wedges[1];
    // Frequency colour from -22.5 to 0 degrees, energy colour from 0 to 22.5 degrees.
    EXPECT_EQ(freq.points.front(), Point(443, 248));
    EXPECT_EQ(freq.points[8], Point(600, 216));
    EXPECT_EQ(energy.points.front(), Point(600, 216));
    EXPECT_EQ(energy.points[8], Point(756, 248));
    EXPECT_EQ(freq.color, Color(128, 128, 128));
    EXPECT_EQ(energy.color, Color(10, 20, 200));
    // Sector 1 (north-east) has only its 50 % share, from 22.5 to 45 degrees.
    EXPECT_EQ(wedges[2].points.front(), Point(756, 248));
    EXPECT_EQ(wedges[2].points[8], Point(889, 336));
    EXPECT_EQ(wedges[3].points, std::vector<Point>(10, Point(600, 625)));
}

TEST_F(RoseCsv, ZeroProductTotalDrawsEmptyFrequencyHalves) {
    SetPairs({10, 20}, {});
    RoseShares s = Shares();
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.freq, std::vector<double>(8, 0.0));
    Draw();
    std::vector<DrawOp> wedges = d.Of(DrawOp::POLYGON);
    for (size_t k = 0; k < wedges.size(); k += 2) EXPECT_EQ(wedges[k].points, std::vector<Point>(10, Point(600, 625)));
    EXPECT_NE(wedges[1].points[8], Point(600, 625));
    EXPECT_EQ(RoseRingMax(s), 25);
}

TEST_F(RoseCsv, OtherSectorCountsNameOnlyExactDirections) {
    struct Case {
        int S;
        std::vector<std::string> names;
    } cases[] = {
        {16, {"N", "S", "NNE", "SSW", "NE", "SW", "ENE", "WSW", "E", "W", "ESE", "WNW", "SE", "NW", "SSE", "NNW"}},
        {12, {"N", "S", "E", "W"}},
        {4, {"N", "S", "E", "W"}},
        {2, {"N", "S"}},
        {1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.S);
        values.assign(size_t(2 * c.S + 8), 1.0f);
        in.sectors = c.S;
        Draw();
        EXPECT_EQ(d.Of(DrawOp::POLYGON).size(), size_t(2 * c.S));
        EXPECT_EQ(d.Of(DrawOp::LINE).size(), size_t(c.S / 2));
        EXPECT_EQ(CompassNames(), c.names);
    }
}

TEST_F(RoseCsv, RendersWithInstalledFonts) {
    SetPairs({5, 5, 20, 5, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 1, 1, 1});  // shares 12.5 %; east energy 20 %: M = 25
    in.values = values;
    ChartResult r = RenderRoseCsv(in);
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.image.GetSize(), Size(1200, 1200));
    EXPECT_EQ(ToColor(r.image[0][0]), White);
    Size ts = GetTextSize("Annual Wind Frequency and Energy Production at 80 m AGL", Font("Arial", 24));
    Point c(600, 600 + ts.cy);
    auto at = [&](double deg, double dist) {
        double a = deg * M_PI / 180;
        return ToColor(r.image[int(c.y - dist * std::cos(a))][int(c.x + dist * std::sin(a))]);
    };
    EXPECT_EQ(at(100, 300), Color(10, 20, 200));   // east energy half: 20 % of 25 is 360 px
    EXPECT_EQ(at(80, 150), Color(128, 128, 128));  // east frequency half: 12.5 % is 225 px
    EXPECT_EQ(at(80, 250), White);
}

TEST(RoseCsvExtras, SectorSumAndZeroValue) {
    std::vector<float> v(34, 0.0f);
    for (int k = 0; k < 16; k++) {
        v[size_t(k + 2)] = float(k + 1);
        v[size_t(k + 18)] = 0.5f;
    }
    EXPECT_EQ(SectorSum(v), 68.0);  // (1 + ... + 16) / 2
    v.resize(20);                   // only the pairs k = 0 and 1 are whole
    EXPECT_EQ(SectorSum(v), 0.5 + 1.0);
    EXPECT_EQ(ZeroValue(7), 0.0);
}

}  // namespace
