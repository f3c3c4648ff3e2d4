// The navigation scans against the plain scans over the table's rows, kept here as the reference:
// every case must choose the same point, ties and the tolerance's edges included.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tables/navigation.h"
#include "utility/geometry.h"

using namespace bp;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct Pos {
    float lon, lat;
};

// A table of the given positions plus a hub height column, as a loaded table holds them.
PointTable Points(const std::vector<Pos>& positions) {
    std::vector<float> values;
    for (Pos p : positions) values.insert(values.end(), {p.lon, p.lat, 80.0f});
    return PointTable({"LON", "LAT", "HUB"}, values);
}

// The step as the handlers do it, over Position(i) in index order.
int ReferenceStep(const PointTable& t, double lat, double lon, Step step) {
    bool stepLat = step == Step::LatPlus || step == Step::LatMinus;
    double field = stepLat ? lat : lon, other = stepLat ? lon : lat;
    double target = step == Step::LatPlus || step == Step::LongPlus ? field + 0.018 : field - 0.018;
    int chosen = -1;
    double best = 400.0;
    for (int i = 0; i < t.Count(); i++) {
        Pointf pos = t.Position(i);
        double stepped = stepLat ? pos.y : pos.x, across = stepLat ? pos.x : pos.y;
        if (std::fabs(stepped - target) < 0.001 && std::fabs(across - other) < 0.001) return i;
        double d = std::fabs(across - other);
        if (d < best && std::fabs(stepped - target) < 0.001) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

// The nearest point as the coordinates dialog finds it, over Position(i) in index order.
int ReferenceNearest(const PointTable& t, double lat, double lon) {
    Pointf target(lon, lat);
    int chosen = -1;
    double best = 400.0;
    for (int i = 0; i < t.Count(); i++) {
        double d = Distance(t.Position(i), target);
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

const Step kSteps[] = {Step::LatPlus, Step::LatMinus, Step::LongPlus, Step::LongMinus};

void ExpectSameChoices(const PointTable& t, double lat, double lon) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << "lat " << lat << " lon " << lon);
    for (Step s : kSteps) EXPECT_EQ(FindStep(t, lat, lon, s), ReferenceStep(t, lat, lon, s)) << int(s);
    EXPECT_EQ(FindNearest(t, lat, lon), ReferenceNearest(t, lat, lon));
}

// The shown latitudes that put a LatPlus step's target just at the tolerance below float y: at the
// first the difference, in the scan's arithmetic, is the least double not under 0.001 (outside);
// at the second, the next latitude up, it is under 0.001 (inside). A target formed with 0.018 does
// not lie exactly 0.001 from a float position, so these two are the edge.
std::pair<double, double> LatsAtTolerance(float y) {
    auto diff = [y](double lat) { return double(y) - (lat + 0.018); };
    double lat = double(y) - 0.019;
    while (diff(lat) < 0.001) lat = std::nextafter(lat, -1e300);
    while (diff(std::nextafter(lat, 1e300)) >= 0.001) lat = std::nextafter(lat, 1e300);
    return {lat, std::nextafter(lat, 1e300)};
}

TEST(NavigationScan, PackedPositionsAreTheWidenedPositions) {
    std::vector<PointTable> tables;
    tables.push_back(Points({{10.0f, 50.0f}, {kNaN, -kInf}, {-179.99f, 1e-40f}}));
    tables.push_back(PointTable({"LON"}, {3.5f, -2.25f}));  // no latitude column: 0
    tables.push_back(PointTable({}, {1.0f, 2.0f}));
    tables.push_back(PointTable());
    for (const PointTable& t : tables) {
        SCOPED_TRACE(t.Columns());
        std::span<const float> packed = t.PackedPositions();
        ASSERT_EQ(packed.size(), size_t(t.Count()) * 2);
        for (int i = 0; i < t.Count(); i++) {
            Pointf p = t.Position(i);
            for (auto [a, b] :
                 {std::pair{double(packed[size_t(i) * 2]), p.x}, {double(packed[size_t(i) * 2 + 1]), p.y}}) {
                if (std::isnan(b))
                    EXPECT_TRUE(std::isnan(a));
                else
                    EXPECT_EQ(a, b);
            }
        }
    }
    // A copied table keeps its packed positions.
    PointTable copy = tables[0];
    EXPECT_EQ(copy.PackedPositions()[2 * 2], -179.99f);
}

TEST(NavigationScan, SameChoicesAsThePlainScan) {
    // Shown at lon 10, lat 50: the LatPlus target is lat 50.018.
    const float y = 50.018f, x = 10.0f;
    const auto [outLat, inLat] = LatsAtTolerance(y);
    ASSERT_GE(double(y) - (outLat + 0.018), 0.001);
    ASSERT_LT(double(y) - (inLat + 0.018), 0.001);
    struct Case {
        const char* why;
        std::vector<Pos> points;
        double lat, lon;
    } cases[] = {
        {"empty table", {}, 50.0, 10.0},
        {"one point", {{10.0f, 50.018f}}, 50.0, 10.0},
        {"one point, 400 degrees or more away", {{180.0f, 90.0f}}, -90.0, -180.0},
        {"duplicates", {{10.0f, 50.018f}, {10.0f, 50.018f}, {10.018f, 50.0f}, {10.018f, 50.0f}}, 50.0, 10.0},
        {"four points equally near",
         {{9.991f, 50.009f}, {10.009f, 49.991f}, {9.991f, 49.991f}, {10.009f, 50.009f}},
         50.0,
         10.0},
        {"equally near on the other coordinate", {{10.25f, 50.018f}, {9.75f, 50.018f}, {10.25f, 50.018f}}, 50.0, 10.0},
        {"stepped coordinate just outside the tolerance", {{x, y}, {x, y + 0.0005f}}, outLat, 10.0},
        {"stepped coordinate just outside the tolerance, far across", {{x + 0.5f, y}, {x - 0.5f, y}}, outLat, 10.0},
        {"stepped coordinate just inside the tolerance", {{x + 0.5f, y}, {x, y}}, inLat, 10.0},
        {"stepped coordinate just inside, other just outside", {{x + 0.001f, y}, {x + 0.0011f, y}}, inLat, 10.0},
        // At 0 degrees the other coordinate can lie exactly 0.001 from the shown one.
        {"other coordinate exactly at the tolerance", {{0.0f, 0.018f}, {0.0f, 0.018f}}, 0.0, 0.001},
        {"other coordinate exactly at the tolerance, both sides", {{0.0f, 0.018f}, {0.002f, 0.018f}}, 0.0, 0.001},
        {"other coordinate exactly at the tolerance, a nearer one after",
         {{0.0f, 0.018f}, {0.0015f, 0.018f}},
         0.0,
         0.001},
        {"other coordinate exactly at the tolerance, below", {{0.0f, 0.018f}, {-0.0015f, 0.018f}}, 0.0, -0.001},
        {"NaN positions", {{kNaN, 50.018f}, {10.0f, kNaN}, {kNaN, kNaN}, {10.0005f, 50.018f}}, 50.0, 10.0},
        {"only NaN positions", {{kNaN, 50.018f}, {10.0f, kNaN}}, 50.0, 10.0},
        {"infinite positions", {{kInf, 50.018f}, {10.0f, -kInf}, {9.7f, 50.018f}}, 50.0, 10.0},
        {"an exact match after a nearer candidate",
         {{10.0005f, 50.0185f}, {10.0f, 50.0181f}, {10.0f, 50.018f}},
         50.0,
         10.0},
        {"no wrap at 180 degrees", {{179.99f, 0.0f}, {-179.99f, 0.0f}, {179.972f, 0.0f}}, 0.0, 179.99},
        {"typed far from every point", {{10.0f, 50.0f}, {10.018f, 50.0f}}, -45.0, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        PointTable t = Points(c.points);
        ExpectSameChoices(t, c.lat, c.lon);
        // The same points shown from each one of them, and typed at each one's position.
        for (int i = 0; i < t.Count(); i++) ExpectSameChoices(t, t.Position(i).y, t.Position(i).x);
    }
}

TEST(NavigationScan, StepsAtTheGridEdgesMatchThePlainScan) {
    // Regular grids of the step spacing, of a near spacing and of a wrong one; shown from every point.
    for (double spacing : {0.018, 0.0185, 0.02}) {
        const int nx = 7, ny = 5;
        std::vector<Pos> p;
        for (int y = 0; y < ny; y++)
            for (int x = 0; x < nx; x++) p.push_back({float(-3.204 + spacing * x), float(55.812 + spacing * y)});
        PointTable t = Points(p);
        SCOPED_TRACE(spacing);
        for (int i = 0; i < t.Count(); i++) {
            // As the display fields give the position back, and as the stored position.
            Pointf pos = t.Position(i);
            ExpectSameChoices(t, ParseDecimalPrefix(ShortestFloatText(float(pos.y))),
                              ParseDecimalPrefix(ShortestFloatText(float(pos.x))));
            ExpectSameChoices(t, pos.y, pos.x);
        }
    }
}

TEST(NavigationScan, RandomTablesMatchThePlainScan) {
    std::mt19937 rng(20261212);
    for (int round = 0; round < 12; round++) {
        SCOPED_TRACE(round);
        // Positions on a fine lattice near a grid of the step spacing, so that steps find candidates,
        // ties and duplicates are common, and some lie at the tolerance's edge; a few NaN.
        std::uniform_int_distribution<int> cell(0, 30), jitter(-3, 3), pick(0, 99);
        std::vector<Pos> p;
        const int n = 300 + round * 150;
        for (int i = 0; i < n; i++) {
            if (pick(rng) == 0) {
                p.push_back({kNaN, float(50.0 + 0.018 * cell(rng))});
                continue;
            }
            if (!p.empty() && pick(rng) < 5) {
                p.push_back(p[size_t(pick(rng)) % p.size()]);  // a duplicate
                continue;
            }
            p.push_back({float(10.0 + 0.018 * cell(rng) + 0.0005 * jitter(rng)),
                         float(50.0 + 0.018 * cell(rng) + 0.0005 * jitter(rng))});
        }
        PointTable t = Points(p);
        std::uniform_real_distribution<double> off(-0.6, 0.6);
        for (int q = 0; q < 150; q++) {
            Pointf at = t.Position(int(size_t(pick(rng)) * size_t(n) / 100));
            if (std::isnan(at.x)) at.x = 10.1;
            ExpectSameChoices(t, at.y, at.x);
            ExpectSameChoices(t, at.y + 0.0005 * jitter(rng), at.x + 0.0005 * jitter(rng));
            ExpectSameChoices(t, 50.27 + off(rng), 10.27 + off(rng));
        }
    }
}

}  // namespace
