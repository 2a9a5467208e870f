#pragma once
// The number of operator new calls of the process so far: a benchmark that links
// AllocationCount.cpp reads it around a run to count that run's allocations.
namespace qesh::bench {
long long AllocationCount();
}
