#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "charts/rose.h"
#include "charts/rosecsv.h"
#include "framework/core/draw.h"
#include "framework/gui/imagedraw.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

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
        ASSERT_EQ(Why(PaintRoseCsv(d, in)), "");
    }
    Result<RoseShares> Shares() {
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
        values.assign(24, 0.0f);
        SetPairs(c.energy, c.products);
        Result<RoseShares> s = Shares();
        ASSERT_EQ(Why(s), "");
        EXPECT_EQ(RoseRingMax(s.value()), c.M);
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
    Result<RoseShares> s = Shares();
    ASSERT_EQ(Why(s), "");
    EXPECT_EQ(s.value().freq, std::vector<double>(8, 0.0));
    Draw();
    std::vector<DrawOp> wedges = d.Of(DrawOp::POLYGON);
    for (size_t k = 0; k < wedges.size(); k += 2) EXPECT_EQ(wedges[k].points, std::vector<Point>(10, Point(600, 625)));
    EXPECT_NE(wedges[1].points[8], Point(600, 625));
    EXPECT_EQ(RoseRingMax(s.value()), 25);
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

TEST_F(RoseCsv, RefusesPointsItCannotDraw) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        size_t columns;
        int S;
        int column;
        float value;
        const char* reason;
    } cases[] = {
        {23, 8, -1, 0, "The wind rose needs 24 columns per record (0 to 23); this record has 23: column 23 is missing"},
        {20, 16, -1, 0,
         "The wind rose needs 40 columns per record (0 to 39); this record has 20: columns 20 to 39 are missing"},
        {24, 8, 10, inf, "The wind rose cannot draw column 10: inf is not a percentage from -1000 to 1000"},
        {24, 8, 8, -1000.5f, "The wind rose cannot draw column 8: -1000.5 is not a percentage from -1000 to 1000"},
        {24, 8, 8, -1000, ""},
        {24, 8, 11, -0.4296875f,  // the total is 1 / 128: 800 %, -5500 %, ...
         "The wind rose cannot draw column 11: -0.429688 is -5500 % of the sector total 0.0078125, not a "
         "percentage from -1000 to 1000"},
        {24, 8, 11, -0.4375f, ""},  // a total of 0: the frequency halves are 0 %
        {24, 8, 5, inf, ""},  // columns 4 to 7 are not read
        {24, 8, 12, -std::nanf(""), "The wind rose cannot draw column 12: nan is not a percentage from -1000 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::vector<float> v(c.columns, 0.0f);
        for (size_t k = 9; k < c.columns; k += 2) v[k] = 0.0625f;
        if (c.column >= 0) v[size_t(c.column)] = c.value;
        in.values = v;
        in.sectors = c.S;
        EXPECT_EQ(Why(RoseCsvInputError(in)), c.reason);
        RecordingDraw rd;
        EXPECT_EQ(Why(PaintRoseCsv(rd, in)), c.reason);
        EXPECT_EQ(rd.ops.empty(), *c.reason != 0);
        Result<Image> r = RenderRoseCsv(in);
        EXPECT_EQ(Why(r), c.reason);
        EXPECT_EQ(!r.ok() || r.value().IsEmpty(), *c.reason != 0);
    }
    in.values = values;
    in.sectors = 8;
    in.width = 10001;
    EXPECT_EQ(Why(RenderRoseCsv(in)), "Image width 10001 is outside 1000 to 10000 pixels");
}

// Column 9 + 2j holds the reader's product of the sector's two values. A product that is not a
// finite number must be named itself: summed into the total first, it would turn every share into
// NaN and the message would blame the first sector instead.
TEST_F(RoseCsv, NamesTheProductThatIsNotAFiniteNumber) {
    const float inf = std::numeric_limits<float>::infinity();
    // Multiplied at run time, as the reader multiplies: 0 x inf is the processor's NaN, which prints
    // as "-nan".
    auto product = [](float a, float b) {
        volatile float x = a, y = b;
        return x * y;
    };
    struct Case {
        const char* what;
        int column;
        float value;
        const char* reason;
    } cases[] = {
        {"0 x inf in sector 2", 13, product(0.0f, inf), "The wind rose cannot draw column 13: nan is not a finite number"},
        {"0 x -inf in the last sector", 23, product(0.0f, -inf),
         "The wind rose cannot draw column 23: nan is not a finite number"},
        {"inf x 2", 11, product(inf, 2.0f), "The wind rose cannot draw column 11: inf is not a finite number"},
        {"-inf x 2", 15, product(-inf, 2.0f), "The wind rose cannot draw column 15: -inf is not a finite number"},
        {"1e20 x 1e20 beyond the float range", 17, product(1e20f, 1e20f),
         "The wind rose cannot draw column 17: inf is not a finite number"},
        {"NaN in sector 0", 9, std::nanf(""), "The wind rose cannot draw column 9: nan is not a finite number"},
        {"the largest float: every other share is 0 %", 13, std::numeric_limits<float>::max(), ""},
        // Finite products: the share is checked, against a total of 5 - 4.875.
        {"a finite total whose share is too large", 11, -4.875f,
         "The wind rose cannot draw column 9: 5 is 4000 % of the sector total 0.125, not a percentage from -1000 to "
         "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> v(24, 0.0f);
        v[9] = 5.0f;  // sector 0; the other products are 0
        v[size_t(c.column)] = c.value;
        in.values = v;
        EXPECT_EQ(Why(RoseCsvInputError(in)), c.reason);
        RecordingDraw rd;
        EXPECT_EQ(Why(PaintRoseCsv(rd, in)), c.reason);
        EXPECT_EQ(rd.ops.empty(), *c.reason != 0);
        EXPECT_EQ(Why(RenderRoseCsv(in)), c.reason);
    }
    // A bad energy column before a bad product is named first, in column order.
    std::vector<float> v(24, 0.0625f);
    v[8] = 2000.0f;
    v[9] = product(0.0f, inf);
    in.values = v;
    EXPECT_EQ(Why(RoseCsvInputError(in)),
              "The wind rose cannot draw column 8: 2000 is not a percentage from -1000 to 1000");
}

TEST_F(RoseCsv, RendersWithInstalledFonts) {
    SetPairs({5, 5, 20, 5, 5, 5, 5, 5}, {1, 1, 1, 1, 1, 1, 1, 1});  // shares 12.5 %; east energy 20 %: M = 25
    in.values = values;
    Result<Image> r = RenderRoseCsv(in);
    ASSERT_TRUE(r.ok()) << r.message();
    ASSERT_EQ(r.value().GetSize(), Size(1200, 1200));
    EXPECT_EQ(ToColor(r.value()[0][0]), White);
    Size ts = GetTextSize("Annual Wind Frequency and Energy Production at 80 m AGL", Font("Arial", 24));
    Point c(600, 600 + ts.cy);
    auto at = [&](double deg, double dist) {
        double a = deg * std::numbers::pi / 180;
        return ToColor(r.value()[int(c.y - dist * std::cos(a))][int(c.x + dist * std::sin(a))]);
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
