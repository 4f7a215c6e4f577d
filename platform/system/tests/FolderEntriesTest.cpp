/*
 * Lists a folder that holds one entry of each interesting kind and checks the name and flags
 * reported for each. Names come back as UTF-16, and a name that cannot be decoded is dropped
 * without failing the listing. Hidden entries are those with a leading dot or those named in the
 * folder's .hidden file. A second test checks that a failed listing clears old results and keeps
 * errno.
 */
#include "system/FolderEntries.h"

#include "testing/TestFolders.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using platform::FileError;
using platform::FolderEntry;

namespace fs = std::filesystem;

namespace {

// The result points into the vector, so it is valid only until the vector changes; null means that
// the name was not listed.
const FolderEntry* Find(const std::vector<FolderEntry>& entries, const std::u16string& name)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const FolderEntry& e) { return e.name == name; });
    return it == entries.end() ? nullptr : &*it;
}

TEST(FolderEntries, KindsHiddenAndUndecodableNames)
{
    const auto folder = testing_support::freshFolder("FolderEntriesKinds");
    fs::create_directory(folder / "sub");
    std::ofstream(folder / "rose.svd") << "r";
    std::ofstream(folder / "r\xC3\xA9sum\xC3\xA9.svd") << "r";
    // The byte 0xFF never occurs in valid UTF-8, so this name has no UTF-16 form.
    std::ofstream(folder / "bad\xFF.svd") << "x";
    std::ofstream(folder / ".dot") << "x";
    std::ofstream(folder / "listed.svd") << "x";
    // The second line names a file that does not exist, which must not add an entry.
    std::ofstream(folder / ".hidden") << "listed.svd\nnone\n";
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink(folder / "missing", folder / "broken");
    fs::create_directory_symlink(folder / "sub", folder / "to-sub");

    std::vector<FolderEntry> entries;
    ASSERT_EQ(platform::listFolder(folder, entries), FileError::None);
    // Links are classified by their target: to-sub counts as a folder, while broken, with no
    // target, is marked system like the FIFO.
    const struct {
        const char16_t* name;
        bool folder, hidden, system;
    } cases[] = {
        {u"sub", true, false, false},          {u"rose.svd", false, false, false},
        {u"r\u00e9sum\u00e9.svd", false, false, false}, {u".dot", false, true, false},
        {u"listed.svd", false, true, false},   {u"fifo", false, false, true},
        {u"broken", false, false, true},       {u"to-sub", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.name)));
        const FolderEntry* e = Find(entries, c.name);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->folder, c.folder);
        EXPECT_EQ(e->hidden, c.hidden);
        EXPECT_EQ(e->system, c.system);
    }
    // Ten entries were created. Eight are in the table, .hidden is the ninth, and the undecodable
    // one is missing, which gives 8 + 1 = 9.
    EXPECT_EQ(entries.size(), std::size(cases) + 1) << "the undecodable name is left out, .hidden itself is listed";
    EXPECT_FALSE(Find(entries, u"."));
}

TEST(FolderEntries, AMissingFolderKeepsItsError)
{
    // The old entry shows whether a failed listing still clears the vector.
    std::vector<FolderEntry> entries{{u"old"}};
    EXPECT_EQ(platform::listFolder("/nonexistent/folder", entries), FileError::NotFound);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_TRUE(entries.empty());
}

} // namespace
