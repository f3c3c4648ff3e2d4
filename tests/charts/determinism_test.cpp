// Every chart kind written twice in every format: PNG, JPG and GIF files must be byte-identical, and
// PDFs identical apart from the text of their creation date.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "charts/anychart.h"
#include "charts/chartpage.h"
#include "framework/core/chartformat.h"
#include "framework/gui/chartfile.h"
#include "tests/charts/chartfixture.h"
#include "tests/common/why.h"

using namespace bp;
using bp::test::Why;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Blanks the text of the PDF's creation date, "/CreationDate (D:...)", keeping the length; counts the
// dates blanked so that a PDF without one cannot pass unnoticed.
int BlankCreationDate(QByteArray& pdf) {
    static const QByteArray key = "/CreationDate";
    int blanked = 0;
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + 1)) {
        qsizetype open = pdf.indexOf('(', at + key.size());
        qsizetype close = open < 0 ? -1 : pdf.indexOf(')', open);
        if (close < 0) break;
        for (qsizetype i = open + 1; i < close; i++) pdf[i] = '0';
        blanked++;
    }
    return blanked;
}

// The first offset where a and b differ, for the failure message.
qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
    qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; i++)
        if (a[i] != b[i]) return i;
    return n;
}

TEST(Determinism, EveryKindInEveryFormatWritesTheSameFileTwice) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const test::SamplePoint& p : test::SamplePoints()) {
        ChartInput in;
        in.values = p.values;
        in.latitude = 40.25;
        in.longitude = -75.5;
        in.hubHeight = 80;
        in.shadow = true;
        for (ChartFormat f : {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF}) {
            SCOPED_TRACE(std::string(test::KindName(p.kind)) + " as " + ChartFormatExt(f));
            QByteArray files[2];
            for (int run = 0; run < 2; run++) {
                // Each run renders afresh, so that state kept between renders would show.
                Result<Image> chart = RenderChartOfKind(p.kind, in);
                ASSERT_EQ(Why(chart), "");
                QString path = dir.filePath(QString("run%1.%2").arg(run).arg(ChartFormatExt(f)));
                ASSERT_EQ(Why(WriteChartFile(path.toStdString(), chart.value(), f)), "");
                files[run] = ReadAll(path);
                ASSERT_FALSE(files[run].isEmpty());
            }
            if (f == ChartFormat::PDF) {
                EXPECT_EQ(BlankCreationDate(files[0]), 1);
                EXPECT_EQ(BlankCreationDate(files[1]), 1);
            }
            ASSERT_EQ(files[0].size(), files[1].size());
            EXPECT_TRUE(files[0] == files[1])
                << "first difference at byte " << FirstDifference(files[0], files[1]) << ": \""
                << files[0].mid(FirstDifference(files[0], files[1]), 40).toStdString() << "\"";
        }
    }
}

}  // namespace
