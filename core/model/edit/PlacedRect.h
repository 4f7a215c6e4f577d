#pragma once
// The rectangle a node will have once its cached extents are recomputed, computed without
// recomputing them: a trial edit can be measured and still be undone exactly, since a group's
// centre moves only when its extents are recomputed.

#include "system/types.h"

class CEmbNode;

// Design units, top above bottom. For a group the union of its children's rectangles, a
// rectangle of four zeros counting as empty, as the group's own recomputation takes them.
RECT CalcPlacedRect(const CEmbNode& node);
