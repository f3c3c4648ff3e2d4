#include "tables/parallelparse.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>

namespace bp::dbf {

namespace {

// On threads, two blocks of about this many bytes: one read while the other is parsed.
constexpr size_t kParallelBlockBytes = 4 << 20;

// Threads that parse one block of records together with the calling thread. A block is cut into
// pieces that any thread takes as it comes free, so a thread the system leaves waiting holds up
// little; each piece is written into the slots of values the caller has made for its live records.
// Two blocks can be planned: the next one is planned while the current one is parsed.
class BlockParsers {
public:
    /// Up to threads - 1 threads of its own, as many as start; the caller is the last.
    BlockParsers(int threads, int recordLength, const std::vector<int>& lengths, const ThreadStarter& start)
        : m_recordLength(recordLength), m_lengths(lengths) {
        auto run = [this](std::stop_token stop) { Run(stop); };
        try {
            m_helpers.reserve(size_t(threads - 1));
            for (int t = 1; t < threads; t++) m_helpers.push_back(start ? start(run) : std::jthread(run));
        } catch (const std::system_error&) {
            // The system has no thread to spare: the threads started do the work.
        } catch (const std::bad_alloc&) {
            // Nor memory for one.
        }
        m_threads = m_helpers.size() + 1;
    }
    // The helpers are jthreads: each is asked to stop and joined as m_helpers goes, before the
    // mutex and condition variables they wait on.

    /// Cuts the n records at recs into the pieces of plan which (0 or 1, not the one being parsed).
    /// Returns how many records are live.
    size_t Plan(int which, const char* recs, size_t n) {
        std::vector<Piece>& pieces = m_pieces[which];
        size_t count = std::min(n, m_threads * kPiecesPerThread), live = 0;
        pieces.resize(count);
        for (size_t p = 0; p < count; p++) {
            Piece& piece = pieces[p];
            size_t first = n * p / count, last = n * (p + 1) / count;
            piece.recs = recs + first * size_t(m_recordLength);
            piece.n = last - first;
            piece.outOffset = live;
            live += LiveRecords(piece.recs, piece.n, m_recordLength);
        }
        return live;
    }
    /// Starts parsing plan which, its values written from out on.
    void Start(int which, float* out) {
        {
            std::unique_lock lock(m_mutex);
            m_idle.wait(lock, [&] { return m_busy == 0; });
            m_which = which;
            m_out = out;
            m_next.store(0);
            m_generation++;
        }
        m_wake.notify_all();
    }
    /// Parses pieces of the started block until none is left, waits until the other threads are
    /// done with theirs; rethrows what a piece threw.
    void Finish() {
        Work();
        {
            std::unique_lock lock(m_mutex);
            m_idle.wait(lock, [&] { return m_busy == 0; });
        }
        for (Piece& piece : m_pieces[m_which])
            if (piece.failure) std::rethrow_exception(std::exchange(piece.failure, nullptr));
    }

private:
    static constexpr size_t kPiecesPerThread = 4;

    struct Piece {
        const char* recs = nullptr;
        size_t n = 0;
        size_t outOffset = 0;
        std::exception_ptr failure;
    };

    // Takes pieces of the started block until none is left. The block's plan cannot change
    // meanwhile: Start waits until no thread is here.
    void Work() {
        std::vector<Piece>& pieces = m_pieces[m_which];
        for (;;) {
            size_t p = m_next.fetch_add(1);
            if (p >= pieces.size()) return;
            Piece& piece = pieces[p];
            try {
                ParseRecords(piece.recs, piece.n, m_recordLength, m_lengths,
                             m_out + piece.outOffset * m_lengths.size());
            } catch (...) {
                piece.failure = std::current_exception();
            }
        }
    }
    // A helper: works on each block started until its jthread is asked to stop.
    void Run(std::stop_token stop) {
        uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            if (!m_wake.wait(lock, stop, [&] { return m_generation != seen; })) return;
            seen = m_generation;
            m_busy++;
            lock.unlock();
            Work();
            lock.lock();
            if (--m_busy == 0) m_idle.notify_all();
        }
    }

    int m_recordLength;
    const std::vector<int>& m_lengths;
    size_t m_threads = 1;
    std::vector<Piece> m_pieces[2];
    // The started block; set by Start while no thread works on pieces.
    int m_which = 0;
    float* m_out = nullptr;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable_any m_wake;  // waits also end on a stop request
    std::condition_variable m_idle;
    uint64_t m_generation = 0;            // blocks started so far
    int m_busy = 0;                       // helpers working on pieces
    std::vector<std::jthread> m_helpers;  // last: stopped and joined first
};

// Makes n more slots at the end of values without moving those made before, which threads may be
// writing: only within its capacity, where resize never reallocates. False (nothing made) when the
// capacity is too small.
bool GrowInPlace(std::vector<float>& values, size_t n) {
    if (n > values.capacity() - values.size()) return false;
    const float* before = values.data();
    values.resize(values.size() + n);
    // Cannot fail as resize is specified; a moved array would leave the threads writing freed memory.
    if (values.data() != before) std::abort();
    return true;
}

}  // namespace

// The calling thread reads and plans the next block while the others parse the current one, then
// joins them; each piece goes into its own slots of values.
Status ReadRecordsParallel(Source& src, int count, int recordLength, const std::vector<int>& lengths, int threads,
                           int blockRecords, const ThreadStarter& start, std::vector<float>& values) {
    size_t columns = lengths.size();
    size_t perBlock =
        blockRecords > 0 ? size_t(blockRecords) : std::max<size_t>(1, kParallelBlockBytes / size_t(recordLength));
    perBlock = std::min(perBlock, size_t(count));
    std::vector<char> blocks[2];
    for (auto& b : blocks) b.resize(perBlock * size_t(recordLength));

    // Reads the next block into blocks[which]; the number of whole records read.
    int done = 0;
    auto readBlock = [&](int which) {
        size_t want = std::min(perBlock, size_t(count - done));
        size_t full = src.Read(blocks[which].data(), want * size_t(recordLength)) / size_t(recordLength);
        done += int(full);
        return std::pair{full, full < want};
    };

    BlockParsers parsers(threads, recordLength, lengths, start);
    int cur = 0;
    auto [full, shortRead] = done < count ? readBlock(cur) : std::pair{size_t(0), false};
    size_t live = full > 0 ? parsers.Plan(cur, blocks[cur].data(), full) : 0;
    bool made = false;  // the slots of the current block are made
    while (full > 0) {
        if (!made) values.resize(values.size() + live * columns);
        parsers.Start(cur, values.data() + values.size() - live * columns);
        // The next block is read and planned while this one is parsed; its slots are made then too
        // when that moves no value (it does not when the records were counted in advance). A failure
        // waits until the parsers stop.
        size_t nextFull = 0, nextLive = 0;
        bool nextShort = false;
        made = false;
        std::exception_ptr failure;
        try {
            if (!shortRead && done < count) {
                std::tie(nextFull, nextShort) = readBlock(1 - cur);
                if (nextFull > 0) nextLive = parsers.Plan(1 - cur, blocks[1 - cur].data(), nextFull);
                made = GrowInPlace(values, nextLive * columns);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        parsers.Finish();
        if (failure) std::rethrow_exception(failure);
        if (shortRead) break;
        cur = 1 - cur;
        full = nextFull;
        live = nextLive;
        shortRead = nextShort;
    }
    if (shortRead) return Status::Error(EndsEarly(done, count));
    return {};
}

}  // namespace bp::dbf
