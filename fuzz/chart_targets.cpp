// Fuzz bodies of the renderers and the encoders; the encoders' files are decoded back (PNG by Qt,
// GIF by giflib) and compared with the image.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "charts/anychart.h"
#include "framework/gui/chartfile.h"
#include "fuzz/targets.h"
#include "tests/framework/gui/gifdecode.h"

namespace bp::fuzz {

namespace {

// The renderers draw text with QtGui: a QGuiApplication on the offscreen platform, made once when
// the caller has none.
void EnsureGuiApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

std::string Encode(const Image& img, ChartFormat f) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Check(EncodeChart(buffer, img, f).ok(), "encoders: a non-empty image is refused");
    return std::string(bytes.constData(), size_t(bytes.size()));
}

}  // namespace

ChartInput DecodeChartInput(const uint8_t* data, size_t size, ChartKind& kind, std::vector<float>& values) {
    // Kind, width above the minimum, sector count (any int16), shadow; then the values as raw floats
    // (NaN, infinities, huge and negative values included).
    const std::span<const ChartKindInfo> kinds = ChartKinds();
    const size_t pick = data[0] % (kinds.size() + 1);  // 0: no chart; k: the table's row k - 1
    kind = pick == 0 ? ChartKind::None : kinds[pick - 1].kind;
    ChartInput in;
    in.width = kMinChartWidth + data[1] % 8;
    in.sectors = int(int16_t(uint16_t(data[2]) | uint16_t(data[3]) << 8));
    in.shadow = (data[1] & 0x80) != 0;
    values.assign((size - 4) / sizeof(float), 0.0f);
    if (!values.empty()) std::memcpy(values.data(), data + 4, values.size() * sizeof(float));
    in.values = values;
    if (values.size() > 1) in.latitude = values[1], in.longitude = values[0];
    if (values.size() > 2) in.hubHeight = values[2];
    return in;
}

int FuzzCharts(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    EnsureGuiApplication();
    ChartKind kind;
    std::vector<float> values;
    ChartInput in = DecodeChartInput(data, size, kind, values);
    Status check = ChartInputError(kind, in);
    Result<Image> img = RenderChartOfKind(kind, in);
    Check(img.ok() == check.ok(), "charts: renderer and input check disagree");
    if (img.ok())
        Check(img.value().GetWidth() == in.width && img.value().GetHeight() == ChartHeight(kind, in.width),
              "charts: image size");
    return 0;
}

int FuzzEncoders(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    EnsureGuiApplication();
    // Width and height 1 .. 64, a palette of 1 .. 320 colours (alpha below 128 is transparent), then
    // one palette entry per pixel in two bytes. More than 256 colours make the GIF keep the most
    // frequent ones and map or quantise the rest.
    int w = data[0] % 64 + 1, h = data[1] % 64 + 1, colours = (data[2] | (data[3] & 1) << 8) % 320 + 1;
    size_t at = 4;
    auto next = [&]() { return at < size ? data[at++] : uint8_t(0); };
    std::vector<RGBA> palette;
    for (int i = 0; i < colours; i++) {
        RGBA c{next(), next(), next(), next()};
        palette.push_back(c);
    }
    ImageBuffer buf(w, h);
    for (RGBA* p = buf.Begin(); p != buf.End(); ++p) {
        int k = next();
        k |= next() << 8;
        *p = palette[size_t(k) % palette.size()];
    }
    Image img(std::move(buf));

    QImage png = QImage::fromData(QByteArray::fromStdString(Encode(img, ChartFormat::PNG)), "PNG")
                     .convertToFormat(QImage::Format_ARGB32);
    Check(png.width() == w && png.height() == h, "encoders: PNG decodes to another size");
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            RGBA p = img[y][x];
            Check(png.pixel(x, y) == qRgba(p.r, p.g, p.b, p.a), "encoders: PNG pixel differs");
        }

    test::DecodedGif gif = test::DecodeGif(Encode(img, ChartFormat::GIF));
    Check(gif.error.empty() && gif.width == w && gif.height == h, "encoders: GIF does not decode");
    // The opaque colours counted plainly, most frequent first (ties by colour value): as many as the
    // palette has room for (one entry less when a pixel is transparent) are kept exactly; when the
    // rest cover at most one opaque pixel in 16 each is drawn in its nearest kept colour; otherwise
    // the image is quantised and only its transparency is exact.
    auto key = [](const RGBA& p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; };
    std::map<uint32_t, size_t> counts;
    size_t opaque = 0;
    bool anyTransparent = false;
    for (const RGBA* p = img.Begin(); p != img.Begin() + img.GetLength(); ++p) {
        if (p->a < 128) {
            anyTransparent = true;
        } else {
            counts[key(*p)]++;
            opaque++;
        }
    }
    std::vector<std::pair<uint32_t, size_t>> byCount(counts.begin(), counts.end());
    std::stable_sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const size_t room = anyTransparent ? 255 : 256, kept = std::min(room, byCount.size());
    size_t mapped = 0;
    for (size_t k = kept; k < byCount.size(); k++) mapped += byCount[k].second;
    const bool quantised = mapped * 16 > opaque;
    std::set<uint32_t> exact;
    for (size_t k = 0; k < kept; k++) exact.insert(byCount[k].first);
    auto distance = [](uint32_t a, uint32_t b) {
        int d = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            int c = int(a >> shift & 255) - int(b >> shift & 255);
            d += c * c;
        }
        return d;
    };
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            const RGBA p = img[y][x], g = gif.pixels[size_t(y * w + x)];
            if (p.a < 128) {
                Check(g == RGBA{0, 0, 0, 0}, "encoders: GIF transparent pixel is not transparent");
                continue;
            }
            Check(g.a == 255, "encoders: GIF opaque pixel is transparent");
            if (quantised) continue;
            if (exact.count(key(p))) {
                RGBA solid = p;
                solid.a = 255;
                Check(g == solid, "encoders: GIF kept colour differs");
            } else {
                int best = INT_MAX;
                for (uint32_t e : exact) best = std::min(best, distance(key(p), e));
                Check(exact.count(key(g)) && distance(key(p), key(g)) == best,
                      "encoders: GIF rare colour not drawn in its nearest kept colour");
            }
        }

    QImage jpg = QImage::fromData(QByteArray::fromStdString(Encode(img, ChartFormat::JPG)), "JPG");
    Check(jpg.width() == w && jpg.height() == h, "encoders: JPG decodes to another size");
    Check(Encode(img, ChartFormat::PDF).rfind("%PDF-", 0) == 0, "encoders: PDF does not start as one");
    return 0;
}

}  // namespace bp::fuzz
