#pragma once
// The comma-separated wind-rose table, read into the same point table as the dBase reader.
//
// Layout, line by line (a line ends at "\n"; a "\r" before it is dropped):
//   1       anything (ignored)
//   2       text, a comma, then the sector count S (truncated toward zero)
//   3       text, a comma, then the hub height in metres (truncated toward zero)
//   4       2S + 8 column names separated by commas
//   5 ...   one point per line: 2S + 8 numbers separated by commas
// Numbers are read as ParseFieldValue reads a field: leading white space, the longest decimal prefix,
// 0 when there is none (an empty field reads 0). Columns 0 to 7 are taken as read (0 longitude,
// 1 latitude, 2 hub height, 3 mean wind speed); the pair 8 + 2k, 9 + 2k belongs to sector k, and
// column 9 + 2k is stored as the float product of the two values read. Fields beyond 2S + 8 are
// ignored; empty lines at the end of the file are too.
//
// A table is refused, with "<file name>: <problem>", when it has fewer than 4 lines, a scanned line
// (2 on) is longer than kCsvMaxLineLength, line 2 or 3 has no comma, S is below 1 or above
// kCsvMaxSectors, or line 4 or a data line holds fewer than 2S + 8 fields (an empty data line too).
// Lines are checked as they are read, and the first fault, in file order once the four header lines
// are in, ends the reading. A stream that fails to read, and a table that does not fit in memory
// (kTableOutOfMemory), are refused too.

#include <iosfwd>
#include <string>
#include <string_view>

#include "tables/table.h"
#include "utility/textscan.h"

namespace bp {

/// A comma-separated wind-rose table as read.
struct CsvTable {
    PointTable points;     ///< the points in file order
    int sectors = 0;       ///< direction sectors S from line 2, 1 .. kCsvMaxSectors
    double hubHeight = 0;  ///< metres above ground from line 3, a whole number
};

/// Longest line the reader scans, characters without the line end: the comma scanners see a line
/// whole up to this length.
inline constexpr int kCsvMaxLineLength = kScanBound;
/// Largest sector count: the most whose 2S + 8 fields fit a line of kCsvMaxLineLength characters.
inline constexpr int kCsvMaxSectors = (kCsvMaxLineLength + 1 - 8) / 2;

/// Number of columns of a table of S sectors: 2S + 8.
constexpr int CsvColumns(int sectors) { return 2 * sectors + 8; }

/// Reads a comma-separated wind-rose table held in memory; fileName only names the file in messages.
Result<CsvTable> ReadCsvBytes(std::string_view bytes, std::string_view fileName);
/// Reads a comma-separated wind-rose table from a stream positioned at its first byte, a block at a
/// time: besides the points, no more than a block and one line is held.
Result<CsvTable> ReadCsvStream(std::istream& in, std::string_view fileName);
/// Opens and reads the table chosen as path: the path actually opened is CsvPathFor(path); one that
/// cannot be opened or is not a regular file fails as OpenChosenTable says.
Result<CsvTable> LoadCsvFile(const std::string& path);

/// TablePathFor(chosen, "csv"): a table chosen as ROSE.dbf is read from ROSE.csv.
std::string CsvPathFor(const std::string& chosen);

}  // namespace bp
