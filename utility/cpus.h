#pragma once
// How many threads the process can run at once.

namespace bp {

/// The number of CPUs this process may run on (its affinity mask, as taskset or a container sets it),
/// at least 1. Where the mask cannot be read, the machine's hardware threads (at least 1).
int UsableCpuCount();

}  // namespace bp
