/*
 * Checks how a tagFolderInfo joins and splits paths as plain text, then how it picks free names
 * and deletes items in real folders made for the test. The object's path is set first, and the
 * calls work relative to it.
 */
#include "lists/FolderInfo.h"

#include "system/Utf16.h"
#include "testing/TestFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

std::u16string Text(const fs::path& path) { return platform::utf8ToUtf16(path.string()); }

TEST(FolderInfo, PathsJoinAndSplitAtSlashes)
{
    tagFolderInfo info;
    info.path = u"/home/a";
    EXPECT_EQ(info.GetChildPath(u"b", u"/media/x"), u"/home/a/b");
    EXPECT_EQ(info.GetParentPath(), u"/home/a") << "level 0 keeps the path";
    info.level = 1;
    EXPECT_EQ(info.GetParentPath(), u"/home");
    info.path = u"/x";
    EXPECT_EQ(info.GetParentPath(), u"/");
    info.path = u"/";
    EXPECT_EQ(info.GetChildPath(u"b", u""), u"/b");

    // For this location the name is ignored and the second argument becomes the path. The call
    // also changes the object: the kind drops to 0 and the path moves to the drive.
    info.locationKind = PC_LOCATION_COMPUTER;
    EXPECT_EQ(info.GetChildPath(u"ignored", u"/media/stick"), u"/media/stick");
    EXPECT_EQ(info.locationKind, 0);
    EXPECT_EQ(info.path, u"/media/stick");

    EXPECT_EQ(tagFolderInfo::GetDisplayName(u"/home/rose"), u"rose");
    EXPECT_EQ(tagFolderInfo::GetDisplayName(u"/a"), u"");
    EXPECT_EQ(tagFolderInfo::GetDisplayName(u"rose"), u"");
}

TEST(FolderInfo, UniqueNamesCountFromTwoWithoutRegardToCase)
{
    const auto folder = testing_support::freshFolder("FolderInfoUnique");
    tagFolderInfo info;
    info.path = Text(folder);
    // The lower-case folder already takes the name New Folder, so counting starts at (2). Each
    // name found is then created, which pushes the next turn one further.
    fs::create_directory(folder / "new folder");
    std::ofstream(folder / "New Folder (3).txt") << "x"; // a longer name is no match
    for (const char16_t* expected : {u"New Folder (2)", u"New Folder (3)", u"New Folder (4)"}) {
        const auto name = info.MakeUniqueName(u"New Folder");
        EXPECT_EQ(name, expected);
        fs::create_directory(folder / platform::utf16ToUtf8(name));
    }
    EXPECT_EQ(info.MakeUniqueName(u"Other"), u"Other");
    info.path = Text(folder / "missing");
    // A folder that cannot be read gives an empty name, not the wanted one.
    EXPECT_EQ(info.MakeUniqueName(u"New Folder"), u"");
}

TEST(FolderInfo, DeletingBesideALinkLeavesItsTarget)
{
    const auto root = testing_support::freshFolder("FolderInfoDelete");
    fs::create_directories(root / "outside");
    std::ofstream(root / "outside" / "keep.svd") << "k";
    fs::create_directories(root / "list" / "sub");
    std::ofstream(root / "list" / "sub" / "a.svd") << "a";
    // One link lies inside a folder that is deleted whole, the other is deleted by its own name.
    // Both lead to outside, so following either would lose keep.svd.
    fs::create_directory_symlink(root / "outside", root / "list" / "sub" / "link");
    fs::create_directory_symlink(root / "outside", root / "list" / "top-link");
    std::ofstream(root / "list" / "b.svd") << "b";

    tagFolderInfo info;
    info.path = Text(root / "list");
    EXPECT_TRUE(info.DeleteItem(u"top-link"));
    EXPECT_TRUE(info.DeleteItem(u"sub"));
    EXPECT_TRUE(info.DeleteItem(u"b.svd"));
    EXPECT_FALSE(info.DeleteItem(u"missing"));
    // Empty means that the links themselves are gone too, not just the files.
    EXPECT_TRUE(fs::is_empty(root / "list"));
    EXPECT_TRUE(fs::exists(root / "outside" / "keep.svd"));
}

} // namespace
