#pragma once
// Names of chart files: the output folder, the table's file title and the point's position.

#include <string>

#include "framework/core/chartformat.h"

namespace bp {

/// path with its extension replaced by ext: everything from the last "." of its file-name part (the
/// text after the last "/") is dropped and ext appended; a path whose file-name part has no "." keeps
/// all of it. A "." in a folder name does not count.
std::string ForceExt(const std::string& path, const std::string& ext);

/// File of a chart: ForceExt(outDir + "/" + title, "_<latitude>_<longitude>.<ext>"), the coordinates
/// in degrees with three decimals. Folder and title are joined as they stand ("/" gives "//title...").
std::string ChartFilePath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                          double longitude);

}  // namespace bp
