// The kanji font of the built data files: the kana, the Japanese punctuation and the kanji,
// found by their code page 932 codes, each expanding at the kana row's sizes.

#include "DataFilesFixture.h"
#include "model/lettering/WideCharToByteCode.h"
#include "system/CodePage.h"

#include <gtest/gtest.h>

#include <set>

using namespace datafiles_test;

namespace {

std::u16string KanjiFontSet()
{
    std::u16string set = u"、。「」日円年大国人東中本京出時上者十一二三四五六七入九";
    for (char16_t c = 0x3041; c <= 0x3093; ++c)
        set.push_back(c);
    for (char16_t c = 0x30A1; c <= 0x30F6; ++c)
        set.push_back(c);
    return set;
}

} // namespace

TEST(KanjiFont, HoldsTheKanaPunctuationAndKanjiUnderTheirCodePage932Codes)
{
    CCompressTable table;
    table.SetKanjiFontFile(FontPath("minchou.knj"));
    const auto index = table.GetKanjiIndex();
    ASSERT_FALSE(index.empty());
    ExpectSortedByCode(index);

    const std::u16string set = KanjiFontSet();
    std::set<WORD> codes;
    for (const char16_t c : set) {
        codes.insert(WideCharToByteCode(c, platform::CODE_PAGE_JAPANESE));
        EXPECT_TRUE(table.FindGlyph(c, nullptr)) << "U+" << std::hex << int(c);
    }
    ASSERT_EQ(index.size(), codes.size());
    for (const tagCompressIndex& entry : index)
        EXPECT_TRUE(codes.count(entry.code)) << std::hex << entry.code;
    // A half-width katakana is found as its full-width form.
    EXPECT_TRUE(table.FindGlyph(u'\uFF71', nullptr));
}

TEST(KanjiFont, EveryGlyphExpandsAtTheKanaRowsSizes)
{
    CCompressTable table;
    table.SetKanjiFontFile(FontPath("minchou.knj"));
    for (const char16_t c : KanjiFontSet()) {
        for (const int size : { 72, 130, 210, 122, 180 })
            EXPECT_TRUE(Lettering(table, { c }, { size })) << "U+" << std::hex << int(c) << std::dec << " at " << size;
    }
}
