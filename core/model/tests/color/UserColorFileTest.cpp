/*
 * Checks the file of the user's own colours: its place, a full round trip, damaged input and
 * failed writes. The file is a 32-bit count followed by records of 40 bytes. Reading replaces the
 * caller's list even when it fails, and a write that fails leaves the file already there
 * unchanged.
 */
#include "model/color/ColorName.h"
#include "model/color/UserColorFile.h"
#include "system/ByteWriter.h"
#include "system/Paths.h"

#include "testing/FileBytes.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Red differs for each i below 256, so records that swap places in the round trip are noticed.
tagColorData Color(int i)
{
    tagColorData color;
    color.red = BYTE(i);
    color.green = BYTE(255 - i);
    color.blue = BYTE(i * 3);
    color.number = -1;
    SetColorName(color, "Colour " + std::to_string(i));
    return color;
}

// A count word and that many 40-byte records of zeros, then extra bytes.
std::vector<std::uint8_t> CountAndRecords(std::uint32_t count, std::size_t records)
{
    platform::ByteWriter out;
    // The count is written as given, whatever number of records follows, so that the two can
    // disagree.
    out.writeU32(count);
    for (std::size_t i = 0; i < records * 40; ++i)
        out.writeU8(0);
    return out.take();
}

} // namespace

TEST(UserColorFile, LiesInTheTavelnorFolderOfDocuments)
{
    EXPECT_EQ(GetUserColorFilePath(), platform::processPaths().documents / "Tavelnor/UserDef.clr");
}

TEST(UserColorFile, EightyColoursRoundTrip)
{
    const fs::path path = testing_support::freshFolder("clr-round-trip") / "UserDef.clr";
    std::vector<tagColorData> colors;
    for (int i = 0; i < CUSTOM_COLOR_MAX; ++i)
        colors.push_back(Color(i));
    ASSERT_EQ(WriteUserColors(path, colors), 0);
    // 4 bytes of count and 80 records of 40 bytes make 3204.
    EXPECT_EQ(fs::file_size(path), 4u + 40u * 80u);

    std::vector<tagColorData> read;
    ASSERT_TRUE(ReadUserColors(path, read));
    EXPECT_EQ(read, colors);
}

TEST(UserColorFile, DamagedFilesGiveAnEmptyList)
{
    // A count that cannot be right, such as 81 or one with the top bit set, reads as an empty list
    // with success. A believable count with too few records is a failure, and records beyond the
    // count are ignored.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool result;
        std::size_t count;
    } const cases[] = {
        {"empty", {}, true, 0},
        {"under 4 bytes", {1, 0, 0}, true, 0},
        {"count 81", CountAndRecords(81, 81), true, 0},
        {"top bit set", CountAndRecords(0x80000001u, 1), true, 0},
        {"5 with 4 records", CountAndRecords(5, 4), false, 0},
        {"2 with 3 records", CountAndRecords(2, 3), true, 2},
    };
    const fs::path path = testing_support::freshFolder("clr-damaged") / "UserDef.clr";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::writeBytes(path, c.bytes);
        // The list starts with one colour, so a read that forgets to clear it shows up as a wrong
        // size.
        std::vector<tagColorData> colors = {Color(1)};
        EXPECT_EQ(ReadUserColors(path, colors), c.result);
        EXPECT_EQ(colors.size(), c.count);
    }
    std::vector<tagColorData> colors = {Color(1)};
    EXPECT_FALSE(ReadUserColors(path.parent_path() / "missing.clr", colors));
    EXPECT_TRUE(colors.empty());
}

TEST(UserColorFile, AFailedWriteLeavesTheOldFileWhole)
{
    const fs::path folder = testing_support::freshFolder("clr-failed-write");
    const fs::path path = folder / "UserDef.clr";
    const std::vector<tagColorData> old = {Color(7)};
    ASSERT_EQ(WriteUserColors(path, old), 0);
    const auto before = testing_support::readBytes(path);

    std::vector<tagColorData> many(CUSTOM_COLOR_MAX, Color(9));
    {
        // The 80 colours need 3204 bytes, far above this limit, so the write fails. The limit ends
        // with the scope, before the file is read back.
        testing_support::FileSizeLimit limit(100);
        EXPECT_EQ(WriteUserColors(path, many), -1);
    }
    EXPECT_EQ(testing_support::readBytes(path), before);
    // A missing folder is not created; the write fails, as it does for an empty path.
    EXPECT_EQ(WriteUserColors(folder / "no-folder" / "UserDef.clr", old), -1);
    EXPECT_EQ(WriteUserColors({}, old), -1);
}
