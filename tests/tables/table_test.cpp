#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "tables/dbfwriter.h"
#include "tables/table.h"
#include "tests/common/why.h"
#include "tests/tables/teststreams.h"

using namespace bp;
using bp::test::Why;
namespace fs = std::filesystem;

namespace {

using Rows = std::vector<std::vector<double>>;

std::vector<FieldDesc> Fields(int columns) {
    std::vector<FieldDesc> f;
    for (int k = 0; k < columns; k++) {
        std::string name(1, 'F');
        name += std::to_string(k);
        f.push_back(NumericField(name, 10, 4));
    }
    f[0].name = "LON";
    if (columns > 1) f[1].name = "LAT";
    if (columns > 2) f[2].name = "HUB";
    return f;
}

// A table of numeric fields; the records flagged in deleted are written with "*".
std::string Table(const Rows& rows, std::vector<bool> deleted = {}, int columns = 4) {
    std::ostringstream out;
    DbfWriter w(out, Fields(columns), int(rows.size()));
    deleted.resize(rows.size());
    for (size_t r = 0; r < rows.size(); r++) EXPECT_TRUE(w.Add(rows[r], deleted[r]));
    EXPECT_TRUE(w.Finish());
    return out.str();
}

const Rows kRows = {
    {-3.0, 55.0, 80.0, 6.5},
    {-2.982, 55.018, 80.0, 6.75},
    {-2.964, 55.036, 100.0, 7.125},
};

// Each row as the reader should give it: the nearest floats of the written texts.
std::vector<std::vector<float>> AsFloats(const Rows& rows) {
    std::vector<std::vector<float>> out;
    for (const auto& r : rows) {
        std::vector<float> f;
        for (double v : r) f.push_back(float(v));
        out.push_back(f);
    }
    return out;
}

std::vector<std::vector<float>> Contents(const PointTable& t) {
    std::vector<std::vector<float>> out;
    for (int i = 0; i < t.Count(); i++) out.emplace_back(t.Values(i).begin(), t.Values(i).end());
    return out;
}

void SetU16(std::string& b, size_t at, unsigned v) {
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

TEST(DbfReader, ReadsRecordsNamesAndPositions) {
    DbfLoad load = ReadDbfBytes(Table(kRows), "T.dbf");
    ASSERT_TRUE(load.points.ok()) << load.points.message();
    EXPECT_FALSE(load.versionWarning);
    const PointTable& t = load.points.value();
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Columns(), 4);
    EXPECT_EQ(t.FieldNames(), (std::vector<std::string>{"LON", "LAT", "HUB", "F3"}));
    EXPECT_EQ(Contents(t), AsFloats(kRows));
    // The position carries float precision: 55.018 is held as the nearest float.
    EXPECT_EQ(t.Position(1), Pointf(double(-2.982f), double(55.018f)));
    DataPoint p = t.Point(2);
    EXPECT_EQ(p.position, Pointf(double(-2.964f), double(55.036f)));
    EXPECT_EQ(p.values.size(), 4u);
    EXPECT_EQ(p.values[3], 7.125f);
}

TEST(DbfReader, DeletedRecordsAreSkipped) {
    struct Case {
        std::vector<bool> deleted;
        std::vector<int> live;  // indices into kRows, in the order the points come out
    } cases[] = {
        {{true, false, false}, {1, 2}},
        {{false, true, false}, {0, 2}},
        {{false, true, true}, {0}},
        {{true, true, true}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deleted[0] << c.deleted[1] << c.deleted[2]);
        DbfLoad load = ReadDbfBytes(Table(kRows, c.deleted), "T.dbf");
        ASSERT_TRUE(load.points.ok()) << load.points.message();
        Rows expected;
        for (int k : c.live) expected.push_back(kRows[size_t(k)]);
        EXPECT_EQ(Contents(load.points.value()), AsFloats(expected));
        EXPECT_EQ(load.points.value().FieldNames().size(), 4u);
    }
}

TEST(DbfReader, ZeroRecordsGiveAnEmptyTableWithNames) {
    DbfLoad load = ReadDbfBytes(Table({}), "T.dbf");
    ASSERT_TRUE(load.points.ok()) << load.points.message();
    EXPECT_EQ(load.points.value().Count(), 0);
    EXPECT_TRUE(load.points.value().IsEmpty());
    EXPECT_EQ(load.points.value().Columns(), 4);
}

TEST(DbfReader, OtherVersionWarnsAndReadsTheSamePoints) {
    std::string bytes = Table(kRows);
    bytes[0] = char(0x83);
    DbfLoad load = ReadDbfBytes(bytes, "T.dbf");
    ASSERT_TRUE(load.points.ok()) << load.points.message();
    EXPECT_TRUE(load.versionWarning);
    EXPECT_EQ(Contents(load.points.value()), AsFloats(kRows));
}

TEST(DbfReader, HeaderLengthFieldIsNotConsulted) {
    for (unsigned headerLength : {0u, 161u + 64u, 65535u}) {
        SCOPED_TRACE(headerLength);
        std::string bytes = Table(kRows);
        SetU16(bytes, 8, headerLength);
        DbfLoad load = ReadDbfBytes(bytes, "T.dbf");
        ASSERT_TRUE(load.points.ok()) << load.points.message();
        EXPECT_EQ(Contents(load.points.value()), AsFloats(kRows));
    }
}

TEST(DbfReader, FieldNames) {
    std::vector<FieldDesc> fields = {NumericField("ABCDEFGHIJK", 4, 0), NumericField("LAT", 4, 0),
                                     NumericField("", 4, 0)};
    std::ostringstream out;
    DbfWriter w(out, fields, 0);
    w.Finish();
    std::string bytes = out.str();
    // Bytes after a NUL inside the name are not part of it.
    bytes[32 + 32 + 4] = 'X';
    DbfLoad load = ReadDbfBytes(bytes, "T.dbf");
    ASSERT_TRUE(load.points.ok()) << load.points.message();
    EXPECT_EQ(load.points.value().FieldNames(), (std::vector<std::string>{"ABCDEFGHIJK", "LAT", ""}));
}

TEST(DbfReader, FieldTextsOfEveryTypeAreParsedAsNumbers) {
    std::vector<FieldDesc> fields = {NumericField("LON", 8, 3), NumericField("LAT", 8, 3), NumericField("A", 6, 0),
                                     NumericField("B", 6, 0), NumericField("C", 6, 0)};
    fields[3].type = 'C';
    fields[4].type = 'L';
    std::ostringstream out;
    DbfWriter w(out, fields, 2);
    std::string_view r0[] = {"   1.5E2", "-12,5", "      ", "12abc", "T"};
    std::string_view r1[] = {"  12.50", "********", "+.5", "1e", "-0"};
    w.AddText(r0);
    w.AddText(r1);
    w.Finish();
    DbfLoad load = ReadDbfBytes(out.str(), "T.dbf");
    ASSERT_TRUE(load.points.ok()) << load.points.message();
    EXPECT_EQ(Contents(load.points.value()),
              (std::vector<std::vector<float>>{{150, -12, 0, 12, 0}, {12.5f, 0, 0.5f, 1, 0}}));
}

TEST(FieldText, ParseDecimalPrefix) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"", 0},
        {"      ", 0},
        {"1.5E2", 150},
        {"-12,5", -12},
        {" \t\r\n 7", 7},
        {"+3", 3},
        {".5", 0.5},
        {"5.", 5},
        {"-.25e1", -2.5},
        {"1e", 1},
        {"1e+", 1},
        {"2E-3x", 0.002},
        {"12 34", 12},
        {".", 0},
        {"-", 0},
        {"+-1", 0},
        {"e5", 0},
        {"nan", 0},
        {"inf", 0},
        {"-infinity", 0},
        {"0x1A", 0},
        {"1,000.5", 1},
        {"00012.500", 12.5},
        {"1e400", HUGE_VAL},
        {"-1e400", -HUGE_VAL},
        {"1e-400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseDecimalPrefix(c.text), c.expected);
    }
    // The field ends where its bytes end, even inside a number.
    EXPECT_EQ(ParseDecimalPrefix(std::string_view("123456", 3)), 123);
    // A NUL ends the text.
    EXPECT_EQ(ParseDecimalPrefix(std::string_view("12\0"
                                                  "34",
                                                  5)),
              12);
}

// Short decimal texts take a quicker path than long ones; both must give the correctly rounded double.
TEST(FieldText, ShortTextsConvertExactly) {
    uint64_t state = 12345;
    auto next = [&] { return state = state * 6364136223846793005ull + 1442695040888963407ull; };
    for (int n = 0; n < 200000; n++) {
        int digits = 1 + int(next() >> 60) % 15, point = int(next() >> 59) % (digits + 1);
        std::string text = (next() >> 63) ? "-" : "";
        for (int k = 0; k < digits; k++) {
            if (k == point) text += '.';
            text += char('0' + (next() >> 33) % 10);
        }
        double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(ParseDecimalPrefix(text), expected) << text;
    }
}

TEST(FieldText, RoundedToFloat) {
    EXPECT_EQ(ParseFieldValue("45.018"), 45.018f);
    EXPECT_EQ(ParseFieldValue("3.4028235e38"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseFieldValue("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFieldValue("-1e39"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(ParseFieldValue("1e-50"), 0.0f);
}

TEST(FieldText, ShortestFloatTextReadsBack) {
    EXPECT_EQ(ShortestFloatText(45.018f), "45.018");
    EXPECT_EQ(ShortestFloatText(-2.982f), "-2.982");
    EXPECT_EQ(ShortestFloatText(80.0f), "80");
    EXPECT_EQ(ShortestFloatText(0.0625f), "0.0625");
    for (float v : {55.036f, -179.99f, 0.1f, 1e-7f, 123456.79f, 0.33333334f}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ParseFieldValue(ShortestFloatText(v)), v);
    }
}

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The malformed tables kept in tests/data/bad, each breaking one limit, with the message naming the
// file and the problem. Each is read from its file, from memory and from a stream that cannot seek.
TEST(DbfReader, RefusesTablesBeyondTheLimits) {
    std::map<std::string, std::string> expected = {
        {"empty.dbf", "the file ends inside its 32-byte header"},
        {"header_cut.dbf", "the file ends inside its 32-byte header"},
        {"descriptor_cut.dbf", "the file ends before the 0x0D byte that closes the field descriptors"},
        {"no_terminator.dbf", "the file ends before the 0x0D byte that closes the field descriptors"},
        {"negative_count.dbf", "negative record count -5"},
        {"record_too_long.dbf", "record length 30000 exceeds 20000 bytes"},
        {"record_shorter_than_fields.dbf", "record length 30 is shorter than the 41 bytes its fields take"},
        {"two_columns.dbf", "2 columns; a table needs at least 3 (longitude, latitude, hub height)"},
        {"zero_length_field.dbf", "field \"HUB\" has length 0"},
        {"short_records.dbf", "the file ends after 120 of 4000 records"},
        {"record_cut.dbf", "the file ends after 2 of 3 records"},
        {"huge_count.dbf", "the file ends after 20 of 2147483647 records"},
    };
    size_t seen = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(BP_TEST_DATA) / "bad")) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        ASSERT_TRUE(expected.count(name)) << "no expected message for this file";
        std::string message = name + ": " + expected[name];
        std::string bytes = ReadBytes(entry.path());
        ForwardOnlyBuf buf(bytes);
        std::istream forward(&buf);
        for (const DbfLoad& load :
             {LoadDbfFile(entry.path().string()), ReadDbfBytes(bytes, name), ReadDbfStream(forward, name)}) {
            EXPECT_EQ(Why(load.points), message);
        }
        seen++;
    }
    EXPECT_EQ(seen, expected.size());
}

TEST(DbfReader, StreamsReadLikeBytes) {
    std::string bytes = Table(kRows, {false, true, false});
    ForwardOnlyBuf buf(bytes);
    std::istream forward(&buf);
    std::istringstream seekable(bytes);
    for (std::istream* in : {&forward, static_cast<std::istream*>(&seekable)}) {
        DbfLoad load = ReadDbfStream(*in, "T.dbf");
        ASSERT_TRUE(load.points.ok()) << load.points.message();
        EXPECT_EQ(Contents(load.points.value()), AsFloats({kRows[0], kRows[2]}));
    }
}

// A record of at most 20000 bytes holds at most 19999 one-byte fields after its deletion flag: a
// table of that many descriptors reads, one more is refused.
TEST(DbfReader, DescriptorCountIsBoundedByTheLargestRecord) {
    for (int n : {19999, 20000}) {
        SCOPED_TRACE(n);
        std::ostringstream out;
        DbfWriter w(out, std::vector<FieldDesc>(size_t(n), NumericField("F", 1, 0)), 1);
        ASSERT_TRUE(w.AddText(std::vector<std::string_view>(size_t(n), "7")));
        ASSERT_TRUE(w.Finish());
        std::string bytes = out.str();
        SetU16(bytes, 10, 20000);  // the largest record length, whatever the fields take
        DbfLoad load = ReadDbfBytes(bytes, "T.dbf");
        if (n == 19999) {
            ASSERT_TRUE(load.points.ok()) << load.points.message();
            EXPECT_EQ(load.points.value().Columns(), n);
            ASSERT_EQ(load.points.value().Count(), 1);
            std::span<const float> v = load.points.value().Values(0);
            EXPECT_EQ(std::count(v.begin(), v.end(), 7.0f), n);
        } else {
            EXPECT_EQ(Why(load.points),
                      "T.dbf: more than 19999 field descriptors; a record of at most 20000 bytes holds no more");
        }
    }
}

// Running out of memory while loading becomes a refusal with a message, never an abort. The
// stream stands in for the allocation that fails: it throws std::bad_alloc when the records are read.
TEST(DbfReader, FailedAllocationIsRefusedWithAMessage) {
    std::string bytes = Table(kRows);
    bytes[0] = char(0x83);
    ScriptedBuf buf(bytes, "", bytes.size());
    buf.ThrowAt(32 + 4 * 32 + 1 + 10, std::bad_alloc());
    std::istream in(&buf);
    in.exceptions(std::ios::badbit);
    DbfLoad load = ReadDbfStream(in, "T.dbf");
    EXPECT_EQ(Why(load.points), "T.dbf: not enough memory to load the table");
    EXPECT_TRUE(load.versionWarning);
}

TEST(DbfReader, VersionWarningAlsoBeforeARefusal) {
    std::string bytes = Table(kRows).substr(0, 40);
    bytes[0] = char(0x83);
    DbfLoad load = ReadDbfBytes(bytes, "T.dbf");
    EXPECT_EQ(Why(load.points).rfind("T.dbf: ", 0), 0u);  // refused
    EXPECT_TRUE(load.versionWarning);
}

// A folder of its own under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bp_table_XXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    fs::path operator/(const std::string& name) const { return m_path / name; }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

TEST(DbfFiles, ExtensionIsForcedAndMatchedIgnoringCase) {
    struct Case {
        std::vector<std::string> present;
        std::string chosen, opened;  // opened empty: the open fails
    } cases[] = {
        {{"ROSE.dbf"}, "ROSE.dbf", "ROSE.dbf"},
        {{"ROSE.dbf"}, "ROSE.DBF", "ROSE.dbf"},
        {{"ROSE.DBF"}, "ROSE.DBF", "ROSE.DBF"},
        {{"ROSE.dbf"}, "ROSE.csv", "ROSE.dbf"},
        {{"rose.DBF"}, "ROSE.csv", "rose.DBF"},
        {{"ROSE.Dbf", "Rose.DBF"}, "ROSE.xyz", "ROSE.Dbf"},
        {{"table"}, "table", ""},
        {{"tadbf"}, "table", "tadbf"},
        {{"ROSE.dbf.bak"}, "ROSE.dbf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TempDir dir;
        for (const std::string& name : c.present) WriteFile(dir / name, Table(kRows));
        std::string chosen = (dir / c.chosen).string();
        DbfLoad load = LoadDbfFile(chosen);
        if (c.opened.empty()) {
            EXPECT_EQ(Why(load.points), "failed to open file");
        } else {
            EXPECT_EQ(DbfPathFor(chosen), (dir / c.opened).string());
            ASSERT_TRUE(load.points.ok()) << load.points.message();
            EXPECT_EQ(load.points.value().Count(), 3);
        }
    }
}

// Where names differ in case only, the chosen file is another file than its twin: it is read as
// chosen, and the search ignoring case is only for a name that does not exist. The twins differ in
// point count and hub height, so the points tell which file was read.
TEST(DbfFiles, ChosenFileIsReadNotItsTwinInAnotherCase) {
    struct Twin {
        std::string name;
        int points;
        double hub;
    };
    const Twin upper = {"ROSE_t.DBF", 3, 50}, lower = {"ROSE_t.dbf", 10, 120};
    struct Case {
        std::vector<Twin> present;
        std::string chosen;
        std::string opened;  // the twin whose points are read
    } cases[] = {
        {{upper, lower}, "ROSE_t.DBF", "ROSE_t.DBF"},
        {{upper, lower}, "ROSE_t.dbf", "ROSE_t.dbf"},
        {{{"ROSE_t.Dbf", 3, 50}, lower}, "ROSE_t.Dbf", "ROSE_t.Dbf"},
        // A chosen name of another kind has its last three characters replaced, whatever their case.
        {{upper, lower}, "ROSE_t.CSV", "ROSE_t.dbf"},
        {{upper, lower}, "ROSE_t.csv", "ROSE_t.dbf"},
        // A name that does not exist is found ignoring case: the first match by name.
        {{upper}, "ROSE_t.dbf", "ROSE_t.DBF"},
        {{lower}, "ROSE_t.DBF", "ROSE_t.dbf"},
        {{upper, {"rose_t.dbf", 10, 120}}, "ROSE_T.DBF", "ROSE_t.DBF"},
        {{upper, {"rose_t.dbf", 10, 120}}, "rose_T.dbf", "ROSE_t.DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        TempDir dir;
        const Twin* expected = nullptr;
        for (const Twin& twin : c.present) {
            std::ostringstream out;
            DbfWriter w(out, Fields(4), twin.points);
            for (int i = 0; i < twin.points; i++) EXPECT_TRUE(w.Add(std::vector<double>{-3.0, 55.0 + i, twin.hub, 7}));
            EXPECT_TRUE(w.Finish());
            WriteFile(dir / twin.name, out.str());
            if (twin.name == c.opened) expected = &twin;
        }
        ASSERT_NE(expected, nullptr);
        const std::string chosen = (dir / c.chosen).string();
        EXPECT_EQ(DbfPathFor(chosen), (dir / c.opened).string());
        DbfLoad load = LoadDbfFile(chosen);
        ASSERT_TRUE(load.points.ok()) << load.points.message();
        EXPECT_EQ(load.points.value().Count(), expected->points);
        EXPECT_EQ(load.points.value().Values(0)[2], float(expected->hub));
    }
}

// Only regular files are read, links followed. A folder, a device or a FIFO is refused unopened
// with its name: a device may never end, and opening a FIFO waits for a writer.
TEST(DbfFiles, OnlyRegularFilesAreRead) {
    TempDir dir;
    WriteFile(dir / "T.dbf", Table(kRows));
    fs::create_symlink(dir / "T.dbf", dir / "LINK.dbf");
    fs::create_directory(dir / "GRID.dbf");
    fs::create_symlink("/dev/zero", dir / "ZERO.dbf");
    ASSERT_EQ(mkfifo((dir / "PIPE.dbf").c_str(), 0600), 0);
    fs::create_symlink(dir / "NONE.dbf", dir / "DANGLING.dbf");
    struct Case {
        std::string chosen;
        std::string message;  // empty: read
    } cases[] = {
        {"LINK.dbf", ""},
        {"GRID.dbf", "GRID.dbf: a folder, not a regular file"},
        {"ZERO.dbf", "ZERO.dbf: a character device, not a regular file"},
        {"PIPE.dbf", "PIPE.dbf: a FIFO, not a regular file"},
        {"NONE.dbf", "failed to open file"},
        {"DANGLING.dbf", "failed to open file"},
        {"nofolder/X.dbf", "failed to open file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        DbfLoad load = LoadDbfFile((dir / c.chosen).string());
        EXPECT_EQ(Why(load.points), c.message);
        EXPECT_EQ(load.points.ok() ? load.points.value().Count() : 0, c.message.empty() ? 3 : 0);
    }
}

// A zero-filled file has no 0x0D byte: it is refused at the descriptor bound, having read the
// header and the bound's worth of descriptors, not the rest of the file.
TEST(DbfFiles, ZeroFilledFileIsRefusedAtTheDescriptorBound) {
    TempDir dir;
    WriteFile(dir / "ZERO.dbf", std::string(size_t(4) << 20, '\0'));
    const std::string message =
        "ZERO.dbf: more than 19999 field descriptors; a record of at most 20000 bytes holds no more";
    DbfLoad load = LoadDbfFile((dir / "ZERO.dbf").string());
    EXPECT_EQ(Why(load.points), message);
    EXPECT_TRUE(load.versionWarning);  // version byte 0
    std::ifstream in(dir / "ZERO.dbf", std::ios::binary);
    EXPECT_EQ(Why(ReadDbfStream(in, "ZERO.dbf").points), message);
    // The header, 19999 descriptors and the first byte of one more.
    EXPECT_EQ(in.tellg(), std::streampos(32 + 19999 * 32 + 1));
}

// A table written by shapelib's dbfcreate/dbfadd reads as the numbers dbfdump prints.
TEST(DbfFiles, ShapelibTableReadsAsDbfdumpPrintsIt) {
    // Never skipped: scripts/setup installs them, and a missing reference must not pass unseen.
    ASSERT_EQ(std::system("command -v dbfcreate >/dev/null && command -v dbfadd >/dev/null && "
                          "command -v dbfdump >/dev/null"),
              0)
        << "shapelib's dbfcreate/dbfadd/dbfdump are not installed (scripts/setup installs them)";
    TempDir dir;
    std::string base = (dir / "DIURNAL").string();
    std::vector<std::string> rows = {
        "-3.018 55.036 80 6.25 12.5 note",
        "-2.5 -45.125 100.5 0.001 -7 12abc",
        "179.99 0 80 1e3 '' ''",
        "-0.0001 89.999 60 14.875 3.75 x",
    };
    std::string cmd = "cd '" + dir.path().string() + "' && dbfcreate DIURNAL -n LON 10 4 -n LAT 10 4 " +
                      "-n HUB 8 1 -n MEAN 9 3 -n H01 7 2 -s NOTE 8";
    for (const std::string& r : rows) cmd += " && dbfadd DIURNAL " + r;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    DbfLoad load = LoadDbfFile(base + ".DBF");
    ASSERT_TRUE(load.points.ok()) << load.points.message();
    ASSERT_EQ(load.points.value().Count(), int(rows.size()));
    EXPECT_EQ(load.points.value().FieldNames(), (std::vector<std::string>{"LON", "LAT", "HUB", "MEAN", "H01", "NOTE"}));

    // dbfdump -m prints "NAME: value" lines, one record after another.
    ASSERT_EQ(std::system(("dbfdump -m '" + base + ".dbf' > '" + base + ".txt'").c_str()), 0);
    std::istringstream dump(ReadBytes(base + ".txt"));
    ASSERT_FALSE(dump.str().empty());
    std::string line;
    int record = -1, column = 0, compared = 0;
    while (std::getline(dump, line)) {
        if (line.rfind("Record:", 0) == 0) {
            record++;
            column = 0;
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos || record < 0) continue;
        std::string text = line.substr(colon + 1);
        SCOPED_TRACE(line);
        // The printed text read by the C library's strtod, apart from the program's own number parser; a
        // text that starts with no number reads as 0, as a field holding one does.
        float printed = text.find("(NULL)") != std::string::npos ? 0.0f : float(std::strtod(text.c_str(), nullptr));
        ASSERT_LT(column, load.points.value().Columns());
        EXPECT_EQ(load.points.value().Values(record)[size_t(column)], printed);
        column++;
        compared++;
    }
    EXPECT_EQ(compared, int(rows.size()) * 6);
    EXPECT_EQ(load.points.value().Values(1)[1], -45.125f);
    EXPECT_EQ(load.points.value().Values(1)[5], 12.0f);
}

}  // namespace
