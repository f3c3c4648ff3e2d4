// The dBase reader on several threads against a plain one-record-at-a-time reading of the same
// bytes: the same floats bit for bit, the same deleted records left out, the same warning and the
// same refusals, however the records are shared out in blocks and slices.

#include <gtest/gtest.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tables/dbfwriter.h"
#include "tables/table.h"
#include "tests/common/child.h"
#include "tests/common/why.h"
#include "tests/tables/teststreams.h"

using namespace bp;
using bp::test::ChildEnd;
using bp::test::ChildPart;
using bp::test::RunPartInChild;
using bp::test::Why;
namespace fs = std::filesystem;

namespace {

// What a reading gives: the refusal ("" when read), the warning, the names and the float bits.
struct Outcome {
    std::string why;
    bool versionWarning = false;
    std::vector<std::string> names;
    std::vector<uint32_t> bits;
    int count = 0;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "{why \"" << o.why << "\", warning " << o.versionWarning << ", " << o.names.size() << " columns, " << o.count
        << " points}";
}

uint32_t Bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

Outcome Of(const DbfLoad& load) {
    Outcome o;
    o.why = Why(load.points);
    o.versionWarning = load.versionWarning;
    if (!load.points.ok()) return o;
    const PointTable& t = load.points.value();
    o.names = t.FieldNames();
    o.count = t.Count();
    for (int i = 0; i < t.Count(); i++)
        for (float v : t.Values(i)) o.bits.push_back(Bits(v));
    return o;
}

// The plain reading of a well-formed table: header, descriptors up to 0x0D, then every record in
// turn, a field at a time; records flagged "*" are left out.
Outcome Reference(const std::string& b) {
    auto u8 = [&](size_t at) { return unsigned(static_cast<unsigned char>(b[at])); };
    Outcome o;
    o.versionWarning = u8(0) != 3;
    int count = int(u8(4) | u8(5) << 8 | u8(6) << 16 | u8(7) << 24);
    size_t recordLength = u8(10) | u8(11) << 8;
    std::vector<size_t> lengths;
    size_t at = 32;
    for (; u8(at) != 0x0D; at += 32) {
        o.names.push_back(b.substr(at, std::min(b.find('\0', at), at + 11) - at));
        lengths.push_back(u8(at + 16));
    }
    at++;
    for (int r = 0; r < count; r++, at += recordLength) {
        if (b[at] == '*') continue;
        o.count++;
        size_t field = at + 1;
        for (size_t len : lengths) {
            o.bits.push_back(Bits(ParseFieldValue(std::string_view(b).substr(field, len))));
            field += len;
        }
    }
    return o;
}

// The table read from memory, from a stream that can seek and from one that cannot, with plan.
std::vector<Outcome> ReadEveryWay(const std::string& bytes, const DbfReadPlan& plan) {
    std::istringstream seekable(bytes);
    ForwardOnlyBuf buf(bytes);
    std::istream forward(&buf);
    return {Of(ReadDbfBytes(bytes, "T.dbf", plan)), Of(ReadDbfStream(seekable, "T.dbf", plan)),
            Of(ReadDbfStream(forward, "T.dbf", plan))};
}

// A table of records texts of every kind: short and long numbers, exponents, signs, blanks, text
// that is no number, values beyond the float range; deleted holds the indices of "*" records.
std::string Table(int records, const std::vector<int>& deleted, char version = 3) {
    std::vector<FieldDesc> fields = {NumericField("LON", 9, 4), NumericField("LAT", 12, 6), NumericField("HUB", 3, 0),
                                     NumericField("SPEED", 24, 8), NumericField("DIR", 1, 0)};
    fields.push_back({'C', 7, 0, "NOTE"});
    static const char* kTexts[] = {"  -3.1415",
                                   "55.0180",
                                   "80",
                                   "1e5",
                                   "+.5",
                                   "abc",
                                   "",
                                   "  12345678901234567890.5",
                                   "-0",
                                   "7.",
                                   "3.4028236e38",
                                   "-1e-50",
                                   "0.1000000000000000055511",
                                   " 4.25e+2x",
                                   "9"};
    std::ostringstream out;
    DbfWriter w(out, fields, records);
    uint32_t seed = 12345;
    size_t d = 0;
    for (int r = 0; r < records; r++) {
        std::vector<std::string_view> texts;
        for (size_t f = 0; f < fields.size(); f++) {
            seed = seed * 1664525u + 1013904223u;
            texts.push_back(kTexts[(seed >> 16) % std::size(kTexts)]);
        }
        bool del = d < deleted.size() && deleted[d] == r;
        if (del) d++;
        EXPECT_TRUE(w.AddText(texts, del));
    }
    EXPECT_TRUE(w.Finish());
    std::string bytes = out.str();
    bytes[0] = version;
    return bytes;
}

struct Case {
    const char* what;
    int records;
    std::vector<int> deleted;
    DbfReadPlan plan;
};

// Every way of sharing out the records gives the plain reading's floats, bit for bit.
TEST(ParallelDbfReader, FloatsAreThoseOfThePlainReading) {
    // With 4 threads and blocks of 64 records the slices are 16 records long: deleted records sit on
    // both sides of slice and block boundaries.
    std::vector<int> atBoundaries = {0, 15, 16, 17, 31, 32, 47, 48, 63, 64, 65, 127, 128, 640, 998, 999};
    std::vector<int> run;
    for (int r = 100; r < 300; r++) run.push_back(r);  // whole slices and blocks deleted
    std::vector<int> all;
    for (int r = 0; r < 50; r++) all.push_back(r);
    const Case cases[] = {
        {"deleted at slice and block boundaries", 1000, atBoundaries, {4, 64}},
        {"a deleted run over whole blocks", 1000, run, {4, 64}},
        {"odd counts of records, threads and blocks", 997, {1, 500, 996}, {3, 101}},
        {"more threads than records", 5, {2}, {16, 0}},
        {"more threads than records in a block", 200, {0, 199}, {8, 5}},
        {"one record per block", 37, {0, 36}, {3, 1}},
        {"every record deleted", 50, all, {4, 7}},
        {"no record", 0, {}, {4, 0}},
        {"a table large enough for threads of its own", 30000, {0, 4095, 4096, 29999}, {}},
        {"one thread", 1000, atBoundaries, {1, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = Table(c.records, c.deleted);
        Outcome expected = Reference(bytes);
        ASSERT_EQ(expected.count, c.records - int(c.deleted.size()));
        for (const Outcome& got : ReadEveryWay(bytes, c.plan)) EXPECT_EQ(got, expected);
    }
}

// The same refusal, at the same record, and the same warning, whatever the plan: the tables kept in
// tests/data/bad and tables cut or broken in ways of their own.
TEST(ParallelDbfReader, RefusalsAreThoseOfOneThread) {
    std::vector<std::pair<std::string, std::string>> tables;
    for (const auto& entry : fs::directory_iterator(fs::path(BP_TEST_DATA) / "bad")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        tables.emplace_back(entry.path().filename().string(), bytes.str());
    }
    ASSERT_GE(tables.size(), 12u);
    std::string whole = Table(300, {0, 64, 65, 299}, char(0x83));
    size_t recordsAt = 32 + 6 * 32 + 1, recordLength = 1 + 9 + 12 + 3 + 24 + 1 + 7;
    // Cut inside the first record, at the end of a block, inside later blocks, before the end byte.
    for (size_t records : {0, 1, 64, 65, 130, 299}) {
        for (size_t extra : {size_t(0), recordLength / 2}) {
            tables.emplace_back("cut after " + std::to_string(records) + " records",
                                whole.substr(0, recordsAt + records * recordLength + extra));
        }
    }
    tables.emplace_back("cut in its descriptors", whole.substr(0, 40));
    tables.emplace_back("other version, whole", whole);
    std::string longRecord = whole;
    longRecord[10] = char(30000 & 0xFF);
    longRecord[11] = char(30000 >> 8);
    tables.emplace_back("record too long", longRecord);

    const DbfReadPlan plans[] = {{2, 0}, {4, 64}, {7, 1}, {16, 3}, {0, 0}};
    for (const auto& [name, bytes] : tables) {
        SCOPED_TRACE(name);
        std::vector<Outcome> expected = ReadEveryWay(bytes, {1, 0});
        for (const DbfReadPlan& plan : plans) {
            SCOPED_TRACE(testing::Message() << plan.threads << " threads, blocks of " << plan.blockRecords);
            EXPECT_EQ(ReadEveryWay(bytes, plan), expected);
        }
    }
}

// A failure while the next block is read, with the threads busy parsing the last one, refuses the
// table with a message, as on one thread; the threads end with it.
TEST(ParallelDbfReader, FailedAllocationWhileParsingIsRefused) {
    std::string bytes = Table(300, {3}, char(0x83));
    size_t recordsAt = 32 + 6 * 32 + 1, recordLength = 1 + 9 + 12 + 3 + 24 + 1 + 7;
    for (size_t at : {recordsAt + 10, recordsAt + 100 * recordLength + 5}) {
        SCOPED_TRACE(at);
        for (const DbfReadPlan& plan : {DbfReadPlan{1, 16}, DbfReadPlan{4, 16}}) {
            ScriptedBuf buf(bytes, "", bytes.size());
            buf.ThrowAt(at, std::bad_alloc());
            std::istream in(&buf);
            in.exceptions(std::ios::badbit);
            DbfLoad load = ReadDbfStream(in, "T.dbf", plan);
            EXPECT_EQ(Why(load.points), "T.dbf: not enough memory to load the table");
            EXPECT_TRUE(load.versionWarning);
        }
    }
}

// A starter that starts threads until its failAt-th call (from 0), which throws as the std::jthread
// constructor does when the system has no thread or no memory to spare; calls counts every call.
ThreadStarter FailingStarter(int failAt, bool noMemory, int& calls) {
    return [failAt, noMemory, &calls](std::function<void(std::stop_token)> work) {
        if (calls++ == failAt) {
            if (noMemory) throw std::bad_alloc();
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        }
        return std::jthread(std::move(work));
    };
}

// A thread that cannot start is no failure of the table: the threads started before it, down to the
// calling thread alone, parse the table into the same floats as a full set of threads, from memory,
// from a stream that can seek and from one that cannot.
TEST(ParallelDbfReader, ThreadsThatCannotStartLeaveTheirShareToTheOthers) {
    std::vector<int> deleted = {0, 15, 16, 63, 64, 500, 998};
    std::string bytes = Table(1000, deleted);
    const Outcome expected = Reference(bytes);
    for (int threads : {2, 4, 8}) {
        for (int failAt : {0, 1, threads - 2}) {
            if (failAt > threads - 2) continue;  // threads - 1 are started at most
            for (bool noMemory : {false, true}) {
                SCOPED_TRACE(testing::Message() << threads << " threads, start " << failAt << " fails"
                                                << (noMemory ? " without memory" : ""));
                std::istringstream seekable(bytes);
                ForwardOnlyBuf buf(bytes);
                std::istream forward(&buf);
                for (int way = 0; way < 3; way++) {
                    int calls = 0;
                    DbfReadPlan plan(threads, 64);
                    plan.startThread = FailingStarter(failAt, noMemory, calls);
                    EXPECT_EQ(Of(way == 0 ? ReadDbfBytes(bytes, "T.dbf", plan)
                                          : ReadDbfStream(way == 1 ? seekable : forward, "T.dbf", plan)),
                              expected);
                    // The threads before the failing one were started, and no more were asked for.
                    EXPECT_EQ(calls, failAt + 1);
                }
            }
        }
    }
}

// The default plan takes one thread per CPU the process may run on, not per CPU of the machine:
// on one CPU it starts no thread of its own.
TEST(ParallelDbfReader, OneUsableCpuStartsNoThread) {
    if (ChildPart() == "one cpu") {
        std::string bytes = Table(30000, {0, 4095, 29999});
        ASSERT_GE(bytes.size(), size_t(1) << 20);  // large enough for threads
        int calls = 0;
        DbfReadPlan plan;
        plan.startThread = FailingStarter(-1, false, calls);
        EXPECT_EQ(Of(ReadDbfBytes(bytes, "T.dbf", plan)), Reference(bytes));
        EXPECT_EQ(calls, 0);
        return;
    }
    bp::test::ChildOptions options;
    options.cpu = 0;
    ChildEnd end = RunPartInChild("one cpu", options);
    EXPECT_TRUE(ChildPassed(end)) << end.output;
}

// With little address space left, threads fail to start (their stacks do not fit) and the value
// array fails to grow while the threads parse: a table that fits is read as by one thread, one that
// does not is refused with the one-thread message; the program goes on either way.
TEST(ParallelDbfReader, LittleAddressSpaceLeft) {
    if (ChildPart() == "limited") {
        const std::string fits = Table(30000, {0, 4095, 29999});
        const Outcome fitsRead = Reference(fits);
        // Records of 57 bytes giving 24 bytes of floats each: 400000 of them need about 10 MB of
        // values, more than the limit leaves once the bytes are held.
        const std::string tooLarge = Table(400000, {1});
        // The streams that cannot seek (their values grow while the threads parse) hold copies of
        // the bytes: made before the limit, one for each reading.
        ForwardOnlyBuf fitsBufs[2] = {ForwardOnlyBuf(fits), ForwardOnlyBuf(fits)};
        ForwardOnlyBuf tooLargeBufs[2] = {ForwardOnlyBuf(tooLarge), ForwardOnlyBuf(tooLarge)};
        const int threadCounts[2] = {8, 1};
        bp::test::LimitAddressSpace(12 << 20);
        for (int k = 0; k < 2; k++) {
            const int threads = threadCounts[k];
            SCOPED_TRACE(testing::Message() << threads << " threads");
            EXPECT_EQ(Of(ReadDbfBytes(fits, "T.dbf", {threads, 0})), fitsRead);
            std::istream fitsForward(&fitsBufs[k]);
            EXPECT_EQ(Of(ReadDbfStream(fitsForward, "T.dbf", {threads, 0})), fitsRead);
            EXPECT_EQ(Why(ReadDbfBytes(tooLarge, "T.dbf", {threads, 0}).points),
                      "T.dbf: not enough memory to load the table");
            std::istream tooLargeForward(&tooLargeBufs[k]);
            EXPECT_EQ(Why(ReadDbfStream(tooLargeForward, "T.dbf", {threads, 0}).points),
                      "T.dbf: not enough memory to load the table");
        }
        return;
    }
    // The child's sanitizer, if any, hands freed memory out again at once: its quarantine would keep
    // it, and the limit would be reached by memory the reader has given back.
    const char* inherited = std::getenv("ASAN_OPTIONS");
    const std::string saved = inherited ? inherited : "";
    setenv("ASAN_OPTIONS", (saved + ":quarantine_size_mb=0").c_str(), 1);
    ChildEnd end = RunPartInChild("limited");
    if (inherited)
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
    EXPECT_TRUE(ChildPassed(end)) << end.output;
}

}  // namespace
