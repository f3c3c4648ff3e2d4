#include "framework/gui/gifpalette.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/gui/chartencoders.h"

namespace bp {

size_t& ColourTable::operator[](uint32_t key) {
    size_t slot = Slot(key);
    if (m_keys[slot] == key) return m_values[slot];
    if (2 * (m_size + 1) > m_keys.size()) {
        Resize(2 * m_keys.size());
        slot = Slot(key);
    }
    m_keys[slot] = key;
    m_size++;
    return m_values[slot];
}

std::vector<std::pair<uint32_t, size_t>> ColourTable::Entries() const {
    std::vector<std::pair<uint32_t, size_t>> out;
    out.reserve(m_size);
    for (size_t i = 0; i < m_keys.size(); i++)
        if (m_keys[i] != kEmpty) out.emplace_back(m_keys[i], m_values[i]);
    return out;
}

// The slot holding key, or the empty slot where it belongs.
size_t ColourTable::Slot(uint32_t key) const {
    const size_t mask = m_keys.size() - 1;
    // Fibonacci hashing: the top bits of the product depend on every bit of the key.
    size_t slot = uint32_t(key * 2654435761u) >> m_shift;
    while (m_keys[slot] != key && m_keys[slot] != kEmpty) slot = (slot + 1) & mask;
    return slot;
}

void ColourTable::Resize(size_t capacity) {  // a power of two from 2 to 2^31
    int shift = 32;
    for (size_t c = capacity; c > 1; c >>= 1) shift--;
    std::vector<uint32_t> keys(capacity, kEmpty);
    std::vector<size_t> values(capacity);
    m_shift = shift;
    std::swap(keys, m_keys);
    std::swap(values, m_values);
    for (size_t i = 0; i < keys.size(); i++)
        if (keys[i] != kEmpty) {
            size_t slot = Slot(keys[i]);
            m_keys[slot] = keys[i];
            m_values[slot] = values[i];
        }
}

namespace {

// A pixel's four bytes as one word: equal words are equal pixels.
uint32_t Word(const RGBA* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

GifColorType ToGifColour(uint32_t k) { return GifColorType{GifByteType(k >> 16), GifByteType(k >> 8), GifByteType(k)}; }

// Builds the palette from the colour counts in pic.index: the most frequent colours exactly (ties by
// colour value), every other colour mapped to its nearest entry (squared RGB distance, ties to the more
// frequent); pic.index then holds each colour's entry. False when the mapped colours cover more than
// one opaque pixel in 16: such an image is better served by a quantiser that spreads its entries over
// all colours.
bool BuildFrequentPalette(GifPicture& pic, size_t room, size_t opaque) {
    std::vector<std::pair<uint32_t, size_t>> byCount = pic.index.Entries();  // colour, count
    auto more = [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    };
    const size_t kept = std::min(room, byCount.size());
    std::partial_sort(byCount.begin(), byCount.begin() + std::ptrdiff_t(kept), byCount.end(), more);
    size_t mapped = 0;
    for (size_t k = kept; k < byCount.size(); k++) mapped += byCount[k].second;
    if (mapped * 16 > opaque) return false;

    pic.colours.resize(kept);
    for (size_t i = 0; i < kept; i++) {
        pic.colours[i] = ToGifColour(byCount[i].first);
        pic.index[byCount[i].first] = i;
    }
    for (size_t k = kept; k < byCount.size(); k++) {
        const GifColorType c = ToGifColour(byCount[k].first);
        size_t best = 0;
        int bestDistance = INT_MAX;
        for (size_t i = 0; i < kept; i++) {
            const GifColorType& e = pic.colours[i];
            const int dr = c.Red - e.Red, dg = c.Green - e.Green, db = c.Blue - e.Blue;
            const int d = dr * dr + dg * dg + db * db;
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        pic.index[byCount[k].first] = best;
    }
    return true;
}

// Colours spread over the whole image: giflib quantises the opaque colours to 256 (255 when one entry
// is kept transparent) and gives every pixel its index.
Status Quantise(const Image& img, GifPicture& pic, bool hasTransparent) {
    pic.index = ColourTable();
    pic.colours.clear();
    const size_t n = img.GetLength();
    std::vector<GifByteType> red(n), green(n), blue(n);
    const RGBA* p = img.Begin();
    for (size_t k = 0; k < n; k++) {
        red[k] = p[k].r;
        green[k] = p[k].g;
        blue[k] = p[k].b;
        hasTransparent = hasTransparent || GifTransparent(p[k]);
    }
    int size = hasTransparent ? 255 : 256;
    std::vector<GifColorType> map(256);
    pic.quantised.resize(n);
    // The quantiser fails only when its own allocation is refused.
    if (GifQuantizeBuffer(unsigned(img.GetWidth()), unsigned(img.GetHeight()), &size, red.data(), green.data(),
                          blue.data(), pic.quantised.data(), map.data()) != GIF_OK)
        return NotEnoughMemory(ChartFormat::GIF);
    map.resize(size_t(size));
    pic.colours = std::move(map);
    if (hasTransparent) {
        pic.transparent = int(pic.colours.size());
        pic.colours.push_back(GifColorType{255, 255, 255});
        for (size_t k = 0; k < n; k++)
            if (GifTransparent(p[k])) pic.quantised[k] = GifPixelType(pic.transparent);
    }
    return {};
}

}  // namespace

const RGBA* RunEnd(const RGBA* p, const RGBA* end) {
    const uint32_t w = Word(p);
    const uint64_t two = uint64_t(w) << 32 | w;
    const RGBA* q = p + 1;
    // Sixteen pixels at a time, two to a 64-bit word, while all of them match; then one by one.
    while (end - q >= 16) {
        uint64_t differ = 0;
        for (int i = 0; i < 16; i += 2) {
            uint64_t v;
            std::memcpy(&v, q + i, sizeof v);
            differ |= v ^ two;
        }
        if (differ) break;
        q += 16;
    }
    while (q != end && Word(q) == w) ++q;
    return q;
}

bool CountColours(const Image& img, ColourTable& counts, bool& hasTransparent, size_t& opaque) {
    hasTransparent = false;
    opaque = 0;
    const size_t width = size_t(img.GetWidth());
    // A chart repeats most rows many times over: each distinct row is counted once, times its repeats.
    auto countRow = [&](const RGBA* row, size_t repeats) {
        const RGBA* end = row + width;
        for (const RGBA* p = row; p != end;) {
            const RGBA* q = RunEnd(p, end);
            if (GifTransparent(*p)) {
                hasTransparent = true;
            } else {
                const size_t n = size_t(q - p) * repeats;
                opaque += n;
                counts[ColourKey(*p)] += n;
                if (counts.Size() > kMaxCountedColours) return false;
            }
            p = q;
        }
        return true;
    };
    const RGBA* last = img[0];
    size_t repeats = 1;
    for (int y = 1; y < img.GetHeight(); y++) {
        if (std::memcmp(img[y], last, width * sizeof(RGBA)) == 0) {
            repeats++;
            continue;
        }
        if (!countRow(last, repeats)) return false;
        last = img[y];
        repeats = 1;
    }
    return countRow(last, repeats);
}

Status BuildGifPicture(const Image& img, GifPicture& pic) {
    bool hasTransparent = false;
    size_t opaque = 0;
    const size_t room = 256;
    if (CountColours(img, pic.index, hasTransparent, opaque) &&
        BuildFrequentPalette(pic, hasTransparent ? room - 1 : room, opaque)) {
        if (hasTransparent) {
            pic.transparent = int(pic.colours.size());
            pic.colours.push_back(GifColorType{255, 255, 255});
        }
        return {};
    }
    return Quantise(img, pic, hasTransparent);
}

}  // namespace bp
