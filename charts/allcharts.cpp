#include "charts/allcharts.h"

#include <QBuffer>
#include <QByteArray>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/gui/chartfile.h"

namespace bp {

namespace {

// A chart made ready for writing: its encoded bytes, or why it could not be drawn or encoded.
struct Made {
    QByteArray bytes;
    Status status;
    bool encodeFailed = false;  // the status is the encoder's and takes the file's path in front
    std::exception_ptr thrown;  // raised again on the calling thread, as if it had drawn the chart
};

Made Make(const AllChartsJob& job, int i) {
    Made made;
    try {
        Result<Image> chart = job.render(i);
        if (!chart.ok()) {
            made.status = chart.status();
            return made;
        }
        QBuffer buffer(&made.bytes);
        buffer.open(QIODevice::WriteOnly);
        if (Status encoded = EncodeChart(buffer, chart.value(), job.format); !encoded.ok()) {
            made.status = encoded;
            made.encodeFailed = true;
        }
    } catch (...) {
        made.thrown = std::current_exception();
    }
    return made;
}

// Writes point i's chart; its failure as WriteChartFile gives it.
Status Write(const AllChartsJob& job, int i, const Made& made, std::string& path) {
    if (made.thrown) std::rethrow_exception(made.thrown);
    if (!made.status.ok() && !made.encodeFailed) return made.status;
    path = job.path(i);
    if (!made.status.ok()) return Status::Error(path + ": " + made.status.message());
    return WriteFileReplacing(path, made.bytes.constData(), size_t(made.bytes.size()));
}

AllChartsEnd OneAfterTheOther(const AllChartsJob& job) {
    for (int i = 0; i < job.count; i++) {
        std::string path;
        if (Status s = Write(job, i, Make(job, i), path); !s.ok()) return {i, s};
        if (job.written) job.written(i, path);
    }
    return {job.count, {}};
}

// The state the workers and the writer share, under one lock. Workers take the points and start them in
// ascending order; a point starts when its image fits into the memory left, or when it is the next to
// be written, every point before it written and so nothing else held (so the run always moves on). Its
// memory is given back as it is encoded and then written.
class Workshop {
public:
    explicit Workshop(const AllChartsJob& job) : m_job(job) {}

    void Work() {
        for (;;) {
            int i;
            {
                std::unique_lock lock(m_lock);
                if (m_stop || m_claimed >= m_job.count) return;
                i = m_claimed++;
                m_moved.wait(lock, [&] {
                    return m_stop ||
                           (i == m_started && (i == m_nextWrite || m_used + m_job.imageBytes <= m_job.memory));
                });
                if (m_stop) return;
                m_started++;
                m_used += m_job.imageBytes;
            }
            Made made = Make(m_job, i);
            {
                std::lock_guard lock(m_lock);
                m_used -= m_job.imageBytes;
                m_used += size_t(made.bytes.size());
                m_made.emplace(i, std::move(made));
            }
            m_moved.notify_all();
        }
    }

    /// Point i's chart once a worker has made it.
    Made Take(int i) {
        std::unique_lock lock(m_lock);
        m_moved.wait(lock, [&] { return m_made.count(i) > 0; });
        auto found = m_made.find(i);
        Made made = std::move(found->second);
        m_made.erase(found);
        return made;
    }

    /// Point i's chart is written (or abandoned): its bytes are given back and the next point is in turn.
    void Done(int i, size_t bytes) {
        {
            std::lock_guard lock(m_lock);
            m_used -= bytes;
            m_nextWrite = i + 1;
        }
        m_moved.notify_all();
    }

    void Stop() {
        {
            std::lock_guard lock(m_lock);
            m_stop = true;
        }
        m_moved.notify_all();
    }

private:
    const AllChartsJob& m_job;
    std::mutex m_lock;
    std::condition_variable m_moved;  // a chart made, written, or the run stopped
    int m_claimed = 0;                // points given to workers: 0 .. m_claimed - 1
    int m_started = 0;                // points being drawn or done: 0 .. m_started - 1
    int m_nextWrite = 0;              // the point the writer waits for
    size_t m_used = 0;                // bytes of images in the making and of encoded charts
    bool m_stop = false;
    std::map<int, Made> m_made;  // made and not yet written
};

}  // namespace

AllChartsEnd WriteAllCharts(const AllChartsJob& job) {
    int workers = job.workers > 0 ? job.workers : int(std::max(1u, std::thread::hardware_concurrency()));
    workers = std::min(workers, job.count);
    if (workers <= 1) return OneAfterTheOther(job);

    Workshop shop(job);
    std::vector<std::thread> threads;
    threads.reserve(size_t(workers));
    for (int k = 0; k < workers; k++) threads.emplace_back([&shop] { shop.Work(); });
    AllChartsEnd end{job.count, {}};
    std::exception_ptr thrown;
    for (int i = 0; i < job.count; i++) {
        Made made = shop.Take(i);
        std::string path;
        Status s;
        try {
            s = Write(job, i, made, path);
        } catch (...) {
            thrown = std::current_exception();
        }
        if (thrown || !s.ok()) {
            end = {i, s};
            break;
        }
        shop.Done(i, size_t(made.bytes.size()));
        if (job.written) job.written(i, path);
    }
    shop.Stop();
    for (std::thread& t : threads) t.join();
    if (thrown) std::rethrow_exception(thrown);
    return end;
}

}  // namespace bp
