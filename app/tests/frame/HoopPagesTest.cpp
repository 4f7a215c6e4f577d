/*
 * Steps the hoop page filter, a WORD with one bit per hoop row, forwards and backwards and
 * compares each result with a written-out sequence.
 */
#include "frame/HoopPages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each step starts from the filter the step before returned, so one wrong step shows in the rest
// of the sequence too.
std::vector<WORD> Walk(WORD start, WORD withDesigns, int rows, HoopPageStep step, int count)
{
    std::vector<WORD> pages;
    WORD filter = start;
    for (int i = 0; i < count; ++i)
        pages.push_back(filter = StepHoopPage(filter, withDesigns, rows, step));
    return pages;
}

TEST(HoopPages, CyclesThroughTheRowsWithDesignsAndAll)
{
    // Bits 1 and 3 stand for rows 1 and 3; the steps have to skip rows 0, 2, 4 and 5.
    const WORD rows13 = (1 << 1) | (1 << 3);
    EXPECT_EQ(Walk(ALL_HOOP_PAGES, rows13, 6, HoopPageStep::Next, 4),
        (std::vector<WORD> {1 << 1, 1 << 3, ALL_HOOP_PAGES, 1 << 1}));
    EXPECT_EQ(Walk(ALL_HOOP_PAGES, rows13, 6, HoopPageStep::Previous, 4),
        (std::vector<WORD> {1 << 3, 1 << 1, ALL_HOOP_PAGES, 1 << 3}));
}

TEST(HoopPages, EveryRowWithDesignsStepsOneByOne)
{
    EXPECT_EQ(Walk(ALL_HOOP_PAGES, 0x7, 3, HoopPageStep::Next, 4), (std::vector<WORD> {1, 2, 4, ALL_HOOP_PAGES}));
    EXPECT_EQ(Walk(1, 0x7, 3, HoopPageStep::Previous, 2), (std::vector<WORD> {ALL_HOOP_PAGES, 4}));
}

TEST(HoopPages, NothingChangesWithoutDesigns)
{
    EXPECT_EQ(StepHoopPage(1 << 2, 0, 6, HoopPageStep::Next), 1 << 2);
    // Designs only for hoops beyond the table's rows count as none.
    EXPECT_EQ(StepHoopPage(ALL_HOOP_PAGES, 1 << 8, 6, HoopPageStep::Previous), ALL_HOOP_PAGES);
}

TEST(HoopPages, AFilterOfSeveralBitsStepsFromAll)
{
    // 0x3 holds two bits and so is no single page. Next starts over as from all pages and lands on
    // row 2, the one row with designs.
    EXPECT_EQ(StepHoopPage(0x3, 0x4, 4, HoopPageStep::Next), 0x4);
    // With all 16 rows in use, going back from all pages reaches the highest bit.
    EXPECT_EQ(StepHoopPage(ALL_HOOP_PAGES, ALL_HOOP_PAGES, 16, HoopPageStep::Previous), 1 << 15);
}

} // namespace
