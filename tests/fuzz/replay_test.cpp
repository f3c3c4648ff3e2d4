// Replays every kept fuzz input (tests/data/fuzz/<target>/) through its target's body: an input that
// once crashed, leaked or broke a check must now pass.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "charts/anychart.h"
#include "charts/chartkinds.h"
#include "fuzz/targets.h"
#include "tables/csvtable.h"

namespace fs = std::filesystem;

TEST(FuzzReplay, EveryKeptInputPassesItsTarget) {
    const fs::path root = fs::path(BP_TEST_DATA) / "fuzz";
    int replayed = 0;
    for (const bp::fuzz::Target& t : bp::fuzz::kTargets) {
        const fs::path dir = root / t.name;
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            SCOPED_TRACE(e.path().string());
            std::ifstream in(e.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(t.body(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
            replayed++;
        }
    }
    // The folder holds inputs: a path gone wrong would otherwise pass by replaying nothing.
    EXPECT_GT(replayed, 0);
}

// The chart target's seeds made from the sample tables stand for charts that draw, two of every kind
// in the table of kinds: the fuzzer starts from drawn charts of each, not from refusals.
TEST(FuzzSeeds, SampleChartsOfEveryKindDraw) {
    const fs::path dir = fs::path(BP_TEST_DATA) / "fuzz" / "charts";
    std::map<std::string, int> drawn;  // by the kind's name
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        if (e.path().filename().string().rfind("sample-", 0) != 0) continue;
        SCOPED_TRACE(e.path().string());
        std::ifstream in(e.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(bytes.size(), 4u);
        bp::ChartKind kind;
        std::vector<float> values;
        bp::ChartInput input =
            bp::fuzz::DecodeChartInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), kind, values);
        bp::Result<bp::Image> img = bp::RenderChartOfKind(kind, input);
        EXPECT_TRUE(img.ok()) << img.message();
        const bp::ChartKindInfo* info = bp::FindChartKind(kind);
        drawn[info ? info->name : "no chart"]++;
    }
    std::map<std::string, int> expected;
    for (const bp::ChartKindInfo& k : bp::ChartKinds()) expected[k.name] = 2;
    EXPECT_EQ(drawn, expected) << "tools/make_fuzz_seeds.py writes the seeds of every kind";
}

// The comma-separated seed made from the sample rose table loads: the fuzzer starts past the header.
TEST(FuzzSeeds, SampleCsvTableLoads) {
    std::ifstream in(fs::path(BP_TEST_DATA) / "fuzz" / "csv" / "sample-rose-16", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bp::Result<bp::CsvTable> t = bp::ReadCsvBytes(bytes, "sample-rose-16");
    ASSERT_TRUE(t.ok()) << t.message();
    EXPECT_EQ(t.value().sectors, 16);
    EXPECT_EQ(t.value().points.Count(), 3);
}
