/*
 * Writes an image as a single-frame GIF through giflib, with GifWrite sending giflib's output to
 * the device. BuildGifPicture supplies the palette and either every pixel's quantised index or a
 * colour-to-entry table. The palette is padded to a power-of-two colour map, then the screen, an
 * optional transparency extension, the image descriptor and each row are written. The map is freed
 * on every path after it is made, the file is closed even after a failed write, and giflib's
 * out-of-memory code becomes NotEnoughMemory.
 */
#include <gif_lib.h>

#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/gui/chartencoders.h"
#include "framework/gui/gifpalette.h"

namespace bp {

namespace {

// giflib output callback: the device is the file's user data; its writes do not throw.
int GifWrite(GifFileType* gif, const GifByteType* data, int len) {
    auto* out = static_cast<QIODevice*>(gif->UserData);
    qint64 n = out->write(reinterpret_cast<const char*>(data), len);
    // A device error (-1) reaches giflib as zero bytes written.
    return n < 0 ? 0 : int(n);
}

Status GifFailure(int error) {
    if (error == E_GIF_ERR_NOT_ENOUGH_MEM) return NotEnoughMemory(ChartFormat::GIF);
    return Status::Error(std::string("GIF: ") + GifErrorString(error));
}

}  // namespace

Status EncodeGif(QIODevice& out, const Image& img) {
    GifPicture pic;
    if (Status built = BuildGifPicture(img, pic); !built.ok()) return built;
    // Everything that may throw is allocated before giflib's structures, which nothing would free.
    std::vector<GifPixelType> row(size_t(img.GetWidth()));

    // The colour table size is a power of two from 2 to 256.
    int bits = 1;
    while ((1 << bits) < int(pic.colours.size())) bits++;
    // With 5 colours, bits goes 1, 2, 3: a map of 8 entries, the last 3 left black by the fill
    // below.
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return NotEnoughMemory(ChartFormat::GIF);
    std::fill(map->Colors, map->Colors + map->ColorCount, GifColorType{0, 0, 0});
    std::copy(pic.colours.begin(), pic.colours.end(), map->Colors);

    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return GifFailure(error);
    }
    bool ok = true;
    // The transparency extension needs the GIF89 version.
    if (pic.transparent >= 0) EGifSetGifVersion(gif, true);
    ok = EGifPutScreenDesc(gif, img.GetWidth(), img.GetHeight(), bits, 0, map) == GIF_OK;
    if (ok && pic.transparent >= 0) {
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, pic.transparent};
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, img.GetWidth(), img.GetHeight(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.GetHeight(); y++) {
        GifPixelType* line;
        if (!pic.quantised.empty()) {
            // Quantised indices are stored row by row, so row y starts y times the width in.
            line = pic.quantised.data() + size_t(y) * size_t(img.GetWidth());
        } else {
            // A row equal to the one above has the same indices, which the row buffer still holds.
            const RGBA* s = img[y];
            const RGBA* end = s + img.GetWidth();
            if (y == 0 || std::memcmp(s, img[y - 1], row.size() * sizeof(RGBA)) != 0)
                for (const RGBA* p = s; p != end;) {
                    const RGBA* q = RunEnd(p, end);
                    // Each run of equal pixels is looked up once; opaque colours find their entry
                    // in pic.index.
                    const int index = GifTransparent(*p) ? pic.transparent : int(pic.index.At(ColourKey(*p)));
                    std::fill(row.begin() + (p - s), row.begin() + (q - s), GifPixelType(index));
                    p = q;
                }
            line = row.data();
        }
        ok = EGifPutLine(gif, line, img.GetWidth()) == GIF_OK;
    }
    if (!ok) error = gif->Error;
    int closeError = 0;
    // A close failure counts only when writing succeeded, so the first error is the one reported.
    if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
        ok = false;
        error = closeError;
    }
    GifFreeMapObject(map);
    if (!ok) return GifFailure(error);
    return {};
}

}  // namespace bp
