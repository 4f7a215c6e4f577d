/*
 * Builds folder listing blocks with the writer and checks what the parser makes of them. A block
 * is a 32-bit count followed by entries, and each entry states its own offset to the next one. The
 * helpers let a test set the count and the offsets independently of the real contents, so
 * well-formed and malformed blocks come from the same code path.
 */
#include "model/machine/MachineFolderList.h"

#include "model/machine/MachineFolderListWriter.h"
#include "system/ByteWriter.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;
    std::int32_t size;
    std::optional<std::uint32_t> offset = {}; // default: the entry's own length, rounded up to 4
};

// The count is written as given, so a test can claim more entries than follow.
std::vector<std::uint8_t> Listing(const std::vector<Entry>& entries, std::uint32_t count)
{
    platform::ByteWriter w;
    w.writeU32(count);
    for (const Entry& e : entries) {
        const auto own = std::uint32_t(MachineListEntryLength(e.name.size()));
        WriteMachineListEntry(w, {e.name, e.size}, e.offset.value_or(own));
    }
    return w.take();
}

std::vector<std::uint8_t> Listing(const std::vector<Entry>& entries)
{
    return Listing(entries, std::uint32_t(entries.size()));
}

} // namespace

TEST(MachineFolderList, ReadsEntriesByTheirOffsetField)
{
    // The second entry's offset leaves a gap that a reader walking by name length would misread.
    auto block = Listing({{"(TempSave)", -1, 40}, {"ROSE.PES", 1234}, {"caf\xE9", 7}});
    // "(TempSave)" needs 16 + 10 + 1 = 27 bytes, 28 when rounded up, so its offset of 40 leaves 12
    // bytes to skip.
    const auto items = ParseMachineFolderList(block);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0], (tagMachineListItem{"(TempSave)", -1}));
    EXPECT_TRUE((*items)[0].IsFolder());
    EXPECT_EQ((*items)[1], (tagMachineListItem{"ROSE.PES", 1234}));
    EXPECT_FALSE((*items)[1].IsFolder());
    EXPECT_EQ((*items)[2].name, "caf\xE9");
}

TEST(MachineFolderList, EmptyListingIsFourBytes)
{
    const auto items = ParseMachineFolderList(Listing({}));
    ASSERT_TRUE(items);
    EXPECT_TRUE(items->empty());
    // Three bytes cannot hold the count, which is a failure and not an empty listing.
    EXPECT_FALSE(ParseMachineFolderList(std::vector<std::uint8_t>{0, 0, 0}));
    EXPECT_FALSE(ParseMachineFolderList({}));
}

TEST(MachineFolderList, RejectsMalformedBlocks)
{
    // With one-letter names an entry takes 16 + 1 + 1 = 18 bytes, rounded up to 20.
    const std::vector<Entry> two = {{"A", 1}, {"B", 2}};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
    } const cases[] = {
        {"count the block cannot hold", Listing(two, 3)},
        {"count past what remains", Listing({}, 0xFFFFFFFF)},
        {"offset below the head and a NUL", Listing({{"A", 1, 16}, {"B", 2}})},
        {"offset of zero would loop", Listing({{"A", 1, 0}, {"B", 2}})},
        {"offset past the end", [&] {
             auto b = Listing({{"A", 1}, {"B", 2, 24}});
             // The last entry claims 24 bytes and now has 23.
             b.pop_back();
             return b;
         }()},
        {"last entry cut short", [&] {
             auto b = Listing(two);
             // Leaves 16 of the last entry's 20 bytes, too few for its name and NUL.
             b.resize(b.size() - 4);
             return b;
         }()},
        {"name without NUL inside the block", [&] {
             auto b = Listing({{"ABC", 1, 20}});
             // Skips the count, the entry's head and the three letters of the name.
             b[4 + 16 + 3] = 'D'; // the only NUL of the entry
             return b;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ParseMachineFolderList(c.block));
    }
}

TEST(MachineFolderList, AcceptsALastEntryThatEndsTheBlockAndIgnoresTrailingBytes)
{
    auto block = Listing({{"ABC", 5, 20}}); // 16 + "ABC" + NUL, no padding
    block.resize(4 + 20);
    ASSERT_TRUE(ParseMachineFolderList(block));
    // The count, not the block's size, decides where reading stops.
    block.insert(block.end(), {1, 2, 3, 4, 5});
    const auto items = ParseMachineFolderList(block);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 1u);
}
