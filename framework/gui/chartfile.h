#pragma once
// Chart files: an image written as JPG (quality 50), PDF (one page of the image's size at 600 pixels
// per inch, the image embedded losslessly edge to edge), PNG (32 bits per pixel) or GIF (the 256 most
// frequent colours exactly, every other colour as its nearest entry, as long as those others cover
// at most one pixel in 16, as antialiased edges do; a quantised palette otherwise; pixels with alpha
// below 128 become the transparent colour, which takes one of the 256 entries). Encoders write to any
// QIODevice or into memory and never throw: a failed allocation is the reason "not enough memory to
// encode the chart as <format>". WriteChartFile is the one function that writes files and the one
// that puts a file's name in front of a reason.

#include <QByteArray>
#include <string>

#include "framework/core/chartformat.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

class QIODevice;

namespace bp {

/// Encodes img in format f onto out, a device open for writing. Fails with the bare reason (an empty
/// image, an encoder or device error, not enough memory); never throws.
Status EncodeChart(QIODevice& out, const Image& img, ChartFormat f);

/// img encoded in format f, or the encoder's bare reason; never throws.
Result<QByteArray> EncodeChartBytes(const Image& img, ChartFormat f);

/// Writes an encoded chart (or reports its encoder's failure) as the file path: the one function that
/// puts "<path>: " in front of a reason (the encoder's or the system's). The chart is written to a
/// temporary file in the same folder and renamed into place when complete, so the file on disk is the
/// whole new chart or, after a failure, whatever was there before (missing or read-only folder or file,
/// full disk, ...); no temporary file is left.
Status WriteChartFile(const std::string& path, const Result<QByteArray>& encoded);

/// Writes img as the file path in format f: WriteChartFile(path, EncodeChartBytes(img, f)).
Status WriteChartFile(const std::string& path, const Image& img, ChartFormat f);

}  // namespace bp
