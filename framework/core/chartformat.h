#pragma once
// The file formats a chart is written in.

namespace bp {

/// Chart file formats.
enum class ChartFormat { JPG, PDF, PNG, GIF };

/// File extension of a format, without the dot: "jpg", "pdf", "png" or "gif".
const char* ChartFormatExt(ChartFormat f);

}  // namespace bp
