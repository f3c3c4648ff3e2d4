/*
 * Builds the table from column names and row-major floats, and copies each row's first two values
 * into a packed position array; Values, Position and Point read a row by index without bounds
 * checks.
 */
#include "tables/pointtable.h"

#include <utility>

namespace bp {

PointTable::PointTable(std::vector<std::string> names, std::vector<float> values)
    : m_names(std::move(names)), m_values(std::move(values)) {
    // Whole rows only: 3 names and 10 values give 3 points, and the resize keeps 9 values.
    m_count = m_names.empty() ? 0 : int(m_values.size() / m_names.size());
    m_values.resize(size_t(m_count) * m_names.size());
    PackPositions();
}

void PointTable::PackPositions() {
    const size_t cols = m_names.size();
    // Zero-filled first, so a table with fewer than two columns packs 0 for each missing one.
    m_positions.assign(size_t(m_count) * 2, 0.0f);
    for (size_t i = 0; i < size_t(m_count); i++) {
        const float* row = m_values.data() + i * cols;
        if (cols > 0) m_positions[i * 2] = row[0];
        if (cols > 1) m_positions[i * 2 + 1] = row[1];
    }
}

std::span<const float> PointTable::Values(int i) const {
    size_t cols = m_names.size();
    return {m_values.data() + size_t(i) * cols, cols};
}

Pointf PointTable::Position(int i) const {
    std::span<const float> v = Values(i);
    return {v.size() > 0 ? double(v[0]) : 0.0, v.size() > 1 ? double(v[1]) : 0.0};
}

DataPoint PointTable::Point(int i) const { return {Position(i), Values(i)}; }

}  // namespace bp
