#include <gtest/gtest.h>
#include <cmath>
#include <vector>

#include "framework/core/draw.h"
#include "utility/utility.h"

using namespace bp;

namespace {

using Pts = std::vector<Point>;
const Rect kBox(0, 0, 100, 100);
const Color kOutline(1, 2, 3), kFill(200, 100, 50);

// The one polygon a call drew (fails the test when there is not exactly one).
DrawOp OnlyPolygon(const RecordingDraw& d) {
    EXPECT_EQ(d.ops.size(), 1u);
    return d.ops.empty() ? DrawOp{} : d.ops.front();
}

struct SectorCase {
    const char* what;
    Rect r;
    double scale;
    int i, n;
    double rotationDeg;
    Pts expected;
};

TEST(DrawSector, VertexArithmetic) {
    const SectorCase cases[] = {
        // The truncation makes the left half one pixel wider than the right (36 against 35).
        {"north quarter",
         kBox,
         1.0,
         0,
         4,
         0.0,
         {{14, 15}, {22, 9}, {30, 4}, {40, 1}, {50, 0}, {59, 1}, {69, 4}, {77, 9}, {85, 15}, {50, 50}}},
        {"east quarter at half radius",
         kBox,
         0.5,
         1,
         4,
         0.0,
         {{67, 33}, {70, 37}, {73, 41}, {74, 46}, {75, 50}, {74, 54}, {73, 59}, {70, 63}, {67, 67}, {50, 50}}},
        // A rotation of 90 degrees turns the north quarter into the east quarter.
        {"north quarter rotated 90",
         kBox,
         0.5,
         0,
         4,
         90.0,
         {{67, 33}, {70, 37}, {73, 41}, {74, 46}, {75, 50}, {74, 54}, {73, 59}, {70, 63}, {67, 67}, {50, 50}}},
        {"scale 0 collapses onto the centre", kBox, 0.0, 3, 16, -5.625, Pts(10, Point(50, 50))},
        // A negative scale mirrors the north quarter through the centre (x still truncates toward 0).
        {"negative scale",
         kBox,
         -1.0,
         0,
         4,
         0.0,
         {{85, 85}, {77, 91}, {69, 96}, {59, 99}, {50, 100}, {40, 99}, {30, 96}, {22, 91}, {14, 85}, {50, 50}}},
    };
    for (const SectorCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingDraw d;
        DrawSector(d, c.r, c.scale, c.i, c.n, kOutline, kFill, 3, c.rotationDeg);
        DrawOp op = OnlyPolygon(d);
        EXPECT_EQ(op.kind, DrawOp::POLYGON);
        EXPECT_EQ(op.points, c.expected);
        EXPECT_EQ(op.color, kFill);
        EXPECT_EQ(op.outline, kOutline);
        EXPECT_EQ(op.width, 3);
    }
}

TEST(DrawSector, AxesAreCutDifferently) {
    // Centre (600, 640); sector 5 of 8 has its middle vertex at 225 degrees, where
    // R sin a = R cos a = -3.7: x = trunc(596.3) = 596 but y = 640 - trunc(-3.7) = 643.
    RecordingDraw d;
    DrawSector(d, Rect(500, 540, 700, 740), 3.7 * std::sqrt(2.0) / 100.0, 5, 8, kOutline, kFill, 1, 0.0);
    DrawOp op = OnlyPolygon(d);
    ASSERT_EQ(op.points.size(), 10u);
    EXPECT_EQ(op.points[4], Point(596, 643));
    EXPECT_EQ(op.points[9], Point(600, 640));
}

TEST(DrawSector, CentreRoundsDownAndIgnoresHeight) {
    // An odd-sized box with negative edges: centre ((-7 + 0) floor/2, (-3 + 500) floor/2) = (-4, 248);
    // the radius comes from the width (7 / 2 = 3.5) alone.
    RecordingDraw d;
    DrawSector(d, Rect(-7, -3, 0, 500), 1.0, 0, 2, kOutline, kFill, 1, 0.0);
    DrawOp op = OnlyPolygon(d);
    ASSERT_EQ(op.points.size(), 10u);
    EXPECT_EQ(op.points[4], Point(-4, 248 - 3));  // north: 248 - trunc(3.5)
    EXPECT_EQ(op.points[9], Point(-4, 248));
}

TEST(DrawSector, NoSectorsDrawNothing) {
    for (int n : {0, -4}) {
        RecordingDraw d;
        DrawSector(d, kBox, 1.0, 0, n, kOutline, kFill, 1, 0.0);
        EXPECT_TRUE(d.ops.empty()) << n;
    }
}

TEST(DrawRingSector, OuterArcThenInnerArcBack) {
    RecordingDraw d;
    DrawRingSector(d, kBox, 0.5, 1.0, 1.0, 0, 4, kOutline, kFill, 2, 0.0);
    DrawOp op = OnlyPolygon(d);
    const Pts expected = {{14, 15}, {22, 9},  {30, 4},  {40, 1},  {50, 0},  {59, 1},  {69, 4},  {77, 9},  {85, 15},
                          {67, 33}, {63, 30}, {59, 27}, {54, 26}, {50, 25}, {45, 26}, {40, 27}, {36, 30}, {32, 33}};
    EXPECT_EQ(op.points, expected);
    EXPECT_EQ(op.color, kFill);
    EXPECT_EQ(op.outline, kOutline);
    EXPECT_EQ(op.width, 2);
}

TEST(DrawRingSector, SpanAndInnerRadius) {
    {
        SCOPED_TRACE("inner 0 collapses the returning arc onto the centre");
        RecordingDraw d;
        DrawRingSector(d, kBox, 0.0, 1.0, 1.0, 0, 4, kOutline, kFill, 1, 0.0);
        DrawOp op = OnlyPolygon(d);
        ASSERT_EQ(op.points.size(), 18u);
        for (size_t k = 9; k < 18; k++) EXPECT_EQ(op.points[k], Point(50, 50)) << k;
    }
    {
        SCOPED_TRACE("span 0.5 covers the middle half of the sector");
        RecordingDraw half, whole;
        DrawRingSector(half, kBox, 0.5, 1.0, 0.5, 0, 4, kOutline, kFill, 1, 0.0);
        DrawRingSector(whole, kBox, 0.5, 1.0, 1.0, 0, 8, kOutline, kFill, 1, 0.0);
        EXPECT_EQ(OnlyPolygon(half).points, OnlyPolygon(whole).points);
    }
    for (double span : {0.0, -0.5, std::nan("")}) {
        SCOPED_TRACE(span);
        RecordingDraw d;
        DrawRingSector(d, kBox, 0.5, 1.0, span, 0, 4, kOutline, kFill, 1, 0.0);
        EXPECT_TRUE(d.ops.empty());
    }
}

}  // namespace
