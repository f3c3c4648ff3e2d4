#include "utility/numerics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "utility/truncate.h"

namespace bp {

using detail::TruncInt;

double SectorMean(double a, double b, const std::vector<double>& values) {
    const int n = int(values.size());
    if (n == 0 || !std::isfinite(a) || !std::isfinite(b)) return std::numeric_limits<double>::quiet_NaN();
    const double N = n;
    const double perRadian = N / (2 * std::numbers::pi);
    const double A = perRadian * a + 0.5;
    const double B = perRadian * b + 0.5;
    // The start less whole turns, in sector units; an angle too large to hold in sector units is
    // taken less whole turns first.
    double start = std::isfinite(A) ? std::fmod(A, N) : perRadian * std::fmod(a, 2 * std::numbers::pi) + 0.5;
    if (start < 0.0) start += N;
    int i = TruncInt(start);
    auto wrap = [&](double& from, double& to) {
        while (i >= n) {
            i -= n;
            from -= N;
            to -= N;
        }
    };
    double end = start;
    wrap(start, end);
    if (!(B > A)) return values[size_t(i)];  // empty or reversed range: the start's own sector

    double total = 0.0;
    for (double v : values) total += v;
    const double length = B - A;
    // A range too long to hold in sector units covers so many turns that only the plain mean is left.
    if (!std::isfinite(length)) return total / N;
    // Whole turns count at once with the table's sum; only the rest of a turn is walked.
    const double rest = std::fmod(length, N);
    const double turns = length - rest;
    end = start + rest;
    double s = (std::min(end, i + 1.0) - start) * values[size_t(i)];
    for (;;) {
        ++i;
        if (i + 1.0 < end) {
            wrap(start, end);
            s += values[size_t(i)];
        } else {
            wrap(start, end);
            s += std::max(0.0, end - i) * values[size_t(i)];
            break;
        }
    }
    return turns / length * (total / N) + s / length;
}

double RoundTo(double x, int digits) {
    double f = 1.0;
    for (int d = 0; d < digits; d++) f *= 10.0;
    const double scaled = x * f;
    // From 2^52 up every double is whole: there is nothing left to round.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return x;
    // A sum of zero or more is cut to its integer (−0.5 becomes 0); a negative one is rounded
    // as its mirror image, so that halves there go away from zero. Neither gives −0.
    const double sum = scaled + 0.5;
    if (sum >= 0.0) return std::floor(sum) / f;
    return -std::floor(-scaled + 0.5) / f;
}

double Bilinear(Pointf offset, double cell, double z00, double z10, double z01, double z11) {
    return Bilinear(offset, cell, cell, z00, z10, z01, z11);
}

double Bilinear(Pointf offset, double cellWidth, double cellHeight, double z00, double z10, double z01, double z11) {
    const double u = offset.x / cellWidth;
    const double v = offset.y / cellHeight;
    const double c0 = z00, c1 = z10 - z00, c2 = z01 - z00, c3 = z00 - z10 - z01 + z11;
    return c1 * u + c0 + c2 * v + c3 * u * v;
}

Grid3::Grid3(int ni, int nj, int nk)
    : m_nj(std::max(nj, 0)),
      m_ni(std::max(ni, 0)),
      m_nk(std::max(nk, 0)),
      m_values(size_t(m_ni) * size_t(m_nj) * size_t(m_nk), 0.0) {}

double Grid3::Get(int i, int j, int k) const {
    if (j < 0 || i < 0 || j >= m_nj || i >= m_ni || k < 0 || k >= m_nk) return 0.0;
    return m_values[Offset(i, j, k)];
}

namespace {

// Gathers the 4 × 4 block around the cell holding p and interpolates there; `node`(i, j) reads one
// node of the grid after clamping.
template <class NodeFn>
double BicubicOn(Pointf p, double x0, double y0, int nx, int ny, double cw, double ch, NodeFn node) {
    const int ci = TruncInt((p.x - x0) / cw);
    const int cj = TruncInt((p.y - y0) / ch);
    BicubicBlock block;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            block[size_t(r)][size_t(c)] =
                node(std::min(nx - 1, std::max(0, ci + r - 1)), std::min(ny - 1, std::max(0, cj + c - 1)));
    const Pointf offset(p.x - (ci * cw + x0), p.y - (cj * ch + y0));
    return BicubicKernel(offset, cw, ch, block);
}

// Cubic Hermite bases on 0..1: value at the start, value at the end, slope at the start, slope at the end.
struct Hermite {
    double v0, v1, s0, s1;
    explicit Hermite(double t) {
        const double t2 = t * t, t3 = t2 * t;
        v0 = 2.0 * t3 - 3.0 * t2 + 1.0;
        v1 = -2.0 * t3 + 3.0 * t2;
        s0 = t3 - 2.0 * t2 + t;
        s1 = t3 - t2;
    }
};

}  // namespace

double BicubicAt(Pointf p, double x0, double y0, int nx, int ny, double cw, double ch, const Grid3& grid, int layer) {
    return BicubicOn(p, x0, y0, nx, ny, cw, ch, [&](int i, int j) { return grid.Get(i, j, layer); });
}

double BicubicAt(Pointf p, double x0, double y0, int nx, int ny, double cw, double ch,
                 const std::vector<std::vector<double>>& grid) {
    return BicubicOn(p, x0, y0, nx, ny, cw, ch, [&](int i, int j) {
        if (i < 0 || j < 0 || size_t(i) >= grid.size() || size_t(j) >= grid[size_t(i)].size()) return 0.0;
        return grid[size_t(i)][size_t(j)];
    });
}

// The patch is the bicubic Hermite patch (the tensor product of cubic Hermite bases, which is the
// same surface as the usual sixteen-coefficient bicubic interpolation). Slopes are per unit of
// length, so they are multiplied by the cell's width or height (the cross slope by both) to turn
// them into slopes per unit of u and v.
double BicubicKernel(Pointf offset, double cw, double ch, const BicubicBlock& block) {
    const double u = offset.x / cw;
    const double v = offset.y / ch;
    auto at = [&](int r, int c) { return block[size_t(r)][size_t(c)]; };
    const Hermite hu(u), hv(v);
    const double wu[2] = {hu.v0, hu.v1}, su[2] = {hu.s0, hu.s1};
    const double wv[2] = {hv.v0, hv.v1}, sv[2] = {hv.s0, hv.s1};
    double result = 0.0;
    for (int a = 0; a < 2; a++) {
        for (int b = 0; b < 2; b++) {
            const int r = 1 + a, c = 1 + b;
            const double f = at(r, c);
            const double fx = (at(r + 1, c) - at(r - 1, c)) / (2.0 * cw);
            const double fy = (at(r, c + 1) - at(r, c - 1)) / (2.0 * ch);
            const double fxy =
                (at(r + 1, c + 1) - at(r + 1, c - 1) - at(r - 1, c + 1) + at(r - 1, c - 1)) / ((2.0 * cw) * (2.0 * ch));
            result +=
                f * wu[a] * wv[b] + fx * cw * su[a] * wv[b] + fy * ch * wu[a] * sv[b] + fxy * cw * ch * su[a] * sv[b];
        }
    }
    return result;
}

}  // namespace bp
