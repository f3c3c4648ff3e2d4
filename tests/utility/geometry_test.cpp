/*
 * Tests the integer and floating-point geometry helpers on boxes, polygons, rings and segments.
 * Rectangles are built as (left, top, right, bottom) with y pointing up, so top is normally the
 * larger y. The tests cover inclusive box tests, which rim points of a square count as inside in
 * each winding direction, inner rings acting as holes, orientation and crossing tests,
 * intersection rounding, distances, and building boxes from points. The integer variants are also
 * checked with coordinates whose products do not fit in 32 bits.
 */
#include <gtest/gtest.h>
#include <climits>
#include <vector>

#include "utility/utility.h"

using namespace bp;

namespace {

// This all-zero box is passed where no box is known; PolygonBoxTest shows such a box being
// replaced by the polygon's own bounding box.
const Rect kNoBox(0, 0, 0, 0);
const Rectf kNoBoxf(0, 0, 0, 0);

// The square runs counterclockwise when y points up, and kSquareReversed walks the same corners
// clockwise.
const std::vector<Point> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const std::vector<Point> kSquareReversed = {{0, 10}, {10, 10}, {10, 0}, {0, 0}};

// Converts the integer shapes to Pointf so that each float overload is checked against the same
// expectations.
std::vector<Pointf> ToF(const std::vector<Point>& v) {
    std::vector<Pointf> out;
    for (Point p : v) out.push_back(Pointf(p.x, p.y));
    return out;
}

// Rect(0, 10, 10, 0) has top 10 and bottom 0. Its corner (0, 10) counts as inside, so both edges
// are included.
TEST(Geometry, InBoxIsInclusiveWithYUp) {
    Rect r(0, 10, 10, 0);
    EXPECT_TRUE(InBox({5, 5}, r));
    EXPECT_TRUE(InBox({0, 10}, r));
    EXPECT_FALSE(InBox({5, 11}, r));
    // A rectangle with top below bottom contains nothing between them.
    EXPECT_FALSE(InBox({5, 5}, Rect(0, 0, 10, 10)));
}

// Unlike InBox, BoxContains sorts the two y values first, so both rectangles contain the same
// points, corners included.
TEST(Geometry, BoxContainsAcceptsEitherYOrder) {
    for (Rect r : {Rect(0, 10, 10, 0), Rect(0, 0, 10, 10)}) {
        SCOPED_TRACE(r.top);
        EXPECT_TRUE(BoxContains(r, Point(10, 10)));
        EXPECT_TRUE(BoxContains(r, Point(0, 0)));
        EXPECT_FALSE(BoxContains(r, Point(11, 5)));
        EXPECT_FALSE(BoxContains(r, Point(5, -1)));
        Rectf rf(r.left, r.top, r.right, r.bottom);
        EXPECT_TRUE(BoxContains(rf, Pointf(10, 10)));
        // The float variant has no slack: 0.0001 above the top is already outside.
        EXPECT_FALSE(BoxContains(rf, Pointf(5, 10.0001)));
    }
}

// The square's rim: which border points count as inside depends on the direction of the edge.
TEST(Geometry, PointInPolygonOnTheSquare) {
    // listed is the expected answer for kSquare and reversed is the expected answer for
    // kSquareReversed.
    struct Case {
        Point p;
        bool listed, reversed;
    } cases[] = {
        {{5, 5}, true, true},     {{5, 0}, true, true},    {{5, 10}, false, false},
        {{0, 5}, false, true},    {{10, 5}, false, true},  {{0, 0}, false, true},
        {{10, 10}, false, false}, {{15, 5}, false, false}, {{-1, 5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        // The bottom edge y=0 is inside in both directions and the top edge y=10 is inside in
        // neither. The side edges and the corner (0,0) count only for the clockwise walk.
        EXPECT_EQ(PointInPolygon(kSquare.data(), 4, c.p, kNoBox), c.listed);
        EXPECT_EQ(PointInPolygon(kSquareReversed.data(), 4, c.p, kNoBox), c.reversed);
        std::vector<Pointf> f = ToF(kSquare), fr = ToF(kSquareReversed);
        Pointf pf(c.p.x, c.p.y);
        EXPECT_EQ(PointInPolygon(f.data(), 4, pf, kNoBoxf), c.listed);
        EXPECT_EQ(PointInPolygon(fr.data(), 4, pf, kNoBoxf), c.reversed);
    }
}

TEST(Geometry, PointInPolygonDegenerate) {
    // The box given here does contain (5, 5), yet a polygon with no vertices still reports
    // outside.
    EXPECT_FALSE(PointInPolygon(kSquare.data(), 0, Point(5, 5), Rect(0, 10, 10, 0)));
    EXPECT_FALSE(PointInPolygon(kSquare.data(), 1, Point(0, 0), kNoBox));
    // One edge walked there and back: points off its line are outside.
    std::vector<Point> seg = {{0, 0}, {10, 10}};
    // A two-point polygon encloses no area, so every point off the diagonal is outside.
    for (Point p : {Point(2, 5), Point(5, 2), Point(9, 1)}) {
        SCOPED_TRACE(p.x);
        EXPECT_FALSE(PointInPolygon(seg.data(), 2, p, kNoBox));
    }
}

TEST(Geometry, PolygonBoxTestFillsTheBox) {
    Rect box = kNoBox;
    // The zero box is filled with the square's bounds (0,10,10,0), and (15,5) lies outside them,
    // so the result is false.
    EXPECT_FALSE(PolygonBoxTest(kSquare.data(), 4, Point(15, 5), &box));
    EXPECT_EQ(box, Rect(0, 10, 10, 0));
    // A given box is kept and decides alone.
    Rect given(0, 20, 20, 0);
    // (15,5) lies outside the square but inside the given box, so the result is true; the test
    // only looks at the box and never changes it.
    EXPECT_TRUE(PolygonBoxTest(kSquare.data(), 4, Point(15, 5), &given));
    EXPECT_EQ(given, Rect(0, 20, 20, 0));
    std::vector<Pointf> f = ToF(kSquare);
    Rectf boxf = kNoBoxf;
    // The corner (10,10) lies on the box's edge, which counts as inside.
    EXPECT_TRUE(PolygonBoxTest(f.data(), 4, Pointf(10, 10), &boxf));
    EXPECT_EQ(boxf, Rectf(0, 10, 10, 0));
}

TEST(Geometry, PointInRingsTreatsInnerRingsAsHoles) {
    std::vector<std::vector<Point>> rings = {kSquare, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}};
    // (5,5) lies inside both rings, and the inner ring cuts a hole, so the point is outside. (1,1)
    // lies only inside the outer ring and is inside.
    EXPECT_FALSE(PointInRings(rings, Point(5, 5), kNoBox));
    EXPECT_TRUE(PointInRings(rings, Point(1, 1), kNoBox));
    EXPECT_FALSE(PointInRings(rings, Point(12, 1), kNoBox));
    std::vector<std::vector<Pointf>> ringsf = {ToF(rings[0]), ToF(rings[1])};
    EXPECT_FALSE(PointInRings(ringsf, Pointf(5, 5), kNoBoxf));
    EXPECT_TRUE(PointInRings(ringsf, Pointf(1, 1), kNoBoxf));
}

TEST(Geometry, OrientationAndCrossing) {
    // A left turn gives 1 and a right turn gives -1. Collinear points also give -1, so the result
    // has only two values.
    EXPECT_EQ(Orientation(Point(0, 0), Point(10, 0), Point(0, 10)), 1);
    EXPECT_EQ(Orientation(Point(0, 0), Point(0, 10), Point(10, 0)), -1);
    EXPECT_EQ(Orientation(Point(0, 0), Point(5, 5), Point(10, 10)), -1);  // collinear
    EXPECT_EQ(Orientation(Pointf(0, 0), Pointf(5, 5), Pointf(10, 10)), -1);
    EXPECT_TRUE(SegmentsCross(Point(0, 0), Point(10, 10), Point(0, 10), Point(10, 0)));
    // The segment stops at (4,4), before the other diagonal, which it would meet at (5,5).
    EXPECT_FALSE(SegmentsCross(Point(0, 0), Point(4, 4), Point(0, 10), Point(10, 0)));
    EXPECT_TRUE(SegmentsCross(Pointf(0, 0), Pointf(10, 10), Pointf(0, 10), Pointf(10, 0)));
    EXPECT_FALSE(SegmentsCross(Pointf(0, 0), Pointf(10, 0), Pointf(0, 5), Pointf(10, 5)));
}

// Products beyond 32 bits: the integer variants stay exact instead of overflowing.
TEST(Geometry, IntegerVariantsDoNotOverflow) {
    // The cross product here is 100000*100000 = 1e10, which is beyond the 32-bit range.
    EXPECT_EQ(Orientation(Point(0, 0), Point(100000, 0), Point(0, 100000)), 1);
    EXPECT_EQ(Orientation(Point(0, 0), Point(0, 100000), Point(100000, 0)), -1);
    // A polygon far taller than 2147 units still gives the right answer.
    std::vector<Point> tall = {{0, 0}, {10, 0}, {10, 1000000}, {0, 1000000}};
    EXPECT_TRUE(PointInPolygon(tall.data(), 4, Point(5, 500000), kNoBox));
    EXPECT_FALSE(PointInPolygon(tall.data(), 4, Point(11, 500000), kNoBox));
    // These coordinates sit at INT_MAX, where adding two coordinates would overflow an int.
    std::vector<Point> edge = {{INT_MAX - 10, 0}, {INT_MAX, 0}, {INT_MAX, 10}, {INT_MAX - 10, 10}};
    EXPECT_TRUE(PointInPolygon(edge.data(), 4, Point(INT_MAX - 5, 5), kNoBox));
    // The intermediate products reach about 200000*200000 = 4e10.
    EXPECT_EQ(SegmentIntersection(Point(0, 0), Point(200000, 200000), Point(0, 200000), Point(200000, 0)),
              Point(100000, 100000));
}

// The diagonals of the 3x3 square meet at (1.5, 1.5). The integer result (2, 1) rounds x and
// truncates y. Parallel lines, or a meeting point beyond a-b, give (0, 0); a meeting point beyond
// c-d is still returned.
TEST(Geometry, SegmentIntersection) {
    struct Case {
        Point a, b, c, d, expected;
        const char* why;
    } cases[] = {
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}, "diagonals"},
        {{0, 0}, {3, 3}, {0, 3}, {3, 0}, {2, 1}, "x rounded, y truncated"},
        {{0, 0}, {10, 0}, {0, 5}, {10, 5}, {0, 0}, "parallel"},
        {{0, 0}, {10, 0}, {5, -1}, {5, -2}, {5, 0}, "line through c-d, beyond its ends"},
        {{0, 0}, {10, 0}, {20, -1}, {20, 1}, {0, 0}, "meeting point beyond b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SegmentIntersection(c.a, c.b, c.c, c.d), c.expected);
    }
    // The float variant keeps the exact point (1.5, 1.5).
    EXPECT_EQ(SegmentIntersection(Pointf(0, 0), Pointf(3, 3), Pointf(0, 3), Pointf(3, 0)), Pointf(1.5, 1.5));
    EXPECT_EQ(SegmentIntersection(Pointf(0, 0), Pointf(10, 0), Pointf(0, 5), Pointf(10, 5)), Pointf(0, 0));
    EXPECT_EQ(SegmentIntersection(Pointf(0, 0), Pointf(10, 0), Pointf(5, -1), Pointf(5, -2)), Pointf(5, 0));
}

// PointSegmentDistance measures to the nearest end when the foot of the perpendicular falls
// outside the segment. Each case is a 3-4-5 triangle, or a point lying on the segment.
TEST(Geometry, Distances) {
    EXPECT_DOUBLE_EQ(Distance(Pointf(0, 0), Pointf(3, 4)), 5);
    EXPECT_DOUBLE_EQ(Distance(Pointf(3, 4), Pointf(0, 0)), 5);
    EXPECT_DOUBLE_EQ(Dot(Pointf(1, 2), Pointf(3, 4)), 11);
    struct Case {
        Pointf p, a, b;
        double expected;
        const char* why;
    } cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, 5, "foot inside the segment"}, {{-3, 4}, {0, 0}, {10, 0}, 5, "nearest end a"},
        {{13, 4}, {0, 0}, {10, 0}, 5, "nearest end b"},          {{3, 4}, {0, 0}, {0, 0}, 5, "ends coincide"},
        {{1, 1}, {0, 0}, {2, 2}, 0, "on the segment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(PointSegmentDistance(c.p, c.a, c.b), c.expected);
    }
}

// Overlap tests are inclusive: a shared corner or edge counts as overlap, while a gap of 0.5 does
// not.
TEST(Geometry, BoxTests) {
    Rectf a(0, 10, 10, 0);
    EXPECT_TRUE(BoxesOverlap(a, Rectf(10, 20, 20, 10)));  // shared corner
    EXPECT_TRUE(BoxesOverlap(a, Rectf(10, 5, 20, 0)));    // shared edge
    EXPECT_FALSE(BoxesOverlap(a, Rectf(10.5, 5, 20, 0)));
    EXPECT_FALSE(BoxesOverlap(a, Rectf(0, -1, 10, -5)));
    EXPECT_TRUE(RectsOverlap(Rect(0, 0, 10, 10), Rect(10, 10, 20, 20)));
    EXPECT_FALSE(RectsOverlap(Rect(0, 0, 10, 10), Rect(0, 11, 10, 20)));
    // InsideBox asks whether the first box lies within the second; a box counts as inside an equal
    // box.
    EXPECT_TRUE(InsideBox(a, a));
    EXPECT_TRUE(InsideBox(Rectf(1, 9, 9, 1), a));
    EXPECT_FALSE(InsideBox(a, Rectf(1, 9, 9, 1)));
    // BoxContainsTol widens every side by the tolerance, so a point exactly 0.5 past a corner
    // still counts as inside.
    EXPECT_TRUE(BoxContainsTol(a, Pointf(10.5, -0.5), 0.5));
    EXPECT_FALSE(BoxContainsTol(a, Pointf(10.6, 5), 0.5));
    // The box spanned by the segment's ends, widened by 0.5, takes in (-0.5, 10.5) but not (5,
    // 10.6).
    EXPECT_TRUE(NearSegmentBox(Pointf(10, 0), Pointf(0, 10), Pointf(-0.5, 10.5), 0.5));
    EXPECT_FALSE(NearSegmentBox(Pointf(10, 0), Pointf(0, 10), Pointf(5, 10.6), 0.5));
}

TEST(Geometry, BuiltBoxesAreYUp) {
    // Whatever order the points come in, the box gets left = min x, top = max y, right = max x and
    // bottom = min y.
    Rectf expected(0, 4, 3, -1);
    EXPECT_EQ(BoxOf(Pointf(3, -1), Pointf(0, 4)), expected);
    EXPECT_EQ(BoxOf(Pointf(0, 4), Pointf(3, -1)), expected);
    EXPECT_EQ(BoxOf(Pointf(1, 1), Pointf(3, -1), Pointf(0, 4)), expected);
    EXPECT_EQ(ExtendBox(Rectf(0, 1, 1, 0), Pointf(-2, 5)), Rectf(-2, 5, 1, 0));
    // A point already inside the box leaves it unchanged.
    EXPECT_EQ(ExtendBox(Rectf(0, 1, 1, 0), Pointf(0.5, 0.5)), Rectf(0, 1, 1, 0));
    Rectf r(0, 1, 1, 0);
    // UnionBox grows its first argument in place to cover the second box.
    UnionBox(r, Rectf(2, 3, 4, -1));
    EXPECT_EQ(r, Rectf(0, 3, 4, -1));
}

}  // namespace
