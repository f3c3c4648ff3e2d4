// "All" on worker threads: the same files, byte for byte, as the charts written one after the other by
// "Plot", written in point order, and the same stop with the same message at the first chart that
// cannot be made or written, with nothing after it on disk; the charts drawn at once and the charts made
// ahead of the writer stay within the workers and the memory.
#include <gtest/gtest.h>
#include <QApplication>
#include <QRadioButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "app/grapher.h"
#include "charts/allcharts.h"
#include "charts/chartkinds.h"
#include "charts/chartname.h"
#include "charts/rose.h"
#include "framework/core/format.h"
#include "framework/gui/chartfile.h"
#include "tables/dbfwriter.h"
#include "tests/app/window_fixture.h"
#include "tests/common/rose_points.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The names of the files in a folder, sorted.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class AllParallel : public WindowTest {
protected:
    // A wind-rose table of n points on a diagonal; the points in `refused` hold a first frequency
    // fraction far beyond any share, which the rose refuses.
    fs::path RoseTable(int n, std::vector<int> refused) {
        std::vector<FieldDesc> fields = {NumericField("LON", 10, 4), NumericField("LAT", 10, 4),
                                         NumericField("HUB", 6, 1), NumericField("MEAN", 7, 3)};
        for (int k = 4; k < 52; k++) fields.push_back(NumericField(Format("C%d", k), 8, 4));
        fs::path path = dir / "ROSE_cases.dbf";
        std::ofstream out(path, std::ios::binary);
        DbfWriter w(out, fields, n);
        for (int i = 0; i < n; i++) {
            std::vector<double> v(52, 0.0625);
            v[0] = -3.0 - 0.018 * i;
            v[1] = 55.0 + 0.018 * i;
            v[2] = 80;
            v[3] = 7.5;
            v[4 + i % 16] = 0.125;  // every chart its own
            if (std::find(refused.begin(), refused.end(), i) != refused.end()) v[4] = 50;
            EXPECT_TRUE(w.Add(v));
        }
        EXPECT_TRUE(w.Finish());
        return path;
    }
    // "All" with the given worker threads into a new folder `name`; the messages it gave.
    std::vector<std::string> GenerateAll(Grapher& g, int workers, const fs::path& out) {
        fs::create_directories(out);
        g.m_sOutDir = out.string();
        g.m_nWorkers = workers;
        g.switchOne.Case(0)->click();
        MessageCatcher messages;
        g.gen.click();
        QApplication::processEvents();
        return messages.messages;
    }
};

TEST_F(AllParallel, ThreadsWriteTheBytesOfTheChartsPlottedOneAfterTheOther) {
    struct Case {
        const char* table;
        int format;  // case of the format switch: JPG, PDF, PNG, GIF
    } cases[] = {{"ROSE_80m.dbf", 2},
                 {"ROSE_80m.dbf", 3},
                 {"DIURNAL_80m.dbf", 0},
                 {"DISTRIBUTION_80m.dbf", 2},
                 {"MONTHLY_80m.dbf", 3}};
    for (const ChartKindInfo& k : ChartKinds()) {
        if (!k.pathWord) continue;  // the comma-separated rose: "All" of its tables is tested apart
        const std::string table = std::string(k.pathWord) + "_80m.dbf";
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.table == table; }))
            << "no case draws the " << k.name;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("%s, format case %d", c.table, c.format));
        fs::path work = dir / Format("%s_%d", fs::path(c.table).stem().string().c_str(), c.format);
        fs::create_directories(work);
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / c.table, work / c.table);
        Grapher g;
        Browse(g, work / c.table);
        ASSERT_GT(g.m_points.Count(), 4);
        g.m_nWidth.SetData(1000);
        g.switchFormat.Case(c.format)->click();
        // The reference: every point through Plot, the path of "One Point", in ascending order.
        fs::create_directories(work / "plot");
        g.m_sOutDir = (work / "plot").string();
        for (int i = 0; i < g.m_points.Count(); i++) ASSERT_TRUE(g.Plot(i, false).ok()) << i;
        for (int workers : {1, 3, 8}) {
            const std::string name = Format("threads%d", workers);
            EXPECT_TRUE(GenerateAll(g, workers, work / name).empty());
            ASSERT_EQ(Names(work / name), Names(work / "plot")) << workers;
            ASSERT_EQ(int(Names(work / name).size()), g.m_points.Count());
            for (const std::string& file : Names(work / "plot"))
                EXPECT_TRUE(Bytes(work / name / file) == Bytes(work / "plot" / file)) << workers << " " << file;
        }
    }
}

TEST_F(AllParallel, StopsAtTheFirstRefusedPointWithTheSameMessageAndNothingAfterIt) {
    // Points 5 and 9 are refused; the run stops at 5, whatever the workers drew beyond it.
    Grapher g;
    Browse(g, RoseTable(16, {5, 9}));
    ASSERT_EQ(g.m_points.Count(), 16);
    g.m_nWidth.SetData(1000);
    const std::string message =
        "The wind rose cannot draw column 4: 50 is not a sector fraction from -10 to 10"
        "\nPoint 5 (latitude 55.09, longitude -3.09): stopped after 5 of 16 charts.";
    for (int workers : {1, 4, 16}) {
        SCOPED_TRACE(workers);
        const std::string name = Format("threads%d", workers);
        EXPECT_EQ(GenerateAll(g, workers, dir / name), std::vector<std::string>{message});
        std::vector<std::string> expected;
        for (int i = 0; i < 5; i++)
            expected.push_back(Format("ROSE_cases_%.3f_%.3f.png", 55.0 + 0.018 * i, -3.0 - 0.018 * i));
        EXPECT_EQ(Names(dir / name), expected);
    }
}

// A job of n small wind roses written into dir, each by its own chart's path.
AllChartsJob RoseJob(const fs::path& dir, int n, const std::vector<std::vector<float>>& values) {
    AllChartsJob job;
    job.count = n;
    job.render = [&values](int i) {
        ChartInput in;
        in.values = values[size_t(i)];
        in.latitude = values[size_t(i)][1];
        in.longitude = values[size_t(i)][0];
        in.width = 1000;
        return RenderRose(in);
    };
    job.path = [dir, &values](int i) {
        return ChartFilePath(dir.string(), "R", ChartFormat::GIF, values[size_t(i)][1], values[size_t(i)][0]);
    };
    job.format = ChartFormat::GIF;
    job.imageBytes = 1000 * 1000 * 4;
    return job;
}

// A run's memory in chart images, its workers and the most charts of some kind that may be in it at once.
struct MemoryCase {
    size_t memory;
    int workers;
    int most;
};

// A job of n small wind roses written into a new folder out, by the given workers, within a memory that
// holds this many chart images (0: none) and a half: the encoded charts take a little room too.
AllChartsJob JobWithin(const fs::path& out, int n, const std::vector<std::vector<float>>& values, size_t images,
                       int workers) {
    fs::create_directories(out);
    AllChartsJob job = RoseJob(out, n, values);
    job.memory = images * job.imageBytes + (images ? job.imageBytes / 2 : 0);
    job.workers = workers;
    return job;
}

TEST_F(AllParallel, FilesAppearInPointOrderEvenWhenLaterChartsAreReadyFirst) {
    constexpr int n = 8;
    const auto values = RoseValues(n);
    AllChartsJob job = RoseJob(dir, n, values);
    // Point 0 is drawn only after point 3 is: the workers finish out of order.
    std::mutex lock;
    std::condition_variable cv;
    bool thirdDrawn = false;
    auto render = job.render;
    job.render = [&, render](int i) {
        if (i == 0) {
            std::unique_lock l(lock);
            cv.wait(l, [&] { return thirdDrawn; });
        }
        Result<Image> chart = render(i);
        if (i == 3) {
            std::lock_guard l(lock);
            thirdDrawn = true;
            cv.notify_all();
        }
        return chart;
    };
    job.workers = 4;
    std::vector<int> order;
    job.written = [&](int i, const std::string& path) {
        order.push_back(i);
        // Written: this point and those before it; nothing after it is on disk yet.
        EXPECT_EQ(int(Names(dir).size()), i + 1) << i;
        EXPECT_TRUE(fs::exists(path)) << i;
    };
    AllChartsEnd end = WriteAllCharts(job);
    EXPECT_TRUE(end.status.ok()) << end.status.message();
    EXPECT_EQ(end.written, n);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(AllParallel, AFileThatCannotBeWrittenStopsTheRunAsWriteChartFileSaysIt) {
    constexpr int n = 12;
    const auto values = RoseValues(n);
    fs::path out = dir / "out";
    fs::create_directories(out);
    AllChartsJob job = RoseJob(out, n, values);
    // Point 6 goes to a folder that does not exist.
    const fs::path missing = dir / "missing" / "R.gif";
    auto path = job.path;
    job.path = [&, path](int i) { return i == 6 ? missing.string() : path(i); };
    Result<Image> chart6 = job.render(6);
    ASSERT_TRUE(chart6.ok());
    const Status expected = WriteChartFile(missing.string(), chart6.value(), ChartFormat::GIF);
    ASSERT_FALSE(expected.ok());
    for (int workers : {1, 6}) {
        SCOPED_TRACE(workers);
        fs::remove_all(out);
        fs::create_directories(out);
        job.workers = workers;
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_EQ(end.written, 6);
        EXPECT_EQ(end.status.message(), expected.message());
        std::vector<std::string> first6;
        for (int i = 0; i < 6; i++) first6.push_back(fs::path(path(i)).filename().string());
        EXPECT_EQ(Names(out), first6);
        EXPECT_FALSE(fs::exists(dir / "missing"));
    }
}

// The memory caps the workers: no more charts are drawn at once than it holds.
TEST_F(AllParallel, ChartsDrawnAtOnceAreNoMoreThanTheMemoryHolds) {
    constexpr int n = 12;
    const auto values = RoseValues(n);
    // most: charts drawn at once, at most
    const MemoryCase cases[] = {{0, 8, 1}, {1, 8, 1}, {2, 8, 2}, {5, 3, 3}};
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(Format("memory %d images, %d workers", int(c.memory), c.workers));
        fs::path out = dir / Format("m%d_w%d", int(c.memory), c.workers);
        AllChartsJob job = JobWithin(out, n, values, c.memory, c.workers);
        std::atomic<int> now{0}, most{0};
        auto render = job.render;
        job.render = [&, render](int i) {
            const int k = ++now;
            int seen = most.load();
            while (k > seen && !most.compare_exchange_weak(seen, k)) {}
            Result<Image> chart = render(i);
            --now;
            return chart;
        };
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_TRUE(end.status.ok()) << end.status.message();
        EXPECT_EQ(int(Names(out).size()), n);
        EXPECT_LE(most.load(), c.most);
    }
}

// A slow writer (a slow disk) and fast workers: the charts made and not yet written stay within the
// charts in flight, twice the workers and no more than the memory holds, however far the workers could
// run ahead; without that bound the whole table's charts would wait in memory for the writer.
TEST_F(AllParallel, ChartsMadeAheadOfASlowWriterStayWithinTheBound) {
    constexpr int n = 16;
    const auto values = RoseValues(n);
    // most: charts made or being made and not yet written, at most
    const MemoryCase cases[] = {{100, 2, 4}, {100, 5, 10}, {3, 8, 3}};
    for (const MemoryCase& c : cases) {
        SCOPED_TRACE(Format("memory %d images, %d workers", int(c.memory), c.workers));
        AllChartsJob job =
            JobWithin(dir / Format("slow_m%d_w%d", int(c.memory), c.workers), n, values, c.memory, c.workers);
        std::mutex lock;
        std::condition_variable changed;
        int made = 0;  // charts whose drawing has ended
        int most = 0;  // charts made and not yet written, point i's among them, seen as point i is written
        job.render = [&](int) {
            ImageBuffer small(16, 16);  // a chart made at once
            std::lock_guard l(lock);
            made++;
            changed.notify_all();
            return Result<Image>(Image(std::move(small)));
        };
        job.written = [&](int i, const std::string&) {
            std::unique_lock l(lock);
            // The writer waits until the workers have made every chart the bound lets them make beyond
            // point i, then a while longer for one chart more, which only a run without the bound makes.
            changed.wait(l, [&] { return made >= std::min(n, i + c.most); });
            changed.wait_for(l, std::chrono::milliseconds(50), [&] { return made > i + c.most; });
            most = std::max(most, made - i);
        };
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_TRUE(end.status.ok()) << end.status.message();
        EXPECT_EQ(end.written, n);
        EXPECT_EQ(most, c.most);
    }
}

}  // namespace
