/*
 * Reads whole files into a caller's vector under a size cap and checks the result code together
 * with the vector. The vector is replaced on success and empty after a refusal, so several tests
 * start with old bytes in it to show that they disappear. Refusals cover files over the cap,
 * missing paths and entries that are not regular files.
 */
#include "system/FileRead.h"

#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

using platform::FileError;
using platform::readWholeFile;
using testing_support::writeBytes;

TEST(FileRead, ReadsARegularFileWhole)
{
    const auto folder = testing_support::freshFolder("FileReadWhole");
    std::vector<std::uint8_t> content(200000);
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = std::uint8_t(i * 7);
    writeBytes(folder / "a.svd", content);
    writeBytes(folder / "empty.svd", {});

    std::vector<std::uint8_t> bytes{1, 2, 3};
    // The cap equals the file's size, which is still allowed. The three old bytes must be
    // replaced, not kept in front of the content.
    EXPECT_EQ(readWholeFile(folder / "a.svd", content.size(), bytes), FileError::None);
    EXPECT_EQ(bytes, content);
    // The vector still holds the 200000 bytes of the previous read, so an empty file has to clear
    // it.
    EXPECT_EQ(readWholeFile(folder / "empty.svd", 10, bytes), FileError::None);
    EXPECT_TRUE(bytes.empty());
}

TEST(FileRead, RefusesFilesBeyondTheCap)
{
    const auto folder = testing_support::freshFolder("FileReadCap");
    writeBytes(folder / "a.dst", std::vector<std::uint8_t>(1001, 0x55));
    std::vector<std::uint8_t> bytes;
    // The cap is inclusive: 1001 bytes are refused at 1000 and accepted at 1001.
    EXPECT_EQ(readWholeFile(folder / "a.dst", 1000, bytes), FileError::TooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(readWholeFile(folder / "a.dst", 1001, bytes), FileError::None);
    EXPECT_EQ(bytes.size(), 1001u);
}

TEST(FileRead, RefusesWhatIsNotARegularFileWithoutBlocking)
{
    const auto folder = testing_support::freshFolder("FileReadKinds");
    ASSERT_EQ(::mkfifo((folder / "x.svd").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.svd");

    struct Case {
        std::filesystem::path path;
        FileError expected;
    };
    const Case cases[] = {
        {folder / "x.svd", FileError::NotRegular}, // a FIFO with no writer must not hang
        {folder / "dir.svd", FileError::NotRegular},
        {"/dev/zero", FileError::NotRegular},
        {folder / "missing.svd", FileError::NotFound},
        {folder / "missing" / "a.svd", FileError::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        // A leftover byte makes the emptiness check below meaningful for each failure.
        std::vector<std::uint8_t> bytes{9};
        EXPECT_EQ(readWholeFile(c.path, 1 << 20, bytes), c.expected);
        EXPECT_TRUE(bytes.empty());
    }
}
