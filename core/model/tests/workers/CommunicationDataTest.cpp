/*
 * Checks how a transfer item takes its bytes, from memory or from a file, and what is left of it
 * after a refusal. Bad arguments, meaning null or a zero size, leave the earlier contents in
 * place. A file that cannot be loaded whole empties both bytes and name, so stale data cannot be
 * sent under a new request.
 */
#include "model/workers/CommunicationData.h"

#include "system/Utf16.h"
#include "testing/TestFolders.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

std::u16string Wide(const std::filesystem::path& path)
{
    return platform::utf8ToUtf16(path.string());
}

TEST(CommunicationData, SetDataCopiesOrChangesNothing)
{
    CCommunicationData item;
    const BYTE bytes[] = {1, 2, 3};
    ASSERT_TRUE(item.SetData(bytes, 3));
    EXPECT_FALSE(item.SetData(nullptr, 3));
    EXPECT_FALSE(item.SetData(bytes, 0));
    EXPECT_EQ(item.GetSize(), 3u);
    EXPECT_EQ(item.GetData()[2], 3);
}

TEST(CommunicationData, LoadFileTakesTheBytesAndTheFileName)
{
    const auto folder = testing_support::freshFolder("load");
    // The accented letters are UTF-8 here and must come back as UTF-16, without the folder part.
    const auto file = folder / "Rose \xC3\xA9t\xC3\xA9.svd";
    std::ofstream(file, std::ios::binary) << "design";
    CCommunicationData item;
    ASSERT_TRUE(item.LoadFile(Wide(file).c_str()));
    EXPECT_EQ(std::string(item.GetData().begin(), item.GetData().end()), "design");
    EXPECT_EQ(item.GetName(), u"Rose \u00e9t\u00e9.svd");

    EXPECT_FALSE(item.LoadFile(nullptr)); // changes nothing
    EXPECT_EQ(item.GetSize(), 6u);
}

TEST(CommunicationData, LoadFileRefusesWhatItCannotSendWhole)
{
    const auto folder = testing_support::freshFolder("refuse");
    std::ofstream(folder / "empty.svd").close();
    {
        // 4 GiB and 10 bytes: a 32-bit length would read as 10.
        std::ofstream(folder / "huge.svd").close();
        std::error_code ec;
        std::filesystem::resize_file(folder / "huge.svd", (std::uint64_t(1) << 32) + 10, ec);
        ASSERT_FALSE(ec) << ec.message();
    }
    // The empty name makes the path of the folder itself, which is no loadable file.
    for (const char* name : {"empty.svd", "huge.svd", "missing.svd", ""}) {
        SCOPED_TRACE(name);
        CCommunicationData item;
        const BYTE bytes[] = {1};
        // Filled beforehand, so the checks below prove that a failed load clears the item.
        item.SetData(bytes, 1);
        item.SetName(u"old");
        EXPECT_FALSE(item.LoadFile(Wide(folder / name).c_str()));
        EXPECT_EQ(item.GetSize(), 0u);
        EXPECT_TRUE(item.GetName().empty());
    }
}

} // namespace
