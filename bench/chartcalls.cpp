#include "bench/chartcalls.h"

#include <QBuffer>
#include <chrono>

#include "charts/chartname.h"
#include "charts/distribution.h"
#include "charts/diurnal.h"
#include "charts/rose.h"
#include "framework/gui/chartfile.h"

namespace bp::bench {

namespace {

// One adapter per chart kind.
Result<Image> Rose(const ChartInput& in) { return RenderRose(in); }
Result<Image> Diurnal(const ChartInput& in) { return RenderDiurnal(in); }
Result<Image> Monthly(const ChartInput& in) { return RenderMonthly(in); }
Result<Image> Distribution(const ChartInput& in) { return RenderDistribution(in); }

}  // namespace

const char* KindName(Kind k) {
    switch (k) {
    case Kind::Rose: return "rose";
    case Kind::Diurnal: return "diurnal";
    case Kind::Monthly: return "monthly";
    case Kind::Distribution: return "distribution";
    }
    return "";
}

std::string ChartTablePath(const std::string& folder, Kind k) {
    switch (k) {
    case Kind::Rose: return folder + "/ROSE_200.dbf";
    case Kind::Diurnal: return folder + "/DIURNAL_200.dbf";
    case Kind::Monthly: return folder + "/MONTHLY_200.dbf";
    case Kind::Distribution: return folder + "/DISTRIBUTION_200.dbf";
    }
    return {};
}

Result<Image> RenderKind(Kind k, const ChartInput& in) {
    switch (k) {
    case Kind::Rose: return Rose(in);
    case Kind::Diurnal: return Diurnal(in);
    case Kind::Monthly: return Monthly(in);
    case Kind::Distribution: return Distribution(in);
    }
    return Status::Error("unknown chart kind");
}

Result<QByteArray> EncodeImage(const Image& img, ChartFormat f) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (Status s = EncodeChart(buffer, img, f); !s.ok()) return s;
    buffer.close();
    return bytes;
}

Status WriteImage(const std::string& path, const Image& img, ChartFormat f) { return WriteChartFile(path, img, f); }

std::string ChartPath(const std::string& outDir, const std::string& title, ChartFormat f, double latitude,
                      double longitude) {
    return ChartFilePath(outDir, title, f, latitude, longitude);
}

AllChartsEnd WriteAll(Kind k, const PointTable& table, int count, int width, ChartFormat f, const std::string& outDir,
                      const std::string& title, int workers, std::atomic<long long>& drawNs) {
    const ChartKind kind = k == Kind::Rose ? ChartKind::Rose : ChartKind::Diurnal;  // only the height counts here
    AllChartsJob job;
    job.count = count;
    job.render = [&](int i) {
        const auto t0 = std::chrono::steady_clock::now();
        Result<Image> chart = RenderKind(k, InputOf(table, i, width));
        drawNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
        return chart;
    };
    job.path = [&](int i) {
        const Pointf p = table.Position(i);
        return ChartFilePath(outDir, title, f, p.y, p.x);
    };
    job.format = f;
    job.imageBytes = size_t(width) * size_t(ChartHeight(kind, width)) * 4;
    job.workers = workers;
    return WriteAllCharts(job);
}

ChartInput InputOf(const PointTable& table, int i, int width) {
    ChartInput in;
    in.values = table.Values(i);
    const Pointf position = table.Position(i);
    in.latitude = position.y;
    in.longitude = position.x;
    in.width = width;
    in.hubHeight = table.Values(0).size() > 2 ? double(table.Values(0)[2]) : 0.0;
    in.sectors = 16;
    return in;
}

}  // namespace bp::bench
