// "All" when something gives way: a worker thread that cannot start, a renderer or a callback that
// throws, an allocation that fails on a worker, an address-space limit, a single usable CPU. Each run
// must end as the run on the calling thread alone ends, with its files and its message, never in
// std::terminate or a crash.
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "charts/allcharts.h"
#include "charts/chartname.h"
#include "charts/rose.h"
#include "framework/core/format.h"
#include "tests/common/child.h"
#include "tests/common/rose_points.h"
#include "utility/cpus.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

// The files of a folder by name, with their bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[e.path().filename().string()] = bytes.str();
    }
    return files;
}

class WriteAll : public testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/bp-allcharts-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr) << std::strerror(errno);
        dir = name;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A job of the roses of `values` at `width` pixels as PNG, written into the folder `name` (made anew).
    AllChartsJob RoseJob(const std::string& name, const std::vector<std::vector<float>>& values, int width = 1000) {
        const fs::path out = dir / name;
        fs::remove_all(out);
        fs::create_directories(out);
        AllChartsJob job;
        job.count = int(values.size());
        job.render = [&values, width](int i) {
            ChartInput in;
            in.values = values[size_t(i)];
            in.latitude = values[size_t(i)][1];
            in.longitude = values[size_t(i)][0];
            in.width = width;
            return RenderRose(in);
        };
        job.path = [out, &values](int i) {
            return ChartFilePath(out.string(), "R", ChartFormat::PNG, values[size_t(i)][1], values[size_t(i)][0]);
        };
        job.format = ChartFormat::PNG;
        job.imageBytes = size_t(width) * size_t(width) * 4;
        return job;
    }

    // The files of the job's first n points, run on the calling thread alone into the folder "one".
    std::map<std::string, std::string> OneThreadFiles(const std::vector<std::vector<float>>& values, int n) {
        AllChartsJob job = RoseJob("one", values);
        job.workers = 1;
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_TRUE(end.status.ok()) << end.status.message();
        std::map<std::string, std::string> files = Files(dir / "one");
        for (int i = n; i < job.count; i++) files.erase(fs::path(job.path(i)).filename().string());
        return files;
    }

    fs::path dir;
};

TEST_F(WriteAll, AWorkerThatCannotStartLeavesTheRunToThoseThatDid) {
    const auto values = RoseValues(8);
    const auto expected = OneThreadFiles(values, 8);
    for (int startable : {0, 1, 3}) {
        SCOPED_TRACE(Format("%d of 4 workers start", startable));
        AllChartsJob job = RoseJob("out", values);
        job.workers = 4;
        int started = 0;
        std::set<std::thread::id> starters;
        job.startThread = [&](std::function<void(std::stop_token)> work) {
            if (started == startable) throw std::system_error(EAGAIN, std::generic_category(), "planted");
            started++;
            std::jthread thread(std::move(work));
            starters.insert(thread.get_id());
            return thread;
        };
        std::mutex lock;
        std::set<std::thread::id> drawers;
        auto render = job.render;
        job.render = [&, render](int i) {
            {
                std::lock_guard l(lock);
                drawers.insert(std::this_thread::get_id());
            }
            return render(i);
        };
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_TRUE(end.status.ok()) << end.status.message();
        EXPECT_EQ(end.written, 8);
        EXPECT_EQ(end.threads, std::max(startable, 1));
        EXPECT_EQ(started, startable);
        // The workers that started drew every chart; with none, the calling thread did.
        EXPECT_EQ(drawers, startable ? starters : std::set<std::thread::id>{std::this_thread::get_id()});
        EXPECT_TRUE(Files(dir / "out") == expected);
    }
}

TEST_F(WriteAll, AnExceptionEndsTheRunAtItsPointAsAMessage) {
    const auto values = RoseValues(10);
    enum Where { Render, Path, Written };
    struct Case {
        Where where;
        bool outOfMemory;  // std::bad_alloc, or else std::runtime_error("planted failure")
        const char* message;
        int files;  // files on disk: the points before 5, and 5 itself when `written` throws
    } cases[] = {{Render, false, "planted failure", 5},
                 {Render, true, kChartOutOfMemory, 5},
                 {Path, false, "planted failure", 5},
                 {Written, false, "planted failure", 6},
                 {Written, true, kChartOutOfMemory, 6}};
    for (const Case& c : cases) {
        const auto expected = OneThreadFiles(values, c.files);
        for (int workers : {1, 4}) {
            SCOPED_TRACE(Format("case %d, %s, %d workers", int(c.where), c.message, workers));
            AllChartsJob job = RoseJob("out", values);
            job.workers = workers;
            auto raise = [&c] {
                if (c.outOfMemory) throw std::bad_alloc();
                throw std::runtime_error("planted failure");
            };
            auto render = job.render;
            auto path = job.path;
            if (c.where == Render)
                job.render = [&, render](int i) { return i == 5 ? (raise(), render(i)) : render(i); };
            if (c.where == Path) job.path = [&, path](int i) { return i == 5 ? (raise(), path(i)) : path(i); };
            if (c.where == Written)
                job.written = [&](int i, const std::string&) {
                    if (i == 5) raise();
                };
            AllChartsEnd end = WriteAllCharts(job);
            EXPECT_EQ(end.written, 5);
            EXPECT_EQ(end.status.message(), c.message);
            EXPECT_TRUE(Files(dir / "out") == expected);
        }
    }
}

TEST_F(WriteAll, AFailedAllocationOnAWorkerEndsAsOnOneThread) {
    if (ChildPart() == "limited") {
        const auto values = RoseValues(8);
        struct Case {
            const char* what;
            std::function<Result<Image>(int i, const std::function<Result<Image>(int)>& render)> from3;
            const char* message;
        } cases[] = {
            {"the chart image at 10000 pixels",
             [&values](int i, const auto&) {
                 ChartInput in;
                 in.values = values[size_t(i)];
                 in.width = 10000;
                 return RenderRose(in);
             },
             "Not enough memory for a chart image of 10000 x 10000 pixels (400 MB)"},
            {"a gigabyte beside the renderer",
             [](int i, const auto& render) {
                 // Called, not a new-expression, so that the compiler cannot leave it out.
                 ::operator delete(::operator new(size_t(1) << 30));
                 return render(i);
             },
             kChartOutOfMemory},
        };
        const auto expected = OneThreadFiles(values, 3);
        LimitAddressSpace(size_t(256) << 20);
        for (const Case& c : cases) {
            for (int workers : {1, 4}) {
                SCOPED_TRACE(Format("%s, %d workers", c.what, workers));
                AllChartsJob job = RoseJob("out", values);
                job.workers = workers;
                job.memory = SIZE_MAX;  // the workers draw at once: the address space alone refuses
                auto render = job.render;
                job.render = [&, render](int i) { return i < 3 ? render(i) : c.from3(i, render); };
                AllChartsEnd end = WriteAllCharts(job);
                EXPECT_EQ(end.written, 3);
                EXPECT_EQ(end.status.message(), c.message);
                EXPECT_TRUE(Files(dir / "out") == expected);
            }
        }
        return;
    }
    ChildEnd end = RunPartInChild("limited");
    EXPECT_TRUE(ChildPassed(end)) << "exit " << end.code << ", signal " << end.signal << "\n" << end.output;
}

// Under an address-space limit (ulimit -v) every worker takes room for its stack and its allocator;
// too many of them once left fontconfig, as a worker loaded its fonts, without memory, and it crashed.
TEST_F(WriteAll, UnderAnAddressSpaceLimitEveryChartIsWritten) {
    if (ChildPart() == "limited") {
        const auto values = RoseValues(12);
        LimitAddressSpace(size_t(224) << 20);
        AllChartsJob job = RoseJob("out", values, 1200);
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_TRUE(end.status.ok()) << end.status.message();
        EXPECT_EQ(end.written, 12);
        AllChartsJob one = RoseJob("one1200", values, 1200);
        one.workers = 1;
        EXPECT_TRUE(WriteAllCharts(one).status.ok());
        EXPECT_TRUE(Files(dir / "out") == Files(dir / "one1200"));
        return;
    }
    ChildEnd end = RunPartInChild("limited");
    EXPECT_TRUE(ChildPassed(end)) << "exit " << end.code << ", signal " << end.signal << "\n" << end.output;
}

TEST_F(WriteAll, WorkersAreTheCpusTheProcessMayRunOn) {
    const auto values = RoseValues(8);
    auto threadsOfARun = [&] {
        AllChartsJob job = RoseJob("out", values);
        AllChartsEnd end = WriteAllCharts(job);
        EXPECT_TRUE(end.status.ok()) << end.status.message();
        return end.threads;
    };
    if (ChildPart() == "one-cpu") {
        EXPECT_EQ(threadsOfARun(), 1);
        return;
    }
    EXPECT_EQ(threadsOfARun(), std::min(UsableCpuCount(), 8));
    // One CPU of those this process may run on.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    ASSERT_EQ(sched_getaffinity(0, sizeof cpus, &cpus), 0);
    ChildOptions options;
    while (!CPU_ISSET(++options.cpu, &cpus)) {}
    ChildEnd end = RunPartInChild("one-cpu", options);
    EXPECT_TRUE(ChildPassed(end)) << "exit " << end.code << ", signal " << end.signal << "\n" << end.output;
}

}  // namespace
