/*
 * Checks the rules of the simulated storage: how paths are matched, which folders are protected,
 * which names are refused and how capacity is counted. Each test builds its own Storage from the
 * same fixed folders and a capacity in bytes, then works through device-style paths with
 * backslashes. Two tests go beyond memory: one encodes a listing and reads it back with the parser
 * from the model code, the other mirrors into a host folder and loads a second Storage from it.
 */
#include "machine-sim/Listing.h"
#include "machine-sim/Storage.h"
#include "model/machine/MachineFolderList.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using machine_sim::Storage;

namespace {

const std::vector<std::string> FIXED = {"\\EMB", "\\EMB\\(TempSave)", "\\ORD", "\\ORD\\(UserST)"};

std::vector<BYTE> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string ReadHost(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(SimStorage, PathsIgnoreEmptyPartsAndAsciiCase)
{
    Storage s(FIXED, 1000);
    ASSERT_TRUE(s.writeFile("\\EMB\\Rose.pes", Bytes("abc")));
    // The variants are a plain path, doubled separators, a missing leading separator with other
    // case, and a trailing separator. All must name the one file.
    for (const char* path : {"\\EMB\\Rose.pes", "\\\\EMB\\\\Rose.pes", "EMB\\ROSE.PES", "\\emb\\rose.PES\\"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(s.isFile(path));
    }
    EXPECT_TRUE(s.isFolder("\\\\EMB"));
    EXPECT_TRUE(s.isFolder("\\ORD\\(userst)"));
    // A file cannot serve as a folder in a longer path.
    EXPECT_FALSE(s.isFile("\\EMB\\Rose.pes\\x"));
}

TEST(SimStorage, KeepsTheRootAndFixedFoldersAsTheyAre)
{
    Storage s(FIXED, 1000);
    EXPECT_FALSE(s.deleteFolder("\\EMB"));
    EXPECT_FALSE(s.deleteFolder("\\EMB\\(TempSave)"));
    EXPECT_FALSE(s.renameFolder("\\ORD", "X"));
    // The root takes neither new folders nor files; both must go into a folder below it.
    EXPECT_FALSE(s.createFolder("\\", "TOP"));
    EXPECT_FALSE(s.writeFile("\\top.pes", Bytes("x")));
    EXPECT_TRUE(s.createFolder("\\EMB", "Mine"));
    EXPECT_FALSE(s.createFolder("\\EMB", "MINE")) << "names clash without regard to case";
    EXPECT_TRUE(s.renameFolder("\\EMB\\Mine", "Ours"));
    EXPECT_TRUE(s.isFolder("\\EMB\\Ours"));
}

TEST(SimStorage, RefusesNamesThatCouldLeaveTheirFolder)
{
    Storage s(FIXED, 1000);
    for (const char* name : {"..", ".", "a/b", "a:b", "", "tab\there"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(s.createFolder("\\EMB", name));
        // For the empty name this path is "\EMB\", which names the folder itself once empty parts
        // are dropped, so it cannot become a file.
        EXPECT_FALSE(s.writeFile(std::string("\\EMB\\") + name, Bytes("x")));
    }
    ASSERT_TRUE(s.writeFile("\\EMB\\a.pes", Bytes("x")));
    EXPECT_FALSE(s.renameFile("\\EMB\\a.pes", ".."));
    // The parent part is refused, not resolved: resolved, this path would lead to the file written
    // above.
    EXPECT_FALSE(s.readFile("\\EMB\\..\\EMB\\a.pes"));
}

TEST(SimStorage, CountsItsCapacity)
{
    Storage s(FIXED, 10);
    EXPECT_TRUE(s.writeFile("\\EMB\\a", Bytes("123456")));
    // 6 bytes are in use, and 6 + 5 = 11 exceeds the capacity of 10.
    EXPECT_FALSE(s.canWrite("\\EMB\\b", 5));
    // The path matches the existing file despite its case, so its 6 bytes come off first: 6 - 6 +
    // 10 = 10 just fits.
    EXPECT_TRUE(s.canWrite("\\EMB\\A", 10)) << "replacing a file frees its bytes";
    ASSERT_TRUE(s.createFolder("\\EMB", "sub"));
    ASSERT_TRUE(s.writeFile("\\EMB\\sub\\b", Bytes("1234")));
    EXPECT_EQ(s.used(), 10u);
    EXPECT_TRUE(s.deleteFolder("\\EMB\\sub")) << "a folder goes with everything in it";
    // Deleting the folder gives back the 4 bytes of the file inside: 10 - 4 = 6.
    EXPECT_EQ(s.used(), 6u);
}

TEST(SimStorage, ListingPutsFoldersFirstAndReadsBackThroughTheParser)
{
    Storage s(FIXED, 1000);
    ASSERT_TRUE(s.writeFile("\\EMB\\b.pes", Bytes("12345")));
    ASSERT_TRUE(s.writeFile("\\EMB\\A.pes", Bytes("1")));
    ASSERT_TRUE(s.createFolder("\\EMB", "zoo"));
    const auto items = s.list("\\EMB");
    ASSERT_TRUE(items);
    const auto block = machine_sim::encodeListing(*items);
    const auto parsed = ParseMachineFolderList(block);
    ASSERT_TRUE(parsed);
    // A size of -1 marks a folder; files carry their length in bytes. The order matters to the
    // comparison: folders first, then files, each group by name and not by order of creation.
    const std::vector<tagMachineListItem> expected = {
        {"(TempSave)", -1}, {"zoo", -1}, {"A.pes", 1}, {"b.pes", 5}};
    EXPECT_EQ(*parsed, expected);
    EXPECT_EQ(machine_sim::encodeListing({}).size(), 4u);
}

TEST(SimStorage, MirrorsIntoAHostFolderAndLoadsItBack)
{
    const auto host = testing_support::freshFolder("storage");
    {
        // The inner scope destroys this storage before the next one loads, so what the second one
        // sees can only come from the host folder.
        Storage s(FIXED, 1000);
        ASSERT_TRUE(s.backBy(host));
        // Attaching a new folder creates the fixed folders in it.
        EXPECT_TRUE(std::filesystem::is_directory(host / "EMB" / "(TempSave)"));
        ASSERT_TRUE(s.createFolder("\\EMB", "Mine"));
        ASSERT_TRUE(s.writeFile("\\EMB\\Mine\\a.pes", Bytes("hello")));
        ASSERT_TRUE(s.writeFile("\\ORD\\b.ord", Bytes("x")));
        // Finds b.ord although the case differs, and must move the host file too, or the check for
        // b.ord below would fail.
        ASSERT_TRUE(s.renameFile("\\ORD\\B.ORD", "c.ord"));
        ASSERT_TRUE(s.eraseFile("\\ORD\\c.ord"));
        EXPECT_EQ(ReadHost(host / "EMB" / "Mine" / "a.pes"), "hello");
        EXPECT_FALSE(std::filesystem::exists(host / "ORD" / "b.ord"));
    }
    // What the machine could not hold stays unseen: a folder at the root that is not fixed.
    std::filesystem::create_directory(host / "Other");
    std::ofstream(host / "Other" / "x") << "x";
    Storage again(FIXED, 1000);
    ASSERT_TRUE(again.backBy(host));
    EXPECT_EQ(again.readFile("\\EMB\\Mine\\a.pes"), Bytes("hello"));
    EXPECT_FALSE(again.isFolder("\\Other"));
    // Only the 5 bytes of "hello" count; the file in the unseen folder takes no capacity.
    EXPECT_EQ(again.used(), 5u);
}
