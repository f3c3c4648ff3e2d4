// Tables that are damaged, oversized or not tables at all, chosen in the main window as a user
// chooses them: each ends in one message naming the file and its problem with no points kept, or in
// a correct load; never in a crash. Then tables whose records have too few columns for their chart.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QRadioButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/grapher.h"
#include "charts/chartkinds.h"
#include "charts/chartpage.h"
#include "framework/core/format.h"
#include "tables/csvtable.h"
#include "tables/table.h"
#include "tests/app/window_fixture.h"
#include "tests/common/child.h"
#include "tests/common/full_disk.h"
#include "tests/common/small_disk.h"
#include "tests/common/unprivileged.h"
#include "utility/filenames.h"

using namespace bp;
using namespace bp::test;
namespace fs = std::filesystem;

namespace {

// A dBase III table written byte by byte, so that every field of the layout can be set to a value no
// writer would give it.
struct Field {
    std::string name;
    int length;
    int decimals = 0;
};

struct DbfBytes {
    std::vector<Field> fields;
    std::vector<std::vector<std::string>> records;  // the text of each field, right-aligned when written
    std::optional<int32_t> count;                   // the header's record count; none: the records given
    int recordLength = -1;                          // the header's record length; -1: what the fields take
    unsigned char version = 3;

    int FieldBytes() const {
        int n = 1;
        for (const Field& f : fields) n += f.length;
        return n;
    }
    std::string Bytes() const {
        std::string out(32, '\0');
        auto put = [&](size_t at, uint64_t v, int bytes) {
            for (int i = 0; i < bytes; i++) out[at + size_t(i)] = char(v >> (8 * i) & 0xFF);
        };
        out[0] = char(version);
        out[1] = char(126), out[2] = 1, out[3] = 15;
        put(4, uint32_t(count.value_or(int32_t(records.size()))), 4);
        put(8, uint64_t(32 + 32 * fields.size() + 1), 2);
        put(10, uint64_t(recordLength >= 0 ? recordLength : FieldBytes()), 2);
        for (const Field& f : fields) {
            std::string d(32, '\0');
            std::memcpy(d.data(), f.name.data(), std::min<size_t>(f.name.size(), 11));
            d[11] = 'N';
            d[16] = char(f.length);
            d[17] = char(f.decimals);
            out += d;
        }
        out += '\x0D';
        for (const std::vector<std::string>& r : records) {
            out += ' ';
            for (size_t k = 0; k < fields.size(); k++) {
                std::string text = k < r.size() ? r[k] : "";
                size_t len = size_t(fields[k].length);
                out += text.size() >= len ? text.substr(0, len) : std::string(len - text.size(), ' ') + text;
            }
        }
        out += '\x1A';
        return out;
    }
};

// Three columns, longitude, latitude and hub height, in two records: 32 + 3 * 32 + 1 = 129 bytes
// before the records, 27 bytes per record, 184 bytes in all.
DbfBytes Small() {
    DbfBytes t;
    t.fields = {{"LON", 10, 3}, {"LAT", 10, 3}, {"HUB", 6, 1}};
    t.records = {{"-3.000", "55.000", "80.0"}, {"-2.982", "55.018", "80.0"}};
    return t;
}
constexpr size_t kSmallHead = 129, kSmallRecord = 27, kSmallSize = 184;

std::string Cut(const std::string& bytes, size_t n) { return bytes.substr(0, n); }

// A table whose records have `columns` fields of 8 bytes: longitude, latitude, hub height, then
// column k holding k / 4.
DbfBytes Wide(int columns) {
    DbfBytes t;
    std::vector<std::string> r;
    for (int k = 0; k < columns; k++) {
        t.fields.push_back({Format("C%d", k), 8, 2});
        r.push_back(k == 0 ? "-3" : k == 1 ? "55" : k == 2 ? "80" : Format("%.2f", k / 4.0));
    }
    t.records = {r, r};
    t.records[1][1] = "55.018";
    return t;
}

DbfBytes With(DbfBytes t, const std::function<void(DbfBytes&)>& change) {
    change(t);
    return t;
}

std::string Refusal(const std::string& file, const std::string& problem) { return file + ": " + problem; }

const std::string kEnds3 = "the file ends before the 0x0D byte that closes the field descriptors";
const std::string kHeader = "the file ends inside its 32-byte header";

// One bad input: the file chosen (written into the test's folder by `make`), the messages the window
// shows, and the points it then holds: -1 for none kept (a refusal), else the count and, for a load,
// the check of its values.
struct Case {
    std::string what;
    std::string file;
    std::function<void(const fs::path& path)> make;
    std::vector<std::string> messages;
    int points;
    std::function<void(const PointTable&)> check = {};
};

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::function<void(const fs::path&)> Bytes(const std::string& bytes) {
    return [bytes](const fs::path& path) { WriteBytes(path, bytes); };
}

std::vector<Case> Cases() {
    const std::string small = Small().Bytes();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<Case> cases = {
        // Cut at every boundary of its sections, and inside each.
        {"empty file", "T.dbf", Bytes(""), {Refusal("T.dbf", kHeader)}, -1},
        {"cut inside the header", "T.dbf", Bytes(Cut(small, 16)), {Refusal("T.dbf", kHeader)}, -1},
        {"cut after the header", "T.dbf", Bytes(Cut(small, 32)), {Refusal("T.dbf", kEnds3)}, -1},
        {"cut inside a descriptor", "T.dbf", Bytes(Cut(small, 48)), {Refusal("T.dbf", kEnds3)}, -1},
        {"cut between descriptors", "T.dbf", Bytes(Cut(small, 64)), {Refusal("T.dbf", kEnds3)}, -1},
        {"cut before the 0x0D", "T.dbf", Bytes(Cut(small, kSmallHead - 1)), {Refusal("T.dbf", kEnds3)}, -1},
        {"cut after the 0x0D",
         "T.dbf",
         Bytes(Cut(small, kSmallHead)),
         {Refusal("T.dbf", "the file ends after 0 of 2 records")},
         -1},
        {"cut inside the first record",
         "T.dbf",
         Bytes(Cut(small, kSmallHead + 5)),
         {Refusal("T.dbf", "the file ends after 0 of 2 records")},
         -1},
        {"cut inside the second record",
         "T.dbf",
         Bytes(Cut(small, kSmallHead + kSmallRecord + 10)),
         {Refusal("T.dbf", "the file ends after 1 of 2 records")},
         -1},
        {"cut before the end-of-file byte",
         "T.dbf",
         Bytes(Cut(small, kSmallSize - 1)),
         {},
         2,
         [](const PointTable& t) { EXPECT_EQ(t.Position(1), Pointf(-2.982f, 55.018f)); }},
        // Record counts.
        {"record count 0", "T.dbf", Bytes(With(Small(), [](DbfBytes& t) { t.count = 0; }).Bytes()), {}, 0},
        {"record count -1",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.count = -1; }).Bytes()),
         {Refusal("T.dbf", "negative record count -1")},
         -1},
        {"record count 2^31 - 1",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.count = 0x7FFFFFFF; }).Bytes()),
         {Refusal("T.dbf", "the file ends after 2 of 2147483647 records")},
         -1},
        // Record lengths.
        {"record length 0",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.recordLength = 0; }).Bytes()),
         {Refusal("T.dbf", "record length 0 is shorter than the 27 bytes its fields take")},
         -1},
        {"record length 1",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.recordLength = 1; }).Bytes()),
         {Refusal("T.dbf", "record length 1 is shorter than the 27 bytes its fields take")},
         -1},
        {"record length 20001",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.recordLength = 20001; }).Bytes()),
         {Refusal("T.dbf", "record length 20001 exceeds 20000 bytes")},
         -1},
        // Field lengths.
        {"field length 0",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.fields[2].length = 0; }).Bytes()),
         {Refusal("T.dbf", "field \"HUB\" has length 0")},
         -1},
        {"field length 255",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.fields[2].length = 255; }).Bytes()),
         {},
         2,
         [](const PointTable& t) { EXPECT_EQ(t.Values(1)[2], 80.0f); }},
        // Columns.
        {"1 column",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.fields.resize(1); }).Bytes()),
         {Refusal("T.dbf", "1 column; a table needs at least 3 (longitude, latitude, hub height)")},
         -1},
        {"2 columns",
         "T.dbf",
         Bytes(With(Small(), [](DbfBytes& t) { t.fields.resize(2); }).Bytes()),
         {Refusal("T.dbf", "2 columns; a table needs at least 3 (longitude, latitude, hub height)")},
         -1},
        {"1000 columns",
         "T.dbf",
         Bytes(Wide(1000).Bytes()),
         {},
         2,
         [](const PointTable& t) {
             ASSERT_EQ(t.Columns(), 1000);
             EXPECT_EQ(t.FieldNames()[999], "C999");
             for (int k = 3; k < 1000; k++) ASSERT_EQ(t.Values(1)[size_t(k)], float(k / 4.0)) << k;
             EXPECT_EQ(t.Position(1), Pointf(-3.0f, 55.018f));
         }},
        // Texts that are not numbers, and numbers beyond the float range.
        {"non-numeric texts",
         "T.dbf",
         Bytes(With(Small(),
                    [](DbfBytes& t) {
                        t.records[0] = {"east", "12abc", "-"};
                    })
                   .Bytes()),
         {},
         2,
         [](const PointTable& t) {
             EXPECT_EQ(t.Values(0)[0], 0.0f);
             EXPECT_EQ(t.Values(0)[1], 12.0f);
             EXPECT_EQ(t.Values(0)[2], 0.0f);
         }},
        {"NaN, inf and 1e39 texts",
         "T.dbf",
         Bytes(With(Small(),
                    [](DbfBytes& t) {
                        t.records[0] = {"NaN", "inf", "1e39"};
                    })
                   .Bytes()),
         {},
         2,
         [inf](const PointTable& t) {
             EXPECT_EQ(t.Values(0)[0], 0.0f);
             EXPECT_EQ(t.Values(0)[1], 0.0f);
             EXPECT_EQ(t.Values(0)[2], inf);
         }},
        // Not a table at all.
        {"zero-filled file",
         "T.dbf",
         Bytes(std::string(size_t(1) << 20, '\0')),
         {kDbfVersionWarning,
          Refusal("T.dbf", "more than 19999 field descriptors; a record of at most 20000 bytes holds no more")},
         -1},
        // Not a regular file. The file dialog opens a folder rather than choose it, but a chosen
        // "F.xyz" is read as "F.dbf" beside it, which may be a folder; a link is followed.
        {"a folder in the table's place", "F.xyz",
         [](const fs::path& path) {
             WriteBytes(path, Small().Bytes());
             fs::create_directory(path.parent_path() / "F.dbf");
         },
         {Refusal("F.dbf", "a folder, not a regular file")}, -1},
        {"a link to /dev/zero", "Z.dbf", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         {Refusal("Z.dbf", "a character device, not a regular file")}, -1},
    };
    return cases;
}

class BadInputs : public WindowTest {
protected:
    // Chooses the file in the window's file dialog; returns the messages shown.
    std::vector<std::string> Choose(Grapher& g, const fs::path& path) {
        MessageCatcher messages;
        Browse(g, path);
        QApplication::processEvents();
        return messages.messages;
    }
};

TEST_F(BadInputs, DbaseTablesAreRefusedWithTheirProblemOrLoaded) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        fs::path path = dir / c.file;
        fs::remove_all(path);
        c.make(path);
        Grapher g;
        // A good table first, so that a refusal shows that the old points are gone too.
        WriteBytes(dir / "GOOD.dbf", Small().Bytes());
        ASSERT_EQ(Choose(g, dir / "GOOD.dbf"), std::vector<std::string>{});
        ASSERT_EQ(g.m_points.Count(), 2);

        EXPECT_EQ(Choose(g, path), c.messages);
        EXPECT_EQ(g.m_points.Count(), std::max(c.points, 0));
        if (c.points > 0) {
            EXPECT_EQ(g.m_nTotal.GetData(), c.points);
            EXPECT_EQ(g.m_nCurrent, 0);
            if (c.check) c.check(g.m_points);
        }
        modal.Finish();
    }
}

// What each chart needs: the name of a table that chooses it, the chart's name in messages and the
// columns per record it reads.
struct ChartNeed {
    std::string table;
    std::string chart;
    int columns;
};

TEST_F(BadInputs, RecordsWithTooFewColumnsForTheirChartAreReported) {
    const ChartNeed needs[] = {{"ROSE_T", "wind rose", 52},
                               {"DIURNAL_T", "diurnal chart", 28},
                               {"MONTHLY_T", "monthly chart", 16},
                               {"DISTRIBUTION_T", "distribution chart", 29}};
    for (const ChartNeed& need : needs)
        for (int have : {3, need.columns - 1}) {
            SCOPED_TRACE(need.table + Format(" with %d columns", have));
            fs::path path = dir / (need.table + ".dbf");
            WriteBytes(path, Wide(have).Bytes());
            Grapher g;
            ASSERT_EQ(Choose(g, path), std::vector<std::string>{});
            ASSERT_EQ(g.m_points.Count(), 2);
            std::string missing = have == need.columns - 1
                                      ? Format("column %d is missing", have)
                                      : Format("columns %d to %d are missing", have, need.columns - 1);
            std::string reason = Format("The %s needs %d columns per record (0 to %d); this record has %d: %s",
                                        need.chart.c_str(), need.columns, need.columns - 1, have, missing.c_str());
            {
                MessageCatcher messages;
                g.show.click();
                QApplication::processEvents();
                EXPECT_EQ(messages.messages, std::vector<std::string>{reason});
            }
            {
                MessageCatcher messages;
                g.switchOne.Case(1)->click();  // the point on show
                g.gen.click();
                g.switchOne.Case(0)->click();  // "All"
                g.gen.click();
                QApplication::processEvents();
                EXPECT_EQ(messages.messages,
                          (std::vector<std::string>{
                              reason, reason + "\nPoint 0 (latitude 55, longitude -3): stopped after 0 of 2 charts."}));
            }
            for (const char* ext : {".jpg", ".pdf", ".png", ".gif"}) EXPECT_EQ(Files(ext), std::vector<fs::path>{});
            EXPECT_EQ(g.m_points.Count(), 2);  // the table stays loaded
            modal.Finish();
        }
}

// A comma-separated table of S sectors: its four header lines and `rows` points of 2S + 8 fields.
std::string CsvHeader(int sectors, int names) {
    std::string text = Format("title\nSectors,%d\nHub,80\nLON", sectors);
    for (int k = 1; k < names; k++) text += Format(",N%d", k);
    return text + "\n";
}
std::string CsvRow(int fields, int p = 0) {
    std::string text = Format("%.3f,55", -3.0 + 0.018 * p);
    for (int k = 2; k < fields; k++) text += Format(",%d", 1 + k % 5);
    return text + "\n";
}

TEST_F(BadInputs, CommaSeparatedTablesAreRefusedWithTheirProblemOrLoaded) {
    const std::string head = CsvHeader(8, 24);
    const std::string longLine(size_t(kCsvMaxLineLength) + 1, '7');
    struct CsvCase {
        std::string what;
        std::string text;
        std::string message;  // empty: the table loads
        int points = 0;
    };
    const CsvCase cases[] = {
        {"empty file", "", "W.csv: the file has 0 lines; a table starts with 4 header lines"},
        {"one line", "title\n", "W.csv: the file has 1 line; a table starts with 4 header lines"},
        {"three lines", "title\nSectors,8\nHub,80\n",
         "W.csv: the file has 3 lines; a table starts with 4 header lines"},
        {"no comma in line 2", "title\nSectors 8\nHub,80\nLON\n", "W.csv: line 2 has no comma before the sector count"},
        {"sector count 0", CsvHeader(0, 24), "W.csv: sector count 0 is below 1"},
        {"sector count -5", CsvHeader(-5, 24), "W.csv: sector count -5 is below 1"},
        {"sector count nan", "title\nSectors,nan\nHub,80\nLON\n", "W.csv: sector count 0 is below 1"},
        {"sector count above the most", CsvHeader(kCsvMaxSectors + 1, 3),
         Format("W.csv: sector count %d is above %d, the most whose columns fit a line of %d characters",
                kCsvMaxSectors + 1, kCsvMaxSectors, kCsvMaxLineLength)},
        {"no comma in line 3", "title\nSectors,8\nHub 80\nLON\n", "W.csv: line 3 has no comma before the hub height"},
        {"too few column names", CsvHeader(8, 23), "W.csv: line 4 has 23 column names; 8 sectors need 24"},
        {"a header line too long", "title\nSectors,8\n" + longLine + "\nLON\n",
         Format("W.csv: line 3 is %d characters long; lines of at most %d characters are read", kCsvMaxLineLength + 1,
                kCsvMaxLineLength)},
        {"a data line too long", head + CsvRow(24) + longLine + "\n",
         Format("W.csv: line 6 is %d characters long; lines of at most %d characters are read", kCsvMaxLineLength + 1,
                kCsvMaxLineLength)},
        {"a record with too few fields", head + CsvRow(24) + CsvRow(3, 1),
         "W.csv: line 6 has 3 fields; 8 sectors need 24"},
        {"an empty line between records", head + CsvRow(24) + "\n" + CsvRow(24, 1), "W.csv: line 6 is empty"},
        {"empty lines at the end", head + CsvRow(24) + CsvRow(24, 1) + "\n\n", "", 2},
        {"no records", head, "", 0},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir / "W.csv", std::ios::binary) << c.text;
        std::ofstream(dir / "GOOD.csv", std::ios::binary) << head + CsvRow(24);
        Grapher g;
        MessageCatcher messages;
        ASSERT_TRUE(g.ReadCsv((dir / "GOOD.csv").string()));
        ASSERT_EQ(g.m_points.Count(), 1);
        EXPECT_EQ(g.ReadCsv((dir / "W.csv").string()), c.message.empty());
        QApplication::processEvents();
        EXPECT_EQ(messages.messages, c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
        EXPECT_EQ(g.m_points.Count(), c.points);
    }
    // Not a regular file, and no file at all.
    fs::remove(dir / "W.csv");
    fs::create_directory(dir / "W.csv");
    fs::create_symlink("/dev/zero", dir / "Z.csv");
    const std::pair<std::string, std::string> others[] = {{"W.csv", "W.csv: a folder, not a regular file"},
                                                          {"Z.csv", "Z.csv: a character device, not a regular file"},
                                                          {"MISSING.csv", kTableOpenFailed}};
    for (const auto& [file, message] : others) {
        SCOPED_TRACE(file);
        Grapher g;
        MessageCatcher messages;
        EXPECT_FALSE(g.ReadCsv((dir / file).string()));
        QApplication::processEvents();
        EXPECT_EQ(messages.messages, std::vector<std::string>{message});
        EXPECT_EQ(g.m_points.Count(), 0);
    }
}

// The chart files ("*.png") in a folder, by name; none when the folder is gone.
std::vector<std::string> Charts(const fs::path& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".png") out.push_back(it->path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Runs "All" on the sample rose table into the folder out, one chart after the other, and calls
// `strike` from another thread as soon as three charts are in out. Returns the window's messages.
class AllInterrupted : public WindowTest {
protected:
    std::vector<std::string> Run(Grapher& g, const fs::path& out, const std::function<void()>& strike) {
        fs::create_directories(dir / "tables");
        fs::create_directories(out);
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / "ROSE_80m.dbf", dir / "tables" / "ROSE_80m.dbf");
        Browse(g, dir / "tables" / "ROSE_80m.dbf");
        EXPECT_GT(g.m_points.Count(), 10);
        g.m_sOutDir = out.string();
        g.m_nWorkers = 1;              // one chart at a time, so that the strike lands in the middle of the run
        g.switchOne.Case(0)->click();  // "All"
        std::atomic<bool> stop = false;
        std::thread watcher([&] {
            while (!stop && Charts(out).size() < 3) std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (!stop) strike();
        });
        MessageCatcher messages;
        g.gen.click();
        stop = true;
        watcher.join();
        QApplication::processEvents();
        return messages.messages;
    }

public:
    // The message of a run stopped at point k by a failure to write its file with this reason.
    static std::string Stopped(const Grapher& g, const fs::path& out, int k, const std::string& reason) {
        Pointf p = g.m_points.Position(k);
        fs::path file = out / Format("ROSE_80m_%.3f_%.3f.png", p.y, p.x);
        return file.string() + ": " + reason +
               Format("\nPoint %d (latitude %s, longitude %s): stopped after %d of %d charts.", k,
                      FormatShortest(float(p.y)).c_str(), FormatShortest(float(p.x)).c_str(), k, g.m_points.Count());
    }
    // The point named by "\nPoint k (" in a message; -1 without one.
    static int StoppedAt(const std::string& message) {
        size_t at = message.find("\nPoint ");
        return at == std::string::npos ? -1 : std::atoi(message.c_str() + at + 7);
    }
};

TEST_F(AllInterrupted, TheOutputFolderVanishes) {
    Grapher g;
    fs::path out = dir / "out";
    // The writer may put a temporary file into out while it is being removed, which fails that
    // removal: it is tried again until out is gone (the run ends at its first failure).
    std::vector<std::string> messages = Run(g, out, [&] {
        std::error_code ec;
        for (int attempt = 0; attempt < 1000; attempt++) {
            fs::remove_all(out, ec);
            if (!ec) return;
        }
        ADD_FAILURE() << out << " cannot be removed: " << ec.message();
    });
    ASSERT_EQ(messages.size(), 1u);
    const int k = StoppedAt(messages[0]);
    EXPECT_GE(k, 3);
    EXPECT_LT(k, g.m_points.Count());
    EXPECT_EQ(messages[0], Stopped(g, out, k, "No such file or directory"));
    EXPECT_FALSE(fs::exists(out));  // nothing after the failure made it again
}

// What a run stopped by a full disk leaves: one message naming the chart it stopped at and the
// reason, the charts before it whole, and nothing else of the run in out (no partial chart, no
// temporary file).
void ExpectStoppedByAFullDisk(const Grapher& g, const fs::path& out, const std::vector<std::string>& messages,
                              const std::string& reason) {
    ASSERT_EQ(messages.size(), 1u);
    const int k = AllInterrupted::StoppedAt(messages[0]);
    EXPECT_GE(k, 3);
    EXPECT_LT(k, g.m_points.Count());
    EXPECT_EQ(messages[0], AllInterrupted::Stopped(g, out, k, reason));
    std::vector<std::string> expected;
    for (int i = 0; i < k; i++) {
        Pointf p = g.m_points.Position(i);
        expected.push_back(Format("ROSE_80m_%.3f_%.3f.png", p.y, p.x));
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> entries;
    for (auto& e : fs::directory_iterator(out)) entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
    for (const std::string& name : expected) {
        QImage chart = QImageReader(QString::fromStdString((out / name).string())).read();
        EXPECT_EQ(chart.size(), QSize(1200, 1200)) << name;
    }
}

// A file-size limit in this process: writes fail with EFBIG.
TEST_F(AllInterrupted, TheDiskFills) {
    test::FullDisk disk;
    Grapher g;
    fs::path out = dir / "out";
    std::vector<std::string> messages = Run(g, out, [&] { disk.Fill(1000); });
    disk.Empty();
    ExpectStoppedByAFullDisk(g, out, messages, strerror(EFBIG));
}

// A real disk that fills (ENOSPC): the output folder lies on a small disk that another file fills.
TEST_F(AllInterrupted, TheDiskReallyFills) {
    test::OnASmallDisk(size_t(64) << 20, [&](const std::string& folder) {
        Grapher g;
        fs::path out = fs::path(folder) / "out";
        std::vector<std::string> messages = Run(g, out, [&] { EXPECT_TRUE(test::FillTheDisk(folder)); });
        ExpectStoppedByAFullDisk(g, out, messages, strerror(ENOSPC));
    });
}

// Every chart kind of the table of kinds written through the window at widths 1000 and 10000 (the
// widest), in every format: one file of the chart's size each, and no message. A kind that a path word
// chooses is drawn from its sample table, examples/<word>_80m.dbf.
TEST_F(BadInputs, EveryKindAtWidths1000And10000InEveryFormat) {
    struct Table {
        std::string name;
        ChartKind kind;
    };
    const char* exts[] = {".jpg", ".pdf", ".png", ".gif"};  // the format switch's cases from the top
    // The comma-separated rose: 8 sectors, one point.
    std::string csv = "title\nSectors,8\nHub,80\nLON,LAT,HUB,MEAN,A,B,C,D";
    for (int k = 0; k < 8; k++) csv += Format(",P%d,N%d", k, k);
    csv += "\n-3.000,55.000,80,6.5,0,0,0,0";
    for (int k = 0; k < 8; k++) csv += Format(",%d,%d", 5 + k, 1 + k % 3);
    std::ofstream(dir / "WIND.csv", std::ios::binary) << csv << "\n";
    std::vector<Table> all;
    for (const ChartKindInfo& k : ChartKinds())
        all.push_back({k.kind == ChartKind::RoseCsv ? std::string("WIND") : std::string(k.pathWord) + "_80m", k.kind});
    for (const Table& t : all) {
        SCOPED_TRACE(t.name);
        Grapher g;
        if (t.kind == ChartKind::RoseCsv) {
            ASSERT_TRUE(g.ReadCsv((dir / "WIND.csv").string()));
            g.m_sOutDir = dir.string();  // no control loads this table, so the caller names the output
            g.m_sTitle = t.name;
        } else {
            fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / (t.name + ".dbf"), dir / (t.name + ".dbf"));
            Browse(g, dir / (t.name + ".dbf"));
            ASSERT_EQ(ChooseChart(g.m_sPath.GetData(), false), t.kind);  // the sample table chooses its kind
        }
        ASSERT_GT(g.m_points.Count(), 0);
        g.switchOne.Case(1)->click();  // the point on show
        Pointf p = g.m_points.Position(g.m_nCurrent);
        for (int width : {1000, 10000})
            for (int c = 0; c < 4; c++) {
                SCOPED_TRACE(Format("%s at %d as %s", t.name.c_str(), width, exts[c]));
                g.m_nWidth.SetData(width);
                g.switchFormat.Case(c)->click();
                MessageCatcher messages;
                g.gen.click();
                QApplication::processEvents();
                EXPECT_EQ(messages.messages, std::vector<std::string>{});
                fs::path file = dir / Format("%s_%.3f_%.3f%s", t.name.c_str(), p.y, p.x, exts[c]);
                ASSERT_TRUE(fs::exists(file));
                if (c == 1) {
                    std::ifstream in(file, std::ios::binary);
                    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
                    EXPECT_NE(bytes.find("%%EOF", bytes.size() - 16), std::string::npos);
                } else {
                    QImageReader reader(QString::fromStdString(file.string()));
                    reader.setAllocationLimit(0);
                    EXPECT_EQ(reader.size(), QSize(width, ChartHeight(t.kind, width)));
                }
                fs::remove(file);
            }
        modal.Finish();
    }
}

TEST_F(BadInputs, AnUnreadableTableIsReportedAndNothingKept) {
    fs::path path = dir / "LOCKED.dbf";
    WriteBytes(path, Small().Bytes());
    WriteBytes(dir / "GOOD.dbf", Small().Bytes());
    chmod(path.c_str(), 0);
    test::AsUnprivilegedUser([&] {
        Grapher g;
        ASSERT_EQ(Choose(g, dir / "GOOD.dbf"), std::vector<std::string>{});
        ASSERT_EQ(g.m_points.Count(), 2);
        EXPECT_EQ(Choose(g, path), std::vector<std::string>{kTableOpenFailed});
        EXPECT_EQ(g.m_points.Count(), 0);
        modal.Finish();
    });
}

}  // namespace

// A PDF whose encoding cannot have its memory, written through the window with "One Point" and with
// "All": one message naming the file and the reason, no file and no temporary file, and the program
// goes on. The address space left holds a 10000-pixel chart and its PNG (checked first), not the PDF
// engine's planes beside it.
TEST_F(BadInputs, APdfWithoutMemoryForItsEncodingIsReported) {
    if (ChildPart() == "limited") {
        fs::copy_file(fs::path(BP_SOURCE_DIR) / "examples" / "ROSE_80m.dbf", dir / "ROSE_80m.dbf");
        Grapher g;
        Browse(g, dir / "ROSE_80m.dbf");
        ASSERT_EQ(g.m_points.Count(), 30);
        g.m_nWidth.SetData(10000);
        const Pointf p = g.m_points.Position(0);
        const std::string pdf = (dir / Format("ROSE_80m_%.3f_%.3f.pdf", p.y, p.x)).string();
        LimitAddressSpace(size_t(560) << 20);
        g.switchOne.Case(1)->click();     // the point on show
        g.switchFormat.Case(2)->click();  // PNG
        {
            MessageCatcher messages;
            g.gen.click();
            QApplication::processEvents();
            EXPECT_EQ(messages.messages, std::vector<std::string>{});
            EXPECT_EQ(Files(".png").size(), 1u);
            fs::remove(ForceExt(pdf, ".png"));
        }
        g.switchFormat.Case(1)->click();  // PDF
        for (int all : {0, 1}) {
            SCOPED_TRACE(all ? "All" : "One Point");
            g.switchOne.Case(all ? 0 : 1)->click();
            MessageCatcher messages;
            g.gen.click();
            QApplication::processEvents();
            std::string expected = pdf + ": not enough memory to encode the chart as PDF";
            if (all)
                expected += Format("\nPoint 0 (latitude %s, longitude %s): stopped after 0 of 30 charts.",
                                   FormatShortest(float(p.y)).c_str(), FormatShortest(float(p.x)).c_str());
            EXPECT_EQ(messages.messages, std::vector<std::string>{expected});
            std::vector<std::string> left;
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename() != "ROSE_80m.dbf") left.push_back(e.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{});
        }
        return;
    }
    ChildEnd end = RunPartInChild("limited");
    EXPECT_TRUE(ChildPassed(end)) << end.output;
}
