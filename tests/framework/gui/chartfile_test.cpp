/*
 * Tests encoding charts as JPG, PDF, PNG and GIF, and writing them to files. Generated images (a
 * few colours, a gradient, frequent and rare colours mixed, every alpha) are encoded with
 * EncodeChart or written with WriteChartFile. They are then read back with Qt, with the PNG and
 * GIF decoding helpers or with the poppler tools, to check pixels, chunks, palettes and page size.
 * The ChartFiles fixture gives each test a temporary folder; its entries show whether a new,
 * partial or temporary file was left behind. The failure cases expect the file's path, then the
 * system's or the format's reason.
 */
#include <gif_lib.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "framework/gui/chartfile.h"
#include "framework/gui/qtconv.h"
#include "tests/common/full_disk.h"
#include "tests/common/small_disk.h"
#include "tests/common/unprivileged.h"
#include "tests/common/why.h"
#include "tests/framework/gui/gifdecode.h"
#include "tests/framework/gui/pngdecode.h"

using namespace bp;
using bp::test::DecodedGif;
using bp::test::DecodedPng;
using bp::test::DecodeGif;
using bp::test::DecodePng;
using bp::test::Why;

namespace {

// An opaque image with a handful of colours: white, a black frame, blue and grey blocks.
Image FewColours(int cx = 64, int cy = 48) {
    ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            Color c = White;
            // With the default 64 x 48, the frame is black, columns 1 to 20 are blue (cx / 3 is
            // 21), and rows 1 to 23 of columns 21 to 62 are grey. That makes four colours, well
            // inside a GIF palette.
            if (x == 0 || y == 0 || x == cx - 1 || y == cy - 1)
                c = Black;
            else if (x < cx / 3)
                c = Color(10, 20, 200);
            else if (y < cy / 2)
                c = Color(128, 128, 128);
            b[y][x] = ToRGBA(c);
        }
    return Image(std::move(b));
}

// An opaque image with tens of thousands of colours (a smooth two-way gradient).
Image ManyColours(int cx = 300, int cy = 200) {
    ImageBuffer b(cx, cy);
    // Each channel scales its coordinate into 0..254: at 300 x 200, pixel (150, 100) is (127, 127,
    // 127) and pixel (299, 199) is (254, 252, 252).
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) b[y][x] = ToRGBA(Color(x * 255 / cx, y * 255 / cy, (x + y) * 255 / (cx + cy)));
    return Image(std::move(b));
}

// The colours of a chart with antialiased text: a page and filled areas (FewColours), 60 colours of
// three pixels each in vertical strips (as thin lines are; the rows they cross repeat) and 260 colours
// of one pixel each; 324 colours in all.
Image FrequentAndRareColours() {
    // The 240 x 160 page supplies the four colours of FewColours, each covering many pixels.
    Image page = FewColours(240, 160);
    ImageBuffer b(std::move(page));
    // Strip j sits in column 10 + (j % 20) * 10 and rows 100 + (j / 20) * 10 to two rows further,
    // so the 60 strips form three rows of twenty. Their colours (4j, 255 - 4j, 100) are all
    // different.
    for (int j = 0; j < 60; j++)
        for (int y = 0; y < 3; y++) b[100 + j / 20 * 10 + y][10 + j % 20 * 10] = ToRGBA(Color(4 * j, 255 - 4 * j, 100));
    // Pixel k goes to row 135, 145 or 155 (k / 100) and column 2 + (k % 100) * 2. Its 24-bit key
    // is split into red, green and blue, and the count test below confirms that the image holds
    // 324 distinct colours.
    for (int k = 0; k < 260; k++) {
        uint32_t key = uint32_t(k + 1) * 64499u & 0xFFFFFF;
        b[135 + k / 100 * 10][2 + k % 100 * 2] = ToRGBA(Color(int(key >> 16), int(key >> 8 & 255), int(key & 255)));
    }
    return Image(std::move(b));
}

// Returns an empty string when the file cannot be opened, so a missing file compares equal to an
// empty one.
std::string ReadAll(const std::string& path) {
    QFile f(ToQString(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QByteArray a = f.readAll();
    return std::string(a.constData(), size_t(a.size()));
}

// Reads the command's standard output through popen until it ends. An empty result means that
// popen failed or that the command printed nothing, which is how a missing tool is detected.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The value of a "Name:   value" line of pdfinfo's output.
std::string Field(const std::string& info, const std::string& name) {
    // Searching with a leading "\n" matches only at the start of a line. Skipping name.size() + 2
    // characters passes the newline, the name and the colon, and the spaces are skipped next:
    // "\nPages:          1\n" gives "1".
    size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos) return {};
    size_t start = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
}

// tmp is declared before dir, so the folder exists when dir is initialised from its path. The
// folder goes when the test's fixture is destroyed.
struct ChartFiles : testing::Test {
    QTemporaryDir tmp;
    std::string dir = FromQString(tmp.path());
    std::string Path(const std::string& name) const { return dir + "/" + name; }
    QStringList Entries() const {
        return QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Bytes 24 and 25 are the IHDR's bit depth and colour type: 8 bytes of signature, 4 of length, 4
// of chunk type, and 4 each for width and height come first.
TEST_F(ChartFiles, PngIs32BitAndLossless) {
    for (const Image& img : {FewColours(), ManyColours()}) {
        std::string path = Path("chart.png");
        ASSERT_EQ(Why(WriteChartFile(path, img, ChartFormat::PNG)), "");
        std::string bytes = ReadAll(path);
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[24], 8);  // IHDR bit depth
        EXPECT_EQ(bytes[25], 6);  // IHDR colour type: RGB with alpha, 32 bits per pixel
        QImageReader reader(ToQString(path));
        EXPECT_EQ(reader.format(), "png");
        QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << FromQString(reader.errorString());
        // A pixel-for-pixel round trip through Qt's reader shows that nothing was lost.
        EXPECT_TRUE(FromQImage(back) == img);
    }
}

// Every alpha from 0 to 255, each with colour bytes of its own, transparent pixels included: a file
// that keeps its pixels keeps these as they are.
Image AllAlphas(int cx = 71, int cy = 33) {
    // The alpha (x + y * cx) % 256 counts through every value: at 71 x 33, the 2343 pixels cover
    // all 256 alphas more than nine times, each with different colour bytes.
    ImageBuffer b(cx, cy);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
            b[y][x] = RGBA{uint8_t(x * 3), uint8_t(y * 7), uint8_t(x + y), uint8_t((x + y * cx) % 256)};
    return Image(std::move(b));
}

// Uses EXPECT rather than ASSERT, so a failed encoding is reported but still returns whatever
// bytes the buffer holds.
std::string EncodeToString(const Image& img, ChartFormat f) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    EXPECT_EQ(Why(EncodeChart(buf, img, f)), "");
    return std::string(buf.data().constData(), size_t(buf.data().size()));
}

// A PNG's chunks as (type, data), the image data (IDAT) chunks joined into one.
std::vector<std::pair<std::string, std::string>> PngChunks(const std::string& bytes) {
    std::vector<std::pair<std::string, std::string>> chunks;
    // Skips the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type, the
    // data and a 4-byte CRC, so the next chunk starts 12 + length further on. The loop stops when
    // fewer than 12 bytes remain.
    for (size_t at = 8; at + 12 <= bytes.size();) {
        const auto* u = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        const size_t length = size_t(u[0]) << 24 | size_t(u[1]) << 16 | size_t(u[2]) << 8 | u[3];
        std::string type = bytes.substr(at + 4, 4), data = bytes.substr(at + 8, length);
        // Joining the IDAT chunks lets two writers that split the same data differently still be
        // compared chunk by chunk.
        if (type == "IDAT" && !chunks.empty() && chunks.back().first == "IDAT")
            chunks.back().second += data;
        else
            chunks.emplace_back(type, data);
        at += 12 + length;
    }
    return chunks;
}

TEST_F(ChartFiles, PngDecodedByLibpngHasEveryPixelAsGiven) {
    // AllAlphas(1, 1) and AllAlphas(300, 1) add the edge cases of a single pixel and of a single
    // row.
    for (const Image& img : {FewColours(), ManyColours(), AllAlphas(), AllAlphas(1, 1), AllAlphas(300, 1)}) {
        SCOPED_TRACE(testing::Message() << img.GetWidth() << " x " << img.GetHeight());
        const std::string path = Path("chart.png");
        ASSERT_EQ(Why(WriteChartFile(path, img, ChartFormat::PNG)), "");
        const DecodedPng png = DecodePng(ReadAll(path));
        ASSERT_EQ(png.error, "");
        // Interlace method 0 means the rows are stored in order, not interlaced.
        EXPECT_EQ(png.interlace, 0);
        ASSERT_EQ(Size(png.width, png.height), img.GetSize());
        ASSERT_EQ(png.pixels.size(), img.GetLength());
        size_t differing = 0;
        // Counts every differing pixel instead of stopping at the first, so a failure shows how
        // much was lost.
        for (size_t k = 0; k < img.GetLength(); k++) differing += !(png.pixels[k] == img.Begin()[k]);
        EXPECT_EQ(differing, 0u);
    }
}

// Besides the image data, a chart's PNG has the chunks Qt's writer gives the same image: the header and
// the image's resolution.
TEST(EncodeChart, PngChunksBesidesTheDataAreThoseOfQtsWriter) {
    for (const Image& img : {FewColours(), AllAlphas()}) {
        QBuffer qt;
        qt.open(QIODevice::WriteOnly);
        // Qt's own PNG writer is the reference. Only the IDAT data are exempt from the comparison,
        // since the compression may differ.
        ASSERT_TRUE(QImageWriter(&qt, "png").write(ToQImage(img)));
        auto want = PngChunks(std::string(qt.data().constData(), size_t(qt.data().size())));
        auto got = PngChunks(EncodeToString(img, ChartFormat::PNG));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_EQ(got[i].first, want[i].first);
            if (got[i].first != "IDAT") {
                EXPECT_EQ(got[i].second, want[i].second) << got[i].first;
            }
        }
    }
}

// Two encodings of the same Image, and one of a copy in a separate buffer, must give the same
// bytes, so the output depends on the pixels alone. PDF is not in this list.
TEST(EncodeChart, SameImageSameBytes) {
    for (ChartFormat f : {ChartFormat::JPG, ChartFormat::PNG, ChartFormat::GIF}) {
        SCOPED_TRACE(ChartFormatExt(f));
        const Image img = ManyColours();
        const std::string first = EncodeToString(img, f);
        // The copy has the same pixels in a different buffer, so an output that varied with the
        // buffer would fail the first comparison.
        ImageBuffer copy(img.GetSize());
        std::copy(img.Begin(), img.Begin() + img.GetLength(), copy.Begin());
        EXPECT_TRUE(EncodeToString(Image(std::move(copy)), f) == first);
        EXPECT_TRUE(EncodeToString(img, f) == first);
    }
}

TEST_F(ChartFiles, JpegAtQuality50) {
    Image img = ManyColours();
    std::string path = Path("chart.jpg");
    ASSERT_EQ(Why(WriteChartFile(path, img, ChartFormat::JPG)), "");
    QImageReader reader(ToQString(path));
    EXPECT_EQ(reader.format(), "jpeg");
    QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    ASSERT_EQ(FromQSize(back.size()), img.GetSize());
    // At quality 50 libjpeg uses its standard luminance table unscaled: the DC entry is 16.
    std::string bytes = ReadAll(path);
    // The DQT marker is FF DB, followed by a 2-byte length. Then comes one byte with the entry
    // size in its high nibble and the table number in its low one, and then the table's first
    // entry, the DC one.
    size_t dqt = bytes.find("\xFF\xDB");
    ASSERT_NE(dqt, std::string::npos);
    EXPECT_EQ(bytes[dqt + 4], 0);  // table 0, 8-bit entries
    EXPECT_EQ(bytes[dqt + 5], 16);
    // The gradient survives closely.
    Image decoded = FromQImage(back);
    double err = 0;
    // The mean absolute difference in green must stay under 4 of 255.
    for (size_t k = 0; k < img.GetLength(); k++) err += std::abs(img.Begin()[k].g - decoded.Begin()[k].g);
    EXPECT_LT(err / double(img.GetLength()), 4.0);
}

// Packs red, green and blue into 24 bits and ignores alpha, so colours that differ only in alpha
// share a key.
uint32_t Key(const RGBA& p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

// Writes img as a GIF file and decodes the file with giflib.
DecodedGif WriteAndDecodeGif(const std::string& path, const Image& img) {
    std::string why = Why(WriteChartFile(path, img, ChartFormat::GIF));
    if (!why.empty()) {
        DecodedGif failed;
        failed.error = why;
        return failed;
    }
    DecodedGif gif = DecodeGif(ReadAll(path));
    // A pixel count that differs from the image's is turned into an error, so the callers' loops
    // over img.GetLength() never index past the decoded pixels.
    if (gif.error.empty() && gif.pixels.size() != img.GetLength()) gif.error = "wrong pixel count";
    return gif;
}

TEST_F(ChartFiles, GifExactPaletteForFewColours) {
    Image img = FewColours();
    DecodedGif gif = WriteAndDecodeGif(Path("chart.gif"), img);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 64);
    EXPECT_EQ(gif.height, 48);
    // -1 means the GIF has no transparent index; all four colours fit the palette exactly.
    EXPECT_EQ(gif.transparent, -1);
    EXPECT_TRUE(std::equal(gif.pixels.begin(), gif.pixels.end(), img.Begin()));
}

TEST_F(ChartFiles, GifQuantisedForManyColours) {
    Image img = ManyColours();
    DecodedGif gif = WriteAndDecodeGif(Path("chart.gif"), img);
    ASSERT_EQ(gif.error, "");
    // 256 colours for a smooth gradient: close on average, never far off.
    int worst = 0;
    double sum = 0;
    for (size_t k = 0; k < img.GetLength(); k++) {
        const RGBA &a = img.Begin()[k], &b = gif.pixels[k];
        // Each pixel's error is its worst channel difference.
        int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        worst = std::max(worst, d);
        sum += d;
        // ASSERT stops at the first pixel that does not come back opaque.
        ASSERT_EQ(b.a, 255);
    }
    EXPECT_LT(worst, 64);
    EXPECT_LT(sum / double(img.GetLength()), 16.0);
}

TEST_F(ChartFiles, GifKeepsFrequentColoursExactAndMapsRareOnesToTheNearest) {
    Image img = FrequentAndRareColours();
    std::map<uint32_t, int> count;
    // Counting the pixels of each colour gives the 324 distinct colours the image was built with,
    // and it tells frequent colours from one-pixel ones below.
    for (size_t k = 0; k < img.GetLength(); k++) count[Key(img.Begin()[k])]++;
    ASSERT_EQ(count.size(), 324u);
    DecodedGif gif = WriteAndDecodeGif(Path("chart.gif"), img);
    ASSERT_EQ(gif.error, "");
    EXPECT_EQ(gif.transparent, -1);
    // Squared distance in RGB, used to rank the palette entries.
    auto distance = [](const RGBA& a, int r, int g, int b) {
        return (a.r - r) * (a.r - r) + (a.g - g) * (a.g - g) + (a.b - b) * (a.b - b);
    };
    // Colours of more than one pixel stay; a one-pixel colour becomes its nearest table entry.
    int changed = 0, frequentChanged = 0, notNearest = 0;
    for (size_t k = 0; k < img.GetLength(); k++) {
        const RGBA &want = img.Begin()[k], &got = gif.pixels[k];
        ASSERT_EQ(got.a, 255);
        if (got == want) continue;
        changed++;
        // The post-increment compared with 0 reports only the first offending pixel while still
        // counting all of them.
        if (count[Key(want)] > 1 && frequentChanged++ == 0) ADD_FAILURE() << "pixel " << k << " of a frequent colour";
        int nearest = INT_MAX;
        // The smallest distance from the wanted colour to any palette entry. A pixel passes if its
        // decoded colour lies at that distance, so ties between entries are allowed.
        for (const GifColorType& c : gif.colours) nearest = std::min(nearest, distance(want, c.Red, c.Green, c.Blue));
        if (distance(want, got.r, got.g, got.b) != nearest && notNearest++ == 0)
            ADD_FAILURE() << "pixel " << k << " is not the nearest table entry";
    }
    EXPECT_EQ(frequentChanged, 0);
    EXPECT_EQ(notNearest, 0);
    // 256 table entries: the 64 colours of several pixels and 192 of the one-pixel colours.
    EXPECT_EQ(changed, 324 - 256);
}

TEST_F(ChartFiles, GifKeepsTransparentPixels) {
    // Kind 0 goes through the exact palette, kind 1 through keeping frequent colours, and kind 2
    // through quantising.
    for (int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind == 0 ? "exact" : kind == 1 ? "frequent colours" : "quantised");
        Image src = kind == 0 ? FewColours() : kind == 1 ? FrequentAndRareColours() : ManyColours();
        ImageBuffer b(std::move(src));
        // RGBA{} is fully transparent. The last pixel, with alpha 100, must decode transparent
        // too, since a GIF pixel is either its transparent index or opaque.
        b[5][7] = RGBA{};
        b[b.GetHeight() - 1][b.GetWidth() - 1] = RGBA{1, 2, 3, 100};
        Image img(std::move(b));
        DecodedGif gif = WriteAndDecodeGif(Path("chart.gif"), img);
        ASSERT_EQ(gif.error, "");
        EXPECT_GE(gif.transparent, 0);
        EXPECT_EQ(gif.pixels[size_t(5 * img.GetWidth() + 7)].a, 0);
        EXPECT_EQ(gif.pixels.back().a, 0);
        // Pixel 0 lies on the black frame or in the gradient's corner and must stay opaque.
        EXPECT_EQ(gif.pixels[0].a, 255);
    }
}

TEST_F(ChartFiles, PdfPageIsTheImageAt600Dpi) {
    ASSERT_FALSE(RunCommand("command -v pdfinfo pdfimages").empty())
        << "pdfinfo and pdfimages are missing (scripts/setup installs poppler-utils)";
    struct Case {
        int cx, cy;
        const char* pageSize;
    } cases[] = {{1200, 1200, "144 x 144 pts"}, {1200, 900, "144 x 108 pts"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageSize);
        std::string path = Path("chart.pdf");
        ASSERT_EQ(Why(WriteChartFile(path, ManyColours(c.cx, c.cy), ChartFormat::PDF)), "");
        std::string info = RunCommand("pdfinfo '" + path + "' 2>&1");
        EXPECT_EQ(Field(info, "Pages"), "1") << info;
        EXPECT_EQ(Field(info, "Page size"), c.pageSize) << info;
        // One image of the chart's own size, Flate-compressed ("image"), not JPEG ("jpeg").
        std::string list = RunCommand("pdfimages -list '" + path + "' 2>&1");
        int images = 0;
        char line[512];
        // Header lines and rule lines fail the nine-field sscanf and are skipped. The type must be
        // "image", so mask entries are not counted.
        for (FILE* f = fmemopen(list.data(), list.size(), "r"); f && fgets(line, sizeof line, f);) {
            int page = 0, num = 0, width = 0, height = 0;
            char type[32] = {}, color[32] = {}, enc[32] = {};
            int comp = 0, bpc = 0;
            if (std::sscanf(line, "%d %d %31s %d %d %31s %d %d %31s", &page, &num, type, &width, &height, color, &comp,
                            &bpc, enc) != 9 ||
                std::string(type) != "image")
                continue;
            images++;
            EXPECT_EQ(width, c.cx);
            EXPECT_EQ(height, c.cy);
            // pdfimages lists the encoding "image" for Flate or uncompressed data and "jpeg" for
            // DCT.
            EXPECT_STREQ(enc, "image") << list;
        }
        EXPECT_EQ(images, 1) << list;
    }
}

TEST_F(ChartFiles, ReplacesWithoutTemporaryFilesLeft) {
    std::string path = Path("chart.png");
    ASSERT_EQ(Why(WriteChartFile(path, ManyColours(), ChartFormat::PNG)), "");
    // The second write replaces the first, and only the final name may remain in the folder.
    ASSERT_EQ(Why(WriteChartFile(path, FewColours(), ChartFormat::PNG)), "");
    EXPECT_EQ(Entries(), QStringList{"chart.png"});
    EXPECT_TRUE(FromQImage(QImage(ToQString(path))) == FewColours());
    // A new file gets the usual permissions, not a temporary file's private ones.
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // umask can only be read by setting it, so it is set to 0 and then restored at once.
    mode_t mask = umask(0);
    umask(mask);
    // With a umask of 022, a new file must have mode 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(ChartFiles, UnwritablePlacesGiveTheFileAndTheReason) {
    // A plain file used as a folder in the path gives ENOTDIR.
    QFile plain(ToQString(Path("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        std::string path;
        const char* reason;
    } cases[] = {
        {Path("missing/chart.png"), "No such file or directory"},
        {Path("plain/chart.png"), "Not a directory"},
        {"/proc/breezeplot_chart.png", ""},  // any reason will do
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why = Why(WriteChartFile(c.path, FewColours(), ChartFormat::PNG));
        // rfind(..., 0) == 0 tests that the reason starts with the path and ": ".
        EXPECT_EQ(why.rfind(c.path + ": ", 0), 0u) << why;
        // Something must follow the prefix: the path alone with an empty reason fails.
        EXPECT_GT(why.size(), c.path.size() + 2);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_FALSE(QFile::exists(ToQString(c.path)));
    }
}

TEST_F(ChartFiles, ReadOnlyFolderAndFile) {
    // Permission bits do not stop root, so the checks run through AsUnprivilegedUser, which is
    // passed the fixture's folder.
    test::AsUnprivilegedUser(
        [&] {
            std::string ro = Path("ro");
            ASSERT_TRUE(QDir().mkdir(ToQString(ro)));
            // A 0555 folder refuses every new file, a temporary one included, so it must still be
            // empty after the failure.
            chmod(ro.c_str(), 0555);
            std::string why = Why(WriteChartFile(ro + "/chart.png", FewColours(), ChartFormat::PNG));
            EXPECT_EQ(why, ro + "/chart.png: Permission denied");
            EXPECT_EQ(QDir(ToQString(ro)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      QStringList());
            // Restored to 0755 so that the folder can be removed with the rest of the temporary
            // folder.
            chmod(ro.c_str(), 0755);

            std::string path = Path("chart.png");
            ASSERT_EQ(Why(WriteChartFile(path, FewColours(), ChartFormat::PNG)), "");
            // A 0444 file in a writable folder: the replacement must be refused, and the earlier
            // chart must stay.
            chmod(path.c_str(), 0444);
            why = Why(WriteChartFile(path, ManyColours(), ChartFormat::PNG));
            EXPECT_EQ(why, path + ": Permission denied");
            EXPECT_TRUE(FromQImage(QImage(ToQString(path))) == FewColours());
            EXPECT_EQ(Entries(), (QStringList{"chart.png", "ro"}));
        },
        dir);
}

TEST_F(ChartFiles, LongNamesLandWithoutTemporaryFilesLeft) {
    // Names up to the system's limit of 255 bytes land, also over an earlier file; one byte more is
    // refused by the system.
    for (size_t length = 240; length <= 256; length++) {
        SCOPED_TRACE(length);
        // length - 4 'w's plus ".gif" make a name of exactly length bytes: 255 gives 251 'w's.
        const std::string name = std::string(length - 4, 'w') + ".gif";
        const std::string path = Path(name);
        // Round 1 writes over the file of round 0, which tests replacing under a long name.
        for (int round = 0; round < 2; round++) {
            std::string why = Why(WriteChartFile(path, round == 0 ? ManyColours() : FewColours(), ChartFormat::GIF));
            // At 256 bytes the first round already fails, and no file, temporary or final, may
            // appear.
            if (length > 255) {
                EXPECT_EQ(why, path + ": File name too long");
                EXPECT_EQ(Entries(), QStringList());
                break;
            }
            ASSERT_EQ(why, "");
            EXPECT_EQ(Entries(), QStringList{ToQString(name)});
        }
        if (length <= 255) {
            // The file must hold the FewColours chart of round 1, not the gradient of round 0.
            DecodedGif gif = DecodeGif(ReadAll(path));
            ASSERT_EQ(gif.error, "");
            EXPECT_TRUE(std::equal(gif.pixels.begin(), gif.pixels.end(), FewColours().Begin()));
            // Removed so that the next length's check on Entries sees only its own file.
            ASSERT_TRUE(QFile::remove(ToQString(path)));
        }
    }
}

TEST_F(ChartFiles, FullDiskLeavesTheEarlierChartWhole) {
    std::string path = Path("chart");
    const std::string old = "the earlier chart";
    test::FullDisk disk;
    for (ChartFormat f : {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF}) {
        SCOPED_TRACE(ChartFormatExt(f));
        {
            // Each format starts from an earlier chart with known bytes, which must survive the
            // failed write.
            QFile file(ToQString(path));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old.data(), qint64(old.size()));
        }
        // Empty runs before the checks, so the assertions and the next round's write of the
        // earlier chart have room again.
        disk.Fill(2000);
        std::string why = Why(WriteChartFile(path, ManyColours(), f));
        disk.Empty();
        EXPECT_EQ(why.rfind(path + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(strerror(EFBIG)), std::string::npos) << why;
        EXPECT_EQ(ReadAll(path), old);
        EXPECT_EQ(Entries(), QStringList{"chart"});
    }
}

// A disk that really fills (ENOSPC) while the chart is written: one page is left free, so each
// format gets part of its file out before the write fails. The earlier chart stays whole, and neither
// the new one nor a temporary file is left beside it.
TEST(ChartFilesOnAFullDisk, LeaveTheEarlierChartWhole) {
    // A 1 MB disk of its own, so really filling it touches no other file system.
    test::OnASmallDisk(size_t(1) << 20, [](const std::string& folder) {
        const std::string path = folder + "/chart", old = "the earlier chart";
        for (ChartFormat f : {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF}) {
            SCOPED_TRACE(ChartFormatExt(f));
            {
                QFile file(ToQString(path));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(old.data(), qint64(old.size()));
            }
            // FillTheDisk leaves 4096 bytes free by way of a "filler" file, which the entry check
            // below expects.
            ASSERT_TRUE(test::FillTheDisk(folder, 4096));
            // Every format of this image takes more than the page left.
            EXPECT_EQ(Why(WriteChartFile(path, ManyColours(600, 400), f)), path + ": " + strerror(ENOSPC));
            EXPECT_EQ(ReadAll(path), old);
            EXPECT_EQ(QDir(ToQString(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      (QStringList{"chart", "filler"}));
            // Removing the filler frees the disk for the next format's earlier chart.
            ASSERT_TRUE(QFile::remove(ToQString(folder + "/filler")));
        }
    });
}

// A device that takes `room` bytes and then fails every write.
class ShortDevice : public QIODevice {
public:
    // Opened in the constructor, so EncodeChart receives a device that is already writable.
    explicit ShortDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override {
        // A write larger than the room left fails whole and returns -1; it is never half taken.
        if (len > m_room) return -1;
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

// A device that takes `room` bytes and then throws std::bad_alloc, as a QBuffer does when its array
// cannot grow.
class ThrowingDevice : public QIODevice {
public:
    explicit ThrowingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override {
        // Throws instead of returning -1, so an encoder's library sees the exception in the middle
        // of its write.
        if (len > m_room) throw std::bad_alloc();
        m_room -= len;
        return len;
    }

private:
    qint64 m_room;
};

const ChartFormat kFormats[] = {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF};

TEST(EncodeChart, DeviceFailuresAndEmptyImages) {
    for (ChartFormat f : kFormats) {
        SCOPED_TRACE(ChartFormatExt(f));
        // 100 bytes are less than any format's encoding of the gradient, so each must report a
        // failure.
        ShortDevice dev(100);
        EXPECT_NE(Why(EncodeChart(dev, ManyColours(), f)), "");
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        // A default Image is empty, and both entry points must give the same reason for it.
        EXPECT_EQ(Why(EncodeChart(buf, Image(), f)), "the chart image is empty");
        EXPECT_EQ(Why(EncodeChartBytes(Image(), f)), "the chart image is empty");
    }
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // A PDF written to a QBuffer must begin with the "%PDF" header.
    EXPECT_EQ(Why(EncodeChart(buf, FewColours(), ChartFormat::PDF)), "");
    EXPECT_TRUE(buf.data().startsWith("%PDF"));
}

// The output's memory refused at its start, in its middle and at its end: the format's reason, not an
// exception through the encoder's library.
TEST(EncodeChart, AnOutputThatCannotGrowIsNotEnoughMemory) {
    const Image img = ManyColours();
    for (ChartFormat f : kFormats) {
        // The full output's size is measured first, so the rooms 0, size / 2 and size - 1 fail at
        // the start, in the middle and at the last byte.
        const qint64 size = qint64(EncodeToString(img, f).size());
        for (qint64 room : {qint64(0), size / 2, size - 1}) {
            SCOPED_TRACE(testing::Message() << ChartFormatExt(f) << ", room " << room << " of " << size);
            ThrowingDevice dev(room);
            std::string why;
            EXPECT_NO_THROW(why = Why(EncodeChart(dev, img, f)));
            std::string name = ChartFormatExt(f);
            // The extension in upper case is the format's name in the reason: "jpg" gives "JPG".
            for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_EQ(why, "not enough memory to encode the chart as " + name);
        }
    }
}

TEST(EncodeChartBytes, AreTheBytesEncodeChartWrites) {
    for (ChartFormat f : {ChartFormat::JPG, ChartFormat::PNG, ChartFormat::GIF}) {
        SCOPED_TRACE(ChartFormatExt(f));
        // Encoding to bytes and encoding to a device must agree byte for byte.
        Result<QByteArray> bytes = EncodeChartBytes(FewColours(), f);
        ASSERT_EQ(Why(bytes), "");
        EXPECT_TRUE(std::string(bytes.value().constData(), size_t(bytes.value().size())) ==
                    EncodeToString(FewColours(), f));
    }
}

// An encoder's bare reason gets the file's name in front once, as the system's does; encoded bytes are
// written as they are.
TEST_F(ChartFiles, WriteChartFileNamesTheFileOnceForEitherReason) {
    const std::string path = Path("chart.png");
    // The overload that takes encoded bytes puts the path in front of a failing Result's reason,
    // and it creates no file.
    EXPECT_EQ(Why(WriteChartFile(path, Result<QByteArray>(Status::Error("the encoder's reason")))),
              path + ": the encoder's reason");
    EXPECT_EQ(Why(WriteChartFile(path, Image(), ChartFormat::PNG)), path + ": the chart image is empty");
    EXPECT_EQ(Entries(), QStringList());
    // 16 bytes with a NUL inside: the length given keeps the bytes after it, and so does
    // toStdString.
    const QByteArray bytes("any bytes\0at all", 16);
    ASSERT_EQ(Why(WriteChartFile(path, Result<QByteArray>(bytes))), "");
    EXPECT_EQ(ReadAll(path), bytes.toStdString());
    EXPECT_EQ(Entries(), QStringList{"chart.png"});
    const std::string missing = Path("missing/chart.png");
    // Writing bytes into a missing folder gives the system's reason after the path, as writing an
    // image does.
    EXPECT_EQ(Why(WriteChartFile(missing, Result<QByteArray>(bytes))), missing + ": No such file or directory");
}

// The extensions are lower case; the reasons use their upper-case form.
TEST(ChartFormat, Extensions) {
    EXPECT_STREQ(ChartFormatExt(ChartFormat::JPG), "jpg");
    EXPECT_STREQ(ChartFormatExt(ChartFormat::PDF), "pdf");
    EXPECT_STREQ(ChartFormatExt(ChartFormat::PNG), "png");
    EXPECT_STREQ(ChartFormatExt(ChartFormat::GIF), "gif");
}

}  // namespace
