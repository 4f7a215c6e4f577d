// The stitch-font index: classes, lookups in the two fonts, and reading glyph records.

#include "model/lettering/CompressTable.h"
#include "model/lettering/WideCharToByteCode.h"
#include "model/lettering/WidthFolding.h"
#include "stitchfont/GlyphBuilder.h"
#include "stitchfont/StitchFont.h"
#include "system/CodePage.h"
#include "system/Utf16.h"
#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using stitchfont::FontGlyph;
using stitchfont::GlyphBuilder;

// A record whose advance tells which glyph it is.
std::vector<std::uint8_t> Record(int advance)
{
    return GlyphBuilder().advance(advance).height(100).reference(0, 0).end().bytes();
}

std::u16string Utf16(const std::filesystem::path& path)
{
    return platform::utf8ToUtf16(path.string());
}

class CompressTableTest : public testing::Test {
protected:
    // gtest builds a new fixture object for each test and calls this before the body, so m_table
    // starts without the fonts an earlier test loaded.
    void SetUp() override { m_folder = testing_support::freshFolder("compress-table"); }

    std::filesystem::path Font(const char* name, const std::vector<FontGlyph>& glyphs)
    {
        // Writes the font and returns its path without loading it, so the test decides when
        // m_table reads it. An empty glyph list is allowed and gives an index without entries.
        const auto path = m_folder / name;
        testing_support::writeBytes(path, stitchfont::stitchFontBytes(glyphs));
        return path;
    }

    // A stitch font and a kanji font keyed as the system's fonts are.
    void LoadBothFonts()
    {
        // The stitch font is keyed by UTF-16 value, the kanji font by double-byte code: 0x8341 is
        // the katakana U+30A2 and 0x889F the kanji U+4E9C. The advances all differ, so a glyph
        // size of 88 proves which record of which font was read.
        m_table.SetFontFile(Utf16(Font("Gothic.uni", { { 0x0020, Record(20) }, { 0x0041, Record(41) }, { 0x2019, Record(19) }, { 0x3000, Record(30) } })));
        m_table.SetKanjiFontFile(Utf16(Font("minchou.knj", { { 0x8341, Record(83) }, { 0x889F, Record(88) }, { 0xF44E, Record(44) }, { 0xF4FD, Record(45) } })));
    }

    std::filesystem::path m_folder;
    CCompressTable m_table;
};

TEST(CompressTableClasses, EveryCharacterHasItsClass)
{
    // Many rows sit on the edge of a range: U+30F6 is class 2 while U+30F7 has no class, which is
    // -1. U+0020 is class 0 here although FindGlyph reports class 6 for the space, so the two
    // results are not interchangeable.
    const struct {
        char16_t ch;
        int charClass;
    } cases[] = {
        { 0x3000, 6 }, { 0x0020, 0 }, { 0x007E, 0 }, { 0x2016, 0 }, { 0x2019, 0 }, { 0x2017, -1 },
        { 0x0080, 1 }, { 0x03FF, 1 }, { 0x1E9E, 1 }, { 0x0400, -1 }, { 0x0401, 4 }, { 0x0451, 4 },
        { 0x2010, 4 }, { 0x301C, 2 }, { 0x3041, 2 }, { 0x30F6, 2 }, { 0x30F7, -1 }, { 0x4E00, 3 },
        { 0x9FA0, 3 }, { 0xF440, 3 }, { 0xFF00, 3 }, { 0xFF01, 0 }, { 0xFF5D, 0 }, { 0xFF5E, -1 },
        { 0xFF61, 2 }, { 0xFF9F, 2 }, { 0x0801, 0 }, { 0x081B, -1 }, { 0x0821, 0 }, { 0x0844, 0 },
        { 0x1A00, 0 }, { 0x1CFF, 0 }, { 0x001F, -1 }, { 0xE000, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.ch));
        EXPECT_EQ(CCompressTable::GetCharClass(c.ch), c.charClass);
    }
}

TEST_F(CompressTableTest, FindsEachCharacterInItsFontUnderItsCode)
{
    LoadBothFonts();
    // The character may change before the search. U+FF71 folds to U+30A2, whose double-byte code
    // 0x8341 is a key of the kanji font; U+FF21 folds to A and is found in the stitch font. The
    // code expected is the key that matched, not the character asked for.
    const struct {
        const char* what;
        char16_t ch;
        bool found;
        std::uint16_t code;
        int charClass;
    } cases[] = {
        { "apostrophe as U+2019", u'\'', true, 0x2019, 0 },
        { "space in the stitch font, class 6", u' ', true, 0x0020, 6 },
        { "ideographic space in the stitch font", 0x3000, true, 0x3000, 6 },
        { "full-width A as A", 0xFF21, true, 0x0041, 0 },
        { "half-width katakana as full-width, by its double-byte code", 0xFF71, true, 0x8341, 2 },
        { "katakana by its double-byte code", 0x30A2, true, 0x8341, 2 },
        { "kanji by its double-byte code", 0x4E9C, true, 0x889F, 3 },
        { "substituted kanji under its font code", 0x891C, true, 0xF44E, 3 },
        { "first of two rows for U+FA1A", 0xFA1A, true, 0xF4FD, 3 },
        { "not in the index", u'B', false, 0, 0 },
        { "class 1 not in the index", 0x00E9, false, 0, 0 },
        { "no class", 0xE000, false, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tagGlyphRef ref;
        ASSERT_EQ(m_table.FindGlyph(c.ch, &ref), c.found);
        // The reference is optional. With a null pointer the answer must stay the same, for a
        // caller that only asks whether a glyph exists.
        EXPECT_EQ(m_table.FindGlyph(c.ch, nullptr), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(ref.code, c.code);
        EXPECT_EQ(ref.charClass, c.charClass);
        EXPECT_EQ(ref.byteSize, 256u);
    }
}

TEST_F(CompressTableTest, GlyphRecordsFollowTheIndex)
{
    LoadBothFonts();
    tagGlyphRef ref;
    ASSERT_TRUE(m_table.FindGlyph(u' ', &ref));
    EXPECT_EQ(ref.fileOffset, 12u + 6 * 4); // offset 0: right after the index
    ASSERT_TRUE(m_table.FindGlyph(u'A', &ref));
    // A is the second record, so it starts one 256-byte unit after the first: 36 + 256 = 292.
    EXPECT_EQ(ref.fileOffset, 12u + 6 * 4 + 256);

    std::vector<BYTE> glyph;
    ASSERT_TRUE(m_table.ReadGlyph(u'A', glyph));
    const auto record = Record(41);
    // The size must hold before the comparison below, which reads as many bytes of glyph as the
    // built record has.
    ASSERT_EQ(glyph.size(), 256u);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), glyph.begin()));
    EXPECT_EQ(m_table.GetGlyphSize(u'A'), 41);
    EXPECT_EQ(m_table.GetGlyphSize(0x4E9C), 88);
    EXPECT_EQ(m_table.GetGlyphSize(u'B'), 0);
    // The vector still holds the record of A here, so finding it empty afterwards shows that a
    // failed read clears the output.
    EXPECT_FALSE(m_table.ReadGlyph(u'B', glyph));
    EXPECT_TRUE(glyph.empty());
}

TEST_F(CompressTableTest, IndexOfOneEntryFindsOnlyIt)
{
    m_table.SetFontFile(Utf16(Font("one.uni", { { 0x0041, Record(41) } })));
    EXPECT_TRUE(m_table.FindGlyph(u'A', nullptr));
    // 0x40 and 0x42 are the neighbours of the only key, 0x41. They catch a search that accepts the
    // last entry it looked at without comparing it.
    EXPECT_FALSE(m_table.FindGlyph(u'@', nullptr));
    EXPECT_FALSE(m_table.FindGlyph(u'B', nullptr));

    // A font without glyphs still becomes the current one and replaces the old index, unlike a
    // path that cannot be opened.
    m_table.SetFontFile(Utf16(Font("none.uni", {})));
    EXPECT_EQ(m_table.GetFontFile(), Utf16(m_folder / "none.uni"));
    EXPECT_FALSE(m_table.FindGlyph(u'A', nullptr));
}

TEST_F(CompressTableTest, LastRecordCutShortReadsAsZeros)
{
    auto bytes = stitchfont::stitchFontBytes({ { 0x0041, Record(41), 2 } });
    const std::size_t end = 12 + 6 + 300;
    bytes.resize(end); // 300 of the record's 512 bytes
    const auto path = m_folder / "cut.uni";
    testing_support::writeBytes(path, bytes);
    m_table.SetFontFile(Utf16(path));
    std::vector<BYTE> glyph;
    ASSERT_TRUE(m_table.ReadGlyph(u'A', glyph));
    ASSERT_EQ(glyph.size(), 512u);
    // Byte 34 holds the advance and lies within the 300 bytes present, so what could be read is
    // kept and only the rest is zero.
    EXPECT_EQ(glyph[34], 41);
    for (std::size_t i = 300; i < glyph.size(); ++i)
        ASSERT_EQ(glyph[i], 0) << i;

    // Nothing of the record in the file: no glyph.
    bytes.resize(12 + 6);
    testing_support::writeBytes(m_folder / "none.uni", bytes);
    m_table.SetFontFile(Utf16(m_folder / "none.uni"));
    // The lookup needs only the index, which is whole here. The missing data shows when the record
    // itself is read, so a successful FindGlyph does not promise a successful ReadGlyph.
    EXPECT_TRUE(m_table.FindGlyph(u'A', nullptr));
    EXPECT_FALSE(m_table.ReadGlyph(u'A', glyph));
    EXPECT_TRUE(glyph.empty());
}

TEST_F(CompressTableTest, FontThatCannotBeOpenedKeepsTheCurrentOne)
{
    LoadBothFonts();
    const std::u16string current(m_table.GetFontFile());
    const auto fifo = m_folder / "fifo.uni";
    // Opening a FIFO for reading normally blocks until a writer appears, so a plain open would
    // hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& path : { m_folder / "missing.uni", fifo, m_folder }) {
        SCOPED_TRACE(path.string());
        m_table.SetFontFile(Utf16(path)); // a FIFO is refused, not waited on
        EXPECT_EQ(m_table.GetFontFile(), current);
        EXPECT_TRUE(m_table.FindGlyph(u'A', nullptr));
    }
    m_table.SetFontFile(u"");
    EXPECT_EQ(m_table.GetFontFile(), current);
}

TEST_F(CompressTableTest, ShortIndexKeepsTheEntriesReadAndIsReadAgainNextTime)
{
    auto bytes = stitchfont::stitchFontBytes({ { 0x0041, Record(41) }, { 0x0042, Record(42) } });
    auto cut = bytes;
    cut.resize(12 + 6 + 3); // the count says 2 entries; one and a half are there
    const auto path = m_folder / "short.uni";
    testing_support::writeBytes(path, cut);
    m_table.SetFontFile(Utf16(path));
    EXPECT_EQ(m_table.GetFontFile(), Utf16(path));
    ASSERT_EQ(m_table.GetIndex().size(), 2u);
    EXPECT_EQ(m_table.GetIndex()[0].code, 0x0041);
    const tagCompressIndex& rest = m_table.GetIndex()[1];
    // The OR is zero only when all three fields are, so the three bytes present of the second
    // entry must not leave it partly filled.
    EXPECT_EQ(rest.code | rest.size | rest.offset, 0u);
    EXPECT_TRUE(m_table.FindGlyph(u'A', nullptr));
    EXPECT_FALSE(m_table.FindGlyph(u'B', nullptr));

    testing_support::writeBytes(path, bytes);
    // The path is the one already set, and a font read in full would not be read again for it.
    // After a short read it must be, or B would stay missing although the file is now whole.
    m_table.SetFontFile(Utf16(path));
    EXPECT_TRUE(m_table.FindGlyph(u'B', nullptr));
}

TEST_F(CompressTableTest, PathsThatDifferInCaseAreTwoFonts)
{
    const auto lower = Font("case.uni", { { 0x0041, Record(41) } });
    const auto upper = Font("CASE.uni", { { 0x0042, Record(42) } });
    m_table.SetFontFile(Utf16(lower));
    // A comparison that ignored case would take this for the font already loaded and go on finding
    // A.
    m_table.SetFontFile(Utf16(upper));
    EXPECT_EQ(m_table.GetFontFile(), Utf16(upper));
    EXPECT_TRUE(m_table.FindGlyph(u'B', nullptr));
    EXPECT_FALSE(m_table.FindGlyph(u'A', nullptr));

    // The same path again is not read again.
    testing_support::writeBytes(upper, {});
    // The file is empty now, so reading it would lose B. Finding B shows that the index in memory
    // was kept.
    m_table.SetFontFile(Utf16(upper));
    EXPECT_TRUE(m_table.FindGlyph(u'B', nullptr));
}

TEST(WideCharToByteCode, GivesTheCodeTheFontsAreKeyedBy)
{
    // A double-byte code has its lead byte on top: 0x83 and 0x41 give 0x8341. Half-width katakana
    // give one byte, and U+FF61 gives 0xA1 even under code page 1252. A result of 0 means no code,
    // as for the lone surrogate 0xD800.
    const struct {
        char16_t ch;
        unsigned codePage;
        WORD code;
    } cases[] = {
        { u'A', 932, 0x41 }, { u'}', 932, 0x7D }, { u'~', 932, 0x7E }, { 0xFF71, 932, 0xB1 },
        { 0xFF61, 1252, 0xA1 }, { 0x30A2, 932, 0x8341 }, { 0x4E9C, 932, 0x889F }, { 0x309B, 932, 0x814A },
        { 0x00E9, 932, 0 }, // not in code page 932
        { 0x00E9, 1252, 0xE9 }, { 0xD800, 932, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.ch) << " in " << std::dec << c.codePage);
        EXPECT_EQ(WideCharToByteCode(c.ch, c.codePage), c.code);
    }
}

TEST(WidthFolding, FoldsByTheFixedTable)
{
    // A character the table does not cover comes back unchanged, as U+FF5E does right after the
    // last folded ASCII form, U+FF5D.
    const struct {
        char16_t from;
        char16_t to;
    } cases[] = {
        { 0xFF01, u'!' }, { 0xFF21, u'A' }, { 0xFF5D, u'}' }, { 0xFF5E, 0xFF5E }, { 0xFF61, 0x3002 },
        { 0xFF66, 0x30F2 }, { 0xFF71, 0x30A2 }, { 0xFF9D, 0x30F3 },
        { 0xFF9E, 0x309B }, // the voiced sound mark stays a spacing character
        { 0xFF9F, 0x309C }, { 0xFFA0, 0xFFA0 }, { u'A', u'A' },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.from));
        EXPECT_EQ(FoldWidth(c.from), c.to);
    }
}

} // namespace
