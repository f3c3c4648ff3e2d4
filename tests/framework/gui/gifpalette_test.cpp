// The GIF palette builder against a plain count of the image's colours: counting (runs, repeated rows,
// transparency), the frequent colours kept exactly, the rare ones mapped to their nearest entry, and
// the quantiser where the rare ones would cover too much.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/gui/gifpalette.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

namespace {

uint32_t Key(const RGBA& p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

// Distinct opaque colours spread over the cube: an odd multiplier is one-to-one on 24 bits.
RGBA Spread(uint32_t i) {
    const uint32_t k = (i + 1) * 2654435761u & 0xFFFFFF;
    return RGBA{uint8_t(k), uint8_t(k >> 8), uint8_t(k >> 16), 255};
}

// An image `width` pixels wide holding each (pixel, count) in turn, row by row; the last row is
// padded with the first pixel. Large counts make long runs and repeated rows.
Image FromRuns(const std::vector<std::pair<RGBA, size_t>>& runs, int width) {
    std::vector<RGBA> pixels;
    for (const auto& [pixel, count] : runs) pixels.insert(pixels.end(), count, pixel);
    while (pixels.size() % size_t(width) != 0) pixels.push_back(runs.front().first);
    ImageBuffer b(width, int(pixels.size() / size_t(width)));
    std::copy(pixels.begin(), pixels.end(), b.Begin());
    return Image(std::move(b));
}

// The plain count: opaque pixels (alpha 128 and up) per 24-bit colour.
struct PlainCount {
    std::map<uint32_t, size_t> counts;
    size_t opaque = 0;
    bool hasTransparent = false;
};

PlainCount CountPlainly(const Image& img) {
    PlainCount c;
    for (size_t k = 0; k < img.GetLength(); k++) {
        const RGBA& p = img.Begin()[k];
        if (p.a < 128) {
            c.hasTransparent = true;
        } else {
            c.counts[Key(p)]++;
            c.opaque++;
        }
    }
    return c;
}

int Distance(uint32_t a, const GifColorType& e) {
    const int dr = int(a >> 16 & 255) - e.Red, dg = int(a >> 8 & 255) - e.Green, db = int(a & 255) - e.Blue;
    return dr * dr + dg * dg + db * db;
}

struct CountCase {
    const char* name;
    Image img;
};

TEST(GifPalette, CountsAsAPlainCountDoes) {
    std::vector<std::pair<RGBA, size_t>> runs;
    for (size_t n : {1, 2, 15, 16, 17, 18, 31, 32, 33, 250, 1000}) runs.emplace_back(Spread(uint32_t(n)), n);
    std::vector<std::pair<RGBA, size_t>> withAlpha = runs;
    withAlpha.emplace_back(RGBA{1, 2, 3, 0}, 40);
    withAlpha.emplace_back(RGBA{9, 9, 9, 127}, 3);     // transparent, just
    withAlpha.emplace_back(RGBA{9, 9, 9, 128}, 5);     // opaque, just
    withAlpha.emplace_back(RGBA{9, 9, 9, 255}, 19);    // the same colour, another alpha
    withAlpha.emplace_back(Spread(1000), 64);          // an earlier colour again
    std::vector<std::pair<RGBA, size_t>> alternating;  // runs of one pixel
    for (uint32_t i = 0; i < 300; i++) alternating.emplace_back(Spread(i % 3), 1);
    CountCase cases[] = {
        {"runs of every length around sixteen, repeated rows", FromRuns(runs, 37)},
        {"transparent pixels and alpha at the boundary", FromRuns(withAlpha, 23)},
        {"alternating pixels", FromRuns(alternating, 300)},
        {"one pixel", FromRuns({{Spread(7), 1}}, 1)},
        {"one column", FromRuns(runs, 1)},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PlainCount want = CountPlainly(c.img);
        ColourTable counts;
        bool hasTransparent = false;
        size_t opaque = 0;
        ASSERT_TRUE(CountColours(c.img, counts, hasTransparent, opaque));
        const auto entries = counts.Entries();
        const std::map<uint32_t, size_t> got(entries.begin(), entries.end());
        EXPECT_EQ(got, want.counts);
        EXPECT_EQ(counts.Size(), want.counts.size());
        EXPECT_EQ(opaque, want.opaque);
        EXPECT_EQ(hasTransparent, want.hasTransparent);
    }
}

struct PaletteCase {
    const char* name;
    Image img;
    bool quantised;  // what the case is made to show
};

// Checks a picture against the plain count: quantised exactly when the colours beyond the 256 (255
// with a transparent entry) most frequent cover more than one opaque pixel in 16 or there are more
// than kMaxCountedColours; otherwise the most frequent (ties to the lower colour value) kept exactly,
// every other colour on its nearest entry (ties to the more frequent), transparent pixels on the last.
void ExpectPlainPalette(const Image& img, const GifPicture& pic, bool wantQuantised) {
    const PlainCount plain = CountPlainly(img);
    std::vector<std::pair<uint32_t, size_t>> ranked(plain.counts.begin(), plain.counts.end());
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const size_t room = plain.hasTransparent ? 255 : 256;
    const size_t kept = std::min(room, ranked.size());
    size_t mapped = 0;
    for (size_t k = kept; k < ranked.size(); k++) mapped += ranked[k].second;
    const bool quantised = mapped * 16 > plain.opaque || ranked.size() > kMaxCountedColours;
    ASSERT_EQ(quantised, wantQuantised) << "the case does not show what it is made for";

    ASSERT_LE(pic.colours.size(), 256u);
    EXPECT_EQ(pic.transparent, plain.hasTransparent ? int(pic.colours.size()) - 1 : -1);
    if (quantised) {
        EXPECT_EQ(pic.quantised.size(), img.GetLength());
        size_t clearElsewhere = 0;  // transparent pixels not on the transparent entry
        for (size_t k = 0; k < img.GetLength(); k++)
            clearElsewhere += img.Begin()[k].a < 128 && int(pic.quantised[k]) != pic.transparent;
        EXPECT_EQ(clearElsewhere, 0u);
        return;
    }
    ASSERT_TRUE(pic.quantised.empty());
    std::set<uint32_t> keptSet, palette;
    for (size_t i = 0; i < kept; i++) keptSet.insert(ranked[i].first);
    for (int i = 0; i < int(pic.colours.size()); i++)
        if (i != pic.transparent)
            palette.insert(uint32_t(pic.colours[size_t(i)].Red) << 16 | uint32_t(pic.colours[size_t(i)].Green) << 8 |
                           pic.colours[size_t(i)].Blue);
    EXPECT_EQ(palette, keptSet);
    std::map<uint32_t, size_t> rank;  // 0 for the most frequent
    for (size_t i = 0; i < ranked.size(); i++) rank[ranked[i].first] = i;
    for (const auto& [key, count] : plain.counts) {
        const size_t entry = pic.index.At(key);
        ASSERT_LT(entry, pic.colours.size());
        if (keptSet.count(key)) {
            EXPECT_EQ(Distance(key, pic.colours[entry]), 0) << std::hex << key;
            continue;
        }
        // The nearest kept colour, ties to the more frequent.
        uint32_t best = 0;
        int bestDistance = INT_MAX;
        for (size_t i = 0; i < kept; i++) {
            const GifColorType e{GifByteType(ranked[i].first >> 16), GifByteType(ranked[i].first >> 8),
                                 GifByteType(ranked[i].first)};
            if (Distance(key, e) < bestDistance) {
                bestDistance = Distance(key, e);
                best = ranked[i].first;
            }
        }
        const GifColorType& got = pic.colours[entry];
        EXPECT_EQ(uint32_t(got.Red) << 16 | uint32_t(got.Green) << 8 | got.Blue, best) << std::hex << key;
    }
}

TEST(GifPalette, KeepsMapsOrQuantisesAsAPlainCountSays) {
    std::vector<std::pair<RGBA, size_t>> few = {{Spread(0), 500}, {Spread(1), 40}, {Spread(2), 3}, {Spread(3), 1}};
    std::vector<std::pair<RGBA, size_t>> exactly256, exactly256AndClear, rare, spread, gradient;
    for (uint32_t i = 0; i < 256; i++) exactly256.emplace_back(Spread(i), 1 + i % 5);
    exactly256AndClear = exactly256;
    exactly256AndClear.emplace_back(RGBA{0, 0, 0, 0}, 7);  // one entry goes to transparency
    // 250 frequent colours and 40 of one pixel each: 6 of those are kept (the lowest colour values),
    // 34 are mapped, far below one pixel in 16.
    for (uint32_t i = 0; i < 250; i++) rare.emplace_back(Spread(i), 20 + i % 3);
    for (uint32_t i = 250; i < 290; i++) rare.emplace_back(Spread(i), 1);
    // 300 colours of 10 pixels each: the 44 beyond 256 cover 44 / 300 of the pixels.
    for (uint32_t i = 0; i < 300; i++) spread.emplace_back(Spread(i), 10);
    spread.emplace_back(RGBA{0, 0, 0, 0}, 5);
    // 256 colours of 15 pixels and r of one pixel, one pixel a row (no padding): the r mapped pixels
    // are one in 16 of all for r = 256.
    auto boundary = [](uint32_t r) {
        std::vector<std::pair<RGBA, size_t>> runs;
        for (uint32_t i = 0; i < 256; i++) runs.emplace_back(Spread(i), 15);
        for (uint32_t i = 256; i < 256 + r; i++) runs.emplace_back(Spread(i), 1);
        return runs;
    };
    // A rare grey halfway between two kept greys (squared distance 25 to each) and 254 other colours.
    std::vector<std::pair<RGBA, size_t>> halfway = {{RGBA{100, 100, 100, 255}, 50}, {RGBA{100, 100, 110, 255}, 40}};
    for (uint32_t i = 0; i < 254; i++) halfway.emplace_back(Spread(i), 30);
    halfway.emplace_back(RGBA{100, 100, 105, 255}, 1);
    // More colours than are counted, one pixel each.
    for (uint32_t i = 0; i <= kMaxCountedColours; i++) gradient.emplace_back(Spread(i), 1);
    PaletteCase cases[] = {
        {"four colours, kept exactly", FromRuns(few, 40), false},
        {"256 colours, kept exactly", FromRuns(exactly256, 64), false},
        {"256 colours and transparency: one mapped", FromRuns(exactly256AndClear, 64), false},
        {"rare colours mapped to the nearest entry", FromRuns(rare, 100), false},
        {"rare colours cover more than one pixel in 16: quantised", FromRuns(spread, 50), true},
        {"rare colours cover exactly one pixel in 16: mapped", FromRuns(boundary(256), 1), false},
        {"one rare pixel more: quantised", FromRuns(boundary(257), 1), true},
        {"a rare colour halfway between two: on the more frequent", FromRuns(halfway, 64), false},
        {"more colours than are counted: quantised", FromRuns(gradient, 512), true},
    };
    for (const PaletteCase& c : cases) {
        SCOPED_TRACE(c.name);
        GifPicture pic;
        ASSERT_EQ(Why(BuildGifPicture(c.img, pic)), "");
        ExpectPlainPalette(c.img, pic, c.quantised);
    }
}

}  // namespace
