#pragma once
// Small numerical routines: the mean of a periodic sector table over an angle range, decimal
// rounding, bilinear interpolation in one cell and bicubic interpolation on a regular grid.
// All arithmetic is in double precision; nothing keeps state or reports errors.

#include <array>
#include <vector>

#include "framework/core/geom.h"

namespace bp {

/// Mean of the periodic step function of `values` over the angles a to b (radians). Value k covers
/// the sector (k − ½)·2π/n .. (k + ½)·2π/n; each sector counts by the share of it the range covers,
/// and a range longer than a turn goes round again. Any finite angles work and come back at once:
/// whole turns are taken off the start, and those the range covers count together. b ≤ a gives
/// the value of the sector holding a; an empty table or a non-finite angle gives NaN.
double SectorMean(double a, double b, const std::vector<double>& values);

/// x rounded to `digits` decimals (0 or fewer: to a whole number): floor(x·10^digits + 0.5) while
/// that sum is 0 or more (2.5 → 3, −0.5 → 0), halves away from zero below it (−1.5 → −2). Works on
/// the doubles as formed: 1.005 to 2 digits gives 1.0, −0.05 to 1 digit gives 0. Values too large
/// to carry a fraction at that scale, and non-finite ones, come back unchanged.
double RoundTo(double x, int digits);

/// Bilinear interpolation in a square cell; see the rectangular form.
double Bilinear(Pointf offset, double cell, double z00, double z10, double z01, double z11);
/// Bilinear interpolation at `offset` from the cell's first corner: z00 at (0, 0), z10 one cell along
/// x, z01 one cell along y, z11 opposite. Offsets outside the cell extrapolate the same surface.
double Bilinear(Pointf offset, double cellWidth, double cellHeight, double z00, double z10, double z01, double z11);

/// A three-dimensional grid of doubles addressed (i, j, k): i along x (columns), j along y (rows),
/// k over layers. Starts all zero.
class Grid3 {
public:
    Grid3() = default;
    /// A grid of ni × nj × nk zeros; negative extents count as 0.
    Grid3(int ni, int nj, int nk);

    int GetExtentI() const { return m_ni; }
    int GetExtentJ() const { return m_nj; }
    int GetExtentK() const { return m_nk; }
    /// The value at (i, j, k), or 0.0 when any index lies outside its extent.
    double Get(int i, int j, int k) const;
    /// Writable value at (i, j, k); every index must lie inside its extent.
    double& At(int i, int j, int k) { return m_values[Offset(i, j, k)]; }

private:
    size_t Offset(int i, int j, int k) const {
        return (size_t(i) * size_t(m_nj) + size_t(j)) * size_t(m_nk) + size_t(k);
    }
    int m_nj = 0, m_ni = 0, m_nk = 0;
    std::vector<double> m_values;
};

/// The 4 × 4 node block around one cell, [r][c] with r along x and c along y; [1][1] is the cell's
/// lower-left node (smaller x and y), [2][1] the next node along x, [1][2] the next along y.
using BicubicBlock = std::array<std::array<double, 4>, 4>;

/// Bicubic interpolation at p on layer `layer` of `grid`, a regular grid of nx × ny nodes with node
/// (0, 0) at (x0, y0) and spacing cw along x, ch along y (both non-zero). Node indexes are clamped
/// to the node counts; nodes beyond the grid's own extents, and a layer outside it, read as 0.0.
double BicubicAt(Pointf p, double x0, double y0, int nx, int ny, double cw, double ch, const Grid3& grid, int layer);
/// The same on a two-dimensional array grid[i][j] (i along x). A node the array does not hold
/// (nx or ny beyond its rows or their lengths, or 0) reads as 0.0.
double BicubicAt(Pointf p, double x0, double y0, int nx, int ny, double cw, double ch,
                 const std::vector<std::vector<double>>& grid);
/// Value of the bicubic patch over a cw × ch cell at `offset` from its lower-left node, from the
/// node block: values, central-difference slopes along x and y and cross slopes at the four nodes.
double BicubicKernel(Pointf offset, double cw, double ch, const BicubicBlock& block);

}  // namespace bp
