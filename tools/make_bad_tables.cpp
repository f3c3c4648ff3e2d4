// Writes the malformed dBase tables the reader's tests refuse, into a folder (tests/data/bad/ by
// default). Each breaks one limit of the format; the test pins the message of each by its name.
//
//   make_bad_tables [folder]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tables/dbfwriter.h"

using namespace bp;

namespace {

// A well-formed table of four numeric fields (41-byte records) and the given number of records.
std::string Good(int records, int columns = 4) {
    std::vector<FieldDesc> fields = {NumericField("LON", 10, 4), NumericField("LAT", 10, 4), NumericField("HUB", 10, 1),
                                     NumericField("MEAN", 10, 3)};
    fields.resize(size_t(columns));
    std::ostringstream out;
    DbfWriter w(out, fields, records);
    for (int r = 0; r < records; r++) {
        std::vector<double> v = {-3.0 + 0.018 * r, 55.0, 80.0, 6.5};
        v.resize(size_t(columns));
        w.Add(v);
    }
    w.Finish();
    return out.str();
}

void SetU16(std::string& b, size_t at, unsigned v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

void SetI32(std::string& b, size_t at, int32_t v) {
    for (int k = 0; k < 4; k++) b[at + size_t(k)] = char(uint32_t(v) >> (8 * k));
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path folder = argc > 1 ? argv[1] : "tests/data/bad";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const size_t terminator = 32 + 4 * 32;
    std::vector<std::pair<std::string, std::string>> files;

    files.push_back({"empty.dbf", ""});
    files.push_back({"header_cut.dbf", Good(3).substr(0, 20)});
    files.push_back({"descriptor_cut.dbf", Good(3).substr(0, 32 + 32 + 10)});
    files.push_back({"no_terminator.dbf", Good(3).substr(0, terminator)});
    std::string b = Good(3);
    SetI32(b, 4, -5);
    files.push_back({"negative_count.dbf", b});
    b = Good(3);
    SetU16(b, 10, 30000);
    files.push_back({"record_too_long.dbf", b});
    b = Good(3);
    SetU16(b, 10, 30);
    files.push_back({"record_shorter_than_fields.dbf", b});
    files.push_back({"two_columns.dbf", Good(3, 2)});
    b = Good(3);
    b[32 + 2 * 32 + 16] = 0;  // HUB's length
    files.push_back({"zero_length_field.dbf", b});
    b = Good(120);
    SetI32(b, 4, 4000);
    files.push_back({"short_records.dbf", b});
    b = Good(3);
    files.push_back({"record_cut.dbf", b.substr(0, b.size() - 3)});
    b = Good(20);  // about 1 kB
    SetI32(b, 4, 2147483647);
    files.push_back({"huge_count.dbf", b});

    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder / name, std::ios::binary);
        out << bytes;
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", (folder / name).string().c_str());
            return 1;
        }
    }
    return 0;
}
