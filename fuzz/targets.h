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

int FuzzDbf(const uint8_t* data, size_t size);
int FuzzCsv(const uint8_t* data, size_t size);
int FuzzNumber(const uint8_t* data, size_t size);
int FuzzIml(const uint8_t* data, size_t size);
int FuzzTextScan(const uint8_t* data, size_t size);
int FuzzChartName(const uint8_t* data, size_t size);
int FuzzCharts(const uint8_t* data, size_t size);
int FuzzEncoders(const uint8_t* data, size_t size);

struct Target {
    const char* name;  // also the folder of its kept inputs
    Body body;
};
inline constexpr Target kTargets[] = {
    {"dbf", FuzzDbf},       {"csv", FuzzCsv},           {"number", FuzzNumber},
    {"iml", FuzzIml},       {"textscan", FuzzTextScan}, {"chartname", FuzzChartName},
    {"charts", FuzzCharts}, {"encoders", FuzzEncoders},
};

/// The chart kind and input an input of the charts target stands for (size at least 4): kind, a byte
/// with the width above the smallest (low three bits) and the shadow (top bit), the sector count as a
/// little-endian int16, then the values as raw floats, held in values.
ChartInput DecodeChartInput(const uint8_t* data, size_t size, ChartKind& kind, std::vector<float>& values);

/// Aborts with what failed when ok is false.
void Check(bool ok, const char* what);

}  // namespace bp::fuzz
