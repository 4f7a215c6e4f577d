#pragma once
// The extra-character table "gaiji.idx": 80-byte records sorted by reading, each with the
// character's code (little-endian at 0) and two readings in Shift_JIS (16 bytes each at 16 and
// 32, NUL-ended unless they fill the field). The table is laid out in display rows of at most
// ten characters; a character whose reading reaches the next kana row (あ行 .. わ行) starts a
// new display row, so every kana row begins on a row of its own.

#include "system/types.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

constexpr std::size_t GAIJI_RECORD_SIZE = 80;
constexpr std::size_t GAIJI_READING_SIZE = 16;
constexpr std::uint64_t GAIJI_TABLE_MAX = 16u << 20;
constexpr int GAIJI_KANA_ROWS = 10;
constexpr int GAIJI_ROW_CELLS = 10;
constexpr int GAIJI_PAGE_ROWS = 5;
constexpr int GAIJI_PAGE_CELLS = GAIJI_ROW_CELLS * GAIJI_PAGE_ROWS;

// One character of the table. Readings are the field's bytes up to its NUL, 16 at most.
struct tagGaijiCell {
    WORD code = 0; // 0: an empty cell
    std::string reading;
    std::string secondReading;
};

// The record that begins a display row, and the kana row the display row belongs to (-1 before
// the first kana row).
struct tagGaijiRowStart {
    std::uint32_t position = 0; // of the record in the file
    WORD code = 0;
    std::string reading;
    int kanaRow = -1;
};

// The kana row a reading belongs to: the last whose start its first two bytes reach, against
// the hiragana starts when it begins with 0x82, else the katakana starts; -1 before the first.
int GaijiKanaRowOf(std::string_view reading);
// The reading as text: Shift_JIS (code page 932), whatever the ANSI code page.
std::u16string GaijiReadingText(std::string_view reading);
// Whether the reading is in hiragana (a Japanese reading) rather than katakana.
bool IsGaijiHiragana(std::string_view reading);

class CGaijiTable {
public:
    // False when the file is missing, not a regular file or over 16 MiB; the table is empty then.
    bool Open(const std::filesystem::path& path);
    // The table of these bytes; a short record at the end is left out.
    void Parse(std::vector<std::uint8_t> bytes);

    int RecordCount() const { return int(m_bytes.size() / GAIJI_RECORD_SIZE); }
    const std::vector<tagGaijiRowStart>& RowStarts() const { return m_rows; }
    int DisplayRowCount() const { return int(m_rows.size()); }
    // The display row that a kana row begins on; -1 for a kana row without a record.
    int KanaRowStart(int kanaRow) const;
    // The kana row of a display row; -1 outside the rows.
    int KanaRowOfDisplayRow(int row) const;
    // Five display rows from row on, ten cells each; cells past a row's records, and rows past
    // the table, are empty.
    std::array<tagGaijiCell, GAIJI_PAGE_CELLS> LoadPage(int row) const;

private:
    tagGaijiCell Record(std::size_t index) const;
    void IndexRows();

    std::vector<std::uint8_t> m_bytes; // whole records only
    std::vector<tagGaijiRowStart> m_rows;
    std::array<int, GAIJI_KANA_ROWS> m_kanaStarts {};
};
