#pragma once

namespace hm::bench {

// Heap allocations made by the whole process so far; benchmarks compare two readings to show that a
// hot path allocates nothing.
long allocationCount();

}  // namespace hm::bench
