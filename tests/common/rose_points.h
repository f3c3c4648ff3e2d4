#pragma once
// Records of wind-rose points for the tests of "All": each a point of its own on a diagonal, with one
// sector more frequent than the others, so that no two charts are alike.

#include <vector>

namespace bp::test {

/// n records of 52 columns (longitude, latitude, hub height 80 m, mean speed 7.5 m/s, sector shares).
inline std::vector<std::vector<float>> RoseValues(int n) {
    std::vector<std::vector<float>> values;
    for (int i = 0; i < n; i++) {
        std::vector<float> v(52, 0.0625f);
        v[0] = float(-3.0 - 0.018 * i);
        v[1] = float(55.0 + 0.018 * i);
        v[2] = 80;
        v[3] = 7.5f;
        v[4 + i % 16] = 0.125f;
        values.push_back(v);
    }
    return values;
}

}  // namespace bp::test
