// The bar charts from the main window: a table of each kind gives one file; a table whose records
// lack columns gives one message and no file.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImageReader>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/grapher.h"
#include "framework/core/format.h"
#include "tables/dbfwriter.h"
#include "tests/app/window_fixture.h"

using namespace bp;
namespace fs = std::filesystem;

namespace {

class BarChartWindow : public test::WindowTest {};

TEST_F(BarChartWindow, SampleTablesGiveTheirCharts) {
    // Each example table is copied into the test folder, browsed and generated in turn;
    // SCOPED_TRACE names the table that a failure belongs to.
    for (const char* table : {"DIURNAL_80m", "MONTHLY_80m", "DISTRIBUTION_80m"}) {
        SCOPED_TRACE(table);
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / (std::string(table) + ".dbf"),
                      dir / (std::string(table) + ".dbf"));
        Grapher g;
        Browse(g, dir / (std::string(table) + ".dbf"));
        // The position is read before generating because the file name takes the current point's
        // y, then x, to three decimals: y 55.8 and x -3.2 give DIURNAL_80m_55.800_-3.200.png.
        Pointf p = g.m_points.Position(g.m_nCurrent);
        test::MessageCatcher messages;
        g.gen.click();
        EXPECT_TRUE(messages.messages.empty());
        fs::path file = dir / Format("%s_%.3f_%.3f.png", table, p.y, p.x);
        ASSERT_TRUE(fs::exists(file));
        EXPECT_EQ(QImageReader(QString::fromStdString(file.string())).size(), QSize(1200, 900));
        fs::remove(file);
    }
}

TEST_F(BarChartWindow, RecordsWithoutTheChartColumnsGiveOneMessage) {
    std::vector<FieldDesc> fields = {NumericField("LON", 10, 4), NumericField("LAT", 10, 4), NumericField("HUB", 6, 1),
                                     NumericField("MEAN", 7, 3)};
    // k from 4 to 19 adds H01 to H16, so each record has 20 fields, eight short of the 28 the
    // diurnal chart asks for.
    for (int k = 4; k < 20; k++) fields.push_back(NumericField(Format("H%02d", k - 3), 7, 2));
    {
        std::ofstream out(dir / "DIURNAL_short.dbf", std::ios::binary);
        DbfWriter w(out, fields, 3);
        for (int i = 0; i < 3; i++) {
            std::vector<double> record(20, 5.0);
            // Longitudes step by 0.02 from -3.2, so point 0, the one named in the message, sits at
            // -3.2.
            record[0] = -3.2 + 0.02 * i;
            record[1] = 55.8;
            ASSERT_TRUE(w.Add(record));
        }
        ASSERT_TRUE(w.Finish());
    }
    Grapher g;
    Browse(g, dir / "DIURNAL_short.dbf");
    ASSERT_EQ(g.m_points.Count(), 3);
    g.switchOne.Case(0)->click();  // "All"
    test::MessageCatcher messages;
    g.gen.click();
    // Queued messages are delivered before they are counted.
    QApplication::processEvents();
    // With "All" chosen, generation stops at the first short record, so three points still give a
    // single message.
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0],
              "The diurnal chart needs 28 columns per record (0 to 27); this record has 20: columns 20 to 27 are "
              "missing\nPoint 0 (latitude 55.8, longitude -3.2): stopped after 0 of 3 charts.");
    EXPECT_TRUE(Files(".png").empty());
}

}  // namespace
