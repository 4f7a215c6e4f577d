/*
 * Opens a file once and reads byte ranges from it by offset, checking both the reported count and
 * the buffer. Ranges that reach past the end are not errors: they give fewer bytes, or none. The
 * second test opens things that are not regular files and checks that the reader ends up closed
 * after each refusal.
 */
#include "system/FileRangeRead.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <sys/stat.h>
#include <vector>

using platform::FileError;
using platform::FileRangeReader;
using testing_support::writeBytes;

TEST(FileRangeRead, ReadsRangesAndStopsShortAtTheEnd)
{
    const auto folder = testing_support::freshFolder("FileRangeRead");
    std::vector<std::uint8_t> content(100000);
    // Multiplying by 13 gives a pattern that repeats only every 256 bytes, so a read from a
    // slightly wrong offset shows up as a mismatch.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = std::uint8_t(i * 13);
    writeBytes(folder / "a.uni", content);

    FileRangeReader file;
    ASSERT_EQ(file.open(folder / "a.uni"), FileError::None);
    ASSERT_TRUE(file.isOpen());

    struct Case {
        std::uint64_t offset;
        std::size_t length;
        std::size_t expected;
    };
    // In the last row the offset is 2^64 - 2, and adding the length 4 wraps round to 2. A bounds
    // check on that sum would take the range to lie inside the file.
    const Case cases[] = {
        {0, 2, 2},
        {12, 70000, 70000},
        {99990, 256, 10}, // a record cut short by the end of the file
        {100000, 4, 0},
        {1ull << 40, 4, 0},
        {std::numeric_limits<std::uint64_t>::max() - 1, 4, 0}, // the end of the range overflows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        std::vector<std::uint8_t> out(c.length, 0xEE);
        // No case expects 99, so a read that forgets to set the count is caught.
        std::size_t count = 99;
        EXPECT_EQ(file.read(c.offset, out, count), FileError::None);
        ASSERT_EQ(count, c.expected);
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(out[i], content[std::size_t(c.offset) + i]) << i;
        for (std::size_t i = count; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << i; // nothing written beyond what was read
    }
}

TEST(FileRangeRead, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    const auto folder = testing_support::freshFolder("FileRangeReadKinds");
    ASSERT_EQ(::mkfifo((folder / "x.uni").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.uni");
    writeBytes(folder / "good.uni", {1, 2, 3});

    struct Case {
        std::filesystem::path path;
        FileError expected;
    };
    const Case cases[] = {
        {folder / "x.uni", FileError::NotRegular}, // a FIFO with no writer must not hang
        {folder / "dir.uni", FileError::NotRegular},
        {"/dev/zero", FileError::NotRegular},
        {folder / "missing.uni", FileError::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        FileRangeReader file;
        // The reader starts with a good file open, so the checks below can tell whether a failed
        // open also drops the earlier file.
        ASSERT_EQ(file.open(folder / "good.uni"), FileError::None);
        // A failed open leaves no file open, not even the one opened before.
        EXPECT_EQ(file.open(c.path), c.expected);
        EXPECT_FALSE(file.isOpen());
        std::uint8_t out[4] = {};
        std::size_t count = 99;
        // Reading from a closed reader reports Io and sets the count to zero, so a caller using
        // the count alone sees no stale value.
        EXPECT_EQ(file.read(0, out, count), FileError::Io);
        EXPECT_EQ(count, 0u);
    }
}
