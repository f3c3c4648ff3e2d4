#pragma once
// The dBase III reader: a table's header and field descriptors, every limit checked before anything
// is allocated, then its records as the points of a PointTable.

#include <functional>
#include <iosfwd>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "framework/core/result.h"
#include "tables/pointtable.h"

namespace bp {

/// One field descriptor of a dBase table, as the reader keeps it while loading.
struct FieldDesc {
    char type = 0;     // the descriptor's type character ('N', 'C', ...)
    int length = 0;    // width of the field in every record, bytes (0..255)
    int decimals = 0;  // decimal count (signed byte in the file)
    std::string name;  // at most 11 characters
};

/// Result of reading a dBase table: the points in file order (the table may hold no live record), or
/// why there are none: kTableOpenFailed when the file cannot be opened, "<file name>: <problem>" when
/// it breaks a limit of the format (nothing is kept then).
struct DbfLoad {
    Result<PointTable> points;
    /// The version byte was read and is not 3: show kDbfVersionWarning first (also when the table
    /// is refused afterwards); a table that is read gives the same points as with version 3.
    bool versionWarning = false;
};

/// Text of the information box for a version byte other than 3.
inline constexpr const char* kDbfVersionWarning =
    "Not a version we normally deal with - check dbase file - possible software recoding required. "
    "Continuing with attempt to read dbase file...";
/// Largest record length the reader accepts, bytes.
inline constexpr int kDbfMaxRecordLength = 20000;
/// Most field descriptors the reader accepts: fields of one byte each after the deletion flag of
/// the longest record.
inline constexpr int kDbfMaxFields = kDbfMaxRecordLength - 1;

/// Starts a thread that runs work, as the std::jthread constructor does, and may fail as it does
/// (std::system_error, std::bad_alloc).
using ThreadStarter = std::function<std::jthread(std::function<void(std::stop_token)>)>;

/// How the dBase reader shares out the parsing of records. Whatever it says, the points, the
/// warning and the refusals are the same.
struct DbfReadPlan {
    DbfReadPlan() = default;
    DbfReadPlan(int threads, int blockRecords) : threads(threads), blockRecords(blockRecords) {}

    /// Threads that parse records, the calling one included; 0: one for a small table, else one per
    /// CPU the process may run on.
    int threads = 0;
    /// Records read at a time; 0: a block of about a megabyte on one thread, four on several.
    int blockRecords = 0;
    /// Starts each further thread; empty: a std::jthread. When one cannot start, the reader goes on
    /// with those that did (down to the calling thread alone). Tests plant failures here.
    ThreadStarter startThread;
};

/// Reads a dBase III table held in memory; fileName only names the file in messages. Here and in
/// the two functions below, a failed allocation refuses the table with kTableOutOfMemory.
DbfLoad ReadDbfBytes(std::string_view bytes, std::string_view fileName, const DbfReadPlan& plan = {});
/// Reads a dBase III table from a binary stream positioned at its first byte. When the stream can
/// seek, the record count is checked against its size before anything is allocated.
DbfLoad ReadDbfStream(std::istream& in, std::string_view fileName, const DbfReadPlan& plan = {});
/// Opens and reads the table chosen as path: the path actually opened is DbfPathFor(path); one that
/// cannot be opened or is not a regular file fails as OpenChosenTable says.
DbfLoad LoadDbfFile(const std::string& path);

/// TablePathFor(chosen, "dbf").
std::string DbfPathFor(const std::string& chosen);

}  // namespace bp
