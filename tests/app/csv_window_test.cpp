// The main window with a comma-separated wind-rose table: ReadCsv fills the point display, the hub
// field keeps the header's height, and "Generate Plots" writes the comma-separated wind rose.
#include <gtest/gtest.h>
#include <QImage>
#include <QImageReader>
#include <QRadioButton>
#include <filesystem>
#include <fstream>

#include "app/appfont.h"
#include "app/grapher.h"
#include "charts/chartpage.h"
#include "charts/rosecsv.h"
#include "framework/core/format.h"
#include "framework/gui/qtconv.h"
#include "tests/app/window_fixture.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

class CsvWindow : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Eight sectors, hub height 80.9 m (shown as 80); three points whose own hub column differs.
        std::string text = "Wind rose\r\nSectors,8\r\nHub height,80.9\r\nLON,LAT,HUB,SPEED,A,B,C,D";
        for (int k = 0; k < 8; k++) text += Format(",P%d,N%d", k, k);
        text += "\r\n";
        for (int p = 0; p < 3; p++) {
            text += Format("%.3f,%.3f,%d,%.2f,0,0,0,0", -3.0 + 0.018 * p, 55.0 + 0.018 * p, 100 + p, 6.5 + p);
            for (int k = 0; k < 8; k++) text += Format(",%d,%d", 5 + k + p, 1 + (k == p ? 3 : 0));
            text += "\r\n";
        }
        std::ofstream(dir / "WIND.csv", std::ios::binary) << text;
    }
};

TEST_F(CsvWindow, ReadCsvShowsPointZeroAndKeepsTheHeaderHubHeight) {
    Grapher g;
    MessageCatcher messages;
    ASSERT_TRUE(g.ReadCsv((dir / "WIND.dbf").string()));  // a .dbf name opens the .csv beside it
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(g.m_bCsv);
    EXPECT_EQ(g.m_nSectors, 8);
    EXPECT_EQ(g.m_points.Count(), 3);
    EXPECT_EQ(g.m_nTotal.GetData(), 3);
    EXPECT_EQ(g.m_nPoint.GetData(), 0);
    EXPECT_EQ(g.m_nCurrent, 0);
    EXPECT_EQ(g.m_fLat.GetData(), 55.0);
    EXPECT_EQ(g.m_fLong.GetData(), -3.0);
    // The grid: 24 rows, names from line 4, values with the reader's products in 9, 11, ...
    ASSERT_EQ(g.m_grid.GetCount(), 24);
    EXPECT_EQ(g.m_grid.Get(0, 0), "LON");
    EXPECT_EQ(g.m_grid.Get(8, 0), "P0");
    EXPECT_EQ(g.m_grid.Get(23, 0), "N7");
    EXPECT_EQ(g.m_grid.Get(2, 1), "100");
    EXPECT_EQ(g.m_grid.Get(8, 1), "5");
    EXPECT_EQ(g.m_grid.Get(9, 1), "20");  // 4 x 5
    EXPECT_EQ(g.m_grid.Get(11, 1), "6");  // 1 x 6
    // Every point shows the header's hub height, not its own column 2.
    for (int i : {0, 1, 2, 1}) {
        SCOPED_TRACE(i);
        g.ShowPoint(i);
        EXPECT_EQ(g.m_nPoint.GetData(), i);
        EXPECT_EQ(g.m_grid.Get(2, 1), ShortestFloatText(float(100 + i)));
        EXPECT_EQ(g.m_fHub.GetData(), 80.0);
    }
}

TEST_F(CsvWindow, GenerateAllWritesTheCommaSeparatedRose) {
    Grapher g;
    ASSERT_TRUE(g.ReadCsv((dir / "WIND.csv").string()));
    g.m_sOutDir = dir.string();  // no control loads this table, so the caller names the output
    g.m_sTitle = "WIND";
    g.switchOne.Case(0)->click();  // "All"
    MessageCatcher messages;
    g.gen.click();
    EXPECT_TRUE(messages.messages.empty());
    auto pngs = Files(".png");
    ASSERT_EQ(pngs.size(), 3u);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        Pointf p = g.m_points.Position(i);
        fs::path file = dir / Format("WIND_%.3f_%.3f.png", p.y, p.x);
        ASSERT_TRUE(fs::exists(file));
        // The file holds exactly the comma-separated rose of the point at the header's hub height.
        ChartInput in;
        in.values = g.m_points.Values(i);
        in.latitude = p.y;
        in.longitude = p.x;
        in.hubHeight = 80;
        in.colFreq = g.m_colFreq;
        in.colEnergy = g.m_colEnergy;
        in.sectors = 8;
        Result<Image> expected = RenderRoseCsv(in);
        ASSERT_TRUE(expected.ok()) << expected.message();
        QImage written = QImageReader(QString::fromStdString(file.string())).read();
        ASSERT_EQ(written.size(), QSize(1200, 1200));
        EXPECT_TRUE(written.convertToFormat(QImage::Format_ARGB32) == ToQImage(expected.value()));
    }
    EXPECT_EQ(g.m_nCurrent, 0);
}

TEST_F(CsvWindow, TablesThatCannotBeReadAreReported) {
    Grapher g;
    ASSERT_TRUE(g.ReadCsv((dir / "WIND.csv").string()));
    std::ofstream(dir / "BAD.csv") << "title\nSectors,8\nHub,80\nLON,LAT\n";
    MessageCatcher messages;
    EXPECT_FALSE(g.ReadCsv((dir / "BAD.csv").string()));
    EXPECT_FALSE(g.ReadCsv((dir / "MISSING.csv").string()));
    QApplication::processEvents();
    EXPECT_EQ(messages.messages, (std::vector<std::string>{"BAD.csv: line 4 has 2 column names; 8 sectors need 24",
                                                           "failed to open file"}));
    EXPECT_EQ(g.m_points.Count(), 0);
    g.gen.click();
    EXPECT_TRUE(Files(".png").empty());
}

}  // namespace
