// Charts written as PNG, decoded by libpng's reader: every pixel of every chart kind comes back as
// drawn, and the same chart gives the same bytes each time it is encoded.
#include <gtest/gtest.h>

#include <QBuffer>
#include <string>
#include <vector>

#include "charts/chartpage.h"
#include "framework/gui/chartfile.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"
#include "tests/framework/gui/pngdecode.h"

using namespace bp;
using bp::test::Why;

namespace {

std::string Encode(const Image& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_EQ(Why(EncodeChart(buffer, img, ChartFormat::PNG)), "");
    return std::string(bytes.constData(), size_t(bytes.size()));
}

TEST(PngCharts, EveryKindDecodesToItsPixelsAndEncodesAlike) {
    std::vector<float> rose(52, 0.0f), roseCsv(40, 0.0f), diurnal(28), monthly(16), distribution(29);
    rose[3] = roseCsv[3] = diurnal[3] = monthly[3] = distribution[3] = 6.84f;
    for (int j = 0; j < 16; j++) {
        rose[size_t(4 + j)] = float(j % 5 + 1) / 48;
        rose[size_t(36 + j)] = float((j * 7) % 5 + 1) / 48;
        roseCsv[size_t(8 + 2 * j)] = float(j % 4 + 2);
        roseCsv[size_t(9 + 2 * j)] = float(j % 3 + 1);
    }
    for (int k = 4; k < 28; k++) diurnal[size_t(k)] = 4.0f + float(k % 9) * 0.7f;
    for (int k = 4; k < 16; k++) monthly[size_t(k)] = 5.0f + float(k % 5) * 0.9f;
    distribution[5] = 7.5f;  // Weibull C
    distribution[6] = 2.1f;  // Weibull K
    for (int j = 0; j < 22; j++) distribution[size_t(7 + j)] = float(j < 12 ? j : 22 - j) / 80;
    struct Case {
        ChartKind kind;
        const std::vector<float>& values;
        int width;
        bool shadow;
    } cases[] = {
        {ChartKind::Rose, rose, 1200, false},
        {ChartKind::RoseCsv, roseCsv, 1000, true},
        {ChartKind::Diurnal, diurnal, 1200, true},
        {ChartKind::Monthly, monthly, 1200, false},
        {ChartKind::Distribution, distribution, 1200, true},
        {ChartKind::Rose, rose, 1001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << test::KindName(c.kind) << " at width " << c.width);
        ChartInput in;
        in.values = c.values;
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
        std::copy(img.Begin(), img.Begin() + img.GetLength(), copy.Begin());
        EXPECT_TRUE(Encode(Image(std::move(copy))) == bytes);
    }
}

}  // namespace
