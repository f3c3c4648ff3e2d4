// The program's PNG and JPG encoders against libpng and libjpeg alone on the same pixels: every point
// of the 200-point table of each chart kind is rendered at width 1200 (not timed), then encoded into
// memory by
//   ours_png     the program's PNG encoder (EncodeChart)
//   libpng       libpng alone, 8-bit RGBA, zlib level 6, libpng's default (adaptive) row filters
//   libpng_none  the same with filter NONE on every row (for information)
//   ours_jpg     the program's JPG encoder (EncodeChart, quality 50)
//   libjpeg      libjpeg alone, quality 50, its default settings otherwise
// Counters per kind: <encoder>_ms (mean per chart) and <encoder>_kB (mean size). The encoders take
// turns at going first, so none is always the one that finds the freshly drawn image in the cache.
//
//   bench_chart_peers tables-folder [benchmark options]
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <png.h>

#include <QGuiApplication>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/chartcalls.h"
#include "bench/run_with_arguments.h"

using namespace bp;
using namespace bp::bench;

namespace {

std::string g_tables;  // folder of the bench tables

void PngAppend(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void PngFlush(png_structp) {}

// libpng alone: the image's blue, green, red, alpha bytes taken as they stand (png_set_bgr) and written
// as 8-bit RGBA at zlib level 6, with libpng's default row filters or with filter NONE. False when
// libpng fails.
bool LibPng(const Image& img, bool filterNone, std::vector<unsigned char>& out) {
    out.clear();
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, PngAppend, PngFlush);
    png_set_IHDR(png, info, png_uint_32(img.GetWidth()), png_uint_32(img.GetHeight()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    if (filterNone) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_bgr(png);
    for (int y = 0; y < img.GetHeight(); y++) png_write_row(png, reinterpret_cast<png_const_bytep>(img[y]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void JpegFail(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1); }

// libjpeg alone at quality 50 (the program's), reading the image's blue, green, red bytes as they
// stand, into a buffer that libjpeg allocates. False when libjpeg fails.
bool CompressJpeg(const Image& img, unsigned char** buffer, unsigned long* size) {
    jpeg_compress_struct cinfo{};
    JpegError error{};
    cinfo.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = JpegFail;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(img.GetWidth());
    cinfo.image_height = JDIMENSION(img.GetHeight());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 50, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(img[int(cinfo.next_scanline)]));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The size of the image as libjpeg alone writes it, or 0 when libjpeg fails.
size_t LibJpeg(const Image& img) {
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = CompressJpeg(img, &buffer, &size);
    std::free(buffer);
    return ok ? size_t(size) : 0;
}

// One encoder of the comparison: its name in the counters and one encoding, giving the size in bytes
// (0 on failure).
struct Encoder {
    const char* name;
    std::function<size_t(const Image&)> encode;
    double seconds = 0;
    double bytes = 0;
};

void BM_SamePixels(benchmark::State& state) {
    const Kind k = kKinds[state.range(0)];
    state.SetLabel(KindName(k));
    Result<PointTable> table = LoadTable(ChartTablePath(g_tables, k));
    if (!table.ok()) {
        state.SkipWithError(table.message().c_str());
        return;
    }
    std::vector<unsigned char> pngBytes;
    pngBytes.reserve(size_t(1) << 23);
    auto ours = [](ChartFormat f) {
        return [f](const Image& img) -> size_t {
            Result<QByteArray> bytes = EncodeImage(img, f);
            return bytes.ok() ? size_t(bytes.value().size()) : 0;
        };
    };
    std::vector<Encoder> encoders = {
        {"ours_png", ours(ChartFormat::PNG)},
        {"libpng", [&](const Image& img) { return LibPng(img, false, pngBytes) ? pngBytes.size() : 0; }},
        {"libpng_none", [&](const Image& img) { return LibPng(img, true, pngBytes) ? pngBytes.size() : 0; }},
        {"ours_jpg", ours(ChartFormat::JPG)},
        {"libjpeg", LibJpeg},
    };
    const int count = table.value().Count();
    for (auto _ : state)
        for (int i = 0; i < count; i++) {
            Result<Image> chart = RenderKind(k, InputOf(table.value(), i, 1200));
            if (!chart.ok()) {
                state.SkipWithError(chart.message().c_str());
                return;
            }
            for (size_t turn = 0; turn < encoders.size(); turn++) {
                Encoder& e = encoders[(turn + size_t(i)) % encoders.size()];
                const auto t0 = std::chrono::steady_clock::now();
                const size_t bytes = e.encode(chart.value());
                const auto t1 = std::chrono::steady_clock::now();
                if (bytes == 0) {
                    state.SkipWithError((std::string(e.name) + " failed").c_str());
                    return;
                }
                e.seconds += std::chrono::duration<double>(t1 - t0).count();
                e.bytes += double(bytes);
            }
        }
    const double n = double(state.iterations()) * count;
    state.counters["charts"] = n;
    for (const Encoder& e : encoders) {
        state.counters[std::string(e.name) + "_ms"] = 1000.0 * e.seconds / n;
        state.counters[std::string(e.name) + "_kB"] = e.bytes / n / 1024.0;
    }
}
BENCHMARK(BM_SamePixels)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return RunWithArguments(argc, argv, "tables-folder", {&g_tables});
}
