// Feeds arbitrary bytes to the extra-character table reader: its row index and its pages.

#include "model/lettering/GaijiTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CGaijiTable table;
    table.Parse(std::vector<std::uint8_t>(data, data + size));
    int kana = -1;
    for (const tagGaijiRowStart& row : table.RowStarts()) {
        // A position is a byte offset: it must fall on a record boundary, and dividing by the
        // record size must give an existing record. Kana rows may repeat but never go down;
        // starting from -1 lets row 0 come first.
        if (row.position % GAIJI_RECORD_SIZE != 0 || row.position / GAIJI_RECORD_SIZE >= std::size_t(table.RecordCount())
            || row.reading.size() > GAIJI_READING_SIZE || row.kanaRow < kana)
            __builtin_trap();
        kana = row.kanaRow;
    }
    for (int k = 0; k < GAIJI_KANA_ROWS; ++k) {
        // A negative start passes as a kana row with no display row; any other must map back to
        // the same kana row.
        const int start = table.KanaRowStart(k);
        if (start >= table.DisplayRowCount() || (start >= 0 && table.KanaRowOfDisplayRow(start) != k))
            __builtin_trap();
    }
    // A page at either end and in the middle.
    for (const int row : {-1, 0, table.DisplayRowCount() / 2, table.DisplayRowCount() - 1}) {
        for (const tagGaijiCell& cell : table.LoadPage(row)) {
            if (cell.reading.size() > GAIJI_READING_SIZE || cell.secondReading.size() > GAIJI_READING_SIZE)
                __builtin_trap();
            if (GaijiReadingText(cell.reading).size() > GAIJI_READING_SIZE)
                __builtin_trap();
        }
    }
    return 0;
}
