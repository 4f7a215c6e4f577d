/*
 * Checks the reader of thread charts from the inside out: one line into a record, the cut of long
 * names, a whole text into records, and at last a file with its size limit. A damaged line still
 * gives a record with defaults in place of what is missing, whereas an unreadable file is refused
 * as a whole.
 */
#include "model/color/ColorName.h"
#include "model/color/ThreadChart.h"
#include "system/CodePage.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

// The length is bounded by the field, so a name that fills it without a closing zero is not read
// past its end.
std::string NameOf(const tagColorData& thread) { return std::string(thread.name, strnlen(thread.name, COLOR_NAME_SIZE)); }

} // namespace

TEST(ThreadChart, ReadsEachLineIntoARecord)
{
    // The fields are number, one ignored, name, one ignored, red, green, blue and maker. Colours
    // keep their low byte: 300 becomes 44 and -1 becomes 255. Numbers are clamped to 32 bits
    // first, so 99999999999 as red gives 0x7FFFFFFF and then 0xFF. The maker is checked before it
    // is narrowed: 266 has the low byte 10, yet it gives maker 0 and "SB" is not taken as 9999.
    struct Case {
        const char* line;
        std::int32_t number;
        const char* name;
        int red, green, blue, maker;
    } const cases[] = {
        {"204,,Yellow,,255,221,0,9", 204, "Yellow", 255, 221, 0, 9},
        {" +17,x,Red, y, 300 ,-1,abc,9", 17, "Red", 300 & 0xFF, 0xFF, 0, 9},
        // The last field runs to the end of the line.
        {"5,,Blue,,0,0,255,21,extra", 5, "Blue", 0, 0, 255, 21},
        // "SB" is 9999 for maker 10 only, in any case.
        {"SB,,Snow,,1,2,3,10", 9999, "Snow", 1, 2, 3, 10},
        {"sb,,Snow,,1,2,3,10", 9999, "Snow", 1, 2, 3, 10},
        {"9999,,Snow,,1,2,3,10", 9999, "Snow", 1, 2, 3, 10},
        {"SB,,Snow,,1,2,3,9", 0, "Snow", 1, 2, 3, 9},
        // Faults of the original reader: short lines, overflowing numbers, makers past the table.
        {"", 0, "", 0, 0, 0, 0},
        {"12", 12, "", 0, 0, 0, 0},
        {"12,,Gold", 12, "Gold", 0, 0, 0, 0},
        {"99999999999,,Big,,99999999999,0,0,9", std::numeric_limits<std::int32_t>::max(), "Big", 0xFF, 0, 0, 9},
        {"-99999999999,,Small,,0,0,0,9", std::numeric_limits<std::int32_t>::min(), "Small", 0, 0, 0, 9},
        {"1,,Odd,,0,0,0,200", 1, "Odd", 0, 0, 0, 0},
        {"1,,Odd,,0,0,0,37", 1, "Odd", 0, 0, 0, 0},
        {"1,,Odd,,0,0,0,-1", 1, "Odd", 0, 0, 0, 0},
        {"1,,Odd,,0,0,0,36", 1, "Odd", 0, 0, 0, 36},
        {"SB,,Odd,,0,0,0,266", 0, "Odd", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const tagColorData thread = ParseThreadChartLine(c.line);
        EXPECT_EQ(thread.number, c.number);
        EXPECT_EQ(NameOf(thread), c.name);
        EXPECT_EQ(thread.red, c.red);
        EXPECT_EQ(thread.green, c.green);
        EXPECT_EQ(thread.blue, c.blue);
        EXPECT_EQ(thread.makerId, c.maker);
    }
}

TEST(ThreadChart, CutsLongNamesAtThirtyBytesOnAWholeCharacter)
{
    const std::string forty(40, 'n');
    EXPECT_EQ(NameOf(ParseThreadChartLine("1,," + forty + ",,0,0,0,9")), std::string(30, 'n'));

    // 29 single bytes, then a double-byte character that would end at byte 31.
    const std::string kanji = std::string(29, 'a') + "\x88\x9F" + "b";
    {
        // In the Japanese code page 0x88 0x9F is one character, at bytes 30 and 31. A cut at 30
        // would split it, so the name ends at 29. The inner scope puts the former code page back
        // before the western case.
        platform::ScopedAnsiCodePage japanese(platform::CODE_PAGE_JAPANESE);
        EXPECT_EQ(NameOf(ParseThreadChartLine("1,," + kanji + ",,0,0,0,9")), std::string(29, 'a'));
        EXPECT_EQ(WholeCharacterPrefix("\x88\x9F\x88\x9F", 3), 2u);
    }
    // Here every byte is a character of its own, so the same name keeps 30 bytes, the last being
    // 0x88.
    platform::ScopedAnsiCodePage western(platform::CODE_PAGE_WESTERN);
    EXPECT_EQ(NameOf(ParseThreadChartLine("1,," + kanji + ",,0,0,0,9")), kanji.substr(0, 30));
}

TEST(ThreadChart, SetColorNameClearsEveryNameByte)
{
    tagColorData thread;
    // Filling the field first makes bytes left over from an older, longer name visible.
    std::memset(thread.name, 'x', COLOR_NAME_SIZE);
    SetColorName(thread, "Red");
    EXPECT_EQ(NameOf(thread), "Red");
    for (int i = 3; i < COLOR_NAME_SIZE; ++i)
        EXPECT_EQ(thread.name[i], 0) << i;
}

TEST(ThreadChart, SplitsLinesAtLineFeedsAndKeepsEmptyLines)
{
    // The second line holds nothing but a carriage return and still counts, as a default record,
    // so later threads keep their positions.
    const auto threads = ParseThreadChart("1,,A,,1,1,1,9\r\n\r\n2,,B,,2,2,2,9\n3,,C,,3,3,3,9");
    ASSERT_EQ(threads.size(), 4u);
    EXPECT_EQ(NameOf(threads[0]), "A");
    EXPECT_EQ(threads[1], tagColorData {});
    EXPECT_EQ(NameOf(threads[2]), "B");
    EXPECT_EQ(threads[2].makerId, 9);
    EXPECT_EQ(NameOf(threads[3]), "C");
    // A closing line feed ends the last line and does not start an empty one.
    EXPECT_EQ(ParseThreadChart("1,,A,,1,1,1,9\n").size(), 1u);
    EXPECT_TRUE(ParseThreadChart("").empty());
}

TEST(ThreadChart, ReadsAFileAndRefusesWhatItCannotRead)
{
    const auto folder = testing_support::freshFolder("thread-chart");
    // One record is put in beforehand to show that the three refused reads leave the caller's list
    // alone.
    std::vector<tagColorData> threads = {tagColorData {}};

    EXPECT_FALSE(ReadThreadChart(folder / "missing.tch", threads));
    EXPECT_FALSE(ReadThreadChart(folder, threads));
    std::vector<std::uint8_t> huge(THREAD_CHART_MAX_BYTES + 1, '\n');
    testing_support::writeBytes(folder / "huge.tch", huge);
    EXPECT_FALSE(ReadThreadChart(folder / "huge.tch", threads));
    EXPECT_EQ(threads.size(), 1u);

    // One byte less is exactly the limit and is accepted. Every byte is a line feed, so there are
    // as many records as bytes.
    huge.pop_back();
    testing_support::writeBytes(folder / "full.tch", huge);
    ASSERT_TRUE(ReadThreadChart(folder / "full.tch", threads));
    EXPECT_EQ(threads.size(), THREAD_CHART_MAX_BYTES);
}
