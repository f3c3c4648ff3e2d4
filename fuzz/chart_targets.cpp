// Fuzz bodies of the renderers and the encoders; the encoders' files are decoded back (PNG by Qt,
// GIF by giflib) and compared with the image.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstring>
#include <set>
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

int FuzzCharts(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    EnsureGuiApplication();
    // Kind, width above the minimum, sector count (any int16), shadow; then the values as raw floats
    // (NaN, infinities, huge and negative values included).
    ChartKind kind = ChartKind(data[0] % 6);
    ChartInput in;
    in.width = kMinChartWidth + data[1] % 8;
    in.sectors = int(int16_t(uint16_t(data[2]) | uint16_t(data[3]) << 8));
    in.shadow = (data[1] & 0x80) != 0;
    std::vector<float> values((size - 4) / sizeof(float));
    if (!values.empty()) std::memcpy(values.data(), data + 4, values.size() * sizeof(float));
    in.values = values;
    if (values.size() > 1) in.latitude = values[1], in.longitude = values[0];
    if (values.size() > 2) in.hubHeight = values[2];
    Status check = ChartInputError(kind, in);
    Result<Image> img = RenderChartOfKind(kind, in);
    Check(img.ok() == check.ok(), "charts: renderer and input check disagree");
    if (img.ok())
        Check(img.value().GetWidth() == in.width && img.value().GetHeight() == ChartHeight(kind, in.width),
              "charts: image size");
    return 0;
}

int FuzzEncoders(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    EnsureGuiApplication();
    // Width and height 1 .. 64, then a palette of up to 16 opaque colours and one index per pixel.
    int w = data[0] % 64 + 1, h = data[1] % 64 + 1, colours = data[2] % 16 + 1;
    size_t at = 3;
    auto next = [&]() { return at < size ? data[at++] : uint8_t(0); };
    std::vector<RGBA> palette;
    for (int i = 0; i < colours; i++) palette.push_back(RGBA{next(), next(), next(), 255});
    ImageBuffer buf(w, h);
    for (RGBA* p = buf.Begin(); p != buf.End(); ++p) *p = palette[next() % palette.size()];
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
    // At most 16 colours: every one is kept exactly.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) Check(gif.pixels[size_t(y * w + x)] == img[y][x], "encoders: GIF pixel differs");

    Check(!Encode(img, ChartFormat::JPG).empty() && !Encode(img, ChartFormat::PDF).empty(),
          "encoders: JPG or PDF empty");
    return 0;
}

}  // namespace bp::fuzz
