/*
 * Checks that Format writes printf-style text with a decimal point even under a German number
 * locale, that it keeps "%%" as one percent sign, and that it handles output of more than 2000
 * characters. FormatShortest must give the shortest text that reads back as the same float or
 * double.
 */
#include <gtest/gtest.h>

#include "framework/core/format.h"
#include "tests/common/german_numbers.h"

using namespace bp;

TEST(Format, UsesDecimalPointWhateverTheLocale) {
    // Qt sets the user's locale at start-up; a German locale must not turn "." into ",".
    BP_WITH_GERMAN_NUMBERS();
    EXPECT_EQ(Format("_%.3f_%.3f", 45.0184, -75.5), "_45.018_-75.500");
    EXPECT_EQ(Format("%d%%", 25), "25%");
    EXPECT_EQ(FormatShortest(45.018f), "45.018");
}

TEST(Format, LongOutput) {
    std::string s(1000, 'x');
    EXPECT_EQ(Format("%s|%s", s.c_str(), s.c_str()).size(), 2001u);
}

TEST(Format, ShortestRoundTrip) {
    EXPECT_EQ(FormatShortest(45.018f), "45.018");
    // The float nearest 45.018, widened to double, is not the double nearest 45.018, so its
    // shortest double text shows the float's error.
    EXPECT_EQ(FormatShortest(double(45.018f)), "45.018001556396484");
    EXPECT_EQ(FormatShortest(-0.5), "-0.5");
    EXPECT_EQ(FormatShortest(1e21), "1e+21");
}
