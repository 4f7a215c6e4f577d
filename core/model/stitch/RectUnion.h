#pragma once
// Unions of design rectangles (top above bottom).

#include "system/types.h"

#include <algorithm>

// The smallest rectangle that holds both.
inline RECT Unite(const RECT& a, const RECT& b)
{
    return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Grows a union by a rectangle, as a group takes its children: a rectangle of four zeros
// counts as empty. any says whether the union holds anything yet.
inline void UniteNonEmpty(RECT& all, bool& any, const RECT& r)
{
    if (r == RECT {})
        return;
    all = any ? Unite(all, r) : r;
    any = true;
}
