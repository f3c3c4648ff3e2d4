#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/format.h"
#include "tables/csvtable.h"
#include "tests/common/why.h"
#include "tests/tables/teststreams.h"

using namespace bp;
using bp::test::Why;
namespace fs = std::filesystem;

namespace {

// Column names of a table of S sectors: LON, LAT, HUB, SPEED, C4 .. C7, then E0, F0, E1, F1, ...
std::string NameLine(int S, int count = -1) {
    if (count < 0) count = CsvColumns(S);
    std::vector<std::string> names = {"LON", "LAT", "HUB", "SPEED", "C4", "C5", "C6", "C7"};
    for (int k = 0; k < S; k++) {
        names.push_back(Format("E%d", k));
        names.push_back(Format("F%d", k));
    }
    std::string line;
    for (int k = 0; k < count; k++) line += (k ? "," : "") + names[size_t(k)];
    return line;
}

std::string Header(const std::string& sectors, const std::string& hub, const std::string& names) {
    return "Wind rose table\nSectors," + sectors + "\nHub height (m)," + hub + "\n" + names + "\n";
}

// One data line: the 2S + 8 values given as texts.
std::string DataLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t k = 0; k < fields.size(); k++) line += (k ? "," : "") + fields[k];
    return line + "\n";
}

// Values 0 .. 2S + 7 of point p: position, hub, speed, then a pair (k + 1, p + 2) per sector k.
std::vector<std::string> PointFields(int S, int p) {
    std::vector<std::string> f = {
        Format("%.3f", -3.0 + 0.018 * p), Format("%.3f", 55.0 + 0.018 * p), "80", "7.25", "4", "5", "6", "7"};
    for (int k = 0; k < S; k++) {
        f.push_back(Format("%d.5", k + 1));
        f.push_back(Format("%d", p + 2));
    }
    return f;
}

std::vector<float> Row(const PointTable& t, int i) { return {t.Values(i).begin(), t.Values(i).end()}; }

TEST(CsvReader, ReadsHeaderNamesAndPoints) {
    const int S = 8;
    std::string text = Header("8", "80.9", NameLine(S)) + DataLine(PointFields(S, 0)) + DataLine(PointFields(S, 1));
    Result<CsvTable> load = ReadCsvBytes(text, "T.csv");
    ASSERT_TRUE(load.ok()) << load.message();
    EXPECT_EQ(load.value().sectors, 8);
    EXPECT_EQ(load.value().hubHeight, 80.0);  // 80.9 is cut, not rounded
    const PointTable& t = load.value().points;
    ASSERT_EQ(t.Count(), 2);
    ASSERT_EQ(t.Columns(), 24);
    EXPECT_EQ(t.FieldNames().front(), "LON");
    EXPECT_EQ(t.FieldNames().back(), "F7");
    EXPECT_EQ(t.Position(1), Pointf(double(-2.982f), double(55.018f)));
    std::vector<float> row = Row(t, 1);
    // Columns 0 to 8 as read; each odd column above 8 times the column before it.
    EXPECT_EQ(std::vector<float>(row.begin(), row.begin() + 9),
              (std::vector<float>{-2.982f, 55.018f, 80, 7.25f, 4, 5, 6, 7, 1.5f}));
    for (int k = 0; k < S; k++) {
        SCOPED_TRACE(k);
        float e = float(k + 1) + 0.5f;
        EXPECT_EQ(row[size_t(8 + 2 * k)], e);
        EXPECT_EQ(row[size_t(9 + 2 * k)], e * 3.0f);
    }
}

TEST(CsvReader, SectorCountIsCutAndSetsTheColumns) {
    // 16.9 sectors are 16, so 40 columns; fields beyond them are ignored.
    std::vector<std::string> fields = PointFields(16, 0);
    fields.push_back("999");
    Result<CsvTable> load =
        ReadCsvBytes(Header("16.9", " 100.2 m", NameLine(16) + ",EXTRA") + DataLine(fields), "T.csv");
    ASSERT_TRUE(load.ok()) << load.message();
    EXPECT_EQ(load.value().sectors, 16);
    EXPECT_EQ(load.value().hubHeight, 100.0);
    EXPECT_EQ(load.value().points.Columns(), 40);
    EXPECT_EQ(load.value().points.Values(0)[39], 2.0f * 16.5f);
}

TEST(CsvReader, FieldsReadAsNumbers) {
    std::vector<std::string> fields = PointFields(1, 0);
    struct Case {
        std::string text;
        float value;
    } cases[] = {{" 12.5", 12.5f}, {"1.5E2", 150}, {"", 0}, {"abc", 0}, {"-3 m/s", -3}, {"\t2.25", 2.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fields[3] = c.text;
        Result<CsvTable> load = ReadCsvBytes(Header("1", "80", NameLine(1)) + DataLine(fields), "T.csv");
        ASSERT_TRUE(load.ok()) << load.message();
        EXPECT_EQ(load.value().points.Values(0)[3], c.value);
    }
}

TEST(CsvReader, LineEndsDoNotChangeThePoints) {
    std::string lf = Header("2", "60", NameLine(2)) + DataLine(PointFields(2, 0)) + DataLine(PointFields(2, 1));
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::string variants[] = {lf, crlf, lf.substr(0, lf.size() - 1), lf + "\n\n", crlf + "\r\n"};
    Result<CsvTable> base = ReadCsvBytes(lf, "T.csv");
    ASSERT_TRUE(base.ok()) << base.message();
    for (const std::string& text : variants) {
        SCOPED_TRACE(testing::PrintToString(text.substr(text.size() - 6)));
        Result<CsvTable> load = ReadCsvBytes(text, "T.csv");
        ASSERT_TRUE(load.ok()) << load.message();
        EXPECT_EQ(load.value().points.FieldNames(), base.value().points.FieldNames());
        ASSERT_EQ(load.value().points.Count(), 2);
        for (int i = 0; i < 2; i++) EXPECT_EQ(Row(load.value().points, i), Row(base.value().points, i));
        EXPECT_EQ(load.value().hubHeight, 60.0);
    }
}

TEST(CsvReader, HeaderOnlyGivesNoPointsButTheHeader) {
    Result<CsvTable> load = ReadCsvBytes(Header("4", "45.5", NameLine(4)), "T.csv");
    ASSERT_TRUE(load.ok()) << load.message();
    EXPECT_EQ(load.value().points.Count(), 0);
    EXPECT_EQ(load.value().points.Columns(), 16);
    EXPECT_EQ(load.value().sectors, 4);
    EXPECT_EQ(load.value().hubHeight, 45.0);
}

TEST(CsvReader, AShorterLineAfterALongerOneReadsOnlyItsOwnText) {
    // The first point is the second one's text with more digits and fields after it: the second
    // point's last field must end where its own line ends, not run on into what the first one left.
    std::vector<std::string> fields = PointFields(1, 1);
    fields.back() = "3";
    std::string shorter = DataLine(fields);
    std::string longer = shorter.substr(0, shorter.size() - 1) + "999999,5,5\n";
    Result<CsvTable> load = ReadCsvBytes(Header("1", "80", NameLine(1)) + longer + shorter, "T.csv");
    ASSERT_TRUE(load.ok()) << load.message();
    EXPECT_EQ(Row(load.value().points, 0)[9], 3999999 * 1.5f);
    EXPECT_EQ(Row(load.value().points, 1)[9], 3 * 1.5f);
}

TEST(CsvReader, LinesUpToTheScanBoundAreReadWhole) {
    // A data line of exactly kCsvMaxLineLength characters whose last field ends at its last character.
    std::vector<std::string> fields = PointFields(1, 0);
    fields.back() = "";
    size_t rest = size_t(kCsvMaxLineLength) - (DataLine(fields).size() - 1);
    fields.back() = std::string(rest - 1, ' ') + "4";  // the digit stands at index 9999
    std::string text = Header("1", "80", NameLine(1)) + DataLine(fields);
    ASSERT_EQ(DataLine(fields).size(), size_t(kCsvMaxLineLength) + 1);
    Result<CsvTable> load = ReadCsvBytes(text, "T.csv");
    ASSERT_TRUE(load.ok()) << load.message();
    EXPECT_EQ(load.value().points.Values(0)[9], 4 * 1.5f);
    // One character more is refused.
    fields.back() = " " + fields.back();
    load = ReadCsvBytes(Header("1", "80", NameLine(1)) + DataLine(fields), "T.csv");
    EXPECT_EQ(Why(load), "T.csv: line 5 is 10001 characters long; lines of at most 10000 characters are read");
    // Line 1 is never scanned, so its length does not matter.
    std::string afterLine1 = Header("1", "80", NameLine(1)).substr(15) + DataLine(PointFields(1, 0));
    load = ReadCsvBytes(std::string(20000, 'x') + afterLine1, "T.csv");
    EXPECT_TRUE(load.ok()) << load.message();
}

TEST(CsvReader, RefusesTablesBeyondItsLimits) {
    const std::string names1 = NameLine(1);
    const std::string good = DataLine(PointFields(1, 0));
    std::vector<std::string> nine = PointFields(1, 0);
    nine.pop_back();
    struct Case {
        std::string text;
        std::string message;  // after "T.csv: "
    } cases[] = {
        {"", "the file has 0 lines; a table starts with 4 header lines"},
        {"title\nSectors,8\nHub,80\n", "the file has 3 lines; a table starts with 4 header lines"},
        {"title\n", "the file has 1 line; a table starts with 4 header lines"},
        {"title\nSectors 8\nHub,80\n" + names1 + "\n", "line 2 has no comma before the sector count"},
        {"title\nSectors,1\nHub 80\n" + names1 + "\n", "line 3 has no comma before the hub height"},
        {Header("0", "80", names1), "sector count 0 is below 1"},
        {Header("0.9", "80", names1), "sector count 0 is below 1"},
        {Header("-3", "80", names1), "sector count -3 is below 1"},
        {Header("many", "80", names1), "sector count 0 is below 1"},
        {Header("4997", "80", names1),
         "sector count 4997 is above 4996, the most whose columns fit a line of 10000 characters"},
        {Header("1e9", "80", names1),
         "sector count 1000000000 is above 4996, the most whose columns fit a line of 10000 characters"},
        {Header("2", "80", names1), "line 4 has 10 column names; 2 sectors need 12"},
        {Header("1", "80", "LON"), "line 4 has 1 column name; 1 sectors need 10"},
        {Header("1", "80", names1) + good + DataLine(nine), "line 6 has 9 fields; 1 sectors need 10"},
        {Header("1", "80", names1) + good + "\n" + good, "line 6 is empty"},
        {Header("1", "80", names1) + "\r\n" + good, "line 5 is empty"},
        {Header("1", "80", names1) + good + "1,2,3\n\n", "line 6 has 3 fields; 1 sectors need 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Result<CsvTable> load = ReadCsvBytes(c.text, "T.csv");
        EXPECT_EQ(Why(load), "T.csv: " + c.message);
    }
}

TEST(CsvReader, StreamReadsAsBytes) {
    std::string text = Header("1", "80", NameLine(1)) + DataLine(PointFields(1, 0)) + DataLine(PointFields(1, 3));
    std::istringstream in(text);
    Result<CsvTable> fromStream = ReadCsvStream(in, "T.csv");
    Result<CsvTable> fromBytes = ReadCsvBytes(text, "T.csv");
    ASSERT_TRUE(fromStream.ok()) << fromStream.message();
    ASSERT_EQ(fromStream.value().points.Count(), 2);
    EXPECT_EQ(Row(fromStream.value().points, 1), Row(fromBytes.value().points, 1));
}

// A stream is read a block at a time: lines that run over the end of a block, a "\r" and its "\n"
// in different blocks, and a first line longer than a block read as the same text in memory does.
// The first line's length moves every block boundary through every place in a data line.
TEST(CsvReader, StreamReadInBlocksReadsAsBytes) {
    std::string rest = Header("4", "80", NameLine(4)).substr(15);  // after "Wind rose table"
    for (int p = 0; p < 1500; p++) rest += DataLine(PointFields(4, p % 97));
    std::string crlf;
    for (char ch : rest) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    const size_t lineLength = DataLine(PointFields(4, 0)).size() + 1;
    std::vector<size_t> firsts = {size_t(3) << 16, (size_t(3) << 16) - 1};
    for (size_t first = 0; first <= lineLength; first++) firsts.push_back(first);
    // The first block ending at every place in line 4, whose last name must not keep the "\r".
    const size_t names = crlf.find(NameLine(4)), namesLength = NameLine(4).size();
    for (size_t at = 0; at <= namesLength + 1; at++) firsts.push_back((size_t(1) << 16) - names - at - 1);
    for (size_t first : firsts) {
        SCOPED_TRACE(first);
        std::string text = std::string(first, 'x') + crlf;
        Result<CsvTable> fromBytes = ReadCsvBytes(text, "T.csv");
        std::istringstream in(text);
        Result<CsvTable> fromStream = ReadCsvStream(in, "T.csv");
        ASSERT_TRUE(fromBytes.ok()) << fromBytes.message();
        ASSERT_TRUE(fromStream.ok()) << fromStream.message();
        EXPECT_EQ(fromStream.value().sectors, 4);
        EXPECT_EQ(fromStream.value().hubHeight, 80.0);
        EXPECT_EQ(fromStream.value().points.FieldNames(), fromBytes.value().points.FieldNames());
        EXPECT_EQ(fromStream.value().points.FieldNames().back(), "F3");
        ASSERT_EQ(fromStream.value().points.Count(), 1500);
        for (int i = 0; i < 1500; i++)
            ASSERT_EQ(Row(fromStream.value().points, i), Row(fromBytes.value().points, i)) << i;
    }
}

// Each line is checked as it comes, and reading stops at the first fault: of a 16 MB stream the
// reader takes the faulty line and what its last read brought in with it, not the rest.
TEST(CsvReader, StopsReadingAtTheFirstFault) {
    const std::string names1 = NameLine(1);
    const std::string good = DataLine(PointFields(1, 0));
    std::vector<std::string> nine = PointFields(1, 0);
    nine.pop_back();
    struct Case {
        std::string head;     // followed by good lines up to 16 MB
        std::string message;  // after "T.csv: "
    } cases[] = {
        {Header("2", "80", names1), "line 4 has 10 column names; 2 sectors need 12"},
        {Header("1", "80", names1) + good + DataLine(nine), "line 6 has 9 fields; 1 sectors need 10"},
        {Header("1", "80", names1) + "\n", "line 5 is empty"},
        {Header("1", "80", names1) + std::string(20000, '7') + "\n",
         "line 5 is 20000 characters long; lines of at most 10000 characters are read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedBuf buf(c.head, good, size_t(16) << 20);
        std::istream in(&buf);
        Result<CsvTable> load = ReadCsvStream(in, "T.csv");
        EXPECT_EQ(Why(load), "T.csv: " + c.message);
        EXPECT_LT(buf.Delivered(), size_t(1) << 20);
    }
}

// A stream that fails partway is refused with a message, never an abort and never a shorter table:
// running out of memory (here thrown by a stream set to throw), or a read error (a file buffer
// throws, and the stream records it).
TEST(CsvReader, StreamFailuresAreRefused) {
    const std::string text = Header("1", "80", NameLine(1)) + DataLine(PointFields(1, 0)) + DataLine(PointFields(1, 1));
    struct Case {
        std::function<void(ScriptedBuf&)> fail;
        bool throwing;  // the stream rethrows what its buffer throws
        std::string message;
    } cases[] = {
        {[](ScriptedBuf& b) { b.ThrowAt(100, std::bad_alloc()); }, true, "T.csv: not enough memory to load the table"},
        {[&](ScriptedBuf& b) { b.ThrowAt(text.size() - 5, std::ios_base::failure("read")); }, false,
         "T.csv: read error before the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScriptedBuf buf(text, "", text.size());
        c.fail(buf);
        std::istream in(&buf);
        if (c.throwing) in.exceptions(std::ios::badbit);
        Result<CsvTable> load = ReadCsvStream(in, "T.csv");
        EXPECT_EQ(Why(load), c.message);
    }
}

struct CsvFiles : testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / Format("bp_csvtable_%d", int(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

// As for dBase tables: a chosen comma-separated table is read as chosen, not its twin whose name
// differs in case only; the search ignoring case is for a name that does not exist.
TEST_F(CsvFiles, ChosenFileIsReadNotItsTwinInAnotherCase) {
    auto table = [](int points, const char* hub) {
        std::string text = Header("1", hub, NameLine(1));
        for (int p = 0; p < points; p++) text += DataLine(PointFields(1, p));
        return text;
    };
    struct Case {
        std::vector<std::string> present;  // of ROSE_t.CSV (3 points, hub 50), ROSE_t.csv (10 points, hub 120)
        std::string chosen;
        int points;  // 3 or 10: the twin read
    } cases[] = {
        {{"ROSE_t.CSV", "ROSE_t.csv"}, "ROSE_t.CSV", 3},
        {{"ROSE_t.CSV", "ROSE_t.csv"}, "ROSE_t.csv", 10},
        {{"ROSE_t.CSV", "ROSE_t.csv"}, "ROSE_t.DBF", 10},  // replaced by "csv"
        {{"ROSE_t.CSV"}, "ROSE_t.csv", 3},                 // found ignoring case
        {{"ROSE_t.CSV"}, "ROSE_t.dbf", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const std::string& name : c.present) Write(name, name == "ROSE_t.CSV" ? table(3, "50") : table(10, "120"));
        Result<CsvTable> load = LoadCsvFile((dir / c.chosen).string());
        ASSERT_TRUE(load.ok()) << load.message();
        EXPECT_EQ(load.value().points.Count(), c.points);
        EXPECT_EQ(load.value().hubHeight, c.points == 3 ? 50.0 : 120.0);
    }
}

TEST_F(CsvFiles, OpensTheCsvBesideTheChosenName) {
    Write("ROSE.csv", Header("1", "80", NameLine(1)) + DataLine(PointFields(1, 0)));
    Write("WIND.CSV", Header("1", "90", NameLine(1)));
    Write("BAD.csv", Header("1", "80", "LON"));
    fs::create_directories(dir / "FOLDER.csv");
    fs::create_symlink(dir / "ROSE.csv", dir / "LINK.csv");
    fs::create_symlink("/dev/zero", dir / "ZERO.csv");
    ASSERT_EQ(mkfifo((dir / "PIPE.csv").c_str(), 0600), 0);
    struct Case {
        std::string chosen;
        std::string message;  // empty: read
    } cases[] = {
        {"ROSE.dbf", ""},
        {"ROSE.xyz", ""},  // the last three characters, whatever they were
        {"WIND.dbf", ""},  // WIND.csv matches WIND.CSV ignoring case
        {"BAD.dbf", "BAD.csv: line 4 has 1 column name; 1 sectors need 10"},
        {"NONE.dbf", "failed to open file"},
        {"LINK.dbf", ""},  // a link to a regular file
        {"FOLDER.dbf", "FOLDER.csv: a folder, not a regular file"},
        {"ZERO.dbf", "ZERO.csv: a character device, not a regular file"},
        {"PIPE.dbf", "PIPE.csv: a FIFO, not a regular file"},
        {"ROSE", "failed to open file"},  // opened as Rcsv
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        Result<CsvTable> load = LoadCsvFile((dir / c.chosen).string());
        EXPECT_EQ(Why(load), c.message);
    }
    EXPECT_EQ(LoadCsvFile((dir / "ROSE.dbf").string()).value().points.Count(), 1);
    EXPECT_EQ(LoadCsvFile((dir / "WIND.dbf").string()).value().hubHeight, 90.0);
    EXPECT_EQ(CsvPathFor((dir / "WIND.dbf").string()), (dir / "WIND.CSV").string());
}

}  // namespace
