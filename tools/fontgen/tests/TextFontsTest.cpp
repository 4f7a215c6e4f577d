// The text fonts of the built data files: their character sets, their glyphs at every size the
// letter controls use, their letter heights and their spaces.

#include "DataFilesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <string_view>

using namespace datafiles_test;

namespace {

// CodesOf turns each value into the full list of characters a font must hold. CAPITALS leaves out
// the small letters, both plain and accented. PLAIN keeps a to z but has no accented page, and
// CYRILLIC replaces the Latin pages with its own letters.
enum Set { LATIN, CAPITALS, PLAIN, CYRILLIC };

struct tagTextFontCase {
    const char* file;
    Set set;
    tagSizeRow sizes;
    // When false, the height test allows 8 per cent either way instead of one unit.
    bool exactSizes; // 'H' within a unit of 1/4, 1/2 and 3/4 inch
};

const tagTextFontCase TEXT_FONTS[] = {
    { "Gothic.uni", LATIN, { { 72, 130, 210 }, { 152, 180, 210 } }, false },
    { "Script.uni", LATIN, { { 70, 126, 210 }, { 156, 176, 210 } }, false },
    { "Cheltenham.uni", LATIN, { { 76, 145, 218 }, { 156, 195, 218 } }, false },
    { "Typist.uni", LATIN, { { 64, 127, 191 }, { 144, 157, 191 } }, true },
    { "Bauhaus.uni", LATIN, { { 64, 127, 191 }, { 144, 157, 191 } }, true },
    { "Hollowblock.uni", CAPITALS, { { 64, 127, 191 }, { 144, 157, 191 } }, true },
    { "Galant.uni", LATIN, { { 72, 130, 210 }, { 152, 180, 210 } }, false },
    { "BrushScript.uni", LATIN, { { 65, 129, 193 }, { 156, 159, 193 } }, false },
    { "FirstGrade.uni", LATIN, { { 63, 126, 188 }, { 143, 156, 188 } }, false },
    { "MicroGothic.uni", PLAIN, { { 90, 90, 90 }, { 245, 285, 325 } }, false },
    { "Jupiter.uni", CAPITALS, { { 66, 131, 191 }, { 116, 161, 191 } }, false },
    { "mssans.uni", CYRILLIC, { { 64, 127, 190 }, { 114, 157, 190 } }, true },
    { "troman.uni", CYRILLIC, { { 64, 127, 190 }, { 114, 157, 190 } }, true },
    { "crsiva.uni", CYRILLIC, { { 64, 127, 190 }, { 114, 157, 190 } }, true },
};

// The keyboard pages of the Latin fonts: punctuation, then the accented capitals and small
// letters.
constexpr std::u16string_view PUNCTUATION = u"·¿¡‘’‖";
constexpr std::u16string_view CAPITALS_PAGE = u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÑÒÓÔÕÖØÙÚÛÜẞĄĆĘĞİĲŁŃŇŒŚŞÝŹŻŽ";
constexpr std::u16string_view SMALL_PAGE = u"àáâãäåæçèéêëìíîïñòóôõöøùúûüßąćęğıĳłńňœśşýźżž";

// The index test compares the length of this list with the size of the index, so no code may
// appear in it twice.
std::u16string CodesOf(Set set)
{
    std::u16string codes = u" \u3000";
    for (char16_t c = 0x21; c <= 0x7E; ++c) {
        const bool small = c >= 'a' && c <= 'z';
        // The straight apostrophe is left out because the fonts hold it as U+2019, which both
        // branches below add. The loop therefore gives 93 codes, or 67 for CAPITALS, on top of the
        // two spaces.
        if (c != '\'' && !(set == CAPITALS && small))
            codes.push_back(c);
    }
    if (set == CYRILLIC) {
        codes += u"’Ё‐ё";
        // The range from U+0410 to U+044F is 64 letters without Ё and ё, which lie outside it and
        // are added by hand above. A Cyrillic font thus holds 95 + 4 + 64 = 163 codes.
        for (char16_t c = u'А'; c <= u'я'; ++c)
            codes.push_back(c);
        return codes;
    }
    codes += PUNCTUATION;
    if (set != PLAIN)
        codes += CAPITALS_PAGE;
    if (set == LATIN)
        codes += SMALL_PAGE;
    return codes;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. A failing case then shows its font file.
void PrintTo(const tagTextFontCase& font, std::ostream* out) { *out << font.file; }

using TextFonts = FontFileTest<tagTextFontCase>;

} // namespace

TEST_P(TextFonts, IndexIsSortedAndHoldsExactlyTheSet)
{
    const auto index = m_table.GetIndex();
    ExpectSortedByCode(index);
    const std::u16string codes = CodesOf(GetParam().set);
    for (const char16_t c : codes)
        EXPECT_TRUE(m_table.FindGlyph(c, nullptr)) << "U+" << std::hex << int(c);
    // Together with the lookups above, equal counts mean that the index holds no glyph outside the
    // set.
    EXPECT_EQ(index.size(), codes.size());
    // The apostrophe is found as U+2019.
    EXPECT_TRUE(m_table.FindGlyph(u'\'', nullptr));
}

TEST_P(TextFonts, EveryGlyphExpandsAtEverySizeOfItsRow)
{
    const tagSizeRow& row = GetParam().sizes;
    for (const tagCompressIndex& entry : m_table.GetIndex()) {
        // The two spaces are left to the spacing test below, which sets them between letters.
        if (entry.code == 0x20 || entry.code == 0x3000)
            continue;
        for (const int size : { row.design[0], row.design[1], row.design[2], row.display[0], row.display[1], row.display[2] }) {
            const auto text = Lettering(m_table, { char16_t(entry.code) }, { size });
            // ASSERT leaves the whole test for this font at the first glyph that fails, which also
            // keeps the next line from using an empty result.
            ASSERT_TRUE(text) << "U+" << std::hex << entry.code << std::dec << " at " << size;
            EXPECT_GE(text->GetStatus(), CEmbData::EMB_STATUS_JUMP_START);
        }
    }
}

TEST_P(TextFonts, CapitalsSewAQuarterHalfAndThreeQuartersOfAnInch)
{
    // Heights are in tenths of a millimetre, 254 to the inch, so a quarter of an inch is 63.5.
    const double wanted[3] = { 63.5, 127, 190.5 };
    const bool micro = GetParam().set == PLAIN;
    for (int i = 0; i < 3; ++i) {
        const auto text = Lettering(m_table, { u'H' }, { GetParam().sizes.design[i] });
        ASSERT_TRUE(text);
        // The PLAIN font has the same design size, 90, in all three places, so each round expects
        // a quarter of an inch from it.
        const double want = micro ? wanted[0] : wanted[i];
        // For a half-inch letter the looser limit is 127 x 0.08, about 10 units.
        const double tolerance = GetParam().exactSizes ? 1.0 : want * 0.08;
        EXPECT_NEAR(HeightOf(*text), want, tolerance) << "size " << i;
    }
}

// How far the text reaches along its layout: across a row, down a column.
int Length(CEmbCompData& text, int layout)
{
    // The layout takes effect in Expand, so it is set first. The text passed in is changed, which
    // lets the caller measure one object in both layouts.
    text.m_layoutId = layout;
    if (!text.Expand())
        return -1;
    const RECT e = text.CalcExtents(0, FALSE, FALSE, 100);
    // The extents are distances from the origin to each side, so opposite sides are added to get
    // the full length.
    return layout == 1 ? e.left + e.right : e.top + e.bottom;
}

TEST_P(TextFonts, SpacesOfOneToFortyMillimetresAreExactInRowsAndColumns)
{
    // The sizes below rest on this: with a space of 100 units, the size in per cent is also its
    // length in units.
    ASSERT_EQ(m_table.GetGlyphSize(u' '), 100);
    const auto unspaced = Lettering(m_table, { u'H', u'H' }, { 100, 100 });
    ASSERT_TRUE(unspaced);
    for (const int layout : { 1, LETTERING_LAYOUT_COLUMN_FIRST }) {
        // The length of the two letters alone is measured again for each layout and subtracted
        // below, which leaves just what the space adds.
        const int length = Length(*unspaced, layout);
        for (const char16_t space : { u' ', u'\u3000' }) {
            for (int mm = 1; mm <= 40; ++mm) {
                // A space of 3 mm gets the size 3 x 1000 / 100 = 30 per cent, which is 30 units
                // and so must lengthen the text by exactly 30. The loop runs from 10 to 400 per
                // cent.
                const auto text = Lettering(m_table, { u'H', space, u'H' }, { 100, mm * 1000 / 100, 100 });
                ASSERT_TRUE(text);
                EXPECT_EQ(Length(*text, layout) - length, mm * 10) << mm << " mm, layout " << layout;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, TextFonts, ::testing::ValuesIn(TEXT_FONTS), TextFonts::NameOf);
