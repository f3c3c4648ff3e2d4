#pragma once
// The main of a benchmark program that takes positional arguments (folders, a table) after Google
// Benchmark has taken its own options.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <string>

/// Initialises Google Benchmark, stores the remaining command-line arguments in `into`, one each, and
/// runs the registered benchmarks. Returns 2 after printing "usage: <program> <usage> [benchmark
/// options]" when their number differs, 0 otherwise.
inline int RunWithArguments(int argc, char** argv, const char* usage, std::initializer_list<std::string*> into) {
    benchmark::Initialize(&argc, argv);
    if (argc != int(into.size()) + 1) {
        std::fprintf(stderr, "usage: %s %s [benchmark options]\n", argv[0], usage);
        return 2;
    }
    int k = 1;
    for (std::string* arg : into) *arg = argv[k++];
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
