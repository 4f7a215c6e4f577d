/*
 * Checks that removing a folder tree deletes the links inside it without following them, and that
 * a link or a missing folder is refused as the starting point. Real trees are built in a fresh
 * folder, and files outside the removed tree show whether a link was followed.
 */
#include "system/TreeRemove.h"

#include "testing/TestFolders.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::FileError;
using platform::removeTree;

namespace fs = std::filesystem;

TEST(TreeRemove, RemovesATreeButNeverWhatItsLinksPointTo)
{
    const auto root = testing_support::freshFolder("TreeRemoveLinks");
    const auto outside = root / "outside";
    fs::create_directories(outside / "deep");
    std::ofstream(outside / "deep" / "keep.svd") << "keep";
    std::ofstream(outside / "keep.txt") << "keep";

    const auto tree = root / "tree";
    fs::create_directories(tree / "sub" / "subsub");
    std::ofstream(tree / "sub" / "subsub" / ".hidden") << "x";
    std::ofstream(tree / "a.svd") << "a";
    fs::create_directory_symlink(outside, tree / "sub" / "to-outside");
    fs::create_symlink(outside / "keep.txt", tree / "to-file");
    fs::create_symlink(root / "missing", tree / "broken");
    // A fifo must be removed by its name: opening one for reading can block until a writer comes.
    ASSERT_EQ(::mkfifo((tree / "sub" / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(removeTree(tree), FileError::None);
    // symlink_status looks at the entry itself, so even a dangling link left under this name would
    // be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "deep" / "keep.svd"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(TreeRemove, RefusesALinkAsTheFolderAndAMissingFolder)
{
    const auto root = testing_support::freshFolder("TreeRemoveTop");
    fs::create_directories(root / "target");
    std::ofstream(root / "target" / "keep") << "k";
    fs::create_directory_symlink(root / "target", root / "link");
    // Any error will do here; what counts is that the target keeps its file.
    EXPECT_NE(removeTree(root / "link"), FileError::None);
    EXPECT_TRUE(fs::exists(root / "target" / "keep"));
    EXPECT_EQ(removeTree(root / "missing"), FileError::NotFound);
}
