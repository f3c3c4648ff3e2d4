#pragma once
// Bodies of the fuzz targets: each takes one input, runs it through the code it exercises and aborts
// with a message when a check fails. libFuzzer calls them from LLVMFuzzerTestOneInput; the replay
// test calls them on the kept inputs in every test run.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "charts/chartpage.h"

namespace bp::fuzz {

using Body = int (*)(const uint8_t* data, size_t size);

// The fuzz targets, one X(name, body) each: name is the program fuzz_<name> and the folder of its
// kept inputs, body the function below. The one list: fuzz/CMakeLists.txt and scripts/fuzz read it.
#define BP_FUZZ_TARGETS(X)      \
    X(dbf, FuzzDbf)             \
    X(csv, FuzzCsv)             \
    X(number, FuzzNumber)       \
    X(iml, FuzzIml)             \
    X(textscan, FuzzTextScan)   \
    X(chartname, FuzzChartName) \
    X(charts, FuzzCharts)       \
    X(encoders, FuzzEncoders)

#define BP_FUZZ_DECLARE(name, body) int body(const uint8_t* data, size_t size);
BP_FUZZ_TARGETS(BP_FUZZ_DECLARE)
#undef BP_FUZZ_DECLARE

struct Target {
    const char* name;  // also the folder of its kept inputs
    Body body;
};
#define BP_FUZZ_TARGET(name, body) {#name, body},
inline constexpr Target kTargets[] = {BP_FUZZ_TARGETS(BP_FUZZ_TARGET)};
#undef BP_FUZZ_TARGET

/// The chart kind and input an input of the charts target stands for (size at least 4): kind, a byte
/// with the width above the smallest (low three bits) and the shadow (top bit), the sector count as a
/// little-endian int16, then the values as raw floats, held in values.
ChartInput DecodeChartInput(const uint8_t* data, size_t size, ChartKind& kind, std::vector<float>& values);

/// Aborts with what failed when ok is false.
void Check(bool ok, const char* what);

}  // namespace bp::fuzz
