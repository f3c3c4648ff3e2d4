#include "framework/gui/chartfile.h"

#include <QBuffer>
#include <QIODevice>
#include <cctype>
#include <new>

#include "framework/gui/chartencoders.h"
#include "framework/gui/replacefile.h"

namespace bp {

namespace {

// Passes writes on to another device. A write that cannot get its memory (a QBuffer growing its array)
// fails as any failed write does and is noted, instead of throwing through an encoder's C library or
// Qt's image and PDF writers, which are built without exceptions and would leak or end the program.
class NoThrowDevice : public QIODevice {
public:
    explicit NoThrowDevice(QIODevice& target) : m_target(target) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    bool Failed() const { return m_failed; }
    bool OutOfMemory() const { return m_outOfMemory; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        try {
            const qint64 n = m_target.write(data, len);
            m_failed = m_failed || n != len;
            return n;
        } catch (const std::bad_alloc&) {
            m_failed = m_outOfMemory = true;
            return -1;
        }
    }

private:
    QIODevice& m_target;
    bool m_failed = false;
    bool m_outOfMemory = false;
};

std::string FormatName(ChartFormat f) {
    std::string name = ChartFormatExt(f);
    for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

Status EncodeOn(QIODevice& out, const Image& img, ChartFormat f) {
    switch (f) {
    case ChartFormat::JPG: return EncodeJpg(out, img);
    case ChartFormat::PDF: return EncodePdf(out, img);
    case ChartFormat::PNG: return EncodePng(out, img);
    case ChartFormat::GIF: return EncodeGif(out, img);
    }
    return Status::Error("unknown chart format");
}

}  // namespace

Status NotEnoughMemory(ChartFormat f) {
    return Status::Error("not enough memory to encode the chart as " + FormatName(f));
}

Status EncodeChart(QIODevice& out, const Image& img, ChartFormat f) {
    try {
        if (img.IsEmpty()) return Status::Error("the chart image is empty");
        NoThrowDevice device(out);
        Status encoded = EncodeOn(device, img, f);
        if (device.OutOfMemory()) return NotEnoughMemory(f);
        // Qt's PDF writer does not tell of a failed write; the device does.
        if (encoded.ok() && device.Failed()) return Status::Error(FormatName(f) + ": the data cannot be written");
        return encoded;
    } catch (const std::bad_alloc&) {
        return NotEnoughMemory(f);
    }
}

Result<QByteArray> EncodeChartBytes(const Image& img, ChartFormat f) {
    try {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (Status encoded = EncodeChart(buffer, img, f); !encoded.ok()) return encoded;
        buffer.close();
        return bytes;
    } catch (const std::bad_alloc&) {
        return NotEnoughMemory(f);
    }
}

Status WriteChartFile(const std::string& path, const Result<QByteArray>& encoded) {
    Status written = encoded.ok() ? ReplaceFile(path, encoded.value().constData(), size_t(encoded.value().size()))
                                  : encoded.status();
    if (!written.ok()) return Status::Error(path + ": " + written.message());
    return {};
}

Status WriteChartFile(const std::string& path, const Image& img, ChartFormat f) {
    return WriteChartFile(path, EncodeChartBytes(img, f));
}

}  // namespace bp
