// The thread chart of the built data files lists the built-in palette's threads.

#include "DataFilesFixture.h"
#include "model/color/BuiltinPalette.h"
#include "model/color/ThreadChart.h"

#include <gtest/gtest.h>

#include <vector>

using namespace datafiles_test;

TEST(ThreadChart, ListsThePalettesThreadsWithTheirNumbersNamesAndColours)
{
    std::vector<tagColorData> threads;
    ASSERT_TRUE(ReadThreadChart(DataFolder() / "Sorvel Polyester.tch", threads));
    // The loop uses one index for both lists, so a difference in length has to end the test here.
    ASSERT_EQ(threads.size(), g_PaletteThreads.size());
    for (std::size_t i = 0; i < threads.size(); ++i) {
        SCOPED_TRACE(g_PaletteThreads[i].name);
        tagColorData want = g_PaletteThreads[i];
        // The chart is expected to carry maker 9 for every thread, whatever the palette entry
        // says, while the other compared fields must match the palette.
        want.makerId = 9;
        EXPECT_EQ(threads[i], want);
    }
}
