#pragma once
// The loaded table of grid points, as every reader fills it.
//
// Column conventions of every table: 0 longitude (degrees), 1 latitude (degrees), 2 hub height
// (metres above ground level), 3 mean wind speed (m/s); the further columns depend on the chart kind.

#include <span>
#include <string>
#include <vector>

#include "framework/core/geom.h"

namespace bp {

/// One grid point: a light view into its table, valid while the table lives unchanged.
struct DataPoint {
    Pointf position;                // x = longitude, y = latitude (degrees), from values 0 and 1
    std::span<const float> values;  // one value per column, in the file's column order
};

/// The loaded points: every value of every point in one row-major float array.
class PointTable {
public:
    PointTable() = default;
    /// A table of names.size() columns; values holds the points' values row after row (a partial
    /// last row is dropped).
    PointTable(std::vector<std::string> names, std::vector<float> values);

    /// Number of points (0 for an empty table).
    int Count() const { return m_count; }
    /// Number of columns (values per point).
    int Columns() const { return int(m_names.size()); }
    bool IsEmpty() const { return m_count == 0; }
    /// Column names in file order.
    const std::vector<std::string>& FieldNames() const { return m_names; }
    /// Values of point i, 0 <= i < Count().
    std::span<const float> Values(int i) const;
    /// Position of point i: (value 0, value 1) widened to doubles, 0 for a missing column.
    Pointf Position(int i) const;
    /// Point i as a view, 0 <= i < Count().
    DataPoint Point(int i) const;
    /// The positions packed for scans: longitude, latitude of point 0, then of point 1 and so on
    /// (2 * Count() floats; 0 for a missing column), the floats that Position widens.
    std::span<const float> PackedPositions() const { return m_positions; }

private:
    void PackPositions();

    std::vector<std::string> m_names;
    std::vector<float> m_values;
    std::vector<float> m_positions;  // kept next to the values: a scan then reads 8 bytes per point
    int m_count = 0;
};

}  // namespace bp
