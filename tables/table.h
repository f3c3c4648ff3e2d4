#pragma once
// The loaded table of grid points and the dBase III reader that fills it.
//
// Column conventions of every table: 0 longitude (degrees), 1 latitude (degrees), 2 hub height
// (metres above ground level), 3 mean wind speed (m/s); the further columns depend on the chart kind.

#include <cstdint>
#include <fstream>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/geom.h"
#include "framework/core/result.h"

namespace bp {

/// One field descriptor of a dBase table, as the reader keeps it while loading.
struct FieldDesc {
    char type = 0;     // the descriptor's type character ('N', 'C', ...)
    int length = 0;    // width of the field in every record, bytes (0..255)
    int decimals = 0;  // decimal count (signed byte in the file)
    std::string name;  // at most 11 characters
};

/// One grid point: a light view into its table, valid while the table lives unchanged.
struct DataPoint {
    Pointf position;                // x = longitude, y = latitude (degrees), from values 0 and 1
    std::span<const float> values;  // one value per column, in the file's column order
};

/// The loaded points: every value of every point in one row-major float array.
class PointTable {
public:
    PointTable() = default;
    /// A table of names.size() columns; values holds the points' values row after row (a partial
    /// last row is dropped).
    PointTable(std::vector<std::string> names, std::vector<float> values);

    /// Number of points (0 for an empty table).
    int Count() const { return m_count; }
    /// Number of columns (values per point).
    int Columns() const { return int(m_names.size()); }
    bool IsEmpty() const { return m_count == 0; }
    /// Column names in file order.
    const std::vector<std::string>& FieldNames() const { return m_names; }
    /// Values of point i, 0 <= i < Count().
    std::span<const float> Values(int i) const;
    /// Position of point i: (value 0, value 1) widened to doubles, 0 for a missing column.
    Pointf Position(int i) const;
    /// Point i as a view, 0 <= i < Count().
    DataPoint Point(int i) const;
    /// The positions packed for scans: longitude, latitude of point 0, then of point 1 and so on
    /// (2 * Count() floats; 0 for a missing column), the floats that Position widens.
    std::span<const float> PackedPositions() const { return m_positions; }

private:
    void PackPositions();

    std::vector<std::string> m_names;
    std::vector<float> m_values;
    std::vector<float> m_positions;  // kept next to the values: a scan then reads 8 bytes per point
    int m_count = 0;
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

/// Text of the information box when the table cannot be opened.
inline constexpr const char* kTableOpenFailed = "failed to open file";
/// Text of the information box for a version byte other than 3.
inline constexpr const char* kDbfVersionWarning =
    "Not a version we normally deal with - check dbase file - possible software recoding required. "
    "Continuing with attempt to read dbase file...";
/// Largest record length the reader accepts, bytes.
inline constexpr int kDbfMaxRecordLength = 20000;
/// Most field descriptors the reader accepts: fields of one byte each after the deletion flag of
/// the longest record.
inline constexpr int kDbfMaxFields = kDbfMaxRecordLength - 1;
/// Problem named when a table does not fit in the memory that can be had.
inline constexpr const char* kTableOutOfMemory = "not enough memory to load the table";

/// How the dBase reader shares out the parsing of records. Whatever it says, the points, the
/// warning and the refusals are the same.
struct DbfReadPlan {
    /// Threads that parse records; 0: one for a small table, else one per core.
    int threads = 0;
    /// Records read at a time; 0: a block of about a megabyte on one thread, four on several.
    int blockRecords = 0;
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

/// The path a chosen table is read from: its last three characters replaced by ext (three letters,
/// whatever they were); when that file does not exist, the entry of the same folder whose name
/// matches it ignoring ASCII case (the first by name when several do); when none matches either,
/// the replaced path.
std::string TablePathFor(const std::string& chosen, std::string_view ext);
/// TablePathFor(chosen, "dbf").
std::string DbfPathFor(const std::string& chosen);

/// The refusal of a table: "<fileName>: <problem>".
Status TableRefusal(std::string_view fileName, const std::string& problem);

/// A table file open for binary reading, and its file name (without folders) for messages.
struct TableFile {
    std::ifstream in;
    std::string name;
};
/// Opens the table chosen as `chosen` through TablePathFor(chosen, ext). A path that does not exist
/// or cannot be opened gives kTableOpenFailed. One that is not a regular file once links are followed
/// (a folder, a device, a FIFO, a socket) is refused unopened with "<file name>: a folder, not a
/// regular file" and the like: a device may never end, and opening a FIFO waits for a writer.
/// Running out of memory refuses the chosen file with kTableOutOfMemory.
Result<TableFile> OpenChosenTable(const std::string& chosen, std::string_view ext);

/// A field's text as a number: leading white space, optional sign, digits with an optional "."
/// fraction and optional exponent; the longest such prefix, 0 when there is none. "." is the
/// decimal point whatever the locale; "inf", "nan" and hexadecimal texts are not numbers.
double ParseNumber(std::string_view text);
/// ParseNumber rounded to the nearest float (beyond the float range: +-infinity).
float ParseFieldValue(std::string_view text);

/// Text of a value in the grid and the display fields: the shortest text that reads back as the
/// same float (45.018f gives "45.018").
std::string ValueText(float v);

}  // namespace bp
