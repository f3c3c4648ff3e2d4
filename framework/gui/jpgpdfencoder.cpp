// The formats Qt writes: JPEG through its image writer, PDF through its PDF writer.

#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdlib>

#include "framework/gui/chartencoders.h"
#include "framework/gui/qtconv.h"

namespace bp {

namespace {

constexpr int kJpegQuality = 50;
constexpr int kPdfResolution = 600;  // pixels per inch

// Called through a volatile pointer so that the compiler keeps an allocation that is only tested.
void* (*volatile tryAllocate)(size_t) = std::malloc;

// Qt's PDF writer copies the image into planes of its own before it compresses them: colour (3 bytes
// a pixel) and alpha (1 byte), then a buffer for the compressed colour plane of up to its size. Qt's
// drawing code is built without exceptions, so a refused allocation in there cannot be recovered from
// cleanly: whether that much memory can be had is tried first, and a chart that would not fit is
// refused before Qt begins.
bool RoomForQtsPdfImage(const Image& img) {
    const size_t pixels = img.GetLength();
    const size_t sizes[] = {3 * pixels, pixels, 3 * pixels + 3 * pixels / 100 + (size_t(1) << 20)};
    void* blocks[std::size(sizes)] = {};
    bool room = true;
    for (size_t i = 0; room && i < std::size(sizes); i++) room = (blocks[i] = tryAllocate(sizes[i])) != nullptr;
    for (void* block : blocks) std::free(block);
    return room;
}

}  // namespace

Status EncodeJpg(QIODevice& out, const Image& img) {
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(ToQImage(img))) return Status::Error(FromQString(writer.errorString()));
    return {};
}

Status EncodePdf(QIODevice& out, const Image& img) {
    if (!RoomForQtsPdfImage(img)) return NotEnoughMemory(ChartFormat::PDF);
    QPdfWriter pdf(&out);
    pdf.setResolution(kPdfResolution);
    // One page of the image's size in points (72 per inch), without margins.
    QSizeF points(img.GetWidth() * 72.0 / kPdfResolution, img.GetHeight() * 72.0 / kPdfResolution);
    QPageLayout layout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point, QMarginsF(0, 0, 0, 0));
    if (!pdf.setPageLayout(layout)) return Status::Error("the PDF page size cannot be set");
    QPainter painter;
    if (!painter.begin(&pdf)) return Status::Error("the PDF document cannot be started");
    // Without this hint Qt embeds images as JPEG. The image is handed over in place: Qt reads its
    // pixels without a copy of its own format.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.drawImage(QRect(0, 0, img.GetWidth(), img.GetHeight()), ToQImage(img));
    if (!painter.end()) return Status::Error("the PDF document cannot be finished");
    return {};
}

}  // namespace bp
