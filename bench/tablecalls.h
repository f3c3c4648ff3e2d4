#pragma once
// The one place where the comparison benchmarks call the program's table and navigation functions,
// so that a renamed function or a changed result type is mended here alone.

#include <string>

#include "framework/core/result.h"
#include "tables/navigation.h"
#include "tables/table.h"

namespace bp::bench {

/// The 1,000,000-record table of 52 fields in the folder of bench tables.
std::string LoadTablePath(const std::string& folder);

/// The dBase table read as "Browse..." reads it.
Result<PointTable> LoadTable(const std::string& path);

/// The point a step button reaches from the shown position, or -1.
int StepFrom(const PointTable& table, double lat, double lon, Step step);
/// The point nearest to typed coordinates, or -1.
int NearestTo(const PointTable& table, double lat, double lon);

}  // namespace bp::bench
