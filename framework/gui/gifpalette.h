#pragma once
// The palette of an image for GIF, and each pixel's entry in it. A chart has few colours that cover
// nearly all of it (the page, the fills, the lines) and antialiased edges of many rare ones: the 256
// most frequent colours are kept exactly and every other one is mapped to its nearest entry, as long
// as those others cover at most one opaque pixel in 16. Otherwise (a photograph, a gradient) giflib's
// quantiser chooses the palette and every pixel's index. Pixels with alpha below 128 are transparent:
// one entry, the last, is kept for them.

#include <gif_lib.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "framework/core/image.h"
#include "framework/core/result.h"

namespace bp {

/// Whether a GIF shows the pixel as transparent: alpha below 128.
inline bool GifTransparent(const RGBA& p) { return p.a < 128; }
/// A pixel's colour as 24 bits, red highest; alpha is left out.
inline uint32_t ColourKey(const RGBA& p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

/// The end of the run of pixels equal to *p in all four bytes, at most end (p < end).
const RGBA* RunEnd(const RGBA* p, const RGBA* end);

/// Distinct 24-bit colours, each with a value (a pixel count, or a palette index): an open-addressing
/// table that doubles when half full.
class ColourTable {
public:
    ColourTable() { Resize(1024); }
    size_t Size() const { return m_size; }
    /// The value of colour key, added with value 0 when new.
    size_t& operator[](uint32_t key);
    /// The value of colour key, which must be in the table.
    size_t At(uint32_t key) const { return m_values[Slot(key)]; }
    /// The colours and their values, in no particular order.
    std::vector<std::pair<uint32_t, size_t>> Entries() const;

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no 24-bit colour
    size_t Slot(uint32_t key) const;
    void Resize(size_t capacity);
    std::vector<uint32_t> m_keys;
    std::vector<size_t> m_values;
    size_t m_size = 0;
    int m_shift = 32;  // 32 - log2 of the capacity
};

/// Beyond this many distinct colours an image is taken for a photograph or a gradient.
constexpr size_t kMaxCountedColours = size_t(1) << 16;

/// Counts the pixels of each opaque colour of img into counts (which starts empty), the opaque pixels
/// into opaque, and notes whether any pixel is transparent. False, with the counts incomplete, as soon
/// as there are more than kMaxCountedColours colours.
bool CountColours(const Image& img, ColourTable& counts, bool& hasTransparent, size_t& opaque);

/// A GIF's palette and its pixels' entries.
struct GifPicture {
    std::vector<GifColorType> colours;    // at most 256, the transparent entry last when present
    int transparent = -1;                 // index of the transparent entry, or -1
    ColourTable index;                    // colour -> palette index, when not quantised
    std::vector<GifPixelType> quantised;  // every pixel's index, row by row, when quantised
};

/// The palette of a non-empty image and its pixels' entries. Fails only when giflib's quantiser cannot
/// get its memory; the quantiser's own buffers (one byte a pixel each) throw std::bad_alloc.
Status BuildGifPicture(const Image& img, GifPicture& pic);

}  // namespace bp
