#include "tables/table.h"

#include <locale.h>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "framework/core/format.h"
#include "utility/fields.h"

namespace bp {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------
// PointTable

PointTable::PointTable(std::vector<std::string> names, std::vector<float> values)
    : m_names(std::move(names)), m_values(std::move(values)) {
    m_count = m_names.empty() ? 0 : int(m_values.size() / m_names.size());
    m_values.resize(size_t(m_count) * m_names.size());
    PackPositions();
}

void PointTable::PackPositions() {
    const size_t cols = m_names.size();
    m_positions.assign(size_t(m_count) * 2, 0.0f);
    for (size_t i = 0; i < size_t(m_count); i++) {
        const float* row = m_values.data() + i * cols;
        if (cols > 0) m_positions[i * 2] = row[0];
        if (cols > 1) m_positions[i * 2 + 1] = row[1];
    }
}

std::span<const float> PointTable::Values(int i) const {
    size_t cols = m_names.size();
    return {m_values.data() + size_t(i) * cols, cols};
}

Pointf PointTable::Position(int i) const {
    std::span<const float> v = Values(i);
    return {v.size() > 0 ? double(v[0]) : 0.0, v.size() > 1 ? double(v[1]) : 0.0};
}

DataPoint PointTable::Point(int i) const { return {Position(i), Values(i)}; }

Status TableRefusal(std::string_view fileName, const std::string& problem) {
    return Status::Error(std::string(fileName) + ": " + problem);
}

// ---------------------------------------------------------------------------------------------
// Numbers

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// strtod in the "C" locale, for the rare texts from_chars reports out of the double range.
double StrtodC(std::string_view number) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string text(number);
    return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace

double ParseNumber(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && IsSpace(s[i])) i++;
    bool negative = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t start = i;
    // The digits are also gathered into an integer for the common short texts below.
    uint64_t mantissa = 0;
    for (; i < n && IsDigit(s[i]); i++) mantissa = mantissa * 10 + uint64_t(s[i] - '0');
    size_t digits = i - start, fraction = 0;
    if (i < n && s[i] == '.') {
        size_t j = i + 1;
        for (; j < n && IsDigit(s[j]); j++) mantissa = mantissa * 10 + uint64_t(s[j] - '0');
        fraction = j - i - 1;
        digits += fraction;
        if (digits > 0) i = j;
    }
    if (digits == 0) return 0;
    bool exponent = false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-')) j++;
        size_t expStart = j;
        while (j < n && IsDigit(s[j])) j++;
        if (j > expStart) {
            i = j;
            exponent = true;
        }
    }
    double v = 0;
    if (!exponent && digits <= 15) {
        // At most 15 digits are exact in a double, and so is 10^fraction: one division gives the
        // correctly rounded value, the same that a full conversion gives.
        static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        v = double(mantissa) / kPow10[fraction];
    } else {
        auto r = std::from_chars(s.data() + start, s.data() + i, v, std::chars_format::general);
        if (r.ec == std::errc::result_out_of_range) v = StrtodC(s.substr(start, i - start));
    }
    return negative ? -v : v;
}

float ParseFieldValue(std::string_view text) {
    double v = ParseNumber(text);
    // Halfway between FLT_MAX and the next power of two: from there on the float is infinite.
    constexpr double kOverflow = 0x1.ffffffp127;
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kMax = std::numeric_limits<float>::max();
    if (std::fabs(v) >= kOverflow) return v > 0 ? kInf : -kInf;
    if (std::fabs(v) > double(kMax)) return v > 0 ? kMax : -kMax;
    return static_cast<float>(v);
}

std::string ValueText(float v) { return FormatShortest(v); }

// ---------------------------------------------------------------------------------------------
// dBase reader

namespace {

// Where the reader takes its bytes from.
class Source {
public:
    virtual ~Source() = default;
    /// Reads up to n bytes; returns how many were read.
    virtual size_t Read(void* to, size_t n) = 0;
    /// Bytes left from the current position, when the source can tell.
    virtual std::optional<uint64_t> Remaining() = 0;
};

class BytesSource : public Source {
public:
    explicit BytesSource(std::string_view bytes) : m_bytes(bytes) {}
    size_t Read(void* to, size_t n) override {
        n = std::min(n, m_bytes.size() - m_pos);
        std::copy_n(m_bytes.data() + m_pos, n, static_cast<char*>(to));
        m_pos += n;
        return n;
    }
    std::optional<uint64_t> Remaining() override { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

class StreamSource : public Source {
public:
    explicit StreamSource(std::istream& in) : m_in(in) {}
    size_t Read(void* to, size_t n) override {
        m_in.read(static_cast<char*>(to), std::streamsize(n));
        return size_t(m_in.gcount());
    }
    std::optional<uint64_t> Remaining() override {
        std::streampos here = m_in.tellg();
        if (here == std::streampos(-1)) {
            m_in.clear();
            return std::nullopt;
        }
        m_in.seekg(0, std::ios::end);
        std::streampos end = m_in.tellg();
        m_in.clear();
        m_in.seekg(here);
        if (end == std::streampos(-1) || end < here) return std::nullopt;
        return uint64_t(end - here);
    }

private:
    std::istream& m_in;
};

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr unsigned char kTerminator = 0x0D;
constexpr char kDeleted = '*';
// Records are read in blocks of about this many bytes.
constexpr size_t kBlockBytes = 1 << 20;
// On threads, two blocks of about this many bytes: one read while the other is parsed.
constexpr size_t kParallelBlockBytes = 4 << 20;
// Tables with fewer bytes of records are parsed on one thread: starting threads would cost more.
constexpr uint64_t kParallelBytes = 1 << 20;

unsigned ReadUInt16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

// Parses the n records at recs into out, one float per field, skipping deleted records.
void ParseRecords(const char* recs, size_t n, int recordLength, const std::vector<int>& lengths, float* out) {
    for (size_t r = 0; r < n; r++) {
        const char* rec = recs + r * size_t(recordLength);
        if (rec[0] == kDeleted) continue;
        const char* field = rec + 1;
        for (int len : lengths) {
            *out++ = ParseFieldValue(std::string_view(field, size_t(len)));
            field += len;
        }
    }
}

size_t LiveRecords(const char* recs, size_t n, int recordLength) {
    size_t live = 0;
    for (size_t r = 0; r < n; r++) live += recs[r * size_t(recordLength)] != kDeleted;
    return live;
}

// Reads the count records on one thread, appending the live ones to values; the problem when the
// file ends early.
Status ReadRecords(Source& src, int count, int recordLength, const std::vector<int>& lengths, int blockRecords,
                   std::vector<float>& values) {
    size_t columns = lengths.size();
    size_t perBlock = blockRecords > 0 ? size_t(blockRecords) : std::max<size_t>(1, kBlockBytes / size_t(recordLength));
    std::vector<char> block(std::min(perBlock, size_t(count)) * size_t(recordLength));
    int done = 0;
    while (done < count) {
        size_t want = std::min(perBlock, size_t(count - done));
        size_t full = src.Read(block.data(), want * size_t(recordLength)) / size_t(recordLength);
        size_t at = values.size();
        values.resize(at + LiveRecords(block.data(), full, recordLength) * columns);
        ParseRecords(block.data(), full, recordLength, lengths, values.data() + at);
        done += int(full);
        if (full < want) return Status::Error(Format("the file ends after %d of %d records", done, count));
    }
    return {};
}

// Threads that parse one block of records together with the calling thread. A block is cut into
// pieces that any thread takes as it comes free, so a thread the system leaves waiting holds up
// little; each piece is written into the slots of values the caller has made for its live records.
// Two blocks can be planned: the next one is planned while the current one is parsed.
class BlockParsers {
public:
    /// threads - 1 threads of its own; the caller is the last.
    BlockParsers(int threads, int recordLength, const std::vector<int>& lengths)
        : m_recordLength(recordLength), m_lengths(lengths), m_threads(size_t(threads)) {
        try {
            for (int t = 1; t < threads; t++) m_helpers.emplace_back([this] { Run(); });
        } catch (...) {
            Stop();
            throw;
        }
    }
    ~BlockParsers() { Stop(); }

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
    void Run() {
        uint64_t seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop) return;
            seen = m_generation;
            m_busy++;
            lock.unlock();
            Work();
            lock.lock();
            if (--m_busy == 0) m_idle.notify_all();
        }
    }
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& th : m_helpers) th.join();
        m_helpers.clear();
    }

    int m_recordLength;
    const std::vector<int>& m_lengths;
    size_t m_threads;
    std::vector<Piece> m_pieces[2];
    // The started block; set by Start while no thread works on pieces.
    int m_which = 0;
    float* m_out = nullptr;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_wake, m_idle;
    uint64_t m_generation = 0;  // blocks started so far
    int m_busy = 0;             // helpers working on pieces
    bool m_stop = false;
    std::vector<std::thread> m_helpers;
};

// ReadRecords on threads: the calling thread reads and plans the next block while the others parse
// the current one, then joins them; each piece goes into its own slots of values. The same floats in
// the same order, and the same problem at the same record.
Status ReadRecordsParallel(Source& src, int count, int recordLength, const std::vector<int>& lengths, int threads,
                           int blockRecords, std::vector<float>& values) {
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

    BlockParsers parsers(threads, recordLength, lengths);
    int cur = 0;
    auto [full, shortRead] = done < count ? readBlock(cur) : std::pair{size_t(0), false};
    size_t live = full > 0 ? parsers.Plan(cur, blocks[cur].data(), full) : 0;
    bool made = false;  // the slots of the current block are made
    while (full > 0) {
        size_t at = values.size();
        if (!made)
            values.resize(at + live * columns);
        else
            at -= live * columns;
        parsers.Start(cur, values.data() + at);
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
                if (values.size() + nextLive * columns <= values.capacity()) {
                    values.resize(values.size() + nextLive * columns);
                    made = true;
                }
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
    if (shortRead) return Status::Error(Format("the file ends after %d of %d records", done, count));
    return {};
}

// Reads the table from src, setting versionWarning once the version byte is read; a failed
// allocation escapes as std::bad_alloc.
Result<PointTable> ReadDbfInto(Source& src, std::string_view fileName, const DbfReadPlan& plan, bool& versionWarning) {
    auto refuse = [&](const std::string& problem) { return TableRefusal(fileName, problem); };

    unsigned char header[kHeaderSize];
    size_t got = src.Read(header, kHeaderSize);
    if (got >= 1) versionWarning = header[0] != 3;
    if (got < kHeaderSize) return refuse("the file ends inside its 32-byte header");
    int32_t count = ReadInt32(header + 4);
    int recordLength = int(ReadUInt16(header + 10));
    if (count < 0) return refuse(Format("negative record count %d", count));
    if (recordLength > kDbfMaxRecordLength)
        return refuse(Format("record length %d exceeds %d bytes", recordLength, kDbfMaxRecordLength));

    // Field descriptors up to the terminator byte; the header-length field is not consulted.
    std::vector<FieldDesc> fields;
    const char* unterminated = "the file ends before the 0x0D byte that closes the field descriptors";
    for (;;) {
        unsigned char d[kDescriptorSize];
        if (src.Read(d, 1) < 1) return refuse(unterminated);
        if (d[0] == kTerminator) break;
        // Every field takes at least one byte of a record, so a longer list is no table (a
        // zero-filled file, a device that never ends) and is not kept growing.
        if (fields.size() == size_t(kDbfMaxFields))
            return refuse(Format("more than %d field descriptors; a record of at most %d bytes holds no more",
                                 kDbfMaxFields, kDbfMaxRecordLength));
        if (src.Read(d + 1, kDescriptorSize - 1) < kDescriptorSize - 1) return refuse(unterminated);
        FieldDesc f;
        f.name.assign(reinterpret_cast<const char*>(d), std::find(d, d + 11, 0) - d);
        f.type = char(d[11]);
        f.length = d[16];
        f.decimals = int(static_cast<signed char>(d[17]));
        fields.push_back(std::move(f));
    }

    int columns = int(fields.size());
    if (columns < 3)
        return refuse(Format("%d column%s; a table needs at least 3 (longitude, latitude, hub height)", columns,
                             columns == 1 ? "" : "s"));
    int needed = 1;
    for (const FieldDesc& f : fields) {
        // A field without bytes would let a short file announce any number of values.
        if (f.length == 0) return refuse(Format("field \"%s\" has length 0", f.name.c_str()));
        needed += f.length;
    }
    if (recordLength < needed)
        return refuse(Format("record length %d is shorter than the %d bytes its fields take", recordLength, needed));

    // Every announced record must be in the file before room is made for them.
    std::optional<uint64_t> remaining = src.Remaining();
    if (remaining && *remaining / uint64_t(recordLength) < uint64_t(count))
        return refuse(Format("the file ends after %lld of %d records",
                             static_cast<long long>(*remaining / uint64_t(recordLength)), count));

    std::vector<float> values;
    if (remaining) values.reserve(size_t(count) * size_t(columns));
    std::vector<int> lengths;
    for (const FieldDesc& f : fields) lengths.push_back(f.length);

    int threads = plan.threads;
    if (threads <= 0)
        threads = uint64_t(count) * uint64_t(recordLength) < kParallelBytes
                      ? 1
                      : int(std::clamp(std::thread::hardware_concurrency(), 1u, 64u));
    Status read = threads == 1
                      ? ReadRecords(src, count, recordLength, lengths, plan.blockRecords, values)
                      : ReadRecordsParallel(src, count, recordLength, lengths, threads, plan.blockRecords, values);
    if (!read.ok()) return refuse(read.message());

    std::vector<std::string> names;
    for (FieldDesc& f : fields) names.push_back(std::move(f.name));
    return PointTable(std::move(names), std::move(values));
}

DbfLoad ReadDbf(Source& src, std::string_view fileName, const DbfReadPlan& plan) {
    bool versionWarning = false;
    try {
        Result<PointTable> points = ReadDbfInto(src, fileName, plan, versionWarning);
        return {std::move(points), versionWarning};
    } catch (const std::bad_alloc&) {
        // The reader's buffers are freed by now, so the message finds room.
        return {TableRefusal(fileName, kTableOutOfMemory), versionWarning};
    }
}

// What a file that is not a regular one is, for the message that refuses it; null when unknown.
const char* KindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::directory: return "a folder";
    case fs::file_type::character: return "a character device";
    case fs::file_type::block: return "a block device";
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::socket: return "a socket";
    default: return nullptr;
    }
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

DbfLoad ReadDbfBytes(std::string_view bytes, std::string_view fileName, const DbfReadPlan& plan) {
    BytesSource src(bytes);
    return ReadDbf(src, fileName, plan);
}

DbfLoad ReadDbfStream(std::istream& in, std::string_view fileName, const DbfReadPlan& plan) {
    StreamSource src(in);
    return ReadDbf(src, fileName, plan);
}

std::string TablePathFor(const std::string& chosen, std::string_view ext) {
    std::string path = chosen.substr(0, chosen.size() - std::min<size_t>(3, chosen.size()));
    path += ext;
    std::error_code ec;
    if (fs::exists(path, ec)) return path;
    fs::path p(path);
    std::string name = p.filename().string();
    fs::path folder = p.parent_path();
    std::string match;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (SameIgnoringCase(entry, name) && (match.empty() || entry < match)) match = entry;
    }
    if (match.empty()) return path;
    return folder.empty() ? match : (folder / match).string();
}

std::string DbfPathFor(const std::string& chosen) { return TablePathFor(chosen, "dbf"); }

namespace {

// Opens path for binary reading into in; see OpenChosenTable for the failures.
Status OpenTableFile(const std::string& path, std::ifstream& in) {
    // Checked before the open, which would wait for a writer on a FIFO. A path that is missing
    // or cannot be looked at is left to the open to fail.
    std::error_code ec;
    fs::file_type type = fs::status(path, ec).type();
    if (type != fs::file_type::regular && type != fs::file_type::not_found && type != fs::file_type::none) {
        const char* kind = KindOf(type);
        return TableRefusal(fs::path(path).filename().string(),
                            kind ? Format("%s, not a regular file", kind) : "not a regular file");
    }
    in.open(path, std::ios::binary);
    if (in.is_open()) return {};
    return Status::Error(kTableOpenFailed);
}

}  // namespace

Result<TableFile> OpenChosenTable(const std::string& chosen, std::string_view ext) {
    try {
        std::string actual = TablePathFor(chosen, ext);
        TableFile file;
        if (Status opened = OpenTableFile(actual, file.in); !opened.ok()) return opened;
        file.name = fs::path(actual).filename().string();
        return file;
    } catch (const std::bad_alloc&) {
        return TableRefusal(fs::path(chosen).filename().string(), kTableOutOfMemory);
    }
}

DbfLoad LoadDbfFile(const std::string& path) {
    Result<TableFile> file = OpenChosenTable(path, "dbf");
    if (!file.ok()) return {file.status()};
    return ReadDbfStream(file.value().in, file.value().name);
}

}  // namespace bp
