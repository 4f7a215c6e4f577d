/*
 * Renames files and folders and checks that a name already taken is never overwritten. The refusal
 * must leave both sides unchanged and set errno as well as the returned error. The same steps run
 * against two implementations, which have to behave alike.
 */
#include "system/FileRename.h"

#include "testing/TestFolders.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

using platform::FileError;
using platform::renameWithoutReplacing;

namespace {

// The temporary stream closes at the end of the statement, so the text is in the file before the
// rename.
void writeText(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(FileRename, MovesAFileToAFreeName)
{
    const auto folder = testing_support::freshFolder("FileRenameFree");
    writeText(folder / "a.svd", "old");
    EXPECT_EQ(renameWithoutReplacing(folder / "a.svd", folder / "b.svd"), FileError::None);
    EXPECT_FALSE(std::filesystem::exists(folder / "a.svd"));
    EXPECT_EQ(readText(folder / "b.svd"), "old");
}

TEST(FileRename, NeverReplacesATakenName)
{
    // Both ways: with RENAME_NOREPLACE, and by linking as on file systems without it.
    for (const auto rename : {renameWithoutReplacing, platform::renameByLink}) {
        // A new folder for each pass is needed because the first one ends with a.svd moved to
        // c.svd.
        const auto folder = testing_support::freshFolder("FileRenameTaken");
        writeText(folder / "a.svd", "a");
        writeText(folder / "b.svd", "b");
        std::filesystem::create_directory(folder / "sub");
        std::filesystem::create_directory(folder / "sub2");

        // Cleared so that the EEXIST checked below must come from this rename and not from an
        // earlier call.
        errno = 0;
        EXPECT_EQ(rename(folder / "a.svd", folder / "b.svd"), FileError::Exists);
        EXPECT_EQ(errno, EEXIST);
        EXPECT_EQ(readText(folder / "a.svd"), "a");
        EXPECT_EQ(readText(folder / "b.svd"), "b");
        errno = 0;
        // The target folder is empty, and a plain POSIX rename would replace it without an error.
        EXPECT_EQ(rename(folder / "sub", folder / "sub2"), FileError::Exists);
        EXPECT_EQ(errno, EEXIST) << "a taken folder name sets errno too";
        EXPECT_TRUE(std::filesystem::is_directory(folder / "sub"));
        EXPECT_EQ(rename(folder / "missing", folder / "c.svd"), FileError::NotFound);
        EXPECT_EQ(rename(folder / "a.svd", folder / "c.svd"), FileError::None);
        EXPECT_EQ(readText(folder / "c.svd"), "a");
        EXPECT_FALSE(std::filesystem::exists(folder / "a.svd"));
    }
}
