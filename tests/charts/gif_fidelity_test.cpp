// Charts written as GIF against the same charts written as PNG: the GIF, decoded by giflib, must show
// every colour the chart draws exactly; only antialiased text edges may differ.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <set>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "framework/core/draw.h"
#include "framework/core/format.h"
#include "framework/gui/chartfile.h"
#include "framework/gui/imagedraw.h"
#include "framework/gui/qtconv.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"
#include "tests/framework/gui/gifdecode.h"

using namespace bp;
using bp::test::Why;

namespace {

// One chart kind with a point it can draw.
struct Chart {
    ChartKind kind;
    std::vector<float> values;
    int sectors = 16;
};

std::vector<Chart> Charts() {
    std::vector<Chart> charts;
    for (test::SamplePoint& p : test::SamplePoints()) charts.push_back({p.kind, std::move(p.values)});
    return charts;
}

uint32_t Key(const RGBA& p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

std::string Text(const RGBA& p) { return Format("(%d, %d, %d)", p.r, p.g, p.b); }

// The colours a chart draws: page, fills, outlines, lines and text ink, recorded with the real text
// sizes so that the geometry (and with it the bar shading) is that of the rendered image.
std::set<uint32_t> DrawnColours(const Chart& chart, const ChartInput& in) {
    RecordingDraw rec([](const std::string& text, const Font& font) { return GetTextSize(text, font); });
    EXPECT_EQ(Why(test::DrawChart(chart.kind, rec, in)), "");
    std::set<uint32_t> colours;
    for (const DrawOp& op : rec.ops)
        for (Color c : {op.color, op.outline})
            if (!c.IsNull()) colours.insert(Key(ToRGBA(c)));
    return colours;
}

std::string ReadAll(const std::string& path) {
    QFile f(ToQString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray a = f.readAll();
    return std::string(a.constData(), size_t(a.size()));
}

TEST(GifCharts, EqualThePngExceptAtAntialiasedEdges) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string dir = FromQString(tmp.path());
    // Every kind at a small width; larger widths have more colours (the bar shading has a colour per
    // column of half a bar), up to the largest image Qt's PNG reader takes by default.
    struct Case {
        int chart, width;
    } cases[] = {{0, 1000}, {1, 1200}, {2, 1000}, {3, 1200}, {4, 1000}, {0, 5000}, {2, 6000}, {4, 6000}};
    const std::vector<Chart> charts = Charts();
    for (const Case& c : cases) {
        const Chart& chart = charts[size_t(c.chart)];
        SCOPED_TRACE(testing::Message() << test::KindName(chart.kind) << " at width " << c.width);
        ChartInput in;
        in.values = chart.values;
        in.width = c.width;
        in.latitude = 40.125;
        in.longitude = -75.5;
        in.hubHeight = 80;
        in.shadow = true;
        in.sectors = chart.sectors;
        Result<Image> r = test::Render(chart.kind, in);
        ASSERT_TRUE(r.ok()) << r.message();
        const std::set<uint32_t> drawn = DrawnColours(chart, in);
        ASSERT_TRUE(drawn.count(Key(ToRGBA(in.colEnergy))));

        const std::string png = dir + "/chart.png", gif = dir + "/chart.gif";
        ASSERT_EQ(Why(WriteChartFile(png, r.value(), ChartFormat::PNG)), "");
        ASSERT_EQ(Why(WriteChartFile(gif, r.value(), ChartFormat::GIF)), "");
        QImage pngImage(ToQString(png));
        ASSERT_FALSE(pngImage.isNull());
        const Image ref = FromQImage(pngImage);
        const test::DecodedGif decoded = test::DecodeGif(ReadAll(gif));
        ASSERT_EQ(decoded.error, "");
        ASSERT_EQ(Size(decoded.width, decoded.height), ref.GetSize());
        ASSERT_EQ(decoded.pixels.size(), ref.GetLength());

        EXPECT_EQ(ToColor(decoded.pixels[0]), White);
        const int w = ref.GetWidth(), h = ref.GetHeight();
        // A pixel is an edge pixel when one of its eight neighbours has another colour in the PNG.
        auto edge = [&](int x, int y) {
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) {
                    int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && !(ref[ny][nx] == ref[y][x])) return true;
                }
            return false;
        };
        size_t differing = 0, energy = 0, wrongDrawn = 0, wrongInside = 0;
        const uint32_t energyKey = Key(ToRGBA(in.colEnergy));
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                const RGBA& want = ref[y][x];
                const RGBA& got = decoded.pixels[size_t(y) * size_t(w) + size_t(x)];
                const uint32_t key = Key(want);
                energy += key == energyKey;
                if (got == want) continue;
                differing++;
                if (drawn.count(key) && wrongDrawn++ == 0)
                    ADD_FAILURE() << "drawn colour " << Text(want) << " at (" << x << ", " << y << ") became "
                                  << Text(got);
                if (!edge(x, y) && wrongInside++ == 0)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") inside an area of " << Text(want) << " became "
                                  << Text(got);
            }
        EXPECT_GT(energy, 0u);
        EXPECT_EQ(wrongDrawn, 0u) << "pixels of drawn colours changed";
        EXPECT_EQ(wrongInside, 0u) << "pixels away from any edge changed";
        EXPECT_LE(differing * 100, ref.GetLength()) << differing << " of " << ref.GetLength() << " pixels differ";
    }
}

}  // namespace
