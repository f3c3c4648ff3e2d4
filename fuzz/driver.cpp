// libFuzzer entry of one target; BP_FUZZ_BODY names its body.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return bp::fuzz::BP_FUZZ_BODY(data, size); }
