/*
 * Copies files over existing or absent targets and checks the resulting bytes, permissions, error
 * kinds and folder contents. Failures must leave the old target intact and no extra entry behind,
 * so the tests count directory entries as well as reading files back. A final table checks how
 * errno values become error kinds, which depends in part on whether the source or the target
 * caused them.
 */
#include "system/FileCopy.h"

#include "testing/FileBytes.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestFolders.h"

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <vector>

using platform::CopyError;
using platform::copyFileReplacing;
using testing_support::readBytes;

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so
// the bytes can be read back as soon as this returns.
void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::size_t entriesIn(const std::filesystem::path& folder)
{
    return std::size_t(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The mask drops the file type bits and keeps the permission, set-id and sticky bits.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(FileCopy, ReplacesTheTargetAndTheCopyIsNeverReadOnly)
{
    const auto folder = testing_support::freshFolder("FileCopyReplaces");
    const std::vector<std::uint8_t> bytes(200000, 0x5A); // more than one buffer
    write(folder / "a.svd", bytes);
    // A read-only source would expose a copy that simply inherits the source's mode.
    ASSERT_EQ(::chmod((folder / "a.svd").c_str(), 0444), 0);
    std::filesystem::create_directory(folder / "out");
    write(folder / "out" / "a.svd", {1, 2});

    const platform::CopyResult result = copyFileReplacing(folder / "a.svd", folder / "out" / "a.svd");

    EXPECT_EQ(result.kind, CopyError::None);
    EXPECT_EQ(readBytes(folder / "out" / "a.svd"), bytes);
    // The umask can be read only by setting it, so the second call puts the old value back. With a
    // mask of 022 the copy is expected to have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(folder / "out" / "a.svd"), mode_t(0666 & ~mask));
    EXPECT_EQ(entriesIn(folder / "out"), 1u);
}

TEST(FileCopy, FailuresKeepTheOldFileAndSayWhy)
{
    const auto folder = testing_support::freshFolder("FileCopyFails");
    write(folder / "a.svd", std::vector<std::uint8_t>(4000, 0x22));
    write(folder / "old.svd", {7, 7, 7});
    write(folder / "locked.svd", {9});
    ASSERT_EQ(::chmod((folder / "locked.svd").c_str(), 0444), 0);

    // A read-only target is refused by its mode bits, also for root.
    const auto locked = copyFileReplacing(folder / "a.svd", folder / "locked.svd");
    EXPECT_EQ(locked.kind, CopyError::AccessDenied);
    EXPECT_EQ(locked.error, EACCES);
    EXPECT_EQ(readBytes(folder / "locked.svd"), std::vector<std::uint8_t>{9});

    EXPECT_EQ(copyFileReplacing(folder / "gone.svd", folder / "b.svd").kind, CopyError::SourceMissing);
    EXPECT_EQ(copyFileReplacing(folder / "a.svd", folder / "no" / "a.svd").kind, CopyError::FolderMissing);
    // Here the source is a folder, which has no error kind of its own.
    EXPECT_EQ(copyFileReplacing(folder, folder / "c.svd").kind, CopyError::Other);
    {
        // The 4000-byte source does not fit under the 1000-byte limit, so the copy fails partway
        // with EFBIG. The braces end the limit's lifetime before the checks below.
        const testing_support::FileSizeLimit limit(1000);
        const auto full = copyFileReplacing(folder / "a.svd", folder / "old.svd");
        EXPECT_EQ(full.kind, CopyError::Other);
        EXPECT_EQ(full.error, EFBIG);
    }
    EXPECT_EQ(readBytes(folder / "old.svd"), (std::vector<std::uint8_t>{7, 7, 7}));
    // The three entries are the files written at the start: no failed copy has left a new target
    // or a partial file.
    EXPECT_EQ(entriesIn(folder), 3u);
}

TEST(FileCopy, ErrnoKinds)
{
    struct Case {
        int error;
        // The same errno can mean different things: ENOENT is a missing source when true and a
        // missing target folder when false.
        bool fromSource;
        CopyError kind;
    };
    const Case cases[] = {
        {EACCES, false, CopyError::AccessDenied}, {EPERM, true, CopyError::AccessDenied},
        {ENOENT, true, CopyError::SourceMissing}, {ENOTDIR, true, CopyError::SourceMissing},
        {ENOENT, false, CopyError::FolderMissing}, {ENOTDIR, false, CopyError::FolderMissing},
        {EROFS, false, CopyError::WriteProtected}, {EBUSY, false, CopyError::InUse},
        {ETXTBSY, false, CopyError::InUse}, {ENOSPC, false, CopyError::Other}, {0, false, CopyError::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::copyErrorFromErrno(c.error, c.fromSource), c.kind) << c.error << " " << c.fromSource;
}
