#pragma once
// Counts the heap allocations that this thread makes while a counter is alive, or makes them
// fail. The global operator new of the test binary (AllocationCounter.cpp) does either only
// while armed on the calling thread, so other tests and threads are unaffected.

#include <cstddef>

namespace allocation_counter {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    std::size_t Count() const;
};

// Every allocation on this thread throws std::bad_alloc while one is alive.
class FailAllocations {
public:
    FailAllocations();
    ~FailAllocations();
    FailAllocations(const FailAllocations&) = delete;
    FailAllocations& operator=(const FailAllocations&) = delete;
};

} // namespace allocation_counter
