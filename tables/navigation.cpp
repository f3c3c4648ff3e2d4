#include "tables/navigation.h"

#include <cmath>

#include "utility/geometry.h"

namespace bp {

int FindStep(const PointTable& table, double lat, double lon, Step step) {
    bool stepLat = step == Step::LatPlus || step == Step::LatMinus;
    bool plus = step == Step::LatPlus || step == Step::LongPlus;
    double target = (stepLat ? lat : lon) + (plus ? kStepDegrees : -kStepDegrees);
    double other = stepLat ? lon : lat;
    int chosen = -1;
    double best = kStartDistance;
    for (int i = 0; i < table.Count(); i++) {
        Pointf pos = table.Position(i);
        double stepped = stepLat ? pos.y : pos.x;
        double across = stepLat ? pos.x : pos.y;
        bool onTarget = std::fabs(stepped - target) < kStepTolerance;
        double d = std::fabs(across - other);
        if (onTarget && d < kStepTolerance) return i;
        if (onTarget && d < best) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

int FindNearest(const PointTable& table, double lat, double lon) {
    Pointf target(lon, lat);
    int chosen = -1;
    double best = kStartDistance;
    for (int i = 0; i < table.Count(); i++) {
        double d = Distance(table.Position(i), target);
        if (d < best) {
            best = d;
            chosen = i;
        }
    }
    return chosen;
}

}  // namespace bp
