#pragma once
// Records of hundreds of thousands of samples are made and dropped all the time (every operation
// builds its result records, every undo step copies them). By default the C library hands a freed
// block of that size back to the system at once, and the next record pays a page fault for each
// of its pages again. Keeping up to kKeptFreeBytes of freed memory for reuse makes a new record
// cost its computation only.
#include <cstddef>

inline constexpr std::size_t kKeptFreeBytes = std::size_t{256} << 20;

// Called once at program start, before the first large allocation.
void keepFreedHeapForReuse();
