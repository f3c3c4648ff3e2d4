#pragma once
// Names of chart files: the output folder, the table's file title and the point's position.

#include <string>

#include "framework/core/chartformat.h"
#include "utility/filenames.h"

namespace bp {

/// File of a chart: ForceExt(outDir + "/" + title, "_<latitude>_<longitude>.<ext>"), the coordinates
/// in degrees with three decimals. Folder and title are joined as they stand ("/" gives "//title...").
std::string ChartFilePath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                          double longitude);

}  // namespace bp
