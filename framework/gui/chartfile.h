#pragma once
// Chart files: an image written as JPG (quality 50), PDF (one page of the image's size at 600 pixels
// per inch, the image embedded losslessly edge to edge), PNG (32 bits per pixel) or GIF (the 256 most
// frequent colours exactly, every other colour as its nearest entry, as long as those others cover
// at most one pixel in 16, as antialiased edges do; a quantised palette otherwise; pixels with alpha
// below 128 become the transparent colour, which takes one of the 256 entries). Encoders write to any
// QIODevice; WriteChartFile is the one function that opens files.

#include <cstddef>
#include <string>

#include "framework/core/chartformat.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

class QIODevice;

namespace bp {

/// Encodes img in format f onto out, a device open for writing. Fails with the reason (an empty
/// image, an encoder or device error).
Status EncodeChart(QIODevice& out, const Image& img, ChartFormat f);

/// Writes size bytes as the file path: into a new temporary file in the same folder, renamed over path
/// when complete (an existing file keeps its permissions; a read-only one is refused). On failure the
/// temporary file is removed and path is untouched, and the failure is "<path>: <system's reason>".
Status WriteFileReplacing(const std::string& path, const char* data, size_t size);

/// Writes img as the file path in format f. The chart is written to a temporary file in the same
/// folder and renamed into place when complete, so the file on disk is the whole new chart or, after
/// a failure, whatever was there before. A failure is "<path>: <reason>" with the system's reason
/// (missing or read-only folder or file, full disk, ...).
Status WriteChartFile(const std::string& path, const Image& img, ChartFormat f);

}  // namespace bp
