// Under a German numeric locale, which Qt installs at start-up for a German user, the readers still
// take "." as the decimal point and shown values keep it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tables/csvtable.h"
#include "tables/dbfwriter.h"
#include "tables/table.h"
#include "tests/common/german_numbers.h"

using namespace bp;

TEST(GermanLocale, ShownValuesKeepTheDecimalPoint) {
    BP_WITH_GERMAN_NUMBERS();
    EXPECT_EQ(ShortestFloatText(45.018f), "45.018");
    EXPECT_EQ(ShortestFloatText(-0.5f), "-0.5");
}

TEST(GermanLocale, TablesReadTheDecimalPoint) {
    BP_WITH_GERMAN_NUMBERS();
    EXPECT_EQ(ParseDecimalPrefix("45.018"), 45.018);
    EXPECT_EQ(ParseDecimalPrefix("1,5"), 1.0);  // a comma ends the number, as in the "C" locale

    std::ostringstream out;
    DbfWriter w(out,
                {NumericField("LON", 10, 3), NumericField("LAT", 10, 3), NumericField("HUB", 10, 1),
                 NumericField("MEAN", 10, 2)},
                1);
    const std::string_view texts[] = {"   -75.500", "    45.018", "      80.0", "      6.25"};
    ASSERT_TRUE(w.AddText(texts));
    ASSERT_TRUE(w.Finish());
    DbfLoad dbf = ReadDbfBytes(out.str(), "ROSE.dbf");
    ASSERT_TRUE(dbf.points.ok()) << dbf.points.message();
    ASSERT_EQ(dbf.points.value().Count(), 1);
    EXPECT_EQ(std::vector<float>(dbf.points.value().Values(0).begin(), dbf.points.value().Values(0).end()),
              (std::vector<float>{-75.5f, 45.018f, 80.0f, 6.25f}));

    std::string csv =
        "title\nsectors,1\nhub,80\nLON,LAT,HUB,MEAN,A,B,C,D,F0,E0\n"
        "-75.5,45.018,80,6.25,0,0,0,0,100,0.5\n";
    Result<CsvTable> c = ReadCsvBytes(csv, "ROSE.csv");
    ASSERT_TRUE(c.ok()) << c.message();
    EXPECT_EQ(c.value().points.Values(0)[1], 45.018f);
    EXPECT_EQ(c.value().points.Values(0)[9], 50.0f);  // 100 * 0.5
}
