#include "charts/chartname.h"

#include "framework/core/format.h"

namespace bp {

std::string ForceExt(const std::string& path, const std::string& ext) {
    size_t nameStart = path.rfind('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot < nameStart) return path + ext;
    return path.substr(0, dot) + ext;
}

std::string ChartFilePath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                          double longitude) {
    std::string suffix = Format("_%.3f_%.3f.%s", latitude, longitude, ChartFormatExt(f));
    return ForceExt(outDir + "/" + title, suffix);
}

}  // namespace bp
