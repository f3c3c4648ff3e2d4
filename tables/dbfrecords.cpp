/*
 * Supplies the bytes of dBase records, from memory or from a stream, and turns runs of
 * fixed-length records into floats on one thread. ReadRecords reads a block of whole records,
 * counts its live ones with LiveRecords to grow values by exactly that many rows, then has
 * ParseRecords fill those new slots; a trailing partial record is dropped and reported through
 * EndsEarly.
 */
#include "tables/dbfrecords.h"

#include <algorithm>
#include <istream>

#include "framework/core/format.h"
#include "tables/numbers.h"

namespace bp::dbf {

namespace {

constexpr char kDeleted = '*';
// Records are read in blocks of about this many bytes.
constexpr size_t kBlockBytes = 1 << 20;

}  // namespace

size_t BytesSource::Read(void* to, size_t n) {
    // Clamping makes a read past the end return fewer bytes instead of overrunning; m_pos never
    // passes the size.
    n = std::min(n, m_bytes.size() - m_pos);
    std::copy_n(m_bytes.data() + m_pos, n, static_cast<char*>(to));
    m_pos += n;
    return n;
}

size_t StreamSource::Read(void* to, size_t n) {
    m_in.read(static_cast<char*>(to), std::streamsize(n));
    return size_t(m_in.gcount());
}

std::optional<uint64_t> StreamSource::Remaining() {
    std::streampos here = m_in.tellg();
    // A position of -1 means the stream cannot tell where it is; clearing keeps later reads
    // working.
    if (here == std::streampos(-1)) {
        m_in.clear();
        return std::nullopt;
    }
    m_in.seekg(0, std::ios::end);
    std::streampos end = m_in.tellg();
    // Clears whatever state the probe of the end set, so the seek back to here can succeed.
    m_in.clear();
    m_in.seekg(here);
    if (end == std::streampos(-1) || end < here) return std::nullopt;
    return uint64_t(end - here);
}

void ParseRecords(const char* recs, size_t n, int recordLength, const std::vector<int>& lengths, float* out) {
    for (size_t r = 0; r < n; r++) {
        const char* rec = recs + r * size_t(recordLength);
        // Deleted records give no floats, so the room in out must come from LiveRecords on the
        // same records.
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

std::string EndsEarly(int done, int count) { return Format("the file ends after %d of %d records", done, count); }

Status ReadRecords(Source& src, int count, int recordLength, const std::vector<int>& lengths, int blockRecords,
                   std::vector<float>& values) {
    size_t columns = lengths.size();
    // With no block size given, a 41-byte record gives 1048576 / 41 = 25575 records per block; the
    // max keeps at least one.
    size_t perBlock = blockRecords > 0 ? size_t(blockRecords) : std::max<size_t>(1, kBlockBytes / size_t(recordLength));
    std::vector<char> block(std::min(perBlock, size_t(count)) * size_t(recordLength));
    int done = 0;
    while (done < count) {
        size_t want = std::min(perBlock, size_t(count - done));
        // Integer division drops a trailing partial record, so done counts only whole records.
        size_t full = src.Read(block.data(), want * size_t(recordLength)) / size_t(recordLength);
        size_t at = values.size();
        values.resize(at + LiveRecords(block.data(), full, recordLength) * columns);
        ParseRecords(block.data(), full, recordLength, lengths, values.data() + at);
        done += int(full);
        if (full < want) return Status::Error(EndsEarly(done, count));
    }
    return {};
}

}  // namespace bp::dbf
