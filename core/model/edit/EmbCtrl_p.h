#pragma once
// Rectangle helpers shared by the controller's files. Design rectangles have top above bottom.

#include "system/types.h"

#include <algorithm>
#include <cstdint>

namespace emb_ctrl {

inline RECT Unite(const RECT& a, const RECT& b)
{
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Inclusive on every edge.
inline bool Holds(const RECT& r, std::int64_t x, std::int64_t y)
{
    return r.left <= x && x <= r.right && r.bottom <= y && y <= r.top;
}

} // namespace emb_ctrl
