#include "tables/csvtable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <new>
#include <vector>

#include "framework/core/format.h"

namespace bp {

namespace {

constexpr int kHeaderLines = 4;
constexpr size_t kMaxLine = size_t(kCsvMaxLineLength);
// Bytes taken from a stream at a time.
constexpr size_t kBlockBytes = size_t(1) << 16;

// Hands out the lines of a text one at a time, without their ends ("\n", and a "\r" before it);
// a final line end opens no further line. A stream is read a block at a time, so that no more of
// it is held than the block and the piece of the current line that the caller keeps.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : m_rest(bytes) {}
    explicit LineReader(std::istream& in) : m_in(&in), m_block(kBlockBytes) {}

    /// The next line: its length without the line end in length, and its text in text when that
    /// length is at most keep (a longer line's text is cut short). False at the end of the text,
    /// and when the stream fails to read (see Failed).
    bool Next(size_t keep, std::string_view& text, size_t& length);
    /// Number of the line Next gave last, from 1.
    int Number() const { return m_number; }
    /// The stream could not be read to its end.
    bool Failed() const { return m_in && m_in->bad(); }

private:
    // Takes the next block of the stream into m_rest; false when there is none.
    bool Refill();

    std::istream* m_in = nullptr;
    std::vector<char> m_block;
    std::string_view m_rest;  // bytes not yet handed out, of the text or of the current block
    std::string m_line;       // the kept start of a line that runs over the end of a block
    int m_number = 0;
};

bool LineReader::Refill() {
    if (!m_in) return false;
    m_in->read(m_block.data(), std::streamsize(m_block.size()));
    m_rest = std::string_view(m_block.data(), size_t(m_in->gcount()));
    return !m_rest.empty();
}

bool LineReader::Next(size_t keep, std::string_view& text, size_t& length) {
    if (m_rest.empty() && !Refill()) return false;
    m_number++;
    size_t end = m_rest.find('\n');
    if (end != std::string_view::npos) {
        // The whole line is in hand, as nearly every line is: it is not copied.
        text = m_rest.substr(0, end);
        m_rest.remove_prefix(end + 1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        length = text.size();
        return true;
    }
    // The line runs on into the next blocks (or ends the text): its first keep characters are
    // kept and the rest only counted.
    m_line.clear();
    length = 0;
    char last = 0;
    for (;;) {
        end = m_rest.find('\n');
        std::string_view piece = m_rest.substr(0, end);
        if (m_line.size() < keep) m_line.append(piece.substr(0, keep - m_line.size()));
        length += piece.size();
        if (!piece.empty()) last = piece.back();
        if (end != std::string_view::npos) {
            m_rest.remove_prefix(end + 1);
            break;
        }
        m_rest = {};
        if (!Refill()) break;
    }
    if (Failed()) return false;
    if (last == '\r') length--;
    text = std::string_view(m_line).substr(0, length);
    return true;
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
    value = std::trunc(ParseDecimalPrefix(ReadCsvField(line, pos))) + 0.0;  // + 0.0: no "-0" in messages
    return true;
}

// Reads the table line by line, checking each line as it comes: a table is refused at its first
// fault, and only the points read so far are held. A failed allocation escapes as std::bad_alloc.
Result<CsvTable> ReadCsvLines(LineReader& lines, std::string_view fileName) {
    auto refuse = [&](const std::string& problem) { return TableRefusal(fileName, problem); };
    const char* readError = "read error before the end of the file";
    auto tooLong = [](int number, size_t length) {
        return Format("line %d is %zu characters long; lines of at most %d characters are read", number, length,
                      kCsvMaxLineLength);
    };
    std::string_view text;
    size_t length = 0;

    // Lines 1 to 4 are all read before any of them is checked. Line 1 is never scanned.
    std::string header[kHeaderLines];
    size_t headerLength[kHeaderLines] = {};
    int have = 0;
    for (; have < kHeaderLines && lines.Next(have == 0 ? 0 : kMaxLine, text, length); have++) {
        headerLength[have] = length;
        if (have > 0 && length <= kMaxLine) header[have] = text;
    }
    if (lines.Failed()) return refuse(readError);
    if (have < kHeaderLines)
        return refuse(Format("the file has %d line%s; a table starts with %d header lines", have, have == 1 ? "" : "s",
                             kHeaderLines));
    for (int k = 1; k < kHeaderLines; k++)
        if (headerLength[k] > kMaxLine) return refuse(tooLong(k + 1, headerLength[k]));

    LineBuffer buffer;
    // Line 2: the sector count.
    double sectors = 0;
    if (!NumberAfterFirstComma(buffer.Hold(header[1]), header[1], sectors))
        return refuse("line 2 has no comma before the sector count");
    if (!(sectors >= 1)) return refuse(Format("sector count %.0f is below 1", sectors));
    if (sectors > kCsvMaxSectors)
        return refuse(Format("sector count %.0f is above %d, the most whose columns fit a line of %d characters",
                             sectors, kCsvMaxSectors, kCsvMaxLineLength));
    const int S = int(sectors);
    const int columns = CsvColumns(S);

    // Line 3: the hub height.
    double hub = 0;
    if (!NumberAfterFirstComma(buffer.Hold(header[2]), header[2], hub))
        return refuse("line 3 has no comma before the hub height");

    // Line 4: the column names.
    const char* line = buffer.Hold(header[3]);
    if (int given = FieldCount(header[3]); given < columns)
        return refuse(
            Format("line 4 has %d column name%s; %d sectors need %d", given, given == 1 ? "" : "s", S, columns));
    std::vector<std::string> names;
    for (int j = 0, pos = 0; j < columns; j++, pos = SkipPastComma(line, pos)) names.push_back(ReadCsvField(line, pos));

    // Lines 5 on: one point each. Empty lines are refused unless nothing but empty lines follows.
    std::vector<float> values;
    int firstEmpty = 0;
    while (lines.Next(kMaxLine, text, length)) {
        const int number = lines.Number();
        if (length > kMaxLine) return refuse(tooLong(number, length));
        if (length == 0) {
            if (firstEmpty == 0) firstEmpty = number;
            continue;
        }
        if (firstEmpty != 0) return refuse(Format("line %d is empty", firstEmpty));
        if (int fields = FieldCount(text); fields < columns)
            return refuse(Format("line %d has %d field%s; %d sectors need %d", number, fields, fields == 1 ? "" : "s",
                                 S, columns));
        line = buffer.Hold(text);
        size_t at = values.size();
        values.resize(at + size_t(columns));
        float* v = values.data() + at;
        for (int j = 0, pos = 0; j < columns; j++, pos = SkipPastComma(line, pos)) {
            v[j] = ParseFieldValue(ReadCsvField(line, pos));
            if (j > 8 && j % 2 == 1) v[j] *= v[j - 1];
        }
    }
    if (lines.Failed()) return refuse(readError);

    return CsvTable{PointTable(std::move(names), std::move(values)), S, hub};
}

Result<CsvTable> ReadCsv(LineReader& lines, std::string_view fileName) {
    try {
        return ReadCsvLines(lines, fileName);
    } catch (const std::bad_alloc&) {
        // The reader's buffers are freed by now, so the message finds room.
        return TableRefusal(fileName, kTableOutOfMemory);
    }
}

}  // namespace

Result<CsvTable> ReadCsvBytes(std::string_view bytes, std::string_view fileName) {
    LineReader lines(bytes);
    return ReadCsv(lines, fileName);
}

Result<CsvTable> ReadCsvStream(std::istream& in, std::string_view fileName) {
    LineReader lines(in);
    return ReadCsv(lines, fileName);
}

std::string CsvPathFor(const std::string& chosen) { return TablePathFor(chosen, "csv"); }

Result<CsvTable> LoadCsvFile(const std::string& path) {
    Result<TableFile> file = OpenChosenTable(path, "csv");
    if (!file.ok()) return file.status();
    return ReadCsvStream(file.value().in, file.value().name);
}

}  // namespace bp
