#include <png.h>

#include <QIODevice>
#include <csetjmp>
#include <cstdlib>
#include <string>

#include "framework/gui/chartencoders.h"
#include "framework/gui/qtconv.h"

namespace bp {

namespace {

// PNG settings, chosen by measurement on the charts at 1200 pixels: rows unfiltered (a chart is
// mostly runs of one colour and repeated rows, which deflate finds as they are) at zlib level 4
// encode in under half the time of libpng's default (adaptive filters, level 6), with files from 1 %
// smaller to 6 % larger.
constexpr int kPngLevel = 4;

// libpng's failures end in a longjmp back to EncodePng; what went wrong is kept here for its status.
struct PngError {
    std::string message;
    bool outOfMemory = false;  // an allocation of libpng's or zlib's was refused
};

void PngFail(png_structp png, png_const_charp message) {
    static_cast<PngError*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

// libpng's allocator, which zlib's allocations go through as well: a refusal is noted, then libpng
// reports it as an error of its own.
png_voidp PngMalloc(png_structp png, png_alloc_size_t size) {
    void* p = std::malloc(size);
    if (!p) static_cast<PngError*>(png_get_mem_ptr(png))->outOfMemory = true;
    return p;
}

void PngFree(png_structp, png_voidp p) { std::free(p); }

// libpng output callback: the device is the write struct's io pointer; its writes do not throw.
void PngWrite(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (out->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the data cannot be written");
}

void PngFlush(png_structp) {}

}  // namespace

// 8-bit RGBA (32 bits per pixel), not interlaced, with the resolution chunk Qt's writer gave charts.
Status EncodePng(QIODevice& out, const Image& img) {
    // The resolution as Qt sees the image, taken before the longjmp point: nothing with a destructor
    // may live between it and libpng's calls.
    int dpmX = 0, dpmY = 0;
    {
        const QImage qimage = ToQImage(img);
        dpmX = qimage.dotsPerMeterX();
        dpmY = qimage.dotsPerMeterY();
    }
    PngError error;
    png_structp png =
        png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &error, PngFail, PngWarn, &error, PngMalloc, PngFree);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return NotEnoughMemory(ChartFormat::PNG);
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return error.outOfMemory ? NotEnoughMemory(ChartFormat::PNG) : Status::Error("PNG: " + error.message);
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(img.GetWidth()), png_uint_32(img.GetHeight()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dpmX > 0 || dpmY > 0) png_set_pHYs(png, info, png_uint_32(dpmX), png_uint_32(dpmY), PNG_RESOLUTION_METER);
    png_set_compression_level(png, kPngLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_bgr(png);  // the pixels' bytes are blue, green, red, alpha
    for (int y = 0; y < img.GetHeight(); y++) png_write_row(png, reinterpret_cast<png_const_bytep>(img[y]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

}  // namespace bp
