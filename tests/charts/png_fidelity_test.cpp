// Charts written as PNG, decoded by libpng's reader: every pixel of every chart kind comes back as
// drawn, and the same chart gives the same bytes each time it is encoded.
#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "charts/chartkinds.h"
#include "charts/chartpage.h"
#include "framework/gui/chartfile.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"
#include "tests/framework/gui/pngdecode.h"

using namespace bp;
using bp::test::Why;

namespace {

// Encode writes the image through EncodeChart into an in-memory QBuffer and returns its bytes; a
// failed encode is recorded as a test failure, and whatever bytes were written are still returned.
std::string Encode(const Image& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(Why(EncodeChart(buffer, img, ChartFormat::PNG)), "");
    return std::string(bytes.constData(), size_t(bytes.size()));
}

TEST(PngCharts, EveryKindDecodesToItsPixelsAndEncodesAlike) {
    const std::vector<test::SamplePoint> points = test::SamplePoints();
    // valuesOf returns the values of the first sample point of the given kind and dereferences
    // find_if's result, so every kind in cases must appear among SamplePoints.
    auto valuesOf = [&](ChartKind kind) -> const std::vector<float>& {
        return std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.kind == kind; })->values;
    };
    struct Case {
        ChartKind kind;
        int width;
        bool shadow;
    } cases[] = {
        {ChartKind::Rose, 1200, false},    {ChartKind::RoseCsv, 1000, true},      {ChartKind::Diurnal, 1200, true},
        {ChartKind::Monthly, 1200, false}, {ChartKind::Distribution, 1200, true}, {ChartKind::Rose, 1001, true},
    };
    // Every kind that ChartKinds lists must be drawn by at least one case, so a new kind without a
    // case fails here.
    for (const ChartKindInfo& k : ChartKinds())
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.kind == k.kind; }))
            << "no case draws the " << k.name;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << test::KindName(c.kind) << " at width " << c.width);
        ChartInput in;
        in.values = valuesOf(c.kind);
        in.width = c.width;
        in.latitude = 40.125;
        in.longitude = -75.5;
        in.hubHeight = 80;
        in.shadow = c.shadow;
        Result<Image> r = test::Render(c.kind, in);
        ASSERT_TRUE(r.ok()) << r.message();
        const Image& img = r.value();

        const std::string bytes = Encode(img);
        const test::DecodedPng png = test::DecodePng(bytes);
        ASSERT_EQ(png.error, "");
        // The encoder must write a non-interlaced PNG.
        EXPECT_EQ(png.interlace, 0);
        ASSERT_EQ(Size(png.width, png.height), img.GetSize());
        ASSERT_EQ(png.pixels.size(), img.GetLength());
        size_t differing = 0;
        for (size_t k = 0; k < img.GetLength(); k++)
            if (!(png.pixels[k] == img.Begin()[k]) && differing++ == 0)
                ADD_FAILURE() << "pixel " << k % size_t(img.GetWidth()) << ", " << k / size_t(img.GetWidth())
                              << " differs";
        EXPECT_EQ(differing, 0u);

        // A second encoding, of a copy of the pixels elsewhere in memory, gives the same file.
        ImageBuffer copy(img.GetSize());
        // The copy lives in its own ImageBuffer, so equal bytes show the encoding depends on the
        // pixel values alone, not on where they sit in memory.
        std::copy(img.Begin(), img.Begin() + img.GetLength(), copy.Begin());
        EXPECT_TRUE(Encode(Image(std::move(copy))) == bytes);
    }
}

}  // namespace
