/*
 * Covers the page scaffolding that every chart shares: which chart kind a data path selects, the
 * table of chart kinds, page height and font sizes for each width, where the title and footer
 * notice land, rendering into an image, and the check on chart width. Most tests draw into a
 * RecordingDraw, which keeps each drawing operation in order so its kind, place, colour and font
 * can be inspected. Some tests give it a text-measuring function so that positions come out exact.
 * The memory test lowers the process address-space limit only while the render runs, then puts the
 * old limit back.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <new>
#include <string>

#include "charts/chartkinds.h"
#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

namespace {

// The expected kinds show the rule: the upper-cased path is searched for each kind's word in table
// order, so "ROSE" matches inside PROSECUTION and DIURNAL beats MONTHLY; with the csv flag set the
// result is RoseCsv whatever the path says.
TEST(ChooseChart, FirstWordOfTheUpperCasedPathWins) {
    struct Case {
        const char* path;
        bool csv;
        ChartKind kind;
    } cases[] = {
        {"/data/Rose Stations/station_monthly.dbf", false, ChartKind::Rose},  // found in a folder name
        {"D:\\Rose Stations\\station_monthly.dbf", false, ChartKind::Rose},
        {"/data/MONTHLY_DIURNAL.dbf", false, ChartKind::Diurnal},  // DIURNAL is tested before MONTHLY
        {"/data/distribution.dbf", false, ChartKind::Distribution},
        {"/data/PROSECUTION/monthly.dbf", false, ChartKind::Rose},  // "ROSE" hides in PROSECUTION
        {"/data/Monthly.DBF", false, ChartKind::Monthly},
        {"/data/hourly.dbf", false, ChartKind::None},
        {"", false, ChartKind::None},
        {"/data/monthly.csv", true, ChartKind::RoseCsv},  // comma-separated points never consult the path
        {"", true, ChartKind::RoseCsv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ChooseChart(c.path, c.csv), c.kind);
    }
}

// The rows stand in the order of the enumerators, one per kind: ChooseChart tries the path words in
// this order, and kept fuzz inputs name their kind by its place.
TEST(ChartKinds, OneRowPerKindInTheEnumeratorsOrder) {
    const std::span<const ChartKindInfo> rows = ChartKinds();
    ASSERT_EQ(rows.size(), 5u);
    for (size_t k = 0; k < rows.size(); k++) {
        SCOPED_TRACE(rows[k].name);
        // Row k holds kind k + 1 because None has no row, and FindChartKind must hand back the
        // address of that very row.
        EXPECT_EQ(rows[k].kind, ChartKind(k + 1));
        EXPECT_EQ(FindChartKind(rows[k].kind), &rows[k]);
    }
    EXPECT_EQ(FindChartKind(ChartKind::None), nullptr);
}

TEST(ChartPage, SizesAndFontHeights) {
    struct Case {
        ChartKind kind;
        // The cases fit H = w for the two rose kinds and w * 3 / 4 truncated for the others (1002
        // gives 751), font = H / 50 and notice = font / 2 + 1; for example, 900 high gives 18 and
        // 10.
        int w, H, font, notice;
    } cases[] = {
        {ChartKind::Rose, 1200, 1200, 24, 13},       {ChartKind::Diurnal, 1200, 900, 18, 10},
        {ChartKind::RoseCsv, 1000, 1000, 20, 11},    {ChartKind::Monthly, 1000, 750, 15, 8},
        {ChartKind::Distribution, 1001, 750, 15, 8}, {ChartKind::Diurnal, 1002, 751, 15, 8},
        {ChartKind::Rose, 10000, 10000, 200, 101},   {ChartKind::Monthly, 10000, 7500, 150, 76},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.H);
        EXPECT_EQ(ChartHeight(c.kind, c.w), c.H);
        RecordingDraw d;
        ChartPage page = OpenChartPage(d, c.w, c.H, "Title");
        CloseChartPage(d, page, c.w - 10);
        // Three operations and no more: the page rectangle and the title from opening, and the
        // notice from closing at c.w - 10.
        ASSERT_EQ(d.ops.size(), 3u);
        // The white page is drawn first, under everything else.
        EXPECT_EQ(d.ops[0].kind, DrawOp::RECT);
        EXPECT_EQ(d.ops[0].rect, Rect(0, 0, c.w, c.H));
        EXPECT_EQ(d.ops[0].color, White);
        const DrawOp* title = test::FindText(d, "Title");
        const DrawOp* notice = test::FindText(d, kFooterNotice);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(title->font, Font("Arial", c.font));
        EXPECT_EQ(notice->font, Font("Arial", c.notice));
        // The page keeps the title font for the chart code that draws after opening.
        EXPECT_EQ(page.font, Font("Arial", c.font));
    }
}

TEST(ChartPage, TitleLineCentredAtItsOwnHeight) {
    // A title 601 wide starts at 600 - 300 on a page 1200 wide and at 500 - 300 on one 1001 wide.
    RecordingDraw d([](const std::string& text, const Font&) { return text == "T" ? Size(601, 37) : Size(0, 0); });
    // CentredX halves both widths with truncation: 1200 / 2 - 601 / 2 = 600 - 300 = 300, and 1001
    // / 2 - 300 = 200.
    for (auto [w, x] : {std::pair{1200, 300}, std::pair{1001, 200}}) {
        SCOPED_TRACE(w);
        d.ops.clear();
        ChartPage page = OpenChartPage(d, w, w, "T");
        ASSERT_EQ(d.ops.size(), 2u);
        const DrawOp* title = test::FindText(d, "T");
        ASSERT_NE(title, nullptr);
        // The title's placing point has y equal to its measured height, 37, and page.title1Height
        // records the same value.
        EXPECT_EQ(title->points[0], Point(x, 37));
        EXPECT_EQ(title->color, Black);
        EXPECT_EQ(page.title1Height, 37);
    }
    EXPECT_EQ(CentredX(1200, 601), 300);
    EXPECT_EQ(CentredX(1001, 601), 200);
}

TEST(ChartPage, FooterNoticeEndsAtRTwoHeightsAboveTheBottom) {
    // Every text measures 211 wide and two more than its font height, so the notice font of 10 for
    // a page 900 high gives text 12 high.
    RecordingDraw d([](const std::string&, const Font& f) { return Size(211, f.GetHeight() + 2); });
    ChartPage page = OpenChartPage(d, 1200, 900, "T");
    CloseChartPage(d, page, 1158);
    ASSERT_EQ(d.ops.size(), 3u);
    const DrawOp* notice = test::FindText(d, kFooterNotice);
    ASSERT_NE(notice, nullptr);
    // The notice ends at the right edge passed to CloseChartPage, so x = 1158 - 211 = 947; y = 900
    // - 24 = 876.
    EXPECT_EQ(notice->points[0], Point(1158 - 211, 900 - 2 * 12));  // notice font 18 / 2 + 1 = 10, text 12 high
    EXPECT_EQ(notice->color, Black);
    for (char ch : std::string(kFooterNotice)) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << ch;
}

TEST(RenderChart, DrawsOnAnOpaqueImageOfTheSize) {
    Result<Image> r = RenderChart(Size(1000, 750), [](Draw& d) {
        ChartPage page = OpenChartPage(d, 1000, 750, "Title");
        CloseChartPage(d, page, 900);
    });
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(r.value().GetSize(), Size(1000, 750));
    // Both corners are opaque white, which shows that the page rectangle covered the whole image.
    EXPECT_EQ(r.value()[0][0], (RGBA{255, 255, 255, 255}));
    EXPECT_EQ(r.value()[749][999], (RGBA{255, 255, 255, 255}));
}

// Runs f with the address space limited to what the process holds now plus `extra` bytes.
template <class F>
void WithAddressSpaceLimit(size_t extra, F f) {
    size_t pages = 0;
    // The first field of statm is the program's total size in pages; a failed read leaves pages at
    // 0.
    std::ifstream("/proc/self/statm") >> pages;
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &old), 0);
    rlimit lim = old;
    // Current size plus extra: the 64 MB given below cannot hold 10000 x 10000 pixels at 4 bytes
    // each.
    lim.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &lim), 0);
    f();
    // Restores the old limit so that later tests in this process can allocate normally.
    setrlimit(RLIMIT_AS, &old);
}

TEST(RenderChart, ImageTooLargeForMemoryGivesAReason) {
    // Starts as an error so that the checks below fail if the lambda never assigns r.
    Result<Image> r = Status::Error("RenderChart did not run");
    bool drawn = false;
    WithAddressSpaceLimit(64u << 20, [&] { r = RenderChart(Size(10000, 10000), [&](Draw&) { drawn = true; }); });
    // When the image cannot be allocated, the drawing callback must not be called at all.
    EXPECT_FALSE(drawn);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(!r.ok() || r.value().IsEmpty());
    // 400 MB is 10000 * 10000 * 4 bytes counted in units of a million.
    EXPECT_EQ(Why(r), "Not enough memory for a chart image of 10000 x 10000 pixels (400 MB)");
}

TEST(CheckChartWidth, AcceptsTheChartWidthsOnly) {
    // Why gives an empty text on success; both ends, 1000 and 10000, are accepted.
    EXPECT_EQ(Why(CheckChartWidth(1000)), "");
    EXPECT_EQ(Why(CheckChartWidth(10000)), "");
    EXPECT_EQ(Why(CheckChartWidth(999)), "Image width 999 is outside 1000 to 10000 pixels");
    EXPECT_EQ(Why(CheckChartWidth(10001)), "Image width 10001 is outside 1000 to 10000 pixels");
    EXPECT_EQ(Why(CheckChartWidth(0)), "Image width 0 is outside 1000 to 10000 pixels");
}

}  // namespace
