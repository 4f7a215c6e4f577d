// The engine runs on every keystroke: one allocation per expansion, its output buffer.

#include "ExpandFixture.h"
#include "stitch/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

using namespace lettering_test;

ExpandInput EightySatinGlyphs(int code)
{
    ExpandInput input;
    input.layout(code).repeat(stitchfont::satinLetter(), EXPAND_MAX_GLYPHS);
    // The circumference is about 18850 units, since a line longer than a full turn would fail
    // instead of reaching the output.
    input.param->arcRadius = 3000;
    input.param->spacing = 10;
    return input;
}

TEST(ExpandAllocation, OneAllocationPerExpansion)
{
    for (const int code : { 1, 33, 17 }) {
        SCOPED_TRACE(code);
        // Built before the counter starts, so the glyph records and parameters do not count.
        const ExpandInput input = EightySatinGlyphs(code);
        std::size_t allocations = 0;
        int result = 0;
        {
            allocation_counter::CountAllocations counter;
            CExpand engine;
            result = engine.Expand(input.param.get());
            // The same engine runs twice, and a count of 2 shows that each run allocates once. If
            // the first run fails, its code is kept for the check below.
            result = result == EXPAND_OK ? engine.Expand(input.param.get()) : result;
            allocations = counter.Count();
        }
        EXPECT_EQ(result, EXPAND_OK);
        EXPECT_EQ(allocations, 2u); // two expansions
    }
}

TEST(ExpandAllocation, BufferThatCannotBeAllocatedFailsCleanly)
{
    const ExpandInput input = EightySatinGlyphs(1);
    CExpand engine;
    int result = 0;
    {
        allocation_counter::FailAllocations failing;
        result = engine.Expand(input.param.get());
    }
    // The guard has ended by now, so only the engine ran without memory. A failed run must leave
    // no words behind.
    EXPECT_EQ(result, EXPAND_NO_MEMORY);
    EXPECT_TRUE(engine.GetWords().empty());
}

} // namespace
