#pragma once
// Rectangle helpers shared by the controller's files. Design rectangles have top above bottom.

#include "system/types.h"

#include <cstdint>

namespace emb_ctrl {

// Inclusive on every edge.
inline bool Holds(const RECT& r, std::int64_t x, std::int64_t y)
{
    return r.left <= x && x <= r.right && r.bottom <= y && y <= r.top;
}

} // namespace emb_ctrl
