#pragma once
// The design browser's hoop pages in group view: the filter is a bit mask with bit i for row i
// of the hoop table, or ALL_HOOP_PAGES for every hoop.

#include "system/types.h"

constexpr WORD ALL_HOOP_PAGES = 0xFFFF;

enum class HoopPageStep { Next, Previous };

// The page after (or before) the filter among the rows' bits and ALL_HOOP_PAGES, skipping those
// that share no bit with the hoops that have designs. The filter unchanged when no row has any.
WORD StepHoopPage(WORD filter, WORD withDesigns, int rows, HoopPageStep step);
