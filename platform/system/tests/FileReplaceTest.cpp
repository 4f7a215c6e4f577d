/*
 * Writes whole files in place of old ones and checks that the outcome is either the complete new
 * content or the untouched old file. Folder entry counts show that no temporary file remains after
 * success or failure. Targets that exist but are not regular files are refused.
 */
#include "system/FileReplace.h"

#include "testing/FileBytes.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestFolders.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <vector>

using platform::FileError;
using platform::replaceFile;
using testing_support::readBytes;

namespace {

// A default-constructed directory iterator is the end marker, so the distance is the number of
// direct entries, without those in subfolders.
std::size_t entriesIn(const std::filesystem::path& folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

TEST(FileReplace, WritesANewFileAndReplacesAnOldOneKeepingItsMode)
{
    const auto folder = testing_support::freshFolder("FileReplaceWrites");
    const auto path = folder / "a.svd";
    const std::vector<std::uint8_t> first{1, 2, 3};
    const std::vector<std::uint8_t> second(5000, 0xAB);

    ASSERT_EQ(replaceFile(path, first), FileError::None);
    EXPECT_EQ(readBytes(path), first);
    // 0640 is set explicitly so that the replacement has a particular mode to carry over; a newly
    // created file would normally get its mode from defaults and the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(replaceFile(path, second), FileError::None);
    EXPECT_EQ(readBytes(path), second);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(entriesIn(folder), 1u); // no temporary file left
}

TEST(FileReplace, AFailedWriteLeavesTheOldFileWhole)
{
    const auto folder = testing_support::freshFolder("FileReplaceFails");
    const auto path = folder / "a.svd";
    const std::vector<std::uint8_t> old(100, 0x11);
    // The old file is written before the limit applies. Its 100 bytes would fit under 1000 anyway,
    // while the 4000-byte replacement does not.
    ASSERT_EQ(replaceFile(path, old), FileError::None);

    {
        const testing_support::FileSizeLimit limit(1000);
        EXPECT_EQ(replaceFile(path, std::vector<std::uint8_t>(4000, 0x22)), FileError::TooLarge);
    }
    EXPECT_EQ(readBytes(path), old);
    EXPECT_EQ(entriesIn(folder), 1u);
}

TEST(FileReplace, RefusesToReplaceWhatIsNotARegularFile)
{
    const auto folder = testing_support::freshFolder("FileReplaceKinds");
    std::filesystem::create_directory(folder / "dir.svd");
    ASSERT_EQ(::mkfifo((folder / "x.svd").c_str(), 0600), 0);
    const std::vector<std::uint8_t> bytes{1};

    EXPECT_EQ(replaceFile(folder / "dir.svd", bytes), FileError::NotRegular);
    // Opening a FIFO for writing can block until a reader appears, and none does here, so the
    // target's kind has to be found out without such an open.
    EXPECT_EQ(replaceFile(folder / "x.svd", bytes), FileError::NotRegular);
    EXPECT_EQ(replaceFile(folder / "missing" / "a.svd", bytes), FileError::NotFound);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.svd"));
    // The folder and the FIFO are still the only entries, so the refusals left no temporary file.
    EXPECT_EQ(entriesIn(folder), 2u);
}
