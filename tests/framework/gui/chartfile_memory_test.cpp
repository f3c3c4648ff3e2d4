// Chart encoders under an address-space limit, in a child process each: a 10000-pixel chart whose
// encoding cannot get its memory (Qt's PDF planes, giflib's quantiser buffers, the output growing in
// memory under libpng and Qt's JPEG writer) ends with the format's reason, and no file is written.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

#include "framework/gui/chartfile.h"
#include "framework/gui/qtconv.h"
#include "tests/common/child.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::ChildEnd;
using bp::test::ChildFolder;
using bp::test::ChildOptions;
using bp::test::ChildPart;
using bp::test::Why;

namespace {

// 10000 x 10000 pixels of noise: more colours than a GIF palette counts, and output of several bytes a
// pixel as PNG and of more than 16 MB as JPEG, so that every encoder needs more than the limit leaves.
Image Noise() {
    const int side = 10000;
    ImageBuffer b(side, side);
    uint64_t s = 88172645463325252ull;  // xorshift64
    RGBA* p = b.Begin();
    for (size_t k = 0; k < b.GetLength(); k++) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        p[k] = RGBA{uint8_t(s), uint8_t(s >> 8), uint8_t(s >> 16), 255};
    }
    return Image(std::move(b));
}

// Every entry of a folder, hidden ones (a temporary file) included.
QStringList Entries(const std::string& folder) {
    return QDir(ToQString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

struct Case {
    ChartFormat format;
    const char* name;  // as the reason names it
} const kCases[] = {
    {ChartFormat::JPG, "JPG"}, {ChartFormat::PDF, "PDF"}, {ChartFormat::PNG, "PNG"}, {ChartFormat::GIF, "GIF"}};

TEST(ChartEncoders, OutOfMemoryIsTheFormatsReasonAndWritesNoFile) {
    const std::string part = ChildPart();
    if (!part.empty()) {
        const Case* c = std::find_if(std::begin(kCases), std::end(kCases),
                                     [&](const Case& k) { return part == ChartFormatExt(k.format); });
        ASSERT_NE(c, std::end(kCases)) << part;
        const ChartFormat f = c->format;
        const Image img = Noise();
        // Qt loads its JPEG plugin on first use: that happens before the limit.
        ImageBuffer small(8, 8);
        std::fill(small.Begin(), small.Begin() + small.GetLength(), RGBA{255, 255, 255, 255});
        ASSERT_EQ(Why(EncodeChartBytes(Image(std::move(small)), f)), "");
        const std::string reason = std::string("not enough memory to encode the chart as ") + c->name;
        const std::string path = ChildFolder() + "/chart." + ChartFormatExt(f);
        bp::test::LimitAddressSpace(size_t(16) << 20);
        EXPECT_EQ(Why(EncodeChartBytes(img, f)), reason);
        {
            QBuffer device;
            device.open(QIODevice::WriteOnly);
            EXPECT_EQ(Why(EncodeChart(device, img, f)), reason);
        }
        EXPECT_EQ(Why(WriteChartFile(path, img, f)), path + ": " + reason);
        EXPECT_EQ(Entries(ChildFolder()), QStringList());
        return;
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        ChildOptions options;
        options.folder = FromQString(folder.path());
        const ChildEnd end = bp::test::RunPartInChild(ChartFormatExt(c.format), options);
        EXPECT_TRUE(bp::test::ChildPassed(end)) << end.output;
        EXPECT_EQ(Entries(options.folder), QStringList());
    }
}

}  // namespace
