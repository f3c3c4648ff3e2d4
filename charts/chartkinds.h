#pragma once
// The chart kinds and the one table that holds what the program knows of each: its name, the word in
// a table's path that chooses it, the columns its records need, its input check, its painter and the
// aspect of its page. Every choice by kind (the chart of a path, the image height, the check, the
// drawing, the rendering) reads this table; a new kind is an enumerator and a row here plus its
// painter's file.

#include <span>
#include <string>

#include "framework/core/draw.h"
#include "framework/core/result.h"

namespace bp {

struct ChartInput;

/// The chart that a loaded table's points are drawn as.
enum class ChartKind { None, Rose, RoseCsv, Diurnal, Monthly, Distribution };

/// The page of a chart of width w is (height * w) / width pixels high.
struct ChartAspect {
    int height = 1;
    int width = 1;
};

/// One row of the table of chart kinds.
struct ChartKindInfo {
    ChartKind kind = ChartKind::None;
    const char* name = "";           ///< the chart in words: "wind rose", "diurnal chart", ...
    const char* pathWord = nullptr;  ///< upper-case word in a table's path that chooses it; nullptr: none
    /// Columns a record needs (0 .. n - 1) to be drawn with S = sectors direction sectors.
    long long (*columns)(int sectors) = nullptr;
    /// Why the point cannot be drawn as this chart; success when it can.
    Status (*inputError)(const ChartInput& in) = nullptr;
    /// Draws the chart page of the point on d; draws nothing and fails with inputError's reason when
    /// the point cannot be drawn.
    Status (*paint)(Draw& d, const ChartInput& in) = nullptr;
    ChartAspect aspect;
};

/// Every chart kind but None, in the order of the enumerators (ChooseChart tries the path words in this
/// order, and fuzz inputs number the kinds by it).
std::span<const ChartKindInfo> ChartKinds();

/// The row of a kind; nullptr for ChartKind::None.
const ChartKindInfo* FindChartKind(ChartKind kind);

/// Chart for a loaded table: RoseCsv when the points came from the comma-separated reader; otherwise
/// the first of the path words ("ROSE", "DIURNAL", "MONTHLY", "DISTRIBUTION") found anywhere in the
/// path with its ASCII letters upper-cased; None when none is found.
ChartKind ChooseChart(const std::string& path, bool csv);

/// Image height H for a chart of width w: w for the roses, (3 * w) / 4 for the bar charts (the kind's
/// aspect); (3 * w) / 4 for None.
int ChartHeight(ChartKind kind, int w);

}  // namespace bp
