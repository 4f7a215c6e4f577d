// The extra-character table: kana rows of readings, display rows and kana-row starts, pages, and
// damaged or missing files.

#include "model/lettering/GaijiTable.h"
#include "system/CodePage.h"
#include "testing/FileBytes.h"
#include "testing/GaijiWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using testing_support::BuildGaijiTable;
using testing_support::GaijiFixtureRecord;
using testing_support::ShiftJis;

namespace {

// count records of one reading, codes from first on.
void Add(std::vector<GaijiFixtureRecord>& records, std::u16string_view reading, int count, std::uint16_t first)
{
    for (int i = 0; i < count; ++i)
        records.push_back({std::uint16_t(first + i), ShiftJis(reading), {}});
}

CGaijiTable Table(const std::vector<GaijiFixtureRecord>& records)
{
    CGaijiTable table;
    table.Parse(BuildGaijiTable(records));
    return table;
}

std::vector<int> Codes(const std::array<tagGaijiCell, GAIJI_PAGE_CELLS>& cells)
{
    std::vector<int> out;
    for (const tagGaijiCell& cell : cells)
        out.push_back(cell.code);
    return out;
}

std::vector<int> DisplayKanaRows(const CGaijiTable& table)
{
    std::vector<int> out;
    for (const tagGaijiRowStart& row : table.RowStarts())
        out.push_back(row.kanaRow);
    return out;
}

} // namespace

TEST(GaijiKanaRow, AReadingBelongsToTheLastRowWhoseStartItReaches)
{
    const struct {
        const char* name;
        std::string reading;
        int row;
    } cases[] = {
        {"あ, the first hiragana", ShiftJis(u"あい"), 0},
        {"ぁ, before あ", ShiftJis(u"ぁ"), -1},
        {"こ", ShiftJis(u"こう"), 1},
        {"さ", ShiftJis(u"さ"), 2},
        {"ぞ, the last of さ行", ShiftJis(u"ぞ"), 2},
        {"ん, after わ", ShiftJis(u"ん"), 9},
        {"katakana ア", ShiftJis(u"ア"), 0},
        {"katakana カ", ShiftJis(u"カン"), 1},
        {"katakana ヨ", ShiftJis(u"ヨウ"), 7},
        {"katakana ロ", ShiftJis(u"ロ"), 8},
        {"katakana ァ, before ア", ShiftJis(u"ァ"), -1},
        {"empty", "", -1},
        {"one byte", "A", -1},
        {"a lone hiragana lead byte", "\x82", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GaijiKanaRowOf(c.reading), c.row);
    }
}

TEST(GaijiTable, ARecordThatReachesTheNextKanaRowStartsANewDisplayRow)
{
    // 3 of あ行, 12 of か行, 4 of さ行: か行 fills a row and two more, さ行 starts on a row of its own.
    std::vector<GaijiFixtureRecord> records;
    Add(records, u"あ", 3, 0x100);
    Add(records, u"か", 12, 0x200);
    Add(records, u"さ", 4, 0x300);
    const CGaijiTable table = Table(records);

    EXPECT_EQ(table.RecordCount(), 19);
    EXPECT_EQ(DisplayKanaRows(table), (std::vector<int> {0, 1, 1, 2}));
    EXPECT_EQ(table.RowStarts()[2].position, 13u * GAIJI_RECORD_SIZE);
    EXPECT_EQ(table.RowStarts()[3].code, 0x300);
    EXPECT_EQ(table.RowStarts()[3].reading, ShiftJis(u"さ"));
    EXPECT_EQ(table.KanaRowStart(0), 0);
    EXPECT_EQ(table.KanaRowStart(1), 1);
    EXPECT_EQ(table.KanaRowStart(2), 3);
    EXPECT_EQ(table.KanaRowStart(3), -1);

    std::vector<int> expected(GAIJI_PAGE_CELLS, 0);
    for (int i = 0; i < 3; ++i)
        expected[std::size_t(i)] = 0x100 + i;
    for (int i = 0; i < 12; ++i)
        expected[std::size_t(10 + i)] = 0x200 + i;
    for (int i = 0; i < 4; ++i)
        expected[std::size_t(30 + i)] = 0x300 + i;
    EXPECT_EQ(Codes(table.LoadPage(0)), expected);

    // From the second display row on, the rows move up.
    const auto page = table.LoadPage(2);
    EXPECT_EQ(page[0].code, 0x20A);
    EXPECT_EQ(page[1].code, 0x20B);
    EXPECT_EQ(page[2].code, 0);
    EXPECT_EQ(page[10].code, 0x300);
    EXPECT_EQ(page[20].code, 0);
}

TEST(GaijiTable, KanaRowsThatNoReadingReachesHaveNoStart)
{
    // さ行 then な行: た行 has no record. An out-of-order か stays in さ行, and わ行 goes on past its first row.
    std::vector<GaijiFixtureRecord> records;
    Add(records, u"さ", 2, 0x10);
    Add(records, u"か", 1, 0x20);
    Add(records, u"な", 2, 0x30);
    Add(records, u"わ", 13, 0x40);
    const CGaijiTable table = Table(records);

    EXPECT_EQ(DisplayKanaRows(table), (std::vector<int> {2, 4, 9, 9}));
    EXPECT_EQ(table.KanaRowStart(0), -1);
    EXPECT_EQ(table.KanaRowStart(2), 0);
    EXPECT_EQ(table.KanaRowStart(3), -1);
    EXPECT_EQ(table.KanaRowStart(4), 1);
    EXPECT_EQ(table.KanaRowStart(9), 2);
    const auto page = table.LoadPage(0);
    EXPECT_EQ(page[2].code, 0x20);
    EXPECT_EQ(page[10].code, 0x30);
    EXPECT_EQ(page[30].code, 0x40 + 10);
    EXPECT_EQ(page[32].code, 0x40 + 12);
    // Kana rows outside the table and display rows outside the index.
    EXPECT_EQ(table.KanaRowStart(-1), -1);
    EXPECT_EQ(table.KanaRowStart(10), -1);
    EXPECT_EQ(table.KanaRowOfDisplayRow(4), -1);
    EXPECT_EQ(Codes(table.LoadPage(-5)), std::vector<int>(GAIJI_PAGE_CELLS, 0));
}

TEST(GaijiTable, ReadingsAreAtMostSixteenBytesInShiftJis)
{
    platform::ScopedAnsiCodePage western(platform::CODE_PAGE_WESTERN);
    // Eight kana fill the first field without a NUL; the second field is read on its own.
    const std::string full = ShiftJis(u"かきくけこさしす");
    ASSERT_EQ(full.size(), 16u);
    const CGaijiTable table = Table({{0x4E00, full, ShiftJis(u"イチ")}});
    const tagGaijiCell cell = table.LoadPage(0)[0];
    EXPECT_EQ(cell.code, 0x4E00);
    EXPECT_EQ(cell.reading, full);
    EXPECT_EQ(GaijiReadingText(cell.reading), u"かきくけこさしす");
    EXPECT_EQ(GaijiReadingText(cell.secondReading), u"イチ");
    EXPECT_TRUE(IsGaijiHiragana(cell.reading));
    EXPECT_FALSE(IsGaijiHiragana(cell.secondReading));
    // A field cut in the middle of a character shows a replacement, not the next field.
    const std::string cut = ShiftJis(u"かきくけこさしす").substr(0, 15) + "A";
    EXPECT_EQ(GaijiReadingText(cut), u"かきくけこさし\uFFFDA");
}

TEST(GaijiTable, EmptyShortAndMissingTablesHaveNoRows)
{
    const struct {
        const char* name;
        std::size_t size;
        int records;
    } cases[] = {{"empty", 0, 0}, {"short record", 79, 0}, {"one record and a part", 85, 1}};
    const std::vector<std::uint8_t> two = BuildGaijiTable({{0x41, ShiftJis(u"あ"), {}}, {0x42, ShiftJis(u"い"), {}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGaijiTable table;
        table.Parse(std::vector<std::uint8_t>(two.begin(), two.begin() + std::ptrdiff_t(c.size)));
        EXPECT_EQ(table.RecordCount(), c.records);
        EXPECT_EQ(table.DisplayRowCount(), c.records);
        EXPECT_EQ(table.KanaRowStart(0), c.records ? 0 : -1);
        EXPECT_EQ(table.KanaRowStart(1), -1);
        EXPECT_EQ(table.LoadPage(0)[1].code, 0);
    }

    const std::filesystem::path folder = testing_support::freshFolder("gaiji-table");
    CGaijiTable table;
    EXPECT_FALSE(table.Open(folder / "gaiji.idx"));
    testing_support::writeBytes(folder / "gaiji.idx", two);
    EXPECT_TRUE(table.Open(folder / "gaiji.idx"));
    EXPECT_EQ(table.RecordCount(), 2);
    // Past 16 MiB the file is refused whole.
    std::filesystem::resize_file(folder / "gaiji.idx", GAIJI_TABLE_MAX + 1);
    EXPECT_FALSE(table.Open(folder / "gaiji.idx"));
    EXPECT_EQ(table.RecordCount(), 0);
    EXPECT_FALSE(table.Open(folder));
}
