// Under a German numeric locale, which Qt installs at start-up for a German user, no decimal comma
// may reach a chart's file name or a chart's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/chartname.h"
#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/german_numbers.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

TEST(GermanLocale, ChartNamesKeepTheDecimalPoint) {
    BP_WITH_GERMAN_NUMBERS();
    EXPECT_EQ(ChartFilePath("/out", "ROSE_80m", ChartFormat::PNG, 45.0184, -75.5), "/out/ROSE_80m_45.018_-75.500.png");
}

TEST(GermanLocale, ChartTextsKeepTheDecimalPoint) {
    BP_WITH_GERMAN_NUMBERS();
    for (const test::SamplePoint& c : test::SamplePoints()) {
        SCOPED_TRACE(test::KindName(c.kind));
        RecordingDraw d;
        ChartInput in;
        in.values = c.values;
        in.latitude = 45.018;
        in.longitude = -75.5;
        in.hubHeight = 80.5;
        ASSERT_EQ(Why(test::DrawChart(c.kind, d, in)), "");
        int texts = 0;
        for (const DrawOp& op : d.Of(DrawOp::TEXT)) {
            texts++;
            EXPECT_EQ(op.text.find(','), std::string::npos) << op.text;
        }
        EXPECT_GT(texts, 3);
    }
}
