#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tables/navigation.h"
#include "tables/table.h"

using namespace bp;

namespace {

// Columns first .. last of point i added up in units of their last decimal: the fields hold texts
// with that many decimals, and each float read lies far within half a unit of its text, so rounding
// recovers the text's value exactly. Shares that add up to 1 give exactly 10^decimals.
long long SumOfUnits(const PointTable& t, int i, int first, int last, int decimals) {
    const double unit = std::pow(10.0, decimals);
    long long s = 0;
    for (int k = first; k <= last; k++) s += std::llround(double(t.Values(i)[size_t(k)]) * unit);
    return s;
}

// The sample tables a newcomer opens first, every one in examples/: a 6 x 5 grid, 0.018 degrees apart,
// at 80 m, with the columns each chart reads.
TEST(Examples, SampleTablesFitTheirCharts) {
    struct Case {
        std::string file;
        int columns;  // at least the columns the chart reads
    };
    std::vector<Case> cases;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(BP_SOURCE_DIR) / "examples")) {
        const std::string file = e.path().filename().string();
        const int columns = file.starts_with("ROSE")           ? 52
                            : file.starts_with("DIURNAL")      ? 28
                            : file.starts_with("MONTHLY")      ? 16
                            : file.starts_with("DISTRIBUTION") ? 29
                                                               : 4;  // a new kind: the columns every table has
        cases.push_back({file, columns});
    }
    EXPECT_GE(cases.size(), 4u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DbfLoad load = LoadDbfFile((std::filesystem::path(BP_SOURCE_DIR) / "examples" / c.file).string());
        ASSERT_TRUE(load.points.ok()) << load.points.message();
        EXPECT_FALSE(load.versionWarning);
        const PointTable& t = load.points.value();
        ASSERT_EQ(t.Count(), 30);
        ASSERT_GE(t.Columns(), c.columns);
        // Point 0 is the south-west corner: north is one row (6 points) on, east the next point.
        Pointf p = t.Position(0);
        EXPECT_EQ(FindStep(t, p.y, p.x, Step::LatPlus), 6);
        EXPECT_EQ(FindStep(t, p.y, p.x, Step::LongPlus), 1);
        for (int i = 0; i < t.Count(); i++) {
            SCOPED_TRACE(i);
            auto v = t.Values(i);
            EXPECT_EQ(v[2], 80.0f);
            EXPECT_GT(v[3], 3.0f);
            EXPECT_LT(v[3], 12.0f);
            std::string kind = c.file;
            if (kind.starts_with("ROSE")) {
                EXPECT_EQ(SumOfUnits(t, i, 4, 19, 4), 10000);   // frequency per sector, 4 decimals
                EXPECT_EQ(SumOfUnits(t, i, 36, 51, 4), 10000);  // energy per sector, 4 decimals
            } else if (kind.starts_with("DISTRIBUTION")) {
                EXPECT_EQ(SumOfUnits(t, i, 7, 28, 5), 100000);  // speed bins, 5 decimals
                EXPECT_GT(v[5], 5.0f);                          // Weibull C, m/s
                EXPECT_GT(v[6], 1.5f);                          // Weibull K
            } else if (kind.starts_with("DIURNAL") || kind.starts_with("MONTHLY")) {
                for (int k = 4; k < c.columns; k++) EXPECT_GT(v[size_t(k)], 3.0f);  // speeds
            }
            for (int k = 4; k < c.columns; k++) EXPECT_GE(v[size_t(k)], 0.0f);
        }
    }
}

}  // namespace
