#pragma once
// A PNG decoded by libpng's own reader, the reference decoder of the chart-file tests: every
// chunk's CRC and the zlib stream are checked, the pixels come back as stored (no gamma or alpha
// transforms), in the blue, green, red, alpha byte order of RGBA.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/color.h"

namespace bp::test {

/// A PNG's header fields and pixels.
struct DecodedPng {
    int width = 0, height = 0, bitDepth = 0, colourType = -1, interlace = -1;
    std::vector<RGBA> pixels;  ///< row by row, when 8-bit RGBA
    std::string error;         ///< empty when decoded
};

/// Decodes the PNG held in bytes.
inline DecodedPng DecodePng(const std::string& bytes) {
    struct Source {
        const std::string* bytes = nullptr;
        size_t pos = 0;
        std::string error;
        DecodedPng out;  // here, where a longjmp leaves it intact
        std::vector<png_bytep> rows;
    } src;
    src.bytes = &bytes;
    DecodedPng& out = src.out;
    png_structp png = png_create_read_struct(
        PNG_LIBPNG_VER_STRING, &src,
        [](png_structp p, png_const_charp message) {
            static_cast<Source*>(png_get_error_ptr(p))->error = message;
            png_longjmp(p, 1);
        },
        [](png_structp, png_const_charp) {});
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        out.error = "out of memory";
        return std::move(out);
    }
    std::vector<png_bytep>& rows = src.rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        out.pixels.clear();
        out.error = src.error.empty() ? "libpng failed" : src.error;
        return std::move(out);
    }
    png_set_read_fn(png, &src, [](png_structp p, png_bytep data, size_t length) {
        auto* s = static_cast<Source*>(png_get_io_ptr(p));
        if (s->bytes->size() - s->pos < length) png_error(p, "truncated");
        std::memcpy(data, s->bytes->data() + s->pos, length);
        s->pos += length;
    });
    png_read_info(png, info);
    out.width = int(png_get_image_width(png, info));
    out.height = int(png_get_image_height(png, info));
    out.bitDepth = png_get_bit_depth(png, info);
    out.colourType = png_get_color_type(png, info);
    out.interlace = png_get_interlace_type(png, info);
    if (out.bitDepth != 8 || out.colourType != PNG_COLOR_TYPE_RGB_ALPHA) png_error(png, "not 8-bit RGBA");
    png_set_bgr(png);
    png_read_update_info(png, info);
    out.pixels.resize(size_t(out.width) * size_t(out.height));
    rows.resize(size_t(out.height));
    for (int y = 0; y < out.height; y++)
        rows[size_t(y)] = reinterpret_cast<png_bytep>(out.pixels.data() + size_t(y) * size_t(out.width));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return std::move(out);
}

}  // namespace bp::test
