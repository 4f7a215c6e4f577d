/*
 * Replaces the global allocation operators of the test binary with malloc and free, steered by
 * per-thread flags. The guard classes set those flags on construction and clear them on
 * destruction, and the operators read them on each allocation.
 */
#include "stitch/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_armed = false;
thread_local bool t_failing = false;
thread_local std::size_t t_count = 0;

void* Allocate(std::size_t size)
{
    // Checked before counting, so a refused allocation does not raise the count.
    if (t_failing)
        throw std::bad_alloc();
    if (t_armed)
        ++t_count;
    // malloc(0) may return null, which would look like exhausted memory; one byte avoids that.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// The exception must be caught here, since leaving a noexcept function would end the program.
void* AllocateNoThrow(std::size_t size) noexcept
{
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

// The replacements behave like the defaults unless armed. Every form without an alignment is
// replaced, since a sanitizer runtime supplies its own forms that would bypass these.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace allocation_counter {

CountAllocations::CountAllocations()
{
    // Counters on one thread share this state, so they must not overlap: a second would restart
    // the first one's count and disarm it when destroyed.
    t_count = 0;
    t_armed = true;
}

CountAllocations::~CountAllocations() { t_armed = false; }

std::size_t CountAllocations::Count() const { return t_count; }

} // namespace allocation_counter

namespace allocation_counter {

FailAllocations::FailAllocations() { t_failing = true; }
FailAllocations::~FailAllocations() { t_failing = false; }

} // namespace allocation_counter
