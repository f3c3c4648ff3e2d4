// Peers of the program's table loading on the same 1,000,000-record table of 52 fields:
//   BM_FloorFromChars  a one-thread floor: a plain loop over the records, read in blocks, that parses
//                      each field with std::from_chars after its leading blanks
//   BM_Shapelib        shapelib's reader, DBFReadDoubleAttribute for every field of every record
// Both keep every value as a float, skip deleted records and label the run with the floats'
// fingerprint, which must match the program's (bench_tables).
//
//   bench_table_peers table.dbf [benchmark options]
#include <benchmark/benchmark.h>
#include <shapefil.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/floatsum.h"
#include "bench/run_with_arguments.h"

using namespace bp::bench;

namespace {

std::string g_table;  // the table read

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

unsigned Le(const unsigned char* b, int bytes) {
    unsigned v = 0;
    for (int k = bytes - 1; k >= 0; k--) v = v << 8 | b[k];
    return v;
}

// The floats of the table, record after record, or empty when the file cannot be read. The records
// are read in blocks of 4096 into one buffer.
std::vector<float> FloorRead(const std::string& path, int& columns) {
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
    unsigned char head[32];
    if (!f || std::fread(head, 1, 32, f.get()) != 32) return {};
    const size_t records = Le(head + 4, 4), headerLength = Le(head + 8, 2), recordLength = Le(head + 10, 2);
    std::vector<unsigned char> descriptors(headerLength > 32 ? headerLength - 32 : 0);
    if (std::fread(descriptors.data(), 1, descriptors.size(), f.get()) != descriptors.size()) return {};
    std::vector<size_t> lengths;
    for (size_t d = 0; d + 32 <= descriptors.size() && descriptors[d] != 0x0D; d += 32)
        lengths.push_back(descriptors[d + 16]);
    columns = int(lengths.size());
    std::vector<float> values;
    values.reserve(records * lengths.size());
    constexpr size_t kBlock = 4096;
    std::vector<char> block(kBlock * recordLength);
    for (size_t first = 0; first < records; first += kBlock) {
        const size_t n = std::min(kBlock, records - first);
        if (std::fread(block.data(), recordLength, n, f.get()) != n) return {};
        for (size_t r = 0; r < n; r++) {
            const char* p = block.data() + r * recordLength;
            if (*p++ == '*') continue;
            for (size_t len : lengths) {
                const char* end = p + len;
                const char* q = p;
                while (q != end && *q == ' ') q++;
                double v = 0;
                std::from_chars(q, end, v);
                values.push_back(float(v));
                p = end;
            }
        }
    }
    return values;
}

void BM_FloorFromChars(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        int columns = 0;
        std::vector<float> values = FloorRead(g_table, columns);
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        if (values.empty()) {
            state.SkipWithError((g_table + ": cannot be read").c_str());
            return;
        }
        FloatSum sum;
        sum.Add(values);
        state.SetLabel(sum.Hex());
        state.counters["points"] = double(values.size()) / columns;
    }
}
BENCHMARK(BM_FloorFromChars)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_Shapelib(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        DBFHandle dbf = DBFOpen(g_table.c_str(), "rb");
        if (!dbf) {
            state.SkipWithError((g_table + ": shapelib cannot open it").c_str());
            return;
        }
        const int records = DBFGetRecordCount(dbf), fields = DBFGetFieldCount(dbf);
        std::vector<float> values;
        values.reserve(size_t(records) * size_t(fields));
        for (int r = 0; r < records; r++) {
            if (DBFIsRecordDeleted(dbf, r)) continue;
            for (int k = 0; k < fields; k++) values.push_back(float(DBFReadDoubleAttribute(dbf, r, k)));
        }
        DBFClose(dbf);
        state.SetIterationTime(Seconds(t0, std::chrono::steady_clock::now()));
        FloatSum sum;
        sum.Add(values);
        state.SetLabel(sum.Hex());
        state.counters["points"] = double(values.size()) / fields;
    }
}
BENCHMARK(BM_Shapelib)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) { return RunWithArguments(argc, argv, "table.dbf", {&g_table}); }
