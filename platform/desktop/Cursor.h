#pragma once
// Mouse cursors: the platform's standard shapes and pictures of our own, named by resource id.

#include "system/types.h"

namespace platform {

enum class CursorShape { Arrow, SizeNWSE, SizeNESW, Forbidden, Wait, Picture };

// The rotation cursor: a circular arrow.
constexpr UINT CURSOR_ROTATE = 318;

struct Cursor {
    CursorShape shape = CursorShape::Arrow;
    UINT picture = 0; // resource id of a Picture cursor

    static constexpr Cursor ofShape(CursorShape shape) { return {shape, 0}; }
    // A picture without a drawing shows as the arrow.
    static constexpr Cursor ofPicture(UINT id) { return {CursorShape::Picture, id}; }
    friend bool operator==(const Cursor&, const Cursor&) = default;
};

} // namespace platform
