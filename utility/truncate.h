#pragma once
// Double-to-int conversion shared by the numeric and image routines of the utility library.

#include <climits>
#include <cmath>

namespace bp::detail {

/// Truncates toward zero like a plain int cast; NaN gives 0 and values beyond the int range give
/// INT_MIN or INT_MAX, where a plain cast would be undefined.
inline int TruncInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= double(INT_MIN)) return INT_MIN;
    if (v >= double(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}

/// Clamps v to lo .. hi (lo ≤ hi).
constexpr int ClampInt(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace bp::detail
