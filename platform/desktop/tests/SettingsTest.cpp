/*
 * Stores typed values under backslash-separated keys and keeps them in one text file. A key must
 * be created before values go into it, and names of keys and values match whatever their case.
 * Successful changes reach the file, and a new Settings on the same path reads them back. A file
 * that cannot be read as a whole counts as empty, and a write that fails leaves both the file and
 * the values in memory as they were.
 */
#include "desktop/Settings.h"

#include "testing/FileBytes.h"
#include "testing/FileSizeLimit.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>
#include <string>

using platform::Settings;

namespace {

constexpr char16_t KEY[] = u"software\\Sorvel\\Tavelnor";

} // namespace

TEST(Settings, CreatingAKeyTellsWhetherItIsNewAndValuesSurviveAReload)
{
    const auto file = testing_support::freshFolder("SettingsReload") / "settings.txt";
    {
        // This store ends with the block, so the checks below can only be met from the file and
        // not from memory.
        Settings store(file);
        ASSERT_EQ(store.createKey(KEY), Settings::Created::New);
        EXPECT_TRUE(store.hasKey(u"software\\sorvel")); // parents come with it
        EXPECT_TRUE(store.setNumber(KEY, u"Language", 1041));
        // The name and the text hold characters that the file format uses itself, such as =, %, ]
        // and the line break. They must come back unchanged and must not split the line or end the
        // name early.
        EXPECT_TRUE(store.setText(KEY, u"Path=%]\nx", u"a\\b=c%\n"));
        EXPECT_TRUE(store.setBytes(KEY, u"Blob", {0, 0xFF, 0x10}));
    }
    Settings store(file);
    EXPECT_EQ(store.createKey(u"SOFTWARE\\sorvel\\TAVELNOR"), Settings::Created::Existing);
    EXPECT_EQ(store.number(KEY, u"language"), 1041u);
    EXPECT_EQ(store.text(KEY, u"PATH=%]\nX"), u"a\\b=c%\n");
    EXPECT_EQ(store.bytes(KEY, u"blob"), (std::vector<std::uint8_t>{0, 0xFF, 0x10}));
}

TEST(Settings, AValueOfAnotherTypeCountsAsAbsent)
{
    Settings store(testing_support::freshFolder("SettingsTypes") / "settings.txt");
    ASSERT_EQ(store.createKey(KEY), Settings::Created::New);
    ASSERT_TRUE(store.setText(KEY, u"Language", u"1041"));
    // The text is not converted, even though it reads as a number, so a caller's default applies
    // as in the next line.
    EXPECT_FALSE(store.number(KEY, u"Language"));
    EXPECT_EQ(store.number(KEY, u"Language").value_or(1033), 1033u);
    ASSERT_TRUE(store.setNumber(KEY, u"LANGUAGE", 7)); // the type follows the last write
    EXPECT_EQ(store.number(KEY, u"Language"), 7u);
    EXPECT_FALSE(store.text(KEY, u"Language"));
}

TEST(Settings, WritingIntoAMissingKeyFailsAndCreatesNothing)
{
    const auto file = testing_support::freshFolder("SettingsMissingKey") / "settings.txt";
    Settings store(file);
    EXPECT_FALSE(store.setNumber(KEY, u"MachineType", 10));
    EXPECT_FALSE(store.hasKey(KEY));
    // Neither opening the store nor the refused write leaves a file behind.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Settings, ADamagedFileIsAnEmptyStore)
{
    const auto folder = testing_support::freshFolder("SettingsDamaged");
    // A valid file that most cases extend with one bad line. The good value ahead of that line
    // must be lost too, which shows that loading is all or nothing.
    const std::string sound = "tavelnor-settings 1\n[software\\Sorvel\\Tavelnor]\nn Language=1041\n";
    // In the second case, substr(20) cuts off the 20 characters of the header line, so that the
    // header does not appear twice. 4294967296 is 2 to the 32nd, one more than a 32-bit number can
    // hold. The noise starts with a zero byte, so its length of 4 is given explicitly; otherwise
    // the string would end up empty.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"no header", "[software\\Sorvel\\Tavelnor]\nn Language=1041\n"},
        {"value before a key", "tavelnor-settings 1\nn Language=1041\n" + sound.substr(20)},
        {"number out of range", sound + "n Other=4294967296\n"},
        {"number with text", sound + "n Other=12x\n"},
        {"unknown kind", sound + "q Other=1\n"},
        {"cut escape", sound + "t Other=ab%4\n"},
        {"odd bytes", sound + "b Other=abc\n"},
        {"unclosed key", sound + "[software\n"},
        {"binary noise", sound + std::string("\0\xff\x01=", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder / "settings.txt";
        testing_support::writeBytes(file, std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        Settings store(file);
        EXPECT_FALSE(store.hasKey(KEY));
        EXPECT_FALSE(store.number(KEY, u"Language"));
    }
    // The counterpart: the same text without a bad line does load, so the refusals above come from
    // what each case changed.
    testing_support::writeBytes(folder / "sound.txt", std::vector<std::uint8_t>(sound.begin(), sound.end()));
    EXPECT_EQ(Settings(folder / "sound.txt").number(KEY, u"Language"), 1041u);
}

TEST(Settings, AFileLargerThanTheCapIsNotRead)
{
    const auto file = testing_support::freshFolder("SettingsLarge") / "settings.txt";
    std::string text = "tavelnor-settings 1\n[software\\Sorvel\\Tavelnor]\nn Language=1041\n";
    // Padding as long as the limit itself, on top of the valid lines, puts the file above the cap.
    text.append(Settings::FILE_SIZE_LIMIT, '\n');
    testing_support::writeBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    EXPECT_FALSE(Settings(file).hasKey(KEY));
}

TEST(Settings, AFailedWriteKeepsTheOldFileAndTheOldValue)
{
    const auto file = testing_support::freshFolder("SettingsFailedWrite") / "settings.txt";
    Settings store(file);
    ASSERT_EQ(store.createKey(KEY), Settings::Created::New);
    ASSERT_TRUE(store.setNumber(KEY, u"Language", 1033));
    const auto before = testing_support::readBytes(file);
    {
        // The limit is the present file size, so any write that makes the file longer fails. Even
        // the number does: 1041123456 has six digits more than 1033. The limit ends with the
        // block, before the file is read again.
        const testing_support::FileSizeLimit limit(before.size());
        EXPECT_FALSE(store.setBytes(KEY, u"Large", std::vector<std::uint8_t>(4000, 1)));
        EXPECT_FALSE(store.setNumber(KEY, u"Language", 1041123456));
        EXPECT_EQ(store.createKey(u"software\\Other\\Deeper\\Still"), Settings::Created::Failed);
    }
    EXPECT_EQ(testing_support::readBytes(file), before);
    EXPECT_FALSE(store.bytes(KEY, u"Large"));
    EXPECT_EQ(store.number(KEY, u"Language"), 1033u);
    // A failed createKey must undo the parents as well, not just the deepest key.
    EXPECT_FALSE(store.hasKey(u"software\\Other"));
}
