/*
 * Steps round a ring of pages, the rows' bits and then all hoops, until one shares a bit with the
 * hoops that have designs.
 */
#include "frame/HoopPages.h"

#include <algorithm>

namespace {

// The pages in order: the rows 0 .. rows - 1, then all hoops as page rows.
int PageOf(WORD filter, int rows)
{
    for (int i = 0; i < rows; ++i) {
        if (filter == WORD(1u << i))
            return i;
    }
    // Any filter that is not a single row's bit counts as the all-hoops page.
    return rows;
}

WORD FilterOf(int page, int rows)
{
    return page == rows ? ALL_HOOP_PAGES : WORD(1u << page);
}

} // namespace

WORD StepHoopPage(WORD filter, WORD withDesigns, int rows, HoopPageStep step)
{
    rows = std::clamp(rows, 0, 16);
    const WORD rowMask = rows == 16 ? ALL_HOOP_PAGES : WORD((1u << rows) - 1);
    // A row bit set here guarantees that the loop below ends.
    if ((withDesigns & rowMask) == 0)
        return filter;
    const int pages = rows + 1;
    int page = PageOf(filter, rows);
    do {
        // Adding pages - 1 steps back without going negative: with 3 rows, page 0 goes to 3 % 4 =
        // 3, all hoops.
        page = (page + (step == HoopPageStep::Next ? 1 : pages - 1)) % pages;
    } while ((FilterOf(page, rows) & withDesigns) == 0);
    return FilterOf(page, rows);
}
