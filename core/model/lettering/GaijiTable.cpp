/*
 * Arranges a table of fixed-size character records into display rows, beginning a new one when a
 * row is full or the readings reach a later kana row. Parse cuts the bytes to whole records, and
 * IndexRows then derives m_rows and m_kanaStarts from them. LoadPage goes from display rows back
 * to records through the stored byte positions, so bytes and index must change together.
 */
#include "model/lettering/GaijiTable.h"

#include "system/ByteReader.h"
#include "system/CodePage.h"
#include "system/FileRead.h"

#include <algorithm>

namespace {

constexpr std::size_t READING_OFFSET = 16;
constexpr std::size_t SECOND_READING_OFFSET = 32;
constexpr std::uint8_t HIRAGANA_LEAD = 0x82;

// The Shift_JIS code of each kana row's first hiragana and first katakana.
struct KanaRowStart {
    WORD hiragana;
    WORD katakana;
};
// Both columns must ascend, because the lookup takes the last start not above the reading.
constexpr std::array<KanaRowStart, GAIJI_KANA_ROWS> KANA_ROW_STARTS {{
    {0x82A0, 0x8341}, // あ行
    {0x82A9, 0x834A}, // か行
    {0x82B3, 0x8354}, // さ行
    {0x82BD, 0x835E}, // た行
    {0x82C8, 0x8369}, // な行
    {0x82CD, 0x836E}, // は行
    {0x82DC, 0x837D}, // ま行
    {0x82E2, 0x8384}, // や行
    {0x82E7, 0x8389}, // ら行
    {0x82ED, 0x838F}, // わ行
}};

// A reading field: its bytes up to the NUL, all 16 when there is none.
std::string FieldText(std::span<const std::uint8_t> field)
{
    const auto end = std::find(field.begin(), field.end(), std::uint8_t(0));
    return std::string(field.begin(), end);
}

} // namespace

int GaijiKanaRowOf(std::string_view reading)
{
    // Missing bytes count as 0, so an empty reading lies below all starts and gives -1. The
    // reading 0x82AA is past 0x82A9 but short of 0x82B3 and gives row 1. A lead byte other than
    // 0x82 is measured against the katakana starts, so one above 0x83 ends in the last row.
    const std::uint8_t lead = reading.empty() ? 0 : std::uint8_t(reading[0]);
    const std::uint8_t trail = reading.size() < 2 ? 0 : std::uint8_t(reading[1]);
    const WORD key = WORD(lead << 8 | trail);
    int row = -1;
    for (int i = 0; i < GAIJI_KANA_ROWS; ++i) {
        const KanaRowStart& start = KANA_ROW_STARTS[std::size_t(i)];
        if (key >= (lead == HIRAGANA_LEAD ? start.hiragana : start.katakana))
            row = i;
    }
    return row;
}

std::u16string GaijiReadingText(std::string_view reading)
{
    return platform::toUtf16(platform::CODE_PAGE_JAPANESE, reading, platform::Conversion::Lossy).value_or(u"");
}

bool IsGaijiHiragana(std::string_view reading) { return !reading.empty() && std::uint8_t(reading[0]) == HIRAGANA_LEAD; }

bool CGaijiTable::Open(const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (platform::readWholeFile(path, GAIJI_TABLE_MAX, bytes) != platform::FileError::None) {
        Parse({});
        return false;
    }
    Parse(std::move(bytes));
    return true;
}

void CGaijiTable::Parse(std::vector<std::uint8_t> bytes)
{
    m_bytes = std::move(bytes);
    // An incomplete record at the end is cut off, since Record takes a full record's span without
    // checking.
    m_bytes.resize(std::min<std::size_t>(m_bytes.size(), GAIJI_TABLE_MAX) / GAIJI_RECORD_SIZE * GAIJI_RECORD_SIZE);
    IndexRows();
}

int CGaijiTable::KanaRowStart(int kanaRow) const
{
    return kanaRow < 0 || kanaRow >= GAIJI_KANA_ROWS ? -1 : m_kanaStarts[std::size_t(kanaRow)];
}

int CGaijiTable::KanaRowOfDisplayRow(int row) const
{
    return row < 0 || row >= DisplayRowCount() ? -1 : m_rows[std::size_t(row)].kanaRow;
}

tagGaijiCell CGaijiTable::Record(std::size_t index) const
{
    // The index must be below the record count.
    const auto record = std::span(m_bytes).subspan(index * GAIJI_RECORD_SIZE, GAIJI_RECORD_SIZE);
    platform::ByteReader in(record);
    return {in.readU16At(0), FieldText(record.subspan(READING_OFFSET, GAIJI_READING_SIZE)),
        FieldText(record.subspan(SECOND_READING_OFFSET, GAIJI_READING_SIZE))};
}

void CGaijiTable::IndexRows()
{
    m_rows.clear();
    m_kanaStarts.fill(-1);
    int kana = -1;
    int inRow = 0;
    for (std::size_t i = 0; i < std::size_t(RecordCount()); ++i) {
        tagGaijiCell record = Record(i);
        // A reading of an earlier kana row (a table out of order) stays in the current one; a
        // kana row that no reading reaches has no start.
        const int recordKana = GaijiKanaRowOf(record.reading);
        const bool nextKana = recordKana > kana;
        // The first record opens a row even when its reading belongs to no kana row. After that a
        // row ends when it is full or a later kana row begins, so a kana row may leave its last
        // display row short.
        if (!m_rows.empty() && inRow < GAIJI_ROW_CELLS && !nextKana) {
            ++inRow;
            continue;
        }
        if (nextKana) {
            kana = recordKana;
            // Taken before the row is added, when the count of rows is still the index of the new
            // one.
            m_kanaStarts[std::size_t(kana)] = DisplayRowCount();
        }
        m_rows.push_back({std::uint32_t(i * GAIJI_RECORD_SIZE), record.code, std::move(record.reading), kana});
        inRow = 1;
    }
}

std::array<tagGaijiCell, GAIJI_PAGE_CELLS> CGaijiTable::LoadPage(int row) const
{
    std::array<tagGaijiCell, GAIJI_PAGE_CELLS> cells;
    for (int line = 0; line < GAIJI_PAGE_ROWS; ++line) {
        const int shown = row + line;
        // Lines above the first or below the last display row keep their default cells, so a page
        // may overlap either end of the table.
        if (shown < 0 || shown >= DisplayRowCount())
            continue;
        const std::size_t first = m_rows[std::size_t(shown)].position / GAIJI_RECORD_SIZE;
        // A row reaches to the start of the next one, the last row to the end of the table. The
        // cells behind a short row stay default, and the next row still begins in the first
        // column.
        const std::size_t end = shown + 1 < DisplayRowCount()
            ? m_rows[std::size_t(shown) + 1].position / GAIJI_RECORD_SIZE
            : std::size_t(RecordCount());
        for (std::size_t i = first; i < end && i - first < std::size_t(GAIJI_ROW_CELLS); ++i)
            cells[std::size_t(line * GAIJI_ROW_CELLS) + (i - first)] = Record(i);
    }
    return cells;
}
