#include "charts/allcharts.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <vector>

#include "framework/gui/chartfile.h"
#include "utility/cpus.h"

namespace bp {

namespace {

// The failure the exception being handled stands for.
Status Caught() {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return Status::Error(kChartOutOfMemory);
    } catch (const std::exception& e) {
        return Status::Error(e.what());
    } catch (...) {
        return Status::Error("An unknown exception");
    }
}

// A chart in flight: its point and, once made, why it could not be drawn or its encoding (the encoded
// bytes or the encoder's reason). It starts out of memory, so that a drawing that fails to allocate
// even its reason still ends with one.
struct Task {
    explicit Task(int i) : point(i) {}
    const int point;
    bool done = false;
    Status drawn = Status::Error(kChartOutOfMemory);
    Result<QByteArray> encoded = Status::Error(kChartOutOfMemory);
};

// Draws and encodes the task's chart. An exception ends as the task's failure, never beyond it.
void Make(const AllChartsJob& job, Task& task) noexcept {
    try {
        Result<Image> chart = job.render(task.point);
        task.drawn = chart.status();
        if (chart.ok()) task.encoded = EncodeChartBytes(chart.value(), job.format);
    } catch (...) {
        try {
            task.drawn = Caught();
        } catch (...) {
            // Not even the reason could be had: the task keeps the one it started with.
        }
    }
}

// Writes a made chart as its point's file and tells `written`; the failure as WriteChartFile gives it.
Status WriteMade(const AllChartsJob& job, const Task& task) {
    if (!task.drawn.ok()) return task.drawn;
    const std::string path = job.path(task.point);
    if (Status s = WriteChartFile(path, task.encoded); !s.ok()) return s;
    if (job.written) job.written(task.point, path);
    return {};
}

// The charts in flight, in point order, at most `inFlight` of them: the front one is the next to be
// written. Workers take the first task no one has taken; the writer waits for the front task (or, with
// no worker, makes it itself), writes it, and puts the next point at the back. So the front task is
// always being made or about to be, and the run moves on; the memory held is that of the tasks in
// flight.
class Pool {
public:
    Pool(const AllChartsJob& job, size_t inFlight) : m_job(job), m_inFlight(inFlight) {}

    /// A worker: makes tasks until the writer has stopped it.
    void Work(std::stop_token stop) {
        std::unique_lock lock(m_lock);
        while (m_changed.wait(lock, stop, [&] { return m_nextTake < m_nextAdd; }) && !stop.stop_requested()) {
            Task& task = m_tasks[size_t(m_nextTake++ - m_tasks.front().point)];
            lock.unlock();
            Make(m_job, task);
            lock.lock();
            task.done = true;
            m_changed.notify_all();
        }
    }

    /// The writer, on the calling thread, with `workers` workers running.
    AllChartsEnd Write(int workers) {
        const int threads = std::max(workers, 1);
        for (int i = 0; i < m_job.count; i++) {
            Status s;
            try {
                s = WriteMade(m_job, Front(workers));
            } catch (...) {
                s = Caught();
            }
            std::lock_guard lock(m_lock);
            if (!s.ok()) {
                // No worker takes another task; those being made end with their workers.
                m_nextAdd = m_nextTake;
                return {i, s, threads};
            }
            m_tasks.pop_front();
        }
        return {m_job.count, {}, threads};
    }

private:
    // Fills the charts in flight up to their number and returns the front one once it is made.
    Task& Front(int workers) {
        std::unique_lock lock(m_lock);
        while (m_tasks.size() < m_inFlight && m_nextAdd < m_job.count) m_tasks.emplace_back(m_nextAdd++);
        Task& front = m_tasks.front();
        if (workers == 0) {
            m_nextTake++;
            lock.unlock();
            Make(m_job, front);
            return front;
        }
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return front.done; });
        return front;
    }

    const AllChartsJob& m_job;
    const size_t m_inFlight;
    std::mutex m_lock;
    std::condition_variable_any m_changed;  // a task added or made, or the run stopped
    // The charts in flight. A deque: adding at the back and removing the front leave every other task
    // where it is, so a worker makes its task outside the lock.
    std::deque<Task> m_tasks;
    int m_nextAdd = 0;   // the point the next task added is for
    int m_nextTake = 0;  // the point of the first task no one has taken
};

// Under a limit on the address space (ulimit -v), each worker takes room beyond its image: its stack
// (8 MiB) and, with glibc, a malloc arena of its own (64 MiB reserved). fontconfig, which every worker
// calls as it loads its own fonts, dereferences a failed allocation, so the workers stay within half of
// the room left and leave the rest to the libraries. No limit: no bound.
int WorkersTheRoomHolds(size_t imageBytes) {
    constexpr size_t kWorkerRoom = size_t(72) << 20;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT_MAX;
    size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1) pages = 0;
        std::fclose(statm);
    }
    const size_t mapped = pages * size_t(sysconf(_SC_PAGESIZE));
    const size_t room = size_t(limit.rlim_cur) > mapped ? (size_t(limit.rlim_cur) - mapped) / 2 : 0;
    return int(std::min<size_t>(room / (kWorkerRoom + imageBytes), INT_MAX));
}

}  // namespace

AllChartsEnd WriteAllCharts(const AllChartsJob& job) {
    // Charts in flight: each holds one image while it is drawn and encoded, then its encoded bytes (less
    // than the image for every chart we draw), so the memory holds this many; always at least one.
    const size_t fit = job.imageBytes > 0 ? std::max<size_t>(job.memory / job.imageBytes, 1) : SIZE_MAX;
    int wanted = job.workers > 0 ? job.workers : std::min(UsableCpuCount(), WorkersTheRoomHolds(job.imageBytes));
    wanted = int(std::min<size_t>({size_t(std::max(wanted, 0)), size_t(std::max(job.count, 0)), fit}));
    if (wanted <= 1) wanted = 0;  // one worker would draw while the calling thread waits: it draws itself

    // Each worker may have one chart drawn and one waiting to be written.
    Pool pool(job, wanted > 0 ? std::min<size_t>(fit, 2 * size_t(wanted)) : 1);
    std::vector<std::jthread> workers;  // after the pool: stopped and joined before it goes
    try {
        workers.reserve(size_t(wanted));
        for (int k = 0; k < wanted; k++)
            if (std::jthread t = job.startThread([&pool](std::stop_token stop) { pool.Work(stop); }); t.joinable())
                workers.push_back(std::move(t));
    } catch (...) {
        // A thread that cannot start (std::system_error): the run goes on with those that did.
    }
    return pool.Write(int(workers.size()));
}

}  // namespace bp
