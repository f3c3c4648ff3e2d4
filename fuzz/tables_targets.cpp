// Fuzz bodies of the table readers and the number parser, each against a plain second reading.
#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/targets.h"
#include "tables/csvtable.h"
#include "tables/table.h"

namespace bp::fuzz {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

namespace {

struct RefTable {
    std::vector<std::string> names;
    std::vector<float> values;
};

uint32_t Le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The dBase layout read plainly: 32-byte header (record count at 4, record length at 10), 32-byte
// field descriptors (name in 0..10, length at 16) up to a 0x0D byte, then the records, each a
// deletion flag and the fields side by side. Nothing when the table breaks a limit.
std::optional<RefTable> ReadDbfPlainly(std::string_view b) {
    auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
    if (b.size() < 32) return std::nullopt;
    int32_t count = int32_t(Le32(reinterpret_cast<const unsigned char*>(b.data()) + 4));
    int recordLength = int(u(10)) | int(u(11)) << 8;
    if (count < 0 || recordLength > kDbfMaxRecordLength) return std::nullopt;
    RefTable t;
    std::vector<int> lengths;
    size_t pos = 32;
    for (;;) {
        if (pos >= b.size()) return std::nullopt;
        if (u(pos) == 0x0D) {
            pos++;
            break;
        }
        if (lengths.size() == size_t(kDbfMaxFields) || pos + 32 > b.size()) return std::nullopt;
        std::string_view name = b.substr(pos, 11);
        t.names.emplace_back(name.substr(0, std::min(name.find('\0'), name.size())));
        lengths.push_back(u(pos + 16));
        pos += 32;
    }
    if (lengths.size() < 3) return std::nullopt;
    int needed = 1;
    for (int len : lengths) {
        if (len == 0) return std::nullopt;
        needed += len;
    }
    if (recordLength < needed) return std::nullopt;
    if ((b.size() - pos) / size_t(recordLength) < size_t(count)) return std::nullopt;
    for (int32_t r = 0; r < count; r++) {
        std::string_view rec = b.substr(pos + size_t(r) * size_t(recordLength), size_t(recordLength));
        if (rec[0] == '*') continue;
        size_t at = 1;
        for (int len : lengths) {
            t.values.push_back(ParseFieldValue(rec.substr(at, size_t(len))));
            at += size_t(len);
        }
    }
    return t;
}

bool SameTable(const PointTable& p, const RefTable& r) {
    if (p.FieldNames() != r.names) return false;
    size_t cols = r.names.size();
    if (size_t(p.Count()) * cols != r.values.size()) return false;
    for (int i = 0; i < p.Count(); i++)
        if (std::memcmp(p.Values(i).data(), r.values.data() + size_t(i) * cols, cols * sizeof(float)) != 0)
            return false;
    return true;
}

// The same names and the same values, bit for bit.
bool SamePoints(const PointTable& p, const PointTable& q) {
    if (p.FieldNames() != q.FieldNames() || p.Count() != q.Count()) return false;
    for (int i = 0; i < p.Count(); i++)
        if (std::memcmp(p.Values(i).data(), q.Values(i).data(), p.Values(i).size_bytes()) != 0) return false;
    return true;
}

bool SameLoad(const DbfLoad& a, const DbfLoad& b) {
    if (a.versionWarning != b.versionWarning || a.points.ok() != b.points.ok()) return false;
    if (!a.points.ok()) return a.points.status().message() == b.points.status().message();
    return SamePoints(a.points.value(), b.points.value());
}

// The longest number prefix (white space, sign, digits with an optional "." fraction, an optional
// exponent) converted by strtod in the "C" locale.
double ParseNumberPlainly(std::string_view s) {
    auto digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) i++;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
    size_t intDigits = 0, fracDigits = 0;
    while (digit(i)) i++, intDigits++;
    size_t end = i;
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        while (digit(j)) j++, fracDigits++;
        if (intDigits + fracDigits > 0) end = j;
    }
    if (intDigits + fracDigits == 0) return 0;
    if (end < s.size() && (s[end] == 'e' || s[end] == 'E')) {
        size_t j = end + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) j++;
        if (digit(j)) {
            while (digit(j)) j++;
            end = j;
        }
    }
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    std::string text(s.substr(start, end - start));
    return strtod_l(text.c_str(), nullptr, c);
}

// The comma-separated layout read plainly: the text split into lines at "\n" (a final one opens no
// further line; one "\r" before it is dropped), then each line split at every comma, a field's text
// ending at a zero byte as the scanners' does. Nothing when the table breaks a rule.
struct RefCsv {
    RefTable table;
    int sectors = 0;
    double hubHeight = 0;
};

std::optional<RefCsv> ReadCsvPlainly(std::string_view b) {
    std::vector<std::string_view> lines;
    while (!b.empty()) {
        size_t end = b.find('\n');
        std::string_view line = b.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        b.remove_prefix(end == b.npos ? b.size() : end + 1);
    }
    auto fields = [](std::string_view line) {
        std::vector<std::string_view> out;
        for (;;) {
            size_t comma = line.find(',');
            std::string_view field = line.substr(0, comma);
            out.push_back(field.substr(0, field.find('\0')));
            if (comma == line.npos) return out;
            line.remove_prefix(comma + 1);
        }
    };
    const size_t longest = size_t(kCsvMaxLineLength);
    if (lines.size() < 4) return std::nullopt;
    for (size_t k = 1; k < lines.size(); k++)
        if (lines[k].size() > longest) return std::nullopt;
    std::vector<std::string_view> line2 = fields(lines[1]), line3 = fields(lines[2]);
    if (line2.size() < 2 || line3.size() < 2) return std::nullopt;
    const double sectors = std::trunc(ParseNumberPlainly(line2[1]));
    if (!(sectors >= 1 && sectors <= kCsvMaxSectors)) return std::nullopt;
    RefCsv t;
    t.sectors = int(sectors);
    t.hubHeight = std::trunc(ParseNumberPlainly(line3[1])) + 0.0;
    const size_t columns = size_t(CsvColumns(t.sectors));
    std::vector<std::string_view> names = fields(lines[3]);
    if (names.size() < columns) return std::nullopt;
    for (size_t j = 0; j < columns; j++) t.table.names.emplace_back(names[j]);
    // Empty lines only at the end.
    size_t last = lines.size();
    while (last > 4 && lines[last - 1].empty()) last--;
    for (size_t k = 4; k < last; k++) {
        std::vector<std::string_view> row = fields(lines[k]);
        if (lines[k].empty() || row.size() < columns) return std::nullopt;
        for (size_t j = 0; j < columns; j++) {
            float v = ParseFieldValue(row[j]);
            // Column 9 + 2k holds the product of the sector's two values.
            if (j > 8 && j % 2 == 1) v *= t.table.values.back();
            t.table.values.push_back(v);
        }
    }
    return t;
}

bool SameCsvLoad(const Result<CsvTable>& a, const Result<CsvTable>& b) {
    if (a.ok() != b.ok()) return false;
    if (!a.ok()) return a.status().message() == b.status().message();
    const CsvTable &p = a.value(), &q = b.value();
    return p.sectors == q.sectors && std::memcmp(&p.hubHeight, &q.hubHeight, sizeof p.hubHeight) == 0 &&
           SamePoints(p.points, q.points);
}

// A folder of this process's own for the table file the dBase target writes, removed at exit.
const std::string& TableFolder() {
    static const struct Folder {
        std::string path;
        Folder() {
            path = (std::filesystem::temp_directory_path() / "bp-fuzz-XXXXXX").string();
            if (!mkdtemp(path.data())) std::abort();
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// Writes bytes as the file name in TableFolder(); returns its path.
std::string WriteTableFile(std::string_view bytes, const char* name) {
    const std::string path = TableFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    Check(bool(out.flush()), "cannot write the table file");
    return path;
}

}  // namespace

int FuzzDbf(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    DbfLoad one = ReadDbfBytes(bytes, "fuzz.dbf", DbfReadPlan{1, 0});
    std::optional<RefTable> ref = ReadDbfPlainly(bytes);
    Check(one.versionWarning == (size >= 1 && data[0] != 3), "dbf: version warning");
    Check(one.points.ok() == ref.has_value(), "dbf: accepted and refused tables differ from the plain reading");
    if (ref)
        Check(SameTable(one.points.value(), *ref), "dbf: points differ from the plain reading");
    else
        Check(one.points.status().message().rfind("fuzz.dbf: ", 0) == 0, "dbf: refusal does not name the file");
    // The same table in small blocks on several threads, and through a stream.
    Check(SameLoad(one, ReadDbfBytes(bytes, "fuzz.dbf", DbfReadPlan{3, 2})), "dbf: threaded read differs");
    std::istringstream in{std::string(bytes)};
    Check(SameLoad(one, ReadDbfStream(in, "fuzz.dbf")), "dbf: stream read differs");
    // And from a file, through the path "Browse..." gives.
    const std::string path = WriteTableFile(bytes, "fuzz.dbf");
    Check(SameLoad(one, LoadDbfFile(path)), "dbf: file read differs");
    return 0;
}

int FuzzCsv(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Result<CsvTable> t = ReadCsvBytes(bytes, "fuzz.csv");
    std::optional<RefCsv> ref = ReadCsvPlainly(bytes);
    Check(t.ok() == ref.has_value(), "csv: accepted and refused tables differ from the plain reading");
    if (ref) {
        const CsvTable& c = t.value();
        Check(c.sectors == ref->sectors && std::memcmp(&c.hubHeight, &ref->hubHeight, sizeof c.hubHeight) == 0,
              "csv: sector count or hub height differs from the plain reading");
        Check(SameTable(c.points, ref->table), "csv: points differ from the plain reading");
    } else {
        Check(t.status().message().rfind("fuzz.csv: ", 0) == 0, "csv: refusal does not name the file");
    }
    // The same bytes through a stream, and from a file through the path "Browse..." gives.
    std::istringstream in{std::string(bytes)};
    Check(SameCsvLoad(t, ReadCsvStream(in, "fuzz.csv")), "csv: stream read differs");
    const std::string path = WriteTableFile(bytes, "fuzz.csv");
    Check(SameCsvLoad(t, LoadCsvFile(path)), "csv: file read differs");
    return 0;
}

int FuzzNumber(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    double got = ParseDecimalPrefix(text), want = ParseNumberPlainly(text);
    Check(std::memcmp(&got, &want, sizeof got) == 0, "number: differs from strtod on the number prefix");
    float f = ParseFieldValue(text);
    if (std::fabs(want) < 0x1.ffffffp127) {
        float wantF = float(want);
        Check(std::memcmp(&f, &wantF, sizeof f) == 0, "number: field value is not the nearest float");
    } else {
        Check(std::isinf(f) && std::signbit(f) == std::signbit(want), "number: field value beyond the floats");
    }
    return 0;
}

}  // namespace bp::fuzz
