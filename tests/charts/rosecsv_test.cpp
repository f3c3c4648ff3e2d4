/*
 * Tests the wind rose drawn from a table of energy and product pairs. RoseCsvShares turns each
 * sector's product column into a percentage of the product total and keeps its energy column as it
 * is. RoseRingMax picks the value of the outer ring from both. Drawing splits each sector into a
 * frequency half and an energy half. Each test writes pairs with SetPairs, then calls Shares or
 * Draw, and checks the recorded drawing operations by count and by points; one test checks
 * rendered pixels instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"
#include "framework/core/draw.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;
using test::kRoseCentre;
using testing::Contains;

namespace {

// A point of an eight-sector comma-separated table: 24 columns, energy percentages in 8 + 2j and the
// reader's products in 9 + 2j.
struct RoseCsv : test::ChartTest {
    // Column 3 is the mean speed the page prints: 6.5 becomes "Mean Wind Speed = 6.50 m/s". The
    // hub height 80 reaches the title, and the energy halves are found by colEnergy.
    RoseCsv() {
        values.assign(24, 0.0f);
        values[3] = 6.5f;
        in.latitude = 51.5;
        in.longitude = -0.125;
        in.hubHeight = 80;
        in.colEnergy = Color(10, 20, 200);
        in.sectors = 8;
    }
    // Writes only as many pairs as each list holds; the other columns keep their earlier values,
    // so sectors left out stay 0 only after a reset.
    void SetPairs(const std::vector<float>& energy, const std::vector<float>& products) {
        for (size_t j = 0; j < energy.size(); j++) values[8 + 2 * j] = energy[j];
        for (size_t j = 0; j < products.size(); j++) values[9 + 2 * j] = products[j];
    }
    void Draw() { Record(ChartKind::RoseCsv); }
    // Copies values into in.values on each call, so pairs set since the last call are seen.
    Result<RoseShares> Shares() {
        in.values = values;
        return RoseCsvShares(in);
    }
};

TEST_F(RoseCsv, SharesOfTheProductTotal) {
    // The product total is 1 + 1 + 2 + 4 = 8, so the shares are 1/8 = 12.5 %, 12.5 %, 2/8 = 25 %
    // and 4/8 = 50 %.
    SetPairs({3, 4.5f, 0, 12}, {1, 1, 2, 4});
    Result<RoseShares> s = Shares();
    ASSERT_EQ(Why(s), "");
    EXPECT_EQ(s.value().freq, (std::vector<double>{12.5, 12.5, 25, 50, 0, 0, 0, 0}));
    EXPECT_EQ(s.value().energy, (std::vector<double>{3, 4.5, 0, 12, 0, 0, 0, 0}));  // taken as percentages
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
        // Resets every column, because SetPairs leaves the pairs of the previous case in place.
        values.assign(24, 0.0f);
        SetPairs(c.energy, c.products);
        Result<RoseShares> s = Shares();
        ASSERT_EQ(Why(s), "");
        EXPECT_EQ(RoseRingMax(s.value()), c.M);
    }
}

// The page of the dBase rose, with the eight compass names: each element once.
TEST_F(RoseCsv, DrawsTheRosePageWithEightNames) {
    SetPairs({20}, {1, 1, 1, 1, 1, 1, 1, 1});  // M = 25
    Draw();
    // Each of the 8 sectors draws two polygons, and each spoke serves two opposite sectors, so
    // there are 4 lines.
    test::ExpectCounts(d, {{DrawOp::RECT, 1},
                           {DrawOp::POLYGON, 16},
                           {DrawOp::ELLIPSE, 5},
                           {DrawOp::LINE, 4},
                           {DrawOp::TEXT, 5 + 5 + 8 + 1}});
    EXPECT_NE(Text("Annual Wind Frequency and Energy Production at 80 m AGL"), nullptr);
    EXPECT_NE(Text("Mean Wind Speed = 6.50 m/s"), nullptr);
    EXPECT_NE(Text(kFooterNotice), nullptr);
    ExpectCompassNames(kRoseCentre, {"N", "S", "NE", "SW", "E", "W", "SE", "NW"});
    // Spokes at 0, 45, 90 and 135 degrees through the centre, half-length 450.
    std::vector<std::vector<Point>> spokes;
    for (const DrawOp& op : d.Of(DrawOp::LINE)) spokes.push_back(op.points);
    EXPECT_THAT(spokes, Contains(std::vector<Point>{{600, 177}, {600, 1077}}));
    EXPECT_THAT(spokes, Contains(std::vector<Point>{{1050, 627}, {150, 627}}));
    // The box is 900 wide, so the outer ring's radius equals the spoke half-length of 450 around
    // (600, 627).
    EXPECT_EQ(OuterRing().rect, Rect(150, 177, 1050, 1077));
}

TEST_F(RoseCsv, HalfWedgesOfSectorZeroSpan22AndAHalfDegrees) {
    SetPairs({50}, {1, 1});  // north: energy 50 %, share 50 %: M = 55, radius 450 x 50 / 55
    Draw();
    // The radius is 450 x 50 / 55, about 409, so the north tip lies at y 627 - 409 = 218.
    ASSERT_EQ(d.Of(DrawOp::POLYGON).size(), 16u);
    std::vector<DrawOp> freqs = Wedges(Color(128, 128, 128), kRoseCentre);
    std::vector<DrawOp> energies = Wedges(Color(10, 20, 200), kRoseCentre);
    ASSERT_EQ(freqs.size(), 2u);
    ASSERT_EQ(energies.size(), 1u);
    // Frequency colour from -22.5 to 0 degrees, energy colour from 0 to 22.5 degrees.
    EXPECT_EQ(freqs[0].points.front(), Point(443, 250));
    EXPECT_EQ(freqs[0].points[8], Point(600, 218));
    EXPECT_EQ(energies[0].points.front(), Point(600, 218));
    EXPECT_EQ(energies[0].points[8], Point(756, 250));
    // Sector 1 (north-east) has only its 50 % share, from 22.5 to 45 degrees.
    EXPECT_EQ(freqs[1].points.front(), Point(756, 250));
    // At 45 degrees, 409 reaches about 289 to the right: 600 + 289 = 889.
    EXPECT_EQ(freqs[1].points[8], Point(889, 338));
    // Only the north pair and the north-east frequency half have values; the 13 other halves are
    // zero.
    EXPECT_EQ(Collapsed(kRoseCentre), 16 - 3);
}

TEST_F(RoseCsv, ZeroProductTotalDrawsEmptyFrequencyHalves) {
    // No product column is set, so the product total is 0, and the shares come out as zeros.
    SetPairs({10, 20}, {});
    Result<RoseShares> s = Shares();
    ASSERT_EQ(Why(s), "");
    EXPECT_EQ(s.value().freq, std::vector<double>(8, 0.0));
    Draw();
    EXPECT_TRUE(Wedges(Color(128, 128, 128), kRoseCentre).empty());
    // Only sectors 0 and 1 have energy (10 and 20), so two energy halves are drawn; the largest
    // value, 20, gives a ring maximum of 25.
    EXPECT_EQ(Wedges(Color(10, 20, 200), kRoseCentre).size(), 2u);
    EXPECT_EQ(Collapsed(kRoseCentre), 16 - 2);
    EXPECT_EQ(RoseRingMax(s.value()), 25);
}

// A name appears only where a sector lies exactly on a compass point: 12 sectors of 30 degrees
// meet only 0, 90, 180 and 270 degrees.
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
        // 2S + 8 columns hold S pairs from column 8, all set to 1, so every half has a size.
        values.assign(size_t(2 * c.S + 8), 1.0f);
        in.sectors = c.S;
        Draw();
        EXPECT_EQ(d.Of(DrawOp::POLYGON).size(), size_t(2 * c.S));
        // S / 2 rounds down, so a single sector draws no spoke.
        EXPECT_EQ(d.Of(DrawOp::LINE).size(), size_t(c.S / 2));
        ExpectCompassNames(kRoseCentre, c.names);
    }
}

TEST_F(RoseCsv, RendersWithInstalledFonts) {
    SetPairs({5, 5, 20, 5, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 1, 1, 1});  // shares 12.5 %; east energy 20 %: M = 25
    in.values = values;
    Result<Image> r = test::Render(ChartKind::RoseCsv, in);
    ASSERT_TRUE(r.ok()) << r.message();
    ASSERT_EQ(r.value().GetSize(), Size(1200, 1200));
    EXPECT_EQ(ToColor(r.value()[0][0]), White);
    const Point c = test::InstalledRoseCentre(1200, in.hubHeight);
    // Turns a bearing clockwise from north and a distance from the centre into the pixel there:
    // the row falls with the cosine and the column grows with the sine.
    auto at = [&](double deg, double dist) {
        double a = deg * std::numbers::pi / 180;
        return ToColor(r.value()[int(c.y - dist * std::cos(a))][int(c.x + dist * std::sin(a))]);
    };
    EXPECT_EQ(at(100, 300), Color(10, 20, 200));   // east energy half: 20 % of 25 is 360 px
    EXPECT_EQ(at(80, 150), Color(128, 128, 128));  // east frequency half: 12.5 % is 225 px
    // Beyond the 225 px frequency half at 80 degrees there is only background.
    EXPECT_EQ(at(80, 250), White);
}

TEST(RoseCsvExtras, SectorSumAndZeroValue) {
    std::vector<float> v(34, 0.0f);
    for (int k = 0; k < 16; k++) {
        // Pair k is column k + 2 with column k + 18, and the expected sum adds their products: (k
        // + 1) x 0.5.
        v[size_t(k + 2)] = float(k + 1);
        v[size_t(k + 18)] = 0.5f;
    }
    EXPECT_EQ(SectorSum(v), 68.0);  // (1 + ... + 16) / 2
    v.resize(20);                   // only the pairs k = 0 and 1 are whole
    // With 20 columns, column k + 18 exists only for k = 0 and 1: 1 x 0.5 + 2 x 0.5.
    EXPECT_EQ(SectorSum(v), 0.5 + 1.0);
    EXPECT_EQ(ZeroValue(7), 0.0);
}

}  // namespace
