#pragma once
// The records of a dBase table, below the header: where their bytes come from and how a run of them
// becomes floats. The reader reads them on one thread (ReadRecords here) or on several
// (tables/parallelparse.h); both give the same floats and the same problem.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/result.h"

namespace bp::dbf {

/// Where the reader takes its bytes from.
class Source {
public:
    virtual ~Source() = default;
    /// Reads up to n bytes; returns how many were read.
    virtual size_t Read(void* to, size_t n) = 0;
    /// Bytes left from the current position, when the source can tell.
    virtual std::optional<uint64_t> Remaining() = 0;
};

/// Bytes held in memory.
class BytesSource : public Source {
public:
    explicit BytesSource(std::string_view bytes) : m_bytes(bytes) {}
    size_t Read(void* to, size_t n) override;
    std::optional<uint64_t> Remaining() override { return m_bytes.size() - m_pos; }

private:
    std::string_view m_bytes;
    size_t m_pos = 0;
};

/// A binary stream; its size is known when it can seek.
class StreamSource : public Source {
public:
    explicit StreamSource(std::istream& in) : m_in(in) {}
    size_t Read(void* to, size_t n) override;
    std::optional<uint64_t> Remaining() override;

private:
    std::istream& m_in;
};

/// Parses the n records at recs into out, one float per field of the given lengths, skipping
/// deleted records; out has room for the live ones.
void ParseRecords(const char* recs, size_t n, int recordLength, const std::vector<int>& lengths, float* out);
/// Number of the n records at recs that are not deleted.
size_t LiveRecords(const char* recs, size_t n, int recordLength);
/// The problem of a file that ends after done of count records.
std::string EndsEarly(int done, int count);

/// Reads the count records on one thread, blockRecords at a time (0: about a megabyte), appending
/// the live ones to values; the problem when the file ends early.
Status ReadRecords(Source& src, int count, int recordLength, const std::vector<int>& lengths, int blockRecords,
                   std::vector<float>& values);

}  // namespace bp::dbf
