// Prints a SHA-256 checksum of every chart kind in every format, drawn from the sample tables, one
// line per chart: "<checksum>  <chart file name>". Two builds that print the same lines write the same
// bytes; run it before and after a change that must not alter any chart, and compare with diff.
// A PDF's creation date is blanked before hashing (nothing else in it changes between runs).
// With an output folder, every chart is also written there, to be looked at.
//
//   chart_checksums [examples folder] [output folder]

#include <QByteArray>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "charts/anychart.h"
#include "charts/chartname.h"
#include "charts/chartpage.h"
#include "framework/gui/chartfile.h"
#include "tables/table.h"

using namespace bp;

namespace {

// A comma-separated rose point of 16 sectors made from a dBase rose point: columns 0 to 7 as they
// are, then per sector its energy share in percent and a frequency value.
std::vector<float> CsvRoseValues(std::span<const float> rose) {
    std::vector<float> v(rose.begin(), rose.begin() + 8);
    for (int j = 0; j < 16; j++) {
        v.push_back(100.0f * rose[36 + j]);
        v.push_back(float(j % 5 + 1) * 2.5f);
    }
    return v;
}

std::string Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

void BlankCreationDate(QByteArray& pdf) {
    const QByteArray key = "/CreationDate (";
    qsizetype start = pdf.indexOf(key);
    if (start < 0) return;
    start += key.size();
    qsizetype end = pdf.indexOf(')', start);
    if (end > start) pdf.replace(start, end - start, QByteArray(end - start, '0'));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);  // draws off-screen only; needs no display
    QGuiApplication app(argc, argv);
    const std::string folder = argc > 1 ? argv[1] : "examples";
    const std::string outFolder = argc > 2 ? argv[2] : "";
    const ChartFormat formats[] = {ChartFormat::JPG, ChartFormat::PDF, ChartFormat::PNG, ChartFormat::GIF};
    int failures = 0;
    for (const ChartKindInfo& k : ChartKinds()) {
        // Each kind is drawn from the sample table named after its path word; the comma-separated rose,
        // which no path chooses, from the wind rose's points.
        const bool csv = k.kind == ChartKind::RoseCsv;
        const std::string table = std::string(csv ? "ROSE" : k.pathWord) + "_80m.dbf";
        const std::string path = folder + "/" + table;
        DbfLoad load = LoadDbfFile(path);
        if (!load.points.ok()) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), load.points.message().c_str());
            return 1;
        }
        const PointTable& t = load.points.value();
        for (int i : {0, t.Count() / 2, t.Count() - 1}) {
            for (int width : {1000, 1200}) {
                for (bool shadow : {false, true}) {
                    std::vector<float> values(t.Values(i).begin(), t.Values(i).end());
                    if (csv) values = CsvRoseValues(values);
                    ChartInput in;
                    in.values = values;
                    in.latitude = t.Position(i).y;
                    in.longitude = t.Position(i).x;
                    in.width = width;
                    in.hubHeight = values[2];
                    in.shadow = shadow;
                    in.colEnergy = shadow ? Color(0, 128, 0) : Color(0, 0, 255);
                    Result<Image> chart = RenderChartOfKind(k.kind, in);
                    const std::string title = (csv ? std::string("ROSECSV") : ForceExt(table, "")) + "_w" +
                                              std::to_string(width) + (shadow ? "_shadow" : "");
                    for (ChartFormat f : formats) {
                        std::string name = ChartFilePath(".", title, f, in.latitude, in.longitude).substr(2);
                        if (!chart.ok()) {
                            std::fprintf(stderr, "%s: %s\n", name.c_str(), chart.message().c_str());
                            failures++;
                            continue;
                        }
                        Result<QByteArray> encoded = EncodeChartBytes(chart.value(), f);
                        if (!encoded.ok()) {
                            std::fprintf(stderr, "%s: %s\n", name.c_str(), encoded.message().c_str());
                            failures++;
                            continue;
                        }
                        if (!outFolder.empty()) {
                            if (Status saved = WriteChartFile(outFolder + "/" + name, encoded); !saved.ok()) {
                                std::fprintf(stderr, "%s\n", saved.message().c_str());
                                failures++;
                            }
                        }
                        QByteArray bytes = encoded.value();
                        if (f == ChartFormat::PDF) BlankCreationDate(bytes);
                        std::printf("%s  %s\n", Hex(bytes).c_str(), name.c_str());
                    }
                }
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
