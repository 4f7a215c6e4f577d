/*
 * Removes a file given a folder and an entry name, and checks that anything other than a regular
 * file directly inside that folder is refused and left in place. The refused names include links,
 * subfolders, paths with separators and dot names. A folder that is itself reached through a link
 * is refused too.
 */
#include "system/FileRemove.h"

#include "testing/TestFolders.h"

#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(FileRemove, RemovesOnlyARegularFileNamedDirectlyInTheFolder)
{
    const auto root = testing_support::freshFolder("FileRemoveEntries");
    const auto folder = root / "folder";
    fs::create_directories(folder / "sub");
    std::ofstream(root / "outside.svd") << "keep";
    std::ofstream(folder / "sub" / "deep.svd") << "keep";
    // The link points to an existing regular file, so a check that followed links would wrongly
    // accept it.
    fs::create_symlink(root / "outside.svd", folder / "link.svd");
    std::ofstream(folder / "M_001.svd") << "go";
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"link.svd", false}, {"sub", false}, {"sub/deep.svd", false}, {"../outside.svd", false}, {"..", false},
        {".", false}, {"", false}, {"missing.svd", false}, {"M_001.svd", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::removeRegularFileIn(folder, c.name), c.removed);
    }
    EXPECT_FALSE(fs::exists(folder / "M_001.svd"));
    // is_symlink looks at the link itself, whereas exists would follow it and report on the
    // target.
    EXPECT_TRUE(fs::is_symlink(folder / "link.svd"));
    EXPECT_TRUE(fs::exists(root / "outside.svd"));
    EXPECT_TRUE(fs::exists(folder / "sub" / "deep.svd"));
}

TEST(FileRemove, RefusesAFolderThatIsALink)
{
    const auto root = testing_support::freshFolder("FileRemoveLinkedFolder");
    fs::create_directories(root / "real");
    std::ofstream(root / "real" / "M_001.svd") << "keep";
    fs::create_directory_symlink(root / "real", root / "linked");
    EXPECT_FALSE(platform::removeRegularFileIn(root / "linked", "M_001.svd"));
    EXPECT_TRUE(fs::exists(root / "real" / "M_001.svd"));
}
