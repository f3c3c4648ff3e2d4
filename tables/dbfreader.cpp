#include "tables/dbfreader.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "framework/core/format.h"
#include "tables/dbfrecords.h"
#include "tables/parallelparse.h"
#include "tables/tablefile.h"
#include "utility/cpus.h"
#include "utility/fields.h"

namespace bp {

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr unsigned char kTerminator = 0x0D;
// Tables with fewer bytes of records are parsed on one thread: starting threads would cost more.
constexpr uint64_t kParallelBytes = 1 << 20;
// Most threads the reader parses on.
constexpr int kMaxThreads = 64;

unsigned ReadUInt16(const unsigned char* p) { return unsigned(p[0]) | unsigned(p[1]) << 8; }

// Reads the table from src, setting versionWarning once the version byte is read; a failed
// allocation escapes as std::bad_alloc.
Result<PointTable> ReadDbfInto(dbf::Source& src, std::string_view fileName, const DbfReadPlan& plan,
                               bool& versionWarning) {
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
                      : std::clamp(UsableCpuCount(), 1, kMaxThreads);
    Status read = threads == 1 ? dbf::ReadRecords(src, count, recordLength, lengths, plan.blockRecords, values)
                               : dbf::ReadRecordsParallel(src, count, recordLength, lengths, threads, plan.blockRecords,
                                                          plan.startThread, values);
    if (!read.ok()) return refuse(read.message());

    std::vector<std::string> names;
    for (FieldDesc& f : fields) names.push_back(std::move(f.name));
    return PointTable(std::move(names), std::move(values));
}

DbfLoad ReadDbf(dbf::Source& src, std::string_view fileName, const DbfReadPlan& plan) {
    bool versionWarning = false;
    try {
        Result<PointTable> points = ReadDbfInto(src, fileName, plan, versionWarning);
        return {std::move(points), versionWarning};
    } catch (const std::bad_alloc&) {
        // The reader's buffers are freed by now, so the message finds room.
        return {TableRefusal(fileName, kTableOutOfMemory), versionWarning};
    }
}

}  // namespace

DbfLoad ReadDbfBytes(std::string_view bytes, std::string_view fileName, const DbfReadPlan& plan) {
    dbf::BytesSource src(bytes);
    return ReadDbf(src, fileName, plan);
}

DbfLoad ReadDbfStream(std::istream& in, std::string_view fileName, const DbfReadPlan& plan) {
    dbf::StreamSource src(in);
    return ReadDbf(src, fileName, plan);
}

std::string DbfPathFor(const std::string& chosen) { return TablePathFor(chosen, "dbf"); }

DbfLoad LoadDbfFile(const std::string& path) {
    Result<TableFile> file = OpenChosenTable(path, "dbf");
    if (!file.ok()) return {file.status()};
    return ReadDbfStream(file.value().in, file.value().name);
}

}  // namespace bp
