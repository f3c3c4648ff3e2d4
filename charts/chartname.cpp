/*
 * Builds a chart file name from the folder, the title and the point's coordinates, with ForceExt
 * replacing the title's extension.
 */
#include "charts/chartname.h"

#include "framework/core/format.h"

namespace bp {

std::string ChartFilePath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                          double longitude) {
    std::string suffix = Format("_%.3f_%.3f.%s", latitude, longitude, ChartFormatExt(f));
    return ForceExt(outDir + "/" + title, suffix);
}

}  // namespace bp
