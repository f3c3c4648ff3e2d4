#pragma once
// A GIF decoded by giflib (DGifSlurp), the reference decoder of the chart-file tests.
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/color.h"

namespace bp::test {

/// The first image of a GIF as pixels, with the colour table it was decoded through.
struct DecodedGif {
    int width = 0, height = 0, transparent = -1;
    std::vector<RGBA> pixels;           ///< row by row; transparent pixels are four zero bytes
    std::vector<GifColorType> colours;  ///< the colour table, all its entries
    std::string error;                  ///< empty when decoded
};

/// Decodes the GIF held in bytes.
inline DecodedGif DecodeGif(const std::string& bytes) {
    struct Source {
        const std::string* bytes;
        size_t pos = 0;
    } src{&bytes};
    auto read = [](GifFileType* gif, GifByteType* buf, int len) -> int {
        auto* s = static_cast<Source*>(gif->UserData);
        size_t n = std::min(size_t(len), s->bytes->size() - s->pos);
        std::memcpy(buf, s->bytes->data() + s->pos, n);
        s->pos += n;
        return int(n);
    };
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpen(&src, read, &error);
    if (!gif) {
        out.error = GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1) {
        out.error = "cannot read the image";
        DGifCloseFile(gif, &error);
        return out;
    }
    const SavedImage& im = gif->SavedImages[0];
    GraphicsControlBlock gcb{};
    if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) out.transparent = gcb.TransparentColor;
    const ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.colours.assign(map->Colors, map->Colors + map->ColorCount);
    const int n = im.ImageDesc.Width * im.ImageDesc.Height;
    out.pixels.reserve(size_t(n));
    for (int k = 0; k < n; k++) {
        int index = im.RasterBits[k];
        if (index == out.transparent) {
            out.pixels.push_back(RGBA{});
            continue;
        }
        if (index >= map->ColorCount) {
            out.error = "a pixel's index lies beyond the colour table";
            break;
        }
        const GifColorType& c = map->Colors[index];
        out.pixels.push_back(RGBA{c.Blue, c.Green, c.Red, 255});
    }
    DGifCloseFile(gif, &error);
    return out;
}

}  // namespace bp::test
