// Time to load a region-sized dBase table: 1,000,000 records of 52 numeric columns (about 520 MB),
// written once to the temporary folder. Prints the process's peak memory after the runs.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "framework/core/format.h"
#include "tables/dbfwriter.h"
#include "tables/table.h"

using namespace bp;
namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 1000000;
constexpr int kColumns = 52;

std::vector<FieldDesc> BenchFields() {
    std::vector<FieldDesc> f;
    for (int k = 0; k < kColumns; k++) f.push_back(NumericField(Format("C%02d", k), 10, 4));
    return f;
}

// The table's path; written on first use (a file of the right size is taken as already written).
std::string BenchTable() {
    fs::path path = fs::temp_directory_path() / "breezeplot_bench_1M_52.dbf";
    std::vector<FieldDesc> fields = BenchFields();
    // Expected file size in bytes: a 32-byte header, 32 bytes per field descriptor, one terminator
    // byte, then 1 + 10 × 52 = 521 bytes per record, then one end byte, so 32 + 1664 + 1 +
    // 521,000,000 + 1 = 521,001,698.
    uint64_t size = 32 + 32 * uint64_t(kColumns) + 1 + uint64_t(kRecords) * (1 + 10 * kColumns) + 1;
    std::error_code ec;
    // A missing file sets ec and yields a size that never matches, so a missing file or one of any
    // other size is rewritten.
    if (fs::file_size(path, ec) == size) return path.string();
    std::ofstream out(path, std::ios::binary);
    DbfWriter w(out, fields, kRecords);
    std::vector<double> v(kColumns);
    for (int i = 0; i < kRecords; i++) {
        // Longitude repeats every 1000 records and latitude steps once per 1000, giving a 1000 ×
        // 1000 grid; record 1001 lies at -9.982, 40.018.
        v[0] = -10.0 + 0.018 * (i % 1000);
        v[1] = 40.0 + 0.018 * (i / 1000);
        v[2] = 80.0;
        // Values stay in 0 .. 9.9999 so they fit ten characters with four decimals; record 0,
        // column 3 gives 3039 / 10000 = 0.3039.
        for (int k = 3; k < kColumns; k++) v[size_t(k)] = double((i * 37 + k * 1013) % 100000) / 10000.0;
        w.Add(v);
    }
    w.Finish();
    return path.string();
}

long PeakKilobytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux reports ru_maxrss in kilobytes.
    return u.ru_maxrss;
}

void BM_ReadDbf(benchmark::State& state) {
    // Static, so the table is checked once per process; main has already written it.
    static const std::string path = BenchTable();
    for (auto _ : state) {
        DbfLoad load = LoadDbfFile(path);
        if (!load.points.ok() || load.points.value().Count() != kRecords) {
            state.SkipWithError(load.points.ok() ? "wrong record count" : load.points.message().c_str());
            break;
        }
        benchmark::DoNotOptimize(load.points.value().Values(kRecords - 1).data());
    }
    state.counters["points"] = kRecords;
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(fs::file_size(path)));
}
BENCHMARK(BM_ReadDbf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    // Writing first keeps the writer's memory inside the "before" figure rather than in the load
    // runs.
    BenchTable();
    long before = PeakKilobytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The floats alone: 1,000,000 × 52 × 4 bytes ≈ 198.4 MB.
    std::printf("peak memory: %.1f MB (%.1f MB before the first load; the floats alone: %.1f MB)\n",
                double(PeakKilobytes()) / 1024.0, double(before) / 1024.0,
                double(kRecords) * kColumns * sizeof(float) / (1024.0 * 1024.0));
    return 0;
}
