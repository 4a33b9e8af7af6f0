#pragma once
// Counts heap allocations: the benchmark program replaces the global
// operator new, so every allocation of the process (the engine's, the
// standard library's) passes through the counter.

#include <cstdint>

namespace benchsupport {

// Allocations since the program started.
std::uint64_t AllocationCount();
// False when the counter is not installed: it would report a false zero.
bool AllocationCounterWorks();

}  // namespace benchsupport
