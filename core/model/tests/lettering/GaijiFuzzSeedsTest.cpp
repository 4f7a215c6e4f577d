// Writes the seed corpora of the extra-character fuzz targets. Run by hand after a format change:
//   FUZZ_CORPUS_DIR=fuzz/corpus core-model-tests --gtest_also_run_disabled_tests --gtest_filter='GaijiFuzzSeeds.*'

#include "system/FileReplace.h"
#include "testing/GaijiWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace testing_support;

TEST(GaijiFuzzSeeds, DISABLED_Write)
{
    const char* corpus = std::getenv("FUZZ_CORPUS_DIR");
    if (corpus == nullptr)
        GTEST_SKIP() << "FUZZ_CORPUS_DIR names the folder of the corpora";
    const std::filesystem::path tables = std::filesystem::path(corpus) / "gaiji_table";
    const std::filesystem::path strokes = std::filesystem::path(corpus) / "gaiji_strokes";
    std::filesystem::create_directories(tables);
    std::filesystem::create_directories(strokes);

    // The readings fall in kana rows 0, 0, 1, 1, 2, 4, 8 and 9, so rows 3 and 5 to 7 get no start.
    std::vector<GaijiFixtureRecord> kanaRows;
    for (const char16_t* reading : {u"あい", u"いち", u"かん", u"き", u"さん", u"なな", u"ロク", u"わ"})
        kanaRows.push_back({0x4E00, ShiftJis(reading), ShiftJis(u"イチ")});
    // 23 records of one kana row fill two display rows of ten and run into a third.
    std::vector<GaijiFixtureRecord> longRow(23, {0x5B57, ShiftJis(u"じ"), ShiftJis(u"ジ")});
    // An out-of-order reading whose eight kana fill all 16 bytes, with no room for a NUL, and a
    // second reading that is a lone lead byte.
    longRow.push_back({0x0000, "\x82\xA0\x82\xA2\x82\xA4\x82\xA6\x82\xA8\x82\xA9\x82\xAB\x82\xAD", "\x83"});
    std::vector<std::uint8_t> cut = BuildGaijiTable(kanaRows);
    // Seven records stay whole; the eighth loses its last 30 bytes.
    cut.resize(cut.size() - 30);
    for (const auto& [name, bytes] : {std::pair {"kana-rows.idx", BuildGaijiTable(kanaRows)},
             std::pair {"long-row.idx", BuildGaijiTable(longRow)}, std::pair {"cut-record.idx", cut}})
        ASSERT_EQ(platform::replaceFile(tables / name, bytes), platform::FileError::None);

    // A closed square from (20, 20), then a jump to (70, 10) and a vertical line across it to (70,
    // 130).
    const std::vector<std::uint8_t> box = GaijiStrokeBuilder().jump(20, 20).line(100, 0).line(0, 100).line(-100, 0)
        .line(0, -100).command(1).jump(50, -10).line(0, 120).end().bytes();
    // No end command here, so only the entry's length stops the strokes.
    const std::vector<std::uint8_t> open = GaijiStrokeBuilder().line(5, 5).command(4).line(-128, 127).bytes();
    // A length of 400 on six bytes of strokes reaches past the end of the file, which ends the
    // index there.
    for (const auto& [name, bytes] : {
             std::pair {"two-entries.exd", BuildGaijiStrokes({{0x4E00, box, {}}, {0x4E01, open, {}}})},
             std::pair {"long-length.exd", BuildGaijiStrokes({{0x4E00, box, {}}, {0x4E02, open, std::uint16_t(400)}})},
         })
        ASSERT_EQ(platform::replaceFile(strokes / name, bytes), platform::FileError::None);
}
