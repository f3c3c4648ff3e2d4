#include <gtest/gtest.h>
#include <vector>

#include "tables/navigation.h"

using namespace bp;

namespace {

struct Pos {
    double lon, lat;
};

// A table of the given positions (plus a hub height column), held as floats like a loaded table.
PointTable Points(const std::vector<Pos>& positions) {
    std::vector<float> values;
    for (Pos p : positions) values.insert(values.end(), {float(p.lon), float(p.lat), 80.0f});
    return PointTable({"LON", "LAT", "HUB"}, values);
}

// nx x ny points from (lon0, lat0), row after row from the south, west to east within a row.
PointTable Grid(int nx, int ny, double spacing, double lon0 = -3.204, double lat0 = 55.812) {
    std::vector<Pos> p;
    for (int y = 0; y < ny; y++)
        for (int x = 0; x < nx; x++) p.push_back({lon0 + spacing * x, lat0 + spacing * y});
    return Points(p);
}

// The display fields give back what the shortest text of the float position reads as.
int StepFrom(const PointTable& t, int i, Step step) {
    Pointf pos = t.Position(i);
    double lat = ParseDecimalPrefix(ShortestFloatText(float(pos.y)));
    double lon = ParseDecimalPrefix(ShortestFloatText(float(pos.x)));
    return FindStep(t, lat, lon, step);
}

TEST(Navigation, StepsMoveToTheNeighbourOnARegularGrid) {
    const int nx = 6, ny = 5;
    PointTable t = Grid(nx, ny, 0.018);
    for (int i = 0; i < t.Count(); i++) {
        SCOPED_TRACE(i);
        int x = i % nx, y = i / nx;
        EXPECT_EQ(StepFrom(t, i, Step::LatPlus), y + 1 < ny ? i + nx : -1);  // north
        EXPECT_EQ(StepFrom(t, i, Step::LatMinus), y > 0 ? i - nx : -1);
        EXPECT_EQ(StepFrom(t, i, Step::LongPlus), x + 1 < nx ? i + 1 : -1);  // east
        EXPECT_EQ(StepFrom(t, i, Step::LongMinus), x > 0 ? i - 1 : -1);
    }
}

TEST(Navigation, GridOfOtherSpacingHasNoStep) {
    PointTable t = Grid(4, 4, 0.02);
    for (Step s : {Step::LatPlus, Step::LatMinus, Step::LongPlus, Step::LongMinus})
        for (int i = 0; i < t.Count(); i++) EXPECT_EQ(StepFrom(t, i, s), -1);
}

TEST(Navigation, StepRules) {
    // Shown position: lon 10, lat 50; LatPlus targets lat 50.018 with lon 10.
    struct Case {
        const char* why;
        std::vector<Pos> points;
        int expected;
    } cases[] = {
        {"exact match after a candidate on the stepped coordinate only", {{10.005, 50.018}, {10.0, 50.018}}, 1},
        {"first exact match wins over a closer later one", {{10.0009, 50.0189}, {10.0, 50.018}}, 0},
        {"two points at one position: the lower index", {{10.0, 50.018}, {10.0, 50.018}}, 0},
        {"no point on the other coordinate: nearest however far", {{10.3, 50.018}, {9.8, 50.018}}, 1},
        {"tie on the other coordinate: the lower index", {{10.25, 50.018}, {9.75, 50.018}}, 0},
        {"stepped coordinate just inside the tolerance", {{12.0, 50.0189}}, 0},
        {"stepped coordinate just outside the tolerance", {{10.0, 50.0191}, {10.0, 50.0169}}, -1},
        {"other coordinate just outside the tolerance is a near candidate only", {{10.0011, 50.018}, {10.0, 50.05}}, 0},
        {"no table", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FindStep(Points(c.points), 50.0, 10.0, Step::LatPlus), c.expected);
    }
}

TEST(Navigation, LongitudeStepsDoNotWrapAt180) {
    PointTable t = Points({{179.99, 0.0}, {-179.99, 0.0}, {179.972, 0.0}});
    EXPECT_EQ(FindStep(t, 0.0, 179.99, Step::LongPlus), -1);
    EXPECT_EQ(FindStep(t, 0.0, 179.99, Step::LongMinus), 2);
    EXPECT_EQ(FindStep(t, 0.0, -179.99, Step::LongMinus), -1);
}

TEST(Navigation, NearestPoint) {
    PointTable t = Points({{10.0, 50.0}, {10.018, 50.0}, {10.0, 50.018}, {10.0, 50.018}});
    struct Case {
        const char* why;
        double lat, lon;
        int expected;
    } cases[] = {
        {"exact", 50.018, 10.0, 2},
        {"two points at one position: the lower index", 50.02, 10.001, 2},
        {"far from every point", -45.0, 100.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FindNearest(t, c.lat, c.lon), c.expected);
    }
    EXPECT_EQ(FindNearest(PointTable(), 50.0, 10.0), -1);
    // Midway between two points: the lower index, whichever of them it is.
    EXPECT_EQ(FindNearest(Points({{10.0, 50.0}, {10.5, 50.0}}), 50.0, 10.25), 0);
    EXPECT_EQ(FindNearest(Points({{10.5, 50.0}, {10.0, 50.0}}), 50.0, 10.25), 0);
    // No wrap at 180 degrees: 179.99 and -179.99 lie far apart.
    EXPECT_EQ(FindNearest(Points({{-179.99, 0.0}, {179.99, 0.0}}), 0.0, 179.0), 1);
    // The search starts at 400 degrees: a point at least that far away is never chosen.
    EXPECT_EQ(FindNearest(Points({{180.0, 90.0}}), -90.0, -180.0), -1);
}

}  // namespace
