#pragma once
// Moving between the points of a loaded table: the four step buttons and the typed coordinates.
// No spatial index: every call scans the table's packed positions in index order. Coordinates are
// degrees, compared as plain differences (no wrap at 180 degrees of longitude).

#include "tables/table.h"

namespace bp {

/// Distance from the shown position to the target of a step, degrees.
inline constexpr double kStepDegrees = 0.018;
/// Largest difference (exclusive) for a coordinate to count as matching, degrees.
inline constexpr double kStepTolerance = 0.001;
/// Starting best difference of a step and best distance of the nearest-point search, degrees.
inline constexpr double kStartDistance = 400.0;

/// The four step buttons: latitude up (north) or down, longitude up (east) or down.
enum class Step { LatPlus, LatMinus, LongPlus, LongMinus };

/// The point a step reaches from the shown position (lat, lon as the display fields give them
/// back). The target lies kStepDegrees away on the stepped coordinate. The first point in index order
/// within kStepTolerance of the target on both coordinates wins; otherwise, among the points within
/// kStepTolerance on the stepped coordinate, the one nearest on the other (first of equals).
/// Every comparison is strict. -1 when no point qualifies or the table is empty: the window then
/// shows the current point again.
int FindStep(const PointTable& table, double lat, double lon, Step step);

/// The point nearest to typed coordinates by plane Distance in degrees (first of equally near
/// points); -1 for an empty table or when every point is kStartDistance or more away.
int FindNearest(const PointTable& table, double lat, double lon);

}  // namespace bp
