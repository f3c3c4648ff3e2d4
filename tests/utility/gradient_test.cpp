/*
 * Checks the colour scales behind Tintwerk::GetColorFromGradient for types 0 to 7 against fixed
 * colours at and beyond the range ends, then stepped colours, colour blending and colour distance.
 * The GradientLog fixture sends log output to its own vector from SetUp to TearDown, so a test can
 * count the lines a call writes.
 */
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "framework/core/log.h"
#include "tests/utility/pixels.h"
#include "utility/utility.h"

using namespace bp;

namespace {

TEST(Gradient, ColoursOfTypes0And1And7) {
    struct Case {
        int type;
        double x;
        Color expected;
    } cases[] = {
        {0, -0.5, {177, 252, 185}}, {0, 0, {177, 252, 185}},  {0, 0.1, {110, 242, 144}}, {0, 0.35, {250, 154, 241}},
        {0, 0.999, {136, 33, 33}},  {0, 1, {135, 33, 33}},    {0, 3, {135, 33, 33}},     {1, -1, {255, 0, 255}},
        {1, 0, {255, 0, 255}},      {1, 0.25, {0, 97, 255}},  {1, 0.5, {0, 255, 127}},   {1, 0.7, {180, 255, 0}},
        {1, 0.9, {255, 127, 0}},    {1, 1, {255, 0, 0}},      {1, 1.2, {255, 0, 0}},     {7, -1, {255, 0, 255}},
        {7, 0.12, {71, 0, 255}},    {7, 0.1668, {0, 0, 255}}, {7, 0.25, {0, 180, 255}},  {7, 0.35, {0, 255, 229}},
        {7, 0.6, {206, 255, 0}},    {7, 0.8333, {255, 0, 0}}, {7, 0.9, {185, 20, 0}},    {7, 1, {80, 50, 0}},
        {7, 1.01, {80, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " x " << c.x);
        // The second check maps x onto −20..20, for example 0.25 to −10, a quarter of the way
        // across; equal colours show that only the relative position counts.
        EXPECT_EQ(Tintwerk::GetColorFromGradient(c.x, 0, 1, c.type), c.expected);
        // The same position on another range.
        EXPECT_EQ(Tintwerk::GetColorFromGradient(-20 + c.x * 40, -20, 20, c.type), c.expected);
    }
}

// Types 2 to 6 run between two colours. On 0..10 the ends clamp at −1 and 11, and the midpoint 5
// must equal an even blend of the two.
TEST(Gradient, TwoColourScales) {
    struct Case {
        int type;
        Color start, end;
    } cases[] = {
        {2, {0, 0, 0}, {255, 255, 255}},   {3, {255, 255, 255}, {0, 0, 0}},   {4, {255, 255, 255}, {255, 0, 0}},
        {5, {255, 255, 255}, {0, 255, 0}}, {6, {255, 255, 255}, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(-1, 0, 10, c.type), c.start);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(0, 0, 10, c.type), c.start);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(10, 0, 10, c.type), c.end);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(11, 0, 10, c.type), c.end);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(5, 0, 10, c.type), BlendColors(c.start, c.end, 0.5));
    }
    // A quarter of the way along white to red keeps red at 255 and gives 255 − 0.25·255 = 191.25,
    // so 191 for green and blue.
    EXPECT_EQ(Gradient2At(0.5), Color(128, 128, 128));
    EXPECT_EQ(Gradient4At(0.25), Color(255, 191, 191));
}

TEST(Gradient, EqualEndsGiveTheLastColour) {
    // min = max: v = min makes x NaN (the last colour), v above makes it infinite.
    const Color last[8] = {{135, 33, 33}, {255, 0, 0}, {255, 255, 255}, {0, 0, 0},
                           {255, 0, 0},   {0, 255, 0}, {0, 0, 255},     {80, 50, 0}};
    // last[type] is the top end of each scale; types 1 and 7 match their x = 1 colours in the
    // first test.
    for (int type = 0; type < 8; type++) {
        SCOPED_TRACE(type);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(5, 5, 5, type), last[type]);
        EXPECT_EQ(Tintwerk::GetColorFromGradient(6, 5, 5, type), last[type]);
    }
}

TEST(Gradient, UpperEndForms) {
    // Steps of 0.25 are exact in binary, so v meets 0 and 10 exactly and also covers values on
    // both sides of the range.
    for (double v = -2; v <= 12; v += 0.25) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Gradient1Max(v, 10), Gradient1(v, 0, 10));
        EXPECT_EQ(Gradient7Max(v, 10), Gradient7(v, 0, 10));
    }
}

// Collects log lines for the duration of a test.
class GradientLog : public testing::Test {
protected:
    // Each logged line is appended to lines. TearDown sets an empty sink so that no later log call
    // writes into a fixture that no longer exists.
    void SetUp() override {
        SetLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override { SetLogSink({}); }
    std::vector<std::string> lines;
};

TEST_F(GradientLog, UnknownTypeLogsOneLineAndGivesBlack) {
    const std::string line =
        "\"error in Tintwerk::GetColorFromGradient()\" = error in Tintwerk::GetColorFromGradient()";
    for (int type : {8, -1}) {
        SCOPED_TRACE(type);
        // Cleared for each type, so the size check counts only this call's lines; after the loop
        // all eight valid types must log nothing.
        lines.clear();
        EXPECT_EQ(Tintwerk::GetColorFromGradient(0.5, 0, 1, type), Color(0, 0, 0));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], line);
    }
    lines.clear();
    for (int type = 0; type < 8; type++) Tintwerk::GetColorFromGradient(0.5, 0, 1, type);
    EXPECT_TRUE(lines.empty());
}

// With 0..100 and 5 steps each band is 20 wide, and a value takes the colour of its band centre.
// 35 lies in 20..40 and gets 30. 40 starts the next band and gets 50. 100 counts as a sixth band
// centred at 110.
TEST(Gradient, SteppedColour) {
    struct Case {
        const char* what;
        double v;
        int steps;
        double coloured;  // the value whose colour is expected
    } cases[] = {
        {"band 0 centre", 10, 5, 10},
        {"inside band 1", 35, 5, 30},
        {"band edge goes up", 40, 5, 50},
        {"max lands half a band above", 100, 5, 110},
        {"below min: not stepped", -7, 5, -7},
        {"above max: not stepped", 130, 5, 130},
        {"one band", 80, 1, 50},
        {"no steps: not stepped", 37, 0, 37},
        {"negative steps: not stepped", 37, -4, 37},
    };
    for (int type : {1, 7}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "type " << type << ": " << c.what);
            EXPECT_EQ(GetSteppedColor(c.v, 0, 100, type, c.steps),
                      Tintwerk::GetColorFromGradient(c.coloured, 0, 100, type));
        }
    }
    EXPECT_EQ(GetSteppedColor(5, 5, 5, 1, 4), Color(255, 0, 0));  // empty range: the last colour
}

TEST(Gradient, BlendAndDistance) {
    // Halfway from 0 to 255 is 127.5, given as 128. At 0.25, 10→20 gives 12.5 → 13 and 20→0 gives
    // 15.
    EXPECT_EQ(BlendColors(Color(0, 0, 0), Color(255, 255, 255), 0.5), Color(128, 128, 128));
    EXPECT_EQ(BlendColors(Color(10, 20, 30), Color(20, 0, 30), 0.25), Color(13, 15, 30));
    EXPECT_EQ(BlendColors(Color(0, 0, 0), Color(10, 10, 10), 30), Color(44, 44, 44));          // 300: low 8 bits
    EXPECT_EQ(BlendColors(Color(0, 0, 0), Color(255, 255, 255), -0.5), Color(129, 129, 129));  // −127: low 8 bits
    struct Case {
        Color a, b;
        double d;
    } cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 1.0},
        {{255, 0, 0}, {0, 0, 0}, 0.5773502691896257},
        {{12, 34, 56}, {12, 34, 56}, 0.0},
        {{0, 3, 4}, {0, 0, 0}, 5 / 441.6729559300637},
    };
    for (const Case& c : cases) {
        // The distance is divided by 441.67, about 255·√3, so black to white is 1 and pure red to
        // black is 1/√3; each case checks both argument orders.
        EXPECT_EQ(ColorDistance(c.a, c.b), c.d);
        EXPECT_EQ(ColorDistance(c.b, c.a), c.d);
    }
}

}  // namespace
