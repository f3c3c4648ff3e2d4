// A chart's whole GIF path (colour count, palette, index mapping and giflib's LZW coding) against
// giflib's LZW coding alone of the same indices (EGifPutLine on a precomputed index buffer), for a
// wind rose and a diurnal chart at widths 1200 and 10000. Both write into memory.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QBuffer>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "charts/chartpage.h"
#include "charts/diurnal.h"
#include "charts/rose.h"
#include "framework/gui/chartfile.h"

using namespace bp;

namespace {

// Argument 0: the chart (0 wind rose, 1 diurnal); argument 1: its width.
const Image& Chart(int kind, int width) {
    // Charts are rendered once per (kind, width) and kept for the process, so both benchmarks
    // encode identical pixels and rendering stays out of the timing.
    static std::map<std::pair<int, int>, Image> charts;
    auto found = charts.find({kind, width});
    if (found != charts.end()) return found->second;
    // 52 rose columns: column 3 is the mean speed, 4 to 19 hold the frequency fractions and 36 to
    // 51 the energy fractions, each from 1/48 to 5/48.
    static std::vector<float> values = [] {
        std::vector<float> v(52);
        v[3] = 6.84f;
        for (int j = 0; j < 16; j++) {
            v[size_t(4 + j)] = float(j % 5 + 1) / 48;       // rose: frequency fractions
            v[size_t(36 + j)] = float(j * 7 % 5 + 1) / 48;  // rose: energy fractions
        }
        return v;
    }();
    // 28 columns: column 3 is the mean speed, and columns 4 to 27 cycle from 4.0 to 9.6 in steps
    // of 0.7 as k % 9 runs from 0 to 8.
    static std::vector<float> speeds = [] {
        std::vector<float> v(28);
        v[3] = 6.84f;
        for (int k = 4; k < 28; k++) v[size_t(k)] = 4.0f + float(k % 9) * 0.7f;
        return v;
    }();
    ChartInput in;
    in.width = width;
    in.hubHeight = 80;
    in.latitude = 40.125;
    in.longitude = -75.5;
    in.shadow = true;
    in.values = kind == 0 ? values : speeds;
    Result<Image> r = kind == 0 ? RenderRose(in) : RenderDiurnal(in);
    // Aborts on failure because a reference to a cached chart must be returned.
    if (!r.ok()) std::abort();
    return charts.emplace(std::make_pair(kind, width), std::move(r).value()).first->second;
}

// Times the whole GIF path into a fresh in-memory buffer on each iteration; file_kB is the last
// iteration's size.
void BM_GifChart(benchmark::State& state) {
    const Image& img = Chart(int(state.range(0)), int(state.range(1)));
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        if (!EncodeChart(buffer, img, ChartFormat::GIF).ok()) {
            state.SkipWithError("the GIF cannot be written");
            return;
        }
        bytes = size_t(out.size());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(img.GetLength()));
    state.counters["file_kB"] = double(bytes) / 1024.0;
}

// The indices and colour table of the chart's own GIF, as giflib decodes them.
struct Indices {
    int width = 0, height = 0;
    std::vector<GifColorType> colours;
    std::vector<GifPixelType> raster;
};

// Decodes a GIF held in memory; giflib pulls bytes through the read callback, which copies at most
// the bytes left and returns how many it copied.
Indices DecodeIndices(const QByteArray& gifBytes) {
    struct Source {
        const QByteArray* bytes;
        qsizetype pos = 0;
    } src{&gifBytes};
    // Captureless, so it converts to the plain function pointer DGifOpen takes; the source comes
    // back through UserData.
    auto read = [](GifFileType* gif, GifByteType* buf, int len) -> int {
        auto* s = static_cast<Source*>(gif->UserData);
        qsizetype n = std::min(qsizetype(len), s->bytes->size() - s->pos);
        std::memcpy(buf, s->bytes->constData() + s->pos, size_t(n));
        s->pos += n;
        return int(n);
    };
    int error = 0;
    GifFileType* gif = DGifOpen(&src, read, &error);
    // Aborts unless the GIF has exactly one image and a global colour map.
    if (!gif || DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1 || !gif->SColorMap) std::abort();
    Indices out;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.colours.assign(gif->SColorMap->Colors, gif->SColorMap->Colors + gif->SColorMap->ColorCount);
    const GifByteType* raster = gif->SavedImages[0].RasterBits;
    out.raster.assign(raster, raster + size_t(out.width) * size_t(out.height));
    DGifCloseFile(gif, &error);
    return out;
}

// giflib's output callback: returns the byte count the QIODevice stored as UserData accepted.
int WriteToBuffer(GifFileType* gif, const GifByteType* data, int len) {
    return int(static_cast<QIODevice*>(gif->UserData)->write(reinterpret_cast<const char*>(data), len));
}

void BM_GifLzwOnly(benchmark::State& state) {
    const Image& img = Chart(int(state.range(0)), int(state.range(1)));
    QByteArray chartGif;
    {
        QBuffer buffer(&chartGif);
        buffer.open(QIODevice::WriteOnly);
        if (!EncodeChart(buffer, img, ChartFormat::GIF).ok()) std::abort();
    }
    // The chart's own GIF is encoded and decoded once, outside the timed loop, so only giflib's
    // coding of the same indices is timed.
    const Indices ix = DecodeIndices(chartGif);
    // Smallest colour depth, at least 1, whose table holds every colour: 200 colours give 8 bits,
    // 3 give 2.
    int bits = 1;
    while ((1 << bits) < int(ix.colours.size())) bits++;
    size_t bytes = 0;
    for (auto _ : state) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        int error = 0;
        GifFileType* gif = EGifOpen(&buffer, WriteToBuffer, &error);
        ColorMapObject* map = GifMakeMapObject(1 << bits, ix.colours.data());
        // giflib needs the screen descriptor and then the image descriptor before any line.
        bool ok = gif && map && EGifPutScreenDesc(gif, ix.width, ix.height, bits, 0, map) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, ix.width, ix.height, false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < ix.height; y++) {
            // EGifPutLine takes a non-const pointer, hence the const_cast over the decoded raster.
            GifPixelType* line = const_cast<GifPixelType*>(ix.raster.data()) + size_t(y) * size_t(ix.width);
            ok = EGifPutLine(gif, line, ix.width) == GIF_OK;
        }
        // The file is closed even after a failure so that giflib frees it; a failed close also
        // fails the run.
        if (gif) ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
        GifFreeMapObject(map);
        if (!ok) {
            state.SkipWithError("giflib failed");
            return;
        }
        bytes = size_t(out.size());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(img.GetLength()));
    state.counters["file_kB"] = double(bytes) / 1024.0;
}

// Registers four pairs: rose and diurnal, each at widths 1200 and 10000.
void ChartArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"chart", "width"})->Unit(benchmark::kMillisecond);
    for (int kind : {0, 1})
        for (int width : {1200, 10000}) b->Args({kind, width});
}

BENCHMARK(BM_GifChart)->Apply(ChartArgs);
BENCHMARK(BM_GifLzwOnly)->Apply(ChartArgs);

}  // namespace
