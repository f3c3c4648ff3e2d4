#include "framework/gui/chartfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gif_lib.h>
#include <png.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "framework/core/format.h"
#include "framework/gui/qtconv.h"

namespace bp {

namespace {

constexpr int kPdfResolution = 600;  // pixels per inch
constexpr int kJpegQuality = 50;

Status EncodeWithQt(QIODevice& out, const Image& img, const char* format, int quality) {
    QImageWriter writer(&out, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(ToQImage(img))) return Status::Error(FromQString(writer.errorString()));
    return {};
}

Status EncodePdf(QIODevice& out, const Image& img) {
    QPdfWriter pdf(&out);
    pdf.setResolution(kPdfResolution);
    // One page of the image's size in points (72 per inch), without margins.
    QSizeF points(img.GetWidth() * 72.0 / kPdfResolution, img.GetHeight() * 72.0 / kPdfResolution);
    QPageLayout layout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
    if (!pdf.setPageLayout(layout)) return Status::Error("the PDF page size cannot be set");
    QPainter painter;
    if (!painter.begin(&pdf)) return Status::Error("the PDF document cannot be started");
    // Without this hint Qt embeds images as JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRect(0, 0, img.GetWidth(), img.GetHeight()), ToQImage(img));
    if (!painter.end()) return Status::Error("the PDF document cannot be finished");
    return {};
}

// PNG settings, chosen by measurement on the charts at 1200 pixels: rows unfiltered (a chart is
// mostly runs of one colour and repeated rows, which deflate finds as they are) at zlib level 4
// encode in under half the time of libpng's default (adaptive filters, level 6), with files from 1 %
// smaller to 6 % larger.
constexpr int kPngLevel = 4;

// libpng's failures end in a longjmp back to EncodePng; the message is kept here for its status.
struct PngError {
    std::string message;
};

void PngFail(png_structp png, png_const_charp message) {
    static_cast<PngError*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void PngWarn(png_structp, png_const_charp) {}

// libpng output callback: the device is the write struct's io pointer.
void PngWrite(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (out->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the data cannot be written");
}

void PngFlush(png_structp) {}

// 8-bit RGBA (32 bits per pixel), not interlaced, with the resolution chunk Qt's writer gave charts.
Status EncodePng(QIODevice& out, const Image& img) {
    // The resolution as Qt sees the image, taken before the longjmp point: nothing with a destructor
    // may live between it and libpng's calls.
    int dpmX = 0, dpmY = 0;
    {
        const QImage qimage = ToQImage(img);
        dpmX = qimage.dotsPerMeterX();
        dpmY = qimage.dotsPerMeterY();
    }
    PngError error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngFail, PngWarn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Status::Error("out of memory for the PNG encoder");
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Status::Error("PNG: " + error.message);
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, png_uint_32(img.GetWidth()), png_uint_32(img.GetHeight()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (dpmX > 0 || dpmY > 0) png_set_pHYs(png, info, png_uint_32(dpmX), png_uint_32(dpmY), PNG_RESOLUTION_METER);
    png_set_compression_level(png, kPngLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(png, info);
    png_set_bgr(png);  // the pixels' bytes are blue, green, red, alpha
    for (int y = 0; y < img.GetHeight(); y++) png_write_row(png, reinterpret_cast<png_const_bytep>(img[y]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return {};
}

// giflib output callback: the device is the file's user data.
int GifWrite(GifFileType* gif, const GifByteType* data, int len) {
    auto* out = static_cast<QIODevice*>(gif->UserData);
    qint64 n = out->write(reinterpret_cast<const char*>(data), len);
    return n < 0 ? 0 : int(n);
}

bool Transparent(const RGBA& p) { return p.a < 128; }
uint32_t Key(const RGBA& p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; }

// The distinct colours of an image, each with a value (first its pixel count, then its palette
// index): an open-addressing table that doubles when half full.
class ColourTable {
public:
    ColourTable() { Resize(1024); }
    size_t Size() const { return m_size; }
    /// The value of colour key (24 bits), added with value 0 when new.
    size_t& operator[](uint32_t key) {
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
    /// The colours and their values, in no particular order.
    std::vector<std::pair<uint32_t, size_t>> Entries() const {
        std::vector<std::pair<uint32_t, size_t>> out;
        out.reserve(m_size);
        for (size_t i = 0; i < m_keys.size(); i++)
            if (m_keys[i] != kEmpty) out.emplace_back(m_keys[i], m_values[i]);
        return out;
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFF;  // no 24-bit colour
    // The slot holding key, or the empty slot where it belongs.
    size_t Slot(uint32_t key) const {
        const size_t mask = m_keys.size() - 1;
        // Fibonacci hashing: the top bits of the product depend on every bit of the key.
        size_t slot = uint32_t(key * 2654435761u) >> m_shift;
        while (m_keys[slot] != key && m_keys[slot] != kEmpty) slot = (slot + 1) & mask;
        return slot;
    }
    void Resize(size_t capacity) {  // a power of two from 2 to 2^31
        m_shift = 32;
        for (size_t c = capacity; c > 1; c >>= 1) m_shift--;
        std::vector<uint32_t> keys(capacity, kEmpty);
        std::vector<size_t> values(capacity);
        std::swap(keys, m_keys);
        std::swap(values, m_values);
        for (size_t i = 0; i < keys.size(); i++)
            if (keys[i] != kEmpty) {
                size_t slot = Slot(keys[i]);
                m_keys[slot] = keys[i];
                m_values[slot] = values[i];
            }
    }
    std::vector<uint32_t> m_keys;
    std::vector<size_t> m_values;
    size_t m_size = 0;
    int m_shift = 32;  // 32 - log2 of the capacity
};

// The palette and index rows of an image for GIF: its own colours when few of them cover nearly all
// pixels, quantised otherwise.
struct GifPicture {
    std::vector<GifColorType> colours;    // at most 256, the transparent entry last when present
    int transparent = -1;                 // index of the transparent entry, or -1
    ColourTable index;                    // colour -> palette index, when not quantised
    std::vector<GifPixelType> quantised;  // all index rows, when quantised
};

// Beyond this many distinct colours an image is taken for a photograph or a gradient.
constexpr size_t kMaxCountedColours = size_t(1) << 16;

// A pixel's four bytes as one word: equal words are equal pixels.
uint32_t Word(const RGBA* p) {
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The end of the run of pixels equal to *p, at most end.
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

// Counts the pixels of each distinct opaque colour into pic.index; false when there are more than
// kMaxCountedColours.
bool CountColours(const Image& img, GifPicture& pic, bool& hasTransparent, size_t& opaque) {
    hasTransparent = false;
    opaque = 0;
    const size_t width = size_t(img.GetWidth());
    // A chart repeats most rows many times over: each distinct row is counted once, times its repeats.
    auto countRow = [&](const RGBA* row, size_t repeats) {
        const RGBA* end = row + width;
        for (const RGBA* p = row; p != end;) {
            const RGBA* q = RunEnd(p, end);
            if (Transparent(*p)) {
                hasTransparent = true;
            } else {
                const size_t n = size_t(q - p) * repeats;
                opaque += n;
                pic.index[Key(*p)] += n;
                if (pic.index.Size() > kMaxCountedColours) return false;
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

GifColorType ToGifColour(uint32_t k) { return GifColorType{GifByteType(k >> 16), GifByteType(k >> 8), GifByteType(k)}; }

// Builds the palette from the colour counts: the most frequent colours exactly (ties by colour value),
// every other colour mapped to its nearest entry (squared RGB distance, ties to the more frequent).
// False when the mapped colours cover more than one opaque pixel in 16: such an image is better
// served by a quantiser that spreads its entries over all colours.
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

Status BuildGifPicture(const Image& img, GifPicture& pic) {
    bool hasTransparent = false;
    size_t opaque = 0;
    const size_t room = 256;
    if (CountColours(img, pic, hasTransparent, opaque) &&
        BuildFrequentPalette(pic, hasTransparent ? room - 1 : room, opaque)) {
        if (hasTransparent) {
            pic.transparent = int(pic.colours.size());
            pic.colours.push_back(GifColorType{255, 255, 255});
        }
        return {};
    }
    // Colours spread over the whole image: quantise the opaque colours to 256 (255 when one entry is
    // kept transparent).
    pic.index = ColourTable();
    pic.colours.clear();
    const size_t n = img.GetLength();
    std::vector<GifByteType> red(n), green(n), blue(n);
    const RGBA* p = img.Begin();
    for (size_t k = 0; k < n; k++) {
        red[k] = p[k].r;
        green[k] = p[k].g;
        blue[k] = p[k].b;
        hasTransparent = hasTransparent || Transparent(p[k]);
    }
    int size = hasTransparent ? 255 : 256;
    std::vector<GifColorType> map(256);
    pic.quantised.resize(n);
    if (GifQuantizeBuffer(unsigned(img.GetWidth()), unsigned(img.GetHeight()), &size, red.data(), green.data(),
                          blue.data(), pic.quantised.data(), map.data()) != GIF_OK)
        return Status::Error("the GIF colours cannot be reduced to 256");
    map.resize(size_t(size));
    pic.colours = std::move(map);
    if (hasTransparent) {
        pic.transparent = int(pic.colours.size());
        pic.colours.push_back(GifColorType{255, 255, 255});
        for (size_t k = 0; k < n; k++)
            if (Transparent(p[k])) pic.quantised[k] = GifPixelType(pic.transparent);
    }
    return {};
}

Status EncodeGif(QIODevice& out, const Image& img) {
    GifPicture pic;
    if (Status built = BuildGifPicture(img, pic); !built.ok()) return built;

    // The colour table size is a power of two from 2 to 256.
    int bits = 1;
    while ((1 << bits) < int(pic.colours.size())) bits++;
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map) return Status::Error("out of memory for the GIF colour table");
    std::fill(map->Colors, map->Colors + map->ColorCount, GifColorType{0, 0, 0});
    std::copy(pic.colours.begin(), pic.colours.end(), map->Colors);

    int error = 0;
    GifFileType* gif = EGifOpen(&out, GifWrite, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return Status::Error(std::string("GIF: ") + GifErrorString(error));
    }
    std::vector<GifPixelType> row(size_t(img.GetWidth()));
    bool ok = true;
    if (pic.transparent >= 0) EGifSetGifVersion(gif, true);
    ok = EGifPutScreenDesc(gif, img.GetWidth(), img.GetHeight(), bits, 0, map) == GIF_OK;
    if (ok && pic.transparent >= 0) {
        GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, pic.transparent};
        GifByteType ext[4];
        size_t len = EGifGCBToExtension(&gcb, ext);
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(len), ext) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, img.GetWidth(), img.GetHeight(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < img.GetHeight(); y++) {
        GifPixelType* line;
        if (!pic.quantised.empty()) {
            line = pic.quantised.data() + size_t(y) * size_t(img.GetWidth());
        } else {
            // A row equal to the one above has the same indices, which the row buffer still holds.
            const RGBA* s = img[y];
            const RGBA* end = s + img.GetWidth();
            if (y == 0 || std::memcmp(s, img[y - 1], row.size() * sizeof(RGBA)) != 0)
                for (const RGBA* p = s; p != end;) {
                    const RGBA* q = RunEnd(p, end);
                    const int index = Transparent(*p) ? pic.transparent : int(pic.index[Key(*p)]);
                    std::fill(row.begin() + (p - s), row.begin() + (q - s), GifPixelType(index));
                    p = q;
                }
            line = row.data();
        }
        ok = EGifPutLine(gif, line, img.GetWidth()) == GIF_OK;
    }
    if (!ok) error = gif->Error;
    int closeError = 0;
    if (EGifCloseFile(gif, &closeError) != GIF_OK && ok) {
        ok = false;
        error = closeError;
    }
    GifFreeMapObject(map);
    if (!ok) return Status::Error(std::string("GIF: ") + GifErrorString(error));
    return {};
}

}  // namespace

Status EncodeChart(QIODevice& out, const Image& img, ChartFormat f) {
    if (img.IsEmpty()) return Status::Error("the chart image is empty");
    switch (f) {
    case ChartFormat::JPG: return EncodeWithQt(out, img, "jpeg", kJpegQuality);
    case ChartFormat::PDF: return EncodePdf(out, img);
    case ChartFormat::PNG: return EncodePng(out, img);
    case ChartFormat::GIF: return EncodeGif(out, img);
    }
    return Status::Error("unknown chart format");
}

Status WriteFileReplacing(const std::string& path, const char* data, size_t size) {
    auto fail = [&](int err) { return Status::Error(path + ": " + std::strerror(err)); };
    struct stat target {};
    bool exists = stat(path.c_str(), &target) == 0;
    // A read-only file stays as it is, although renaming over it would succeed.
    if (exists && access(path.c_str(), W_OK) != 0) return fail(errno);

    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    // The temporary file is named "." + the chart's name + a unique suffix, with the chart's name cut
    // short where the whole would pass the folder's limit on names, so that it fits wherever the
    // chart's own name fits.
    long nameMax = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    if (nameMax <= 0) nameMax = NAME_MAX;
    std::string temp;
    int fd = -1;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; fd < 0 && attempt < 100; attempt++) {
        const std::string suffix = Format(".%d-%u.tmp", int(getpid()), counter++);
        const size_t room = size_t(std::max(0L, nameMax - 1 - long(suffix.size())));
        temp = folder + "." + name.substr(0, std::min(name.size(), room)) + suffix;
        // Mode 0666 so that the new chart gets the usual permissions under the user's umask.
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return fail(errno);
    }
    if (fd < 0) return fail(EEXIST);
    auto abandon = [&](int err) {
        if (fd >= 0) close(fd);
        unlink(temp.c_str());
        return fail(err);
    };
    if (exists && fchmod(fd, target.st_mode & 07777) != 0) return abandon(errno);
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon(n < 0 ? errno : EIO);
        data += n;
        size -= size_t(n);
    }
    int closed = close(fd);
    fd = -1;
    if (closed != 0) return abandon(errno);
    if (rename(temp.c_str(), path.c_str()) != 0) return abandon(errno);
    return {};
}

Status WriteChartFile(const std::string& path, const Image& img, ChartFormat f) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (Status encoded = EncodeChart(buffer, img, f); !encoded.ok())
            return Status::Error(path + ": " + encoded.message());
    }
    return WriteFileReplacing(path, bytes.constData(), size_t(bytes.size()));
}

}  // namespace bp
