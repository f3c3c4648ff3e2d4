#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

#include "utility/utility.h"

using namespace bp;

namespace {

using std::numbers::pi;

TEST(SectorMean, Ranges) {
    // Four sectors centred on 0, π/2, π, 3π/2, each π/2 wide.
    const std::vector<double> v = {1, 2, 3, 4};
    struct Case {
        const char* what;
        double a, b, expected;
    } cases[] = {
        {"inside sector 1", pi / 2 - 0.1, pi / 2 + 0.1, 2},
        {"0 to pi/2: half of sectors 0 and 1", 0, pi / 2, 1.5},
        {"one full turn: plain mean", 0.3, 0.3 + 2 * pi, 2.5},
        {"two full turns: plain mean", 0.3, 0.3 + 4 * pi, 2.5},
        {"across the wrap: sectors 3 and 0 whole", 5 * pi / 4, 9 * pi / 4, 2.5},
        {"last quarter of sector 0, all of 1", pi / 8, 3 * pi / 4, (0.25 * 1 + 1 * 2) / 1.25},
        {"end below start: start's sector", pi, 1.0, 3},
        {"empty range: start's sector", pi, pi, 3},
        {"start of 2pi or more wraps", 2 * pi + pi / 2 - 0.1, 2 * pi + pi / 2 + 0.1, 2},
        {"many turns up wraps", 200 * pi, 200 * pi + pi / 2, 1.5},
        {"start just below zero, in sector 0", -0.1, 0.1, 1},
        {"start below -pi/n wraps by turns", -pi / 2 - 0.1, -pi / 2 + 0.1, 4},
        {"start a turn below", -2 * pi, -2 * pi + pi / 2, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SectorMean(c.a, c.b, v), c.expected, 1e-9);
    }
}

TEST(SectorMean, NoValueGivesNaN) {
    EXPECT_TRUE(std::isnan(SectorMean(0, 1, {})));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(SectorMean(0, inf, {1, 2})));
    EXPECT_TRUE(std::isnan(SectorMean(std::nan(""), 1, {1, 2})));
    EXPECT_EQ(SectorMean(0.2, 0.4, {7}), 7);  // one sector covers the turn
}

// Mean of the periodic step function over a to b from its antiderivative: F(u), u in sector units
// from the start of sector 0, is whole turns times the table's sum, plus the whole sectors and
// the covered share of the last one.
double PlainSectorMean(double a, double b, const std::vector<double>& v) {
    const double n = double(v.size());
    auto F = [&](double x) {
        const double u = x * n / (2 * pi) + 0.5;
        const double turns = std::floor(u / n);
        const double inTurn = u - turns * n;
        const size_t k = std::min(size_t(inTurn), v.size() - 1);
        double f = 0;
        for (size_t j = 0; j < v.size(); j++) f += turns * v[j] + (j < k ? v[j] : 0.0);
        return f + (inTurn - double(k)) * v[k];
    };
    return (F(b) - F(a)) / ((b - a) * n / (2 * pi));
}

TEST(SectorMean, AgreesWithTheAntiderivative) {
    // Ordinary ranges, also over many turns and from starts far below zero or many turns up.
    std::vector<double> tables[] = {{1, 2, 3, 4}, {}, {}};
    for (int k = 0; k < 16; k++) tables[1].push_back(std::sin(k * 1.7) * 10 + 2);
    for (int k = 0; k < 36; k++) tables[2].push_back(k * k % 17 - 3.5);
    const double ranges[][2] = {
        {0.1, 0.2},
        {0.0, 1.0},
        {-0.05, 3.0},
        {2.9, 9.1},
        {-7.3, -1.2},
        {5.0, 5.0 + 2 * pi + 0.4},
        {0.3, 0.3 + 40 * pi},
        {-100.0, 57.0},
        {1000.25, 1003.75},
        {-1e4, 1e4 + 0.5},
        {12345.6, 12345.6 + 1e5},
    };
    for (const auto& t : tables) {
        for (const auto& r : ranges) {
            SCOPED_TRACE(testing::Message() << t.size() << " values, " << r[0] << " to " << r[1]);
            EXPECT_NEAR(SectorMean(r[0], r[1], t), PlainSectorMean(r[0], r[1], t), 1e-9);
        }
    }
}

// The huge ranges, run in a child that an alarm ends after 10 s: a range walked sector by sector
// would never come back.
[[noreturn]] void HugeRanges() {
    alarm(10);
    const std::vector<double> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const double big = std::numeric_limits<double>::max();
    volatile double sink = 0;
    for (double a : {1e300, -1e300, -big, big, 1e9})
        for (double b : {2e300, 0.0, big, -big, 1e9 + 1e12}) sink = sink + SectorMean(a, b, v);
    std::exit(0);
}

TEST(SectorMean, HugeRangesComeBackAtOnce) {
    ASSERT_EXIT(HugeRanges(), testing::ExitedWithCode(0), "");
    // So many turns that only the plain mean is left, also where the range in sector units
    // overflows; a reversed range still gives its start's sector.
    const std::vector<double> v = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const double big = std::numeric_limits<double>::max();
    struct Case {
        const char* what;
        double a, b;
    } cases[] = {
        {"1e300 to 2e300", 1e300, 2e300},
        {"-1e300 to 0", -1e300, 0},
        {"the whole range of doubles", -big, big},
        {"1e308 to the largest double", 1e308, big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SectorMean(c.a, c.b, v), 5.5, 1e-12);
    }
    // A billion radians over a table of 3600: about 1.6e8 turns and a fraction of one.
    std::vector<double> fine(3600);
    for (size_t k = 0; k < fine.size(); k++) fine[k] = double(k % 7);
    EXPECT_NEAR(SectorMean(0.25, 0.25 + 1e9, fine), PlainSectorMean(0.25, 0.25 + 1e9, fine), 1e-9);
    const double reversed[][2] = {{2e300, 1e300}, {big, big}, {big, 0}, {-1e300, -big}};
    for (const auto& r : reversed) {
        SCOPED_TRACE(testing::Message() << r[0] << " to " << r[1]);
        const double m = SectorMean(r[0], r[1], v);
        EXPECT_NE(std::find(v.begin(), v.end(), m), v.end()) << m;
    }
}

TEST(RoundTo, Cases) {
    struct Case {
        double x;
        int digits;
        double expected;
        const char* why;
    } cases[] = {
        {2.5, 0, 3.0, "half rounds up"},
        {2.345, 2, 2.35, ""},
        {1.005, 2, 1.0, "1.005 is stored just below, times 100 falls below 100.5"},
        {12.3456, -1, 12.0, "negative digits round to a whole number"},
        {12.3456, 0, 12.0, ""},
        {0.0, 3, 0.0, ""},
        {-2.5, 0, -3.0, "halves away from zero"},
        {-2.2, 0, -2.0, "nearest, not one unit above"},
        {-2.345, 2, -2.35, "mirror of 2.345"},
        {-0.4, 0, 0.0, ""},
        {3000000000.4, 0, 3000000000.0, "beyond 32 bits"},
        {123456789.126, 2, 123456789.13, "scaled sum beyond 32 bits"},
        {1e300, 2, 1e300, "too large to carry decimals: unchanged"},
        {-1e20, 3, -1e20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.digits << " digits " << c.why);
        EXPECT_EQ(RoundTo(c.x, c.digits), c.expected);
    }
    EXPECT_FALSE(std::signbit(RoundTo(-0.4, 0)));
    EXPECT_TRUE(std::isnan(RoundTo(std::nan(""), 2)));
    EXPECT_EQ(RoundTo(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

TEST(RoundTo, LadderAroundMinusOneHalf) {
    // x·f + 0.5 of zero or more is cut to its integer, so a scaled value of exactly −0.5 gives
    // 0; only negative sums round away from zero. Each sum is as the double arithmetic forms it.
    struct Case {
        double x;
        int digits;
        double expected;
        const char* why;
    } cases[] = {
        {-0.5000000000000001, 0, -1.0, "sum just below 0: away from zero"},
        {-0.5, 0, 0.0, "sum exactly 0"},
        {-0.05, 1, 0.0, "−0.05 is stored just beyond −0.05, but ·10 rounds to −0.5: sum 0"},
        {-0.005, 2, 0.0, "·100 rounds to −0.5: sum 0"},
        {-0.0005, 3, 0.0, "·1000 rounds to −0.5: sum 0"},
        {-0.49999999999999994, 0, 0.0, "sum 2^-54, although −x + 0.5 would round to 1"},
        {-0.0, 2, 0.0, ""},
        {0.49999999999999994, 0, 1.0, "the sum rounds to 1.0 and is cut there"},
        {0.5, 0, 1.0, ""},
        {-0.15, 1, -0.2, "sum −1: away from zero"},
        {-1.5, 0, -2.0, "sum −1: away from zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " to " << c.digits << " digits " << c.why);
        const double r = RoundTo(c.x, c.digits);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(std::signbit(r), std::signbit(c.expected));  // no −0
    }
}

TEST(Bilinear, CornersCentreAndBeyond) {
    const double z00 = 1, z10 = 3, z01 = 7, z11 = 20;
    struct Case {
        Pointf offset;
        double expected;
    } cases[] = {
        {{0, 0}, z00}, {{4, 0}, z10}, {{0, 2}, z01}, {{4, 2}, z11}, {{2, 1}, (z00 + z10 + z01 + z11) / 4},
        {{8, 0}, 5},  // extrapolates along the bottom edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        EXPECT_DOUBLE_EQ(Bilinear(c.offset, 4.0, 2.0, z00, z10, z01, z11), c.expected);
    }
    // The square form uses its one size both ways.
    EXPECT_DOUBLE_EQ(Bilinear(Pointf(3, 3), 3.0, z00, z10, z01, z11), z11);
    EXPECT_DOUBLE_EQ(Bilinear(Pointf(1.5, 0), 3.0, z00, z10, z01, z11), 2.0);
}

TEST(Grid3, GetOutsideExtentsIsZero) {
    Grid3 g(3, 4, 2);  // i along x, j along y, k layers
    g.At(2, 3, 1) = 5.5;
    g.At(0, 0, 0) = -1;
    EXPECT_EQ(g.Get(2, 3, 1), 5.5);
    EXPECT_EQ(g.Get(0, 0, 0), -1);
    EXPECT_EQ(g.Get(1, 1, 1), 0.0);
    const int outside[][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {3, 0, 0}, {0, 4, 0}, {0, 0, 2}, {2, 3, 2}};
    for (const auto& o : outside) {
        SCOPED_TRACE(testing::Message() << o[0] << "," << o[1] << "," << o[2]);
        EXPECT_EQ(g.Get(o[0], o[1], o[2]), 0.0);
    }
    EXPECT_EQ(Grid3(-2, 3, 1).Get(0, 0, 0), 0.0);
}

// A grid of nx × ny nodes at (x0 + i·cw, y0 + j·ch) filled from f, in both forms.
struct Grids {
    double x0 = 10, y0 = -5, cw = 2, ch = 0.5;
    int nx = 6, ny = 5;
    std::vector<std::vector<double>> array;
    Grid3 grid{nx, ny, 2};
    template <class F>
    explicit Grids(F f) {
        array.assign(size_t(nx), std::vector<double>(size_t(ny)));
        for (int i = 0; i < nx; i++)
            for (int j = 0; j < ny; j++) {
                const double v = f(x0 + i * cw, y0 + j * ch);
                array[size_t(i)][size_t(j)] = v;
                grid.At(i, j, 1) = v;
            }
    }
    double Array(Pointf p) const { return BicubicAt(p, x0, y0, nx, ny, cw, ch, array); }
    double Grid(Pointf p, int layer = 1) const { return BicubicAt(p, x0, y0, nx, ny, cw, ch, grid, layer); }
};

TEST(Bicubic, ReproducesLowDegreeSurfacesInInnerCells) {
    // With central differences the slopes of a quadratic are exact, so the patch must give the
    // surface itself; cw ≠ ch catches slopes scaled by the wrong side.
    auto plane = [](double x, double y) { return 3 * x - 2 * y + 7; };
    auto quad = [](double x, double y) { return x * x + x * y - 2 * y * y; };
    const Grids gp(plane), gq(quad);
    for (double fx : {0.0, 0.25, 0.5, 0.9}) {
        for (double fy : {0.0, 0.3, 0.75}) {
            for (int ci : {1, 3}) {
                const Pointf p(gp.x0 + (ci + fx) * gp.cw, gp.y0 + (2 + fy) * gp.ch);
                SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
                EXPECT_NEAR(gp.Array(p), plane(p.x, p.y), 1e-9);
                EXPECT_NEAR(gp.Grid(p), plane(p.x, p.y), 1e-9);
                EXPECT_NEAR(gq.Array(p), quad(p.x, p.y), 1e-9);
                EXPECT_NEAR(gq.Grid(p), quad(p.x, p.y), 1e-9);
            }
        }
    }
}

// The block BicubicAt must gather for cell (ci, cj): nodes clamped to the grid.
BicubicBlock ClampedBlock(const Grids& g, int ci, int cj) {
    BicubicBlock b;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) {
            const int i = std::min(g.nx - 1, std::max(0, ci + r - 1));
            const int j = std::min(g.ny - 1, std::max(0, cj + c - 1));
            b[size_t(r)][size_t(c)] = g.array[size_t(i)][size_t(j)];
        }
    return b;
}

TEST(Bicubic, EdgeCellsRepeatTheEdgeNodes) {
    const Grids g([](double x, double y) { return std::sin(x) * 10 + y * y; });
    struct Case {
        const char* what;
        Pointf offset;  // from node (ci, cj)
        int ci, cj;
    } cases[] = {
        {"first cell", {0.7, 0.2}, 0, 0},
        {"last cell along x", {1.1, 0.1}, 4, 2},
        {"last cell along y", {0.3, 0.4}, 2, 3},
        {"one cell left of the origin: cell 0, negative offset", {-1.5, 0.25}, 0, 1},
        {"below the origin", {0.5, -0.3}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pointf p(g.x0 + c.ci * g.cw + c.offset.x, g.y0 + c.cj * g.ch + c.offset.y);
        const double expected = BicubicKernel(c.offset, g.cw, g.ch, ClampedBlock(g, c.ci, c.cj));
        EXPECT_NEAR(g.Array(p), expected, 1e-12);
        EXPECT_NEAR(g.Grid(p), expected, 1e-12);
    }
    // At a node the patch gives the node's own value, edges included.
    EXPECT_NEAR(g.Array(Pointf(g.x0, g.y0)), g.array[0][0], 1e-12);
    EXPECT_NEAR(g.Array(Pointf(g.x0 + 5 * g.cw, g.y0 + 4 * g.ch)), g.array[5][4], 1e-12);
}

TEST(Bicubic, KernelSlopesFromTheBlock) {
    // Nodes 0, 1, 2 along x (cw 1), constant along y, the first row clamped to node 0: the slope
    // at node 0 is (1 − 0) / 2, at node 1 (2 − 0) / 2, and the Hermite patch at u = 0.5 gives
    // 0.5·0 + 0.5·1 + 0.125·0.5 − 0.125·1.
    BicubicBlock b;
    const double xs[4] = {0, 0, 1, 2};
    for (int r = 0; r < 4; r++) b[size_t(r)].fill(xs[r]);
    EXPECT_DOUBLE_EQ(BicubicKernel(Pointf(0.5, 0.3), 1.0, 1.0, b), 0.4375);
}

TEST(Bicubic, MissingNodesReadAsZero) {
    const Grids g([](double, double) { return 1.0; });
    const Pointf p(g.x0 + 2.5 * g.cw, g.y0 + 1.5 * g.ch);
    EXPECT_NEAR(g.Grid(p), 1.0, 1e-12);
    EXPECT_EQ(g.Grid(p, 2), 0.0);   // layer beyond the grid
    EXPECT_EQ(g.Grid(p, -1), 0.0);  // negative layer
    // Node counts beyond what the array holds, or zero, read zeros instead of past the array.
    EXPECT_EQ(BicubicAt(p, g.x0, g.y0, 0, 0, g.cw, g.ch, g.array), 0.0);
    const double far = BicubicAt(Pointf(g.x0 + 7.5 * g.cw, g.y0), g.x0, g.y0, 20, g.ny, g.cw, g.ch, g.array);
    EXPECT_EQ(far, 0.0);
    EXPECT_EQ(BicubicAt(Pointf(g.x0 + 7.5 * g.cw, g.y0), g.x0, g.y0, 20, g.ny, g.cw, g.ch, g.grid, 1), 0.0);
}

}  // namespace
