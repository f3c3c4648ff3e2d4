#pragma once
// The encoders behind EncodeChart, one per format, each writing a non-empty image onto a device open
// for writing. Each fails with a bare reason. The device is EncodeChart's own, whose writes never throw;
// an allocation that fails in an encoder's own code throws std::bad_alloc, which EncodeChart turns
// into NotEnoughMemory.

#include "framework/core/chartformat.h"
#include "framework/core/image.h"
#include "framework/core/result.h"

class QIODevice;

namespace bp {

/// JPEG through Qt's writer, quality 50.
Status EncodeJpg(QIODevice& out, const Image& img);
/// One page of the image's size at 600 pixels per inch through Qt's PDF writer, the image lossless.
Status EncodePdf(QIODevice& out, const Image& img);
/// 8-bit RGBA through libpng.
Status EncodePng(QIODevice& out, const Image& img);
/// The image's palette (see gifpalette.h) and indices through giflib.
Status EncodeGif(QIODevice& out, const Image& img);

/// The one reason for a failed allocation in any encoder: "not enough memory to encode the chart as
/// PNG" (the format's name in capitals).
Status NotEnoughMemory(ChartFormat f);

}  // namespace bp
