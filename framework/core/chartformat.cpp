/*
 * Maps each chart format to its file extension; a value outside the enum gives the empty string.
 */
#include "framework/core/chartformat.h"

namespace bp {

const char* ChartFormatExt(ChartFormat f) {
    switch (f) {
    case ChartFormat::JPG: return "jpg";
    case ChartFormat::PDF: return "pdf";
    case ChartFormat::PNG: return "png";
    case ChartFormat::GIF: return "gif";
    }
    return "";
}

}  // namespace bp
