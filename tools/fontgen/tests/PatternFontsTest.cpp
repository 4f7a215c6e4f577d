// The pattern fonts of the built data files: every motif expands at the pattern rows' sizes and
// joins its repeats, entering at the middle of its left edge and leaving at its right one.

#include "DataFilesFixture.h"
#include "testing/StitchPoints.h"

#include <gtest/gtest.h>

using namespace datafiles_test;
using testing_support::StitchKind;

namespace {

struct tagPatternCase {
    const char* file;
    char16_t first;
    int count;
    tagSizeRow sizes; // one size for every letter size
};

const tagPatternCase PATTERNS[] = {
    { "Border.uni", 0x1A00, 46, { { 181, 181, 181 }, { 320, 320, 320 } } },
    { "NormalSew.uni", 0x1B00, 102, { { 100, 100, 100 }, { 150, 150, 150 } } },
};

void PrintTo(const tagPatternCase& font, std::ostream* out) { *out << font.file; }

using PatternFonts = FontFileTest<tagPatternCase>;

} // namespace

TEST_P(PatternFonts, HoldEveryMotifAndTheSpacesSorted)
{
    const auto index = m_table.GetIndex();
    ASSERT_EQ(index.size(), std::size_t(GetParam().count + 2));
    ExpectSortedByCode(index);
    for (int i = 0; i < GetParam().count; ++i)
        EXPECT_TRUE(m_table.FindGlyph(char16_t(GetParam().first + i), nullptr)) << i;
    EXPECT_EQ(m_table.GetGlyphSize(u' '), 100);
    EXPECT_EQ(m_table.GetGlyphSize(u'\u3000'), 100);
}

TEST_P(PatternFonts, EveryMotifExpandsAndJoinsItsRepeats)
{
    for (int i = 0; i < GetParam().count; ++i) {
        SCOPED_TRACE(i);
        const char16_t code = char16_t(GetParam().first + i);
        for (const int size : { GetParam().sizes.design[0], GetParam().sizes.display[0] })
            ASSERT_TRUE(Lettering(m_table, { code }, { size })) << "size " << size;
        const auto text = Lettering(m_table, { code }, { 100 });
        const auto stitches = testing_support::entriesOf(testing_support::decodeStitches(text->Words()), StitchKind::Stitch);
        ASSERT_FALSE(stitches.empty());
        EXPECT_EQ(stitches.front().x, 0);
        EXPECT_EQ(stitches.front().y, 35);
        EXPECT_EQ(stitches.back().x, m_table.GetGlyphSize(code));
        EXPECT_EQ(stitches.back().y, 35);
    }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, PatternFonts, ::testing::ValuesIn(PATTERNS), PatternFonts::NameOf);
