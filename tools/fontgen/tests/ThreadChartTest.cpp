// The thread chart of the built data files lists the built-in palette's threads.

#include "DataFilesFixture.h"
#include "model/color/BuiltinPalette.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

using namespace datafiles_test;

TEST(ThreadChart, ListsThePalettesThreadsWithTheirNumbersNamesAndColours)
{
    std::ifstream in(DataFolder() / "Sorvel Polyester.tch", std::ios::binary);
    ASSERT_TRUE(in.is_open());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string chart = bytes.str();

    std::size_t at = 0;
    for (const tagColorData& thread : g_PaletteThreads) {
        const std::size_t end = chart.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::string want = std::to_string(thread.number) + ",," + thread.name + ",," + std::to_string(thread.red)
            + "," + std::to_string(thread.green) + "," + std::to_string(thread.blue) + ",9";
        EXPECT_EQ(chart.substr(at, end - at), want);
        at = end + 2;
    }
    EXPECT_EQ(at, chart.size());
}
