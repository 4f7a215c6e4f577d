#pragma once
// The buffer of a design's stitch words: a vector that leaves its words uninitialised when it
// grows without a value, so that a reader that writes every word does not zero them first.

#include "system/types.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T>
class CNoFillAllocator : public std::allocator<T> {
public:
    template <class U>
    struct rebind {
        using other = CNoFillAllocator<U>;
    };

    CNoFillAllocator() noexcept = default;
    template <class U>
    CNoFillAllocator(const CNoFillAllocator<U>&) noexcept
    {
    }

    // Default-initialises: a word is left as the allocation found it.
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

using WordBuffer = std::vector<WORD, CNoFillAllocator<WORD>>;
