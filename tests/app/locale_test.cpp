// Under a German numeric locale, which Qt installs at start-up for a German user, no decimal comma
// may reach a chart's file name, a chart's text, a shown value or a number read from a table.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/chartname.h"
#include "app/csvtable.h"
#include "app/dbfwriter.h"
#include "app/diurnal.h"
#include "app/distribution.h"
#include "app/rose.h"
#include "app/table.h"
#include "framework/draw.h"
#include "tests/common/german_numbers.h"

using namespace bp;

TEST(GermanLocale, ChartNamesAndShownValuesKeepTheDecimalPoint) {
    // Every test in this file opens with this macro, so its checks run under the German numbers.
    BP_WITH_GERMAN_NUMBERS();
    // Latitude and longitude are written with three decimals. 45.0184 becomes 45.018, and −75.5 is
    // padded to −75.500.
    EXPECT_EQ(ChartFilePath("/out", "ROSE_80m", ChartFormat::PNG, 45.0184, -75.5),
              "/out/ROSE_80m_45.018_-75.500.png");
    // Unlike the file name, shown values are not padded: −0.5 stays "-0.5".
    EXPECT_EQ(ValueText(45.018f), "45.018");
    EXPECT_EQ(ValueText(-0.5f), "-0.5");
}

TEST(GermanLocale, TablesReadTheDecimalPoint) {
    BP_WITH_GERMAN_NUMBERS();
    EXPECT_EQ(ParseNumber("45.018"), 45.018);
    EXPECT_EQ(ParseNumber("1,5"), 1.0);  // a comma ends the number, as in the "C" locale

    std::ostringstream out;
    // Four numeric fields, each 10 wide, with 3, 3, 1 and 2 decimals, and one record.
    DbfWriter w(out, {NumericField("LON", 10, 3), NumericField("LAT", 10, 3), NumericField("HUB", 10, 1),
                      NumericField("MEAN", 10, 2)},
                1);
    // Each text fills its field's width of 10 and is right-aligned.
    const std::string_view texts[] = {"   -75.500", "    45.018", "      80.0", "      6.25"};
    ASSERT_TRUE(w.AddText(texts));
    ASSERT_TRUE(w.Finish());
    DbfLoad dbf = ReadDbfBytes(out.str(), "ROSE.dbf");
    ASSERT_TRUE(dbf.ok()) << dbf.message;
    ASSERT_EQ(dbf.table.Count(), 1);
    // The read values are compared as floats in field order.
    EXPECT_EQ(std::vector<float>(dbf.table.Values(0).begin(), dbf.table.Values(0).end()),
              (std::vector<float>{-75.5f, 45.018f, 80.0f, 6.25f}));

    std::string csv = "title\nsectors,1\nhub,80\nLON,LAT,HUB,MEAN,A,B,C,D,F0,E0\n"
                      "-75.5,45.018,80,6.25,0,0,0,0,100,0.5\n";
    CsvLoad c = ReadCsvBytes(csv, "ROSE.csv");
    ASSERT_TRUE(c.ok()) << c.message;
    // Index 1 is the LAT column of the CSV header.
    EXPECT_EQ(c.table.Values(0)[1], 45.018f);
    EXPECT_EQ(c.table.Values(0)[9], 50.0f);  // 100 * 0.5
}

TEST(GermanLocale, ChartTextsKeepTheDecimalPoint) {
    BP_WITH_GERMAN_NUMBERS();
    std::vector<float> rose = {-75.5f, 45.018f, 80.0f, 6.25f};
    // The value vectors are padded with a repeated value to the lengths the drawing functions are
    // given: 68, 28 and 60.
    rose.resize(36 + 32, 6.25f);
    std::vector<float> bars = {-75.5f, 45.018f, 80.0f, 6.25f};
    bars.resize(4 + 24, 5.3f);
    std::vector<float> dist = {-75.5f, 45.018f, 80.0f, 6.25f, 7.1f, 2.05f};
    dist.resize(60, 4.5f);
    struct Case {
        const char* name;
        std::string (*draw)(Draw&, const ChartInput&);
        const std::vector<float>& values;
    } cases[] = {{"rose", DrawRose, rose},
                 {"diurnal", DrawDiurnal, bars},
                 {"monthly", DrawMonthly, bars},
                 {"distribution", DrawDistribution, dist}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDraw d;
        ChartInput in;
        in.values = c.values;
        in.latitude = 45.018;
        in.longitude = -75.5;
        in.hubHeight = 80.5;
        // Each draw function returns an empty string when it succeeds.
        ASSERT_EQ(c.draw(d, in), "");
        int texts = 0;
        for (const DrawOp& op : d.Of(DrawOp::TEXT)) {
            texts++;
            // No text drawn may contain a comma.
            EXPECT_EQ(op.text.find(','), std::string::npos) << op.text;
        }
        // More than three texts, so the comma check cannot pass on a chart that draws almost
        // nothing.
        EXPECT_GT(texts, 3);
    }
}
