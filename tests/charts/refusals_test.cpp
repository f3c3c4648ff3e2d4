// The points that each chart refuses, and why: a record without the columns the chart reads, a
// value it cannot draw, a sector count that no table can hold, a width outside the chart widths.
// Every entry of a chart gives the same reason and draws nothing; a point it accepts is drawn.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "charts/chartkinds.h"
#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A record of this many columns that the chart can draw, with the given columns set to the values
// under test. The roses hold fractions of 0.01 (comma-separated: 0 %, and products of 0.0625 in the
// columns 9 + 2j), the diurnal and monthly charts 4 m/s, the distribution 0.04 in every bin.
std::vector<float> Record(ChartKind kind, size_t columns, std::vector<std::pair<int, float>> set = {}) {
    std::vector<float> v(columns, 0.0f);
    for (size_t k = 0; k < columns; k++) {
        switch (kind) {
        case ChartKind::Rose: v[k] = 0.01f; break;
        case ChartKind::RoseCsv: v[k] = k >= 9 && k % 2 == 1 ? 0.0625f : 0.0f; break;
        case ChartKind::Diurnal:
        case ChartKind::Monthly: v[k] = 4.0f; break;
        case ChartKind::Distribution: v[k] = 0.04f; break;
        case ChartKind::None: break;
        }
    }
    for (auto [column, value] : set) v[size_t(column)] = value;
    return v;
}

// An eight-sector comma-separated record whose only nonzero product is 5 in sector 0 (column 9),
// with the given columns set.
std::vector<float> Products(std::vector<std::pair<int, float>> set) {
    std::vector<float> v(24, 0.0f);
    v[9] = 5.0f;
    for (auto [column, value] : set) v[size_t(column)] = value;
    return v;
}

// Multiplied at run time, as the comma-separated reader multiplies: 0 x inf is the processor's NaN,
// which prints as "-nan".
float Product(float a, float b) {
    volatile float x = a, y = b;
    return x * y;
}

TEST(AllCharts, RefuseRecordsTheyCannotDraw) {
    const ChartKind rose = ChartKind::Rose, csv = ChartKind::RoseCsv, diurnal = ChartKind::Diurnal,
                    monthly = ChartKind::Monthly, dist = ChartKind::Distribution;
    struct Case {
        ChartKind kind;
        int S;  // in.sectors, which only the roses read
        std::vector<float> record;
        const char* reason;  // empty: the chart draws the record
    } cases[] = {
        // The wind rose: 36 + S columns, fractions within +-10 in columns 4 .. 3 + S and 36 .. 35 + S.
        {rose, 16, Record(rose, 51),
         "The wind rose needs 52 columns per record (0 to 51); this record has 51: column 51 is missing"},
        {rose, 16, Record(rose, 40),
         "The wind rose needs 52 columns per record (0 to 51); this record has 40: columns 40 to 51 are missing"},
        {rose, 8, Record(rose, 44), ""},
        {rose, 8, Record(rose, 43),
         "The wind rose needs 44 columns per record (0 to 43); this record has 43: column 43 is missing"},
        {rose, 16, Record(rose, 52, {{7, kInf}}),
         "The wind rose cannot draw column 7: inf is not a sector fraction from -10 to 10"},
        {rose, 16, Record(rose, 52, {{40, std::nanf("")}}),
         "The wind rose cannot draw column 40: nan is not a sector fraction from -10 to 10"},
        {rose, 16, Record(rose, 52, {{40, -1e9f}}),
         "The wind rose cannot draw column 40: -1e+09 is not a sector fraction from -10 to 10"},
        {rose, 16, Record(rose, 52, {{20, 1e30f}}), ""},  // columns 20 to 35 are not read
        {rose, 16, Record(rose, 52, {{4, -10.0f}}), ""},

        // A sector count that no table can hold is refused before any column is counted: 36 + S near
        // INT_MAX overflowed and the rose then read far beyond the record. A record holds at most
        // kMaxRecordColumns columns (20000 bytes, one the deletion flag, at least one byte per column),
        // so the dBase rose draws at most 19999 - 36 sectors and the comma-separated one (19999 - 8) / 2.
        {rose, INT_MAX - 35, Record(rose, 52),  // 36 + S is INT_MAX + 1
         "The wind rose cannot draw 2147483612 sectors: they need 2147483648 columns per record, more than the "
         "19999 a record can hold"},
        {rose, INT_MAX, Record(rose, 52),
         "The wind rose cannot draw 2147483647 sectors: they need 2147483683 columns per record, more than the "
         "19999 a record can hold"},
        {rose, 19964, Record(rose, 52),
         "The wind rose cannot draw 19964 sectors: they need 20000 columns per record, more than the 19999 a "
         "record can hold"},
        {rose, 19963, Record(rose, 19999), ""},
        {rose, 19963, Record(rose, 52),
         "The wind rose needs 19999 columns per record (0 to 19998); this record has 52: columns 52 to 19998 are "
         "missing"},
        {csv, INT_MAX, Record(csv, 24),
         "The wind rose cannot draw 2147483647 sectors: they need 4294967302 columns per record, more than the "
         "19999 a record can hold"},
        {csv, 9996, Record(csv, 24),
         "The wind rose cannot draw 9996 sectors: they need 20000 columns per record, more than the 19999 a record "
         "can hold"},
        {csv, 9995, Record(csv, 19998), ""},
        {csv, 9995, Record(csv, 24),
         "The wind rose needs 19998 columns per record (0 to 19997); this record has 24: columns 24 to 19997 are "
         "missing"},

        // The comma-separated rose: 2S + 8 columns, percentages within +-1000 in the columns 8 + 2j,
        // finite products in the columns 9 + 2j whose shares of their total lie within +-1000 %.
        {csv, 8, Record(csv, 23),
         "The wind rose needs 24 columns per record (0 to 23); this record has 23: column 23 is missing"},
        {csv, 16, Record(csv, 20),
         "The wind rose needs 40 columns per record (0 to 39); this record has 20: columns 20 to 39 are missing"},
        {csv, 8, Record(csv, 24, {{10, kInf}}),
         "The wind rose cannot draw column 10: inf is not a percentage from -1000 to 1000"},
        {csv, 8, Record(csv, 24, {{8, -1000.5f}}),
         "The wind rose cannot draw column 8: -1000.5 is not a percentage from -1000 to 1000"},
        {csv, 8, Record(csv, 24, {{8, -1000.0f}}), ""},
        {csv, 8, Record(csv, 24, {{11, -0.4296875f}}),  // the total is 1 / 128: 800 %, -5500 %, ...
         "The wind rose cannot draw column 11: -0.429688 is -5500 % of the sector total 0.0078125, not a "
         "percentage from -1000 to 1000"},
        {csv, 8, Record(csv, 24, {{11, -0.4375f}}), ""},  // a total of 0: the frequency halves are 0 %
        {csv, 8, Record(csv, 24, {{5, kInf}}), ""},       // columns 4 to 7 are not read
        {csv, 8, Record(csv, 24, {{12, -std::nanf("")}}),
         "The wind rose cannot draw column 12: nan is not a percentage from -1000 to 1000"},
        // A product that is not a finite number is named itself: summed into the total first, it would
        // turn every share into NaN and the message would blame the first sector instead.
        {csv, 8, Products({{13, Product(0.0f, kInf)}}),  // 0 x inf in sector 2
         "The wind rose cannot draw column 13: nan is not a finite number"},
        {csv, 8, Products({{23, Product(0.0f, -kInf)}}),  // 0 x -inf in the last sector
         "The wind rose cannot draw column 23: nan is not a finite number"},
        {csv, 8, Products({{11, Product(kInf, 2.0f)}}),
         "The wind rose cannot draw column 11: inf is not a finite number"},
        {csv, 8, Products({{15, Product(-kInf, 2.0f)}}),
         "The wind rose cannot draw column 15: -inf is not a finite number"},
        {csv, 8, Products({{17, Product(1e20f, 1e20f)}}),  // beyond the float range
         "The wind rose cannot draw column 17: inf is not a finite number"},
        {csv, 8, Products({{9, std::nanf("")}}), "The wind rose cannot draw column 9: nan is not a finite number"},
        // The largest float: every other share is 0 %.
        {csv, 8, Products({{13, std::numeric_limits<float>::max()}}), ""},
        // Finite products: the share is checked, against a total of 5 - 4.875.
        {csv, 8, Products({{11, -4.875f}}),
         "The wind rose cannot draw column 9: 5 is 4000 % of the sector total 0.125, not a percentage from -1000 to "
         "1000"},
        // A bad energy column before a bad product is named first, in column order.
        {csv, 8, Record(csv, 24, {{8, 2000.0f}, {9, Product(0.0f, kInf)}}),
         "The wind rose cannot draw column 8: 2000 is not a percentage from -1000 to 1000"},

        // The diurnal chart: 28 columns, speeds within +-1000 m/s in columns 4 to 27; the monthly
        // chart: 16 columns, speeds in columns 4 to 15.
        {diurnal, 16, Record(diurnal, 27),
         "The diurnal chart needs 28 columns per record (0 to 27); this record has 27: column 27 is missing"},
        {diurnal, 16, Record(diurnal, 16),
         "The diurnal chart needs 28 columns per record (0 to 27); this record has 16: columns 16 to 27 are missing"},
        {monthly, 16, Record(monthly, 16), ""},
        {monthly, 16, Record(monthly, 3),
         "The monthly chart needs 16 columns per record (0 to 15); this record has 3: columns 3 to 15 are missing"},
        {diurnal, 16, Record(diurnal, 28, {{27, kInf}}),
         "The diurnal chart cannot draw column 27: inf is not a wind speed from -1000 to 1000 m/s"},
        {monthly, 16, Record(monthly, 16, {{4, std::nanf("")}}),
         "The monthly chart cannot draw column 4: nan is not a wind speed from -1000 to 1000 m/s"},
        {monthly, 16, Record(monthly, 16, {{9, -9999.0f}}),
         "The monthly chart cannot draw column 9: -9999 is not a wind speed from -1000 to 1000 m/s"},
        {monthly, 16, Record(monthly, 16, {{9, 1000.0f}}), ""},
        {monthly, 16, Record(monthly, 17, {{16, 1e30f}}), ""},         // column 16 is not a monthly column
        {diurnal, 16, Record(diurnal, 28, {{3, std::nanf("")}}), ""},  // the mean speed is only printed

        // The distribution chart: 29 columns.
        {dist, 16, Record(dist, 29), ""},
        {dist, 16, Record(dist, 28),
         "The distribution chart needs 29 columns per record (0 to 28); this record has 28: column 28 is missing"},
        {dist, 16, Record(dist, 7),
         "The distribution chart needs 29 columns per record (0 to 28); this record has 7: columns 7 to 28 are "
         "missing"},
    };
    for (size_t k = 0; k < std::size(cases); k++) {
        const Case& c = cases[k];
        SCOPED_TRACE(testing::Message() << "case " << k << ": " << test::KindName(c.kind) << ", " << c.S << " sectors, "
                                        << c.record.size() << " columns");
        ChartInput in;
        in.values = c.record;
        in.sectors = c.S;
        in.width = 1000;
        EXPECT_EQ(Why(test::InputError(c.kind, in)), c.reason);
        RecordingDraw d;
        EXPECT_EQ(Why(test::DrawChart(c.kind, d, in)), c.reason);
        const Result<Image> r = test::Render(c.kind, in);
        EXPECT_EQ(Why(r), c.reason);
        if (*c.reason) {
            EXPECT_TRUE(d.ops.empty());
            EXPECT_TRUE(!r.ok() || r.value().IsEmpty());
        } else {
            EXPECT_FALSE(d.ops.empty());
            EXPECT_EQ(r.ok() ? r.value().GetSize() : Size(), Size(1000, ChartHeight(c.kind, 1000)));
            if (c.kind == rose || c.kind == csv) {
                EXPECT_EQ(d.Of(DrawOp::POLYGON).size(), 2 * size_t(c.S));
            }
        }
    }
}

// The width is checked first: a point that the chart would refuse as well gets the width's reason.
TEST(AllCharts, RefuseWidthsOutsideTheChartWidths) {
    for (const ChartKindInfo& kind : ChartKinds()) {
        const int S = kind.kind == ChartKind::RoseCsv ? 8 : 16;
        const size_t columns = size_t(kind.columns(S));
        for (size_t have : {columns, columns - 1}) {
            for (int width : {999, 10001}) {
                SCOPED_TRACE(testing::Message() << kind.name << " at width " << width << ", " << have << " columns");
                const std::vector<float> record = Record(kind.kind, have);
                ChartInput in;
                in.values = record;
                in.sectors = S;
                in.width = width;
                const Result<Image> r = test::Render(kind.kind, in);
                EXPECT_EQ(Why(r), "Image width " + std::to_string(width) + " is outside 1000 to 10000 pixels");
                EXPECT_TRUE(!r.ok() || r.value().IsEmpty());
            }
        }
    }
}

// A kind's columns are the fewest its input check accepts, for every sector count: one column fewer is
// refused as missing.
TEST(ChartKinds, ColumnsAreTheFewestTheInputCheckAccepts) {
    for (const ChartKindInfo& kind : ChartKinds()) {
        for (int S : {0, 1, 8, 16}) {
            const long long columns = kind.columns(S);
            SCOPED_TRACE(testing::Message() << kind.name << ", " << S << " sectors, " << columns << " columns");
            ASSERT_GE(columns, 4);  // every chart reads the mean wind speed in column 3
            ChartInput in;
            in.sectors = S;
            const std::vector<float> whole = Record(kind.kind, size_t(columns));
            in.values = whole;
            EXPECT_EQ(Why(kind.inputError(in)), "");
            const std::vector<float> short1 = Record(kind.kind, size_t(columns - 1));
            in.values = short1;
            const std::string reason = Why(kind.inputError(in));
            EXPECT_NE(reason.find("needs " + std::to_string(columns) + " columns per record"), std::string::npos)
                << reason;
            EXPECT_NE(reason.find("column " + std::to_string(columns - 1) + " is missing"), std::string::npos)
                << reason;
        }
    }
}

}  // namespace
