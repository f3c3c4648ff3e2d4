#include "app/csvtable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <new>
#include <vector>

#include "framework/format.h"

namespace bp {

namespace {

constexpr int kHeaderLines = 4;

// The lines of the text without their ends; a final line end opens no further line. Empty lines at
// the end of the data are dropped.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    while (lines.size() > size_t(kHeaderLines) && lines.back().empty()) lines.pop_back();
    return lines;
}

// The buffer that the comma scanners walk: one line's text, its terminator, and zeros up to the end,
// so that nothing of an earlier, longer line is ever seen.
class LineBuffer {
public:
    /// Holds text (at most kCsvMaxLineLength characters) and returns the buffer.
    const char* Hold(std::string_view text) {
        std::memcpy(m_buf.data(), text.data(), text.size());
        if (text.size() < m_used) std::fill(m_buf.begin() + long(text.size()), m_buf.begin() + long(m_used), 0);
        m_buf[text.size()] = 0;
        m_used = text.size();
        return m_buf.data();
    }

private:
    std::vector<char> m_buf = std::vector<char>(size_t(kScanBound) + 4, 0);
    size_t m_used = 0;
};

int FieldCount(std::string_view line) { return int(std::count(line.begin(), line.end(), ',')) + 1; }

// The whole number of "text,number..." after its first comma, or nothing when there is no comma.
bool NumberAfterFirstComma(const char* line, std::string_view text, double& value) {
    int pos = SkipPastComma(line, 0);
    if (pos > int(text.size())) return false;
    value = std::trunc(ParseNumber(ReadCsvField(line, pos))) + 0.0;  // + 0.0: no "-0" in messages
    return true;
}

// Reads the table from bytes into out; a failed allocation escapes as std::bad_alloc.
void ReadCsvInto(std::string_view bytes, std::string_view fileName, CsvLoad& out) {
    auto refuse = [&](const std::string& problem) { out.Refuse(fileName, problem); };

    std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() < size_t(kHeaderLines))
        return refuse(Format("the file has %d line%s; a table starts with %d header lines", int(lines.size()),
                             lines.size() == 1 ? "" : "s", kHeaderLines));
    for (size_t k = 1; k < lines.size(); k++)
        if (lines[k].size() > size_t(kCsvMaxLineLength))
            return refuse(Format("line %d is %zu characters long; lines of at most %d characters are read",
                                 int(k + 1), lines[k].size(), kCsvMaxLineLength));

    LineBuffer buffer;
    // Line 2: the sector count.
    double sectors = 0;
    if (!NumberAfterFirstComma(buffer.Hold(lines[1]), lines[1], sectors))
        return refuse("line 2 has no comma before the sector count");
    if (!(sectors >= 1)) return refuse(Format("sector count %.0f is below 1", sectors));
    if (sectors > kCsvMaxSectors)
        return refuse(Format("sector count %.0f is above %d, the most whose columns fit a line of %d characters",
                             sectors, kCsvMaxSectors, kCsvMaxLineLength));
    const int S = int(sectors);
    const int columns = CsvColumns(S);

    // Line 3: the hub height.
    double hub = 0;
    if (!NumberAfterFirstComma(buffer.Hold(lines[2]), lines[2], hub))
        return refuse("line 3 has no comma before the hub height");

    // Line 4: the column names.
    const char* line = buffer.Hold(lines[3]);
    if (int have = FieldCount(lines[3]); have < columns)
        return refuse(Format("line 4 has %d column name%s; %d sectors need %d", have, have == 1 ? "" : "s", S,
                             columns));
    std::vector<std::string> names;
    for (int j = 0, pos = 0; j < columns; j++, pos = SkipPastComma(line, pos)) names.push_back(ReadCsvField(line, pos));

    // Lines 5 on: one point each. Every line is checked before room is made for the points.
    for (size_t k = size_t(kHeaderLines); k < lines.size(); k++) {
        const int number = int(k + 1);
        if (lines[k].empty()) return refuse(Format("line %d is empty", number));
        if (int have = FieldCount(lines[k]); have < columns)
            return refuse(Format("line %d has %d field%s; %d sectors need %d", number, have, have == 1 ? "" : "s", S,
                                 columns));
    }
    std::vector<float> values;
    values.reserve((lines.size() - size_t(kHeaderLines)) * size_t(columns));
    for (size_t k = size_t(kHeaderLines); k < lines.size(); k++) {
        line = buffer.Hold(lines[k]);
        size_t at = values.size();
        values.resize(at + size_t(columns));
        float* v = values.data() + at;
        for (int j = 0, pos = 0; j < columns; j++, pos = SkipPastComma(line, pos)) {
            v[j] = ParseFieldValue(ReadCsvField(line, pos));
            if (j > 8 && j % 2 == 1) v[j] *= v[j - 1];
        }
    }

    out.status = LoadStatus::Read;
    out.table = PointTable(std::move(names), std::move(values));
    out.sectors = S;
    out.hubHeight = hub;
}

}  // namespace

CsvLoad ReadCsvBytes(std::string_view bytes, std::string_view fileName) {
    CsvLoad out;
    try {
        ReadCsvInto(bytes, fileName, out);
    } catch (const std::bad_alloc&) {
        // The reader's buffers are freed by now, so the message finds room.
        out.Refuse(fileName, kTableOutOfMemory);
    }
    return out;
}

CsvLoad ReadCsvStream(std::istream& in, std::string_view fileName) {
    try {
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return ReadCsvBytes(bytes, fileName);
    } catch (const std::bad_alloc&) {
        CsvLoad out;
        out.Refuse(fileName, kTableOutOfMemory);
        return out;
    }
}

std::string CsvPathFor(const std::string& chosen) { return TablePathFor(chosen, "csv"); }

CsvLoad LoadCsvFile(const std::string& path) {
    namespace fs = std::filesystem;
    CsvLoad out;
    try {
        std::string actual = CsvPathFor(path);
        std::ifstream in;
        if (!OpenTableFile(actual, in, out)) return out;
        return ReadCsvStream(in, fs::path(actual).filename().string());
    } catch (const std::bad_alloc&) {
        out.Refuse(fs::path(path).filename().string(), kTableOutOfMemory);
    }
    return out;
}

}  // namespace bp
