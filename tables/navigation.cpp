#include "tables/navigation.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "utility/geometry.h"

namespace bp {

// Both scans read the table's packed positions (8 bytes per point) rather than its rows, and compare
// the floats widened to doubles exactly as Position gives them.

int FindStep(const PointTable& table, double lat, double lon, Step step) {
    bool stepLat = step == Step::LatPlus || step == Step::LatMinus;
    bool plus = step == Step::LatPlus || step == Step::LongPlus;
    double target = (stepLat ? lat : lon) + (plus ? kStepDegrees : -kStepDegrees);
    double other = stepLat ? lon : lat;
    const std::span<const float> positions = table.PackedPositions();
    const float* p = positions.data();
    const size_t n = positions.size() / 2;
    const size_t steppedAt = stepLat ? 1 : 0, acrossAt = stepLat ? 0 : 1;
    int chosen = -1;
    double best = kStartDistance;
    for (size_t i = 0; i < n; i++) {
        // Only points on the target's stepped coordinate can be taken; most are not.
        if (!(std::fabs(double(p[i * 2 + steppedAt]) - target) < kStepTolerance)) continue;
        double d = std::fabs(double(p[i * 2 + acrossAt]) - other);
        if (d < kStepTolerance) return int(i);
        if (d < best) {
            best = d;
            chosen = int(i);
        }
    }
    return chosen;
}

namespace {

// A bound on the squared differences of the points that can still beat best. Distance rounds its sum
// of squares and then its root, and its sum may be formed another way than the scan's (a fused
// multiply-add, say); the margin covers that, so no point that could be nearer is passed over.
// Points under the bound are measured with Distance itself.
double SquaredBound(double best) { return best * best * (1.0 + 0x1p-40) + 0x1p-1000; }

}  // namespace

int FindNearest(const PointTable& table, double lat, double lon) {
    Pointf target(lon, lat);
    const std::span<const float> positions = table.PackedPositions();
    const float* p = positions.data();
    const size_t n = positions.size() / 2;
    int chosen = -1;
    double best = kStartDistance;
    double bound = SquaredBound(best);
    for (size_t i = 0; i < n; i++) {
        double dx = double(p[i * 2]) - lon, dy = double(p[i * 2 + 1]) - lat;
        if (!(dx * dx + dy * dy <= bound)) continue;  // NaN too: Distance would not be below best
        double d = Distance(Pointf(p[i * 2], p[i * 2 + 1]), target);
        if (d < best) {
            best = d;
            chosen = int(i);
            bound = SquaredBound(best);
        }
    }
    return chosen;
}

}  // namespace bp
