/*
 * Pins down the byte layout that WriteLetteringRecord produces and what ReadLetteringRecord
 * accepts. One test checks fixed offsets in a written record, the next reads such a record back
 * field by field, and both take their lettering from ThreeLetters. The last builds records with
 * BuildLetteringRecord instead, so that counts, offsets and sizes can contradict the bytes that
 * are there.
 */
#include "model/files/LetteringRecord.h"
#include "model/lettering/EmbCompData.h"
#include "system/ByteReader.h"
#include "testing/DesignWriter.h"

#include <gtest/gtest.h>

using testing_support::BuildLetteringRecord;
using testing_support::FixtureColor;
using testing_support::LetteringFixture;

namespace {

// The bytes count up from the seed and wrap after 255, so a glyph read from a shifted position
// differs from its first byte on.
std::vector<std::uint8_t> Glyph(std::size_t size, std::uint8_t seed)
{
    std::vector<std::uint8_t> glyph(size);
    for (std::size_t i = 0; i < size; ++i)
        glyph[i] = std::uint8_t(seed + i);
    return glyph;
}

// Three characters with glyphs of 100, 120 and 90 bytes, and parameters unlike the defaults.
void ThreeLetters(CEmbCompData& lettering)
{
    const std::size_t sizes[3] = {100, 120, 90};
    for (int i = 0; i < 3; ++i) {
        CEmbCompChar c;
        c.m_extraGap = 10 + i;
        c.m_sizeFactor = 90 + i;
        // The seeds are 0, 40 and 80, the values the layout test looks for where each glyph
        // starts.
        c.SetGlyphData(Glyph(sizes[i], std::uint8_t(40 * i)));
        lettering.m_chars.push_back(c);
    }
    lettering.m_kind = 2;
    lettering.m_lineMode = 1;
    // Differs from m_layoutId (37) so that the two codes cannot be mistaken for one another.
    lettering.m_savedLayoutId = 5;
    lettering.m_arc = -3;
    lettering.m_layoutId = 37;
    lettering.m_gapFactor = 1.25;
    lettering.m_arcRadius = 812.5;
    lettering.m_startAngle = 3.141592653589;
    lettering.m_xScale = 1.5;
    lettering.m_yScale = 1.5;
    lettering.m_directionX = 0;
    lettering.m_directionY = -1;
    lettering.m_satinSpacing = 3.5;
    lettering.m_spacing = 40;
    lettering.m_paletteIndex = -1;
    lettering.m_customThread = FixtureColor(7, 8, 9, 10, 0, "SB");
}

std::vector<std::uint8_t> Written(const CEmbCompData& lettering)
{
    platform::ByteWriter out;
    WriteLetteringRecord(out, lettering);
    return out.take();
}

} // namespace

TEST(LetteringRecord, ThreeLettersTake478BytesWithTheGlyphsAt168)
{
    CEmbCompData lettering;
    ThreeLetters(lettering);
    const std::vector<std::uint8_t> raw = Written(lettering);
    // LetteringRecordSize must agree with what is really written: 132 bytes of parameters, 12 for
    // each of three characters, and 100+120+90 bytes of glyphs make 478.
    EXPECT_EQ(LetteringRecordSize(lettering), 478u);
    ASSERT_EQ(raw.size(), 478u);
    platform::ByteReader in(raw);
    EXPECT_EQ(in.readU32At(0), 168u);
    EXPECT_EQ(in.readU32At(4), 3u);
    EXPECT_EQ(in.readI32At(8), 2);
    EXPECT_EQ(in.readI32At(24), 37);
    EXPECT_EQ(in.readF64At(28), 1.25); // doubles lie at offsets that are not multiples of 8
    EXPECT_EQ(in.readF64At(44), 3.141592653589);
    EXPECT_EQ(in.readI32At(72), -1);
    EXPECT_EQ(in.readF64At(76), 3.5);
    EXPECT_EQ(in.readI32At(88), -1);
    // The palette index takes 88 to 91, and the custom thread 7, 8, 9, 10 starts at 92, so its
    // fourth value lies at 95.
    EXPECT_EQ(in.readU8At(95), 10);
    // Three tables follow the parameters, one after another rather than one entry per character:
    // gaps at 132, size factors at 144, glyph sizes at 156. Each takes 3 * 4 = 12 bytes, so the
    // glyphs start at 168.
    EXPECT_EQ(in.readI32At(132), 10);
    EXPECT_EQ(in.readI32At(144), 90);
    EXPECT_EQ(in.readU32At(156), 100u);
    EXPECT_EQ(in.readU32At(160), 120u);
    EXPECT_EQ(in.readU32At(164), 90u);
    EXPECT_EQ(in.readU8At(168), 0);
    EXPECT_EQ(in.readU8At(268), 40); // the second glyph's first byte
    // The glyphs lie end to end, so the third starts at 168 + 100 + 120 = 388.
    EXPECT_EQ(in.readU8At(388), 80);
}

TEST(LetteringRecord, ReadsBackEveryParameterAndCharacter)
{
    CEmbCompData lettering;
    ThreeLetters(lettering);
    const std::vector<std::uint8_t> raw = Written(lettering);
    tagLetteringRecord r;
    std::vector<tagLetteringRecordChar> chars;
    ASSERT_TRUE(ReadLetteringRecord(raw, r, chars));
    EXPECT_EQ(r.charCount, 3u);
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.lineMode, 1);
    EXPECT_EQ(r.savedLayoutId, 5);
    EXPECT_EQ(r.arc, -3);
    EXPECT_EQ(r.layoutId, 37);
    EXPECT_EQ(r.gapFactor, 1.25);
    EXPECT_EQ(r.arcRadius, 812.5);
    EXPECT_EQ(r.startAngle, 3.141592653589);
    EXPECT_EQ(r.xScale, 1.5);
    EXPECT_EQ(r.yScale, 1.5);
    EXPECT_EQ(r.directionX, 0);
    EXPECT_EQ(r.directionY, -1);
    EXPECT_EQ(r.satinSpacing, 3.5);
    EXPECT_EQ(r.spacing, 40);
    EXPECT_EQ(r.paletteIndex, -1);
    // Stored as read: the thread number rule belongs to the lettering object's parameters.
    EXPECT_EQ(r.customThread, lettering.m_customThread);
    // Stops the test on a wrong count, because the loop below indexes three entries.
    ASSERT_EQ(chars.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chars[i].extraGap, lettering.m_chars[i].m_extraGap);
        EXPECT_EQ(chars[i].sizeFactor, lettering.m_chars[i].m_sizeFactor);
        EXPECT_TRUE(std::equal(chars[i].glyph.begin(), chars[i].glyph.end(), lettering.m_chars[i].GlyphData().begin(),
            lettering.m_chars[i].GlyphData().end()));
    }
}

TEST(LetteringRecord, RefusesRecordsWhoseTablesOrGlyphsLeaveTheBlock)
{
    struct Case {
        const char* name;
        void (*damage)(LetteringFixture&);
        int lengthChange; // bytes added to or taken from the end
        bool reads;
    };
    // The sound record has two characters, so its tables end at 132 + 24 = 156 and its 50 glyph
    // bytes at 206. A glyph offset of 160 would leave 46 bytes for those 50. The last case takes
    // off 75 bytes and leaves 131, one less than the parameters need.
    const Case cases[] = {
        {"sound", [](LetteringFixture&) {}, 0, true},
        {"glyph data followed by more bytes", [](LetteringFixture&) {}, 3, true},
        {"no character", [](LetteringFixture& f) { f.chars.clear(); }, 0, false},
        {"a count the tables do not fit", [](LetteringFixture& f) { f.charCount = 1000; }, 0, false},
        // 132 + 12c wraps 32 bits to 132 + 8, so only 64-bit sums see it.
        {"a count whose tables wrap 32 bits",
            [](LetteringFixture& f) {
                f.charCount = 0x15555556;
                // The offset agrees with the wrapped sum 132 + 8, so a check done in 32 bits would
                // find nothing wrong.
                f.glyphOffset = 140;
            },
            0, false},
        {"a glyph offset past the tables", [](LetteringFixture& f) { f.glyphOffset = 132 + 24 + 4; }, 0, false},
        {"a glyph offset inside the tables", [](LetteringFixture& f) { f.glyphOffset = 132; }, 0, false},
        {"a glyph past the end", [](LetteringFixture& f) { f.chars[1].statedSize = 31; }, 0, false},
        {"glyph sizes that wrap 32 bits",
            [](LetteringFixture& f) {
                // 0xFFFFFFFF + 31 wraps to 30 in 32 bits, which would seem to fit into the 50
                // bytes present.
                f.chars[0].statedSize = 0xFFFFFFFF;
                f.chars[1].statedSize = 31;
            },
            0, false},
        {"glyphs cut short", [](LetteringFixture&) {}, -1, false},
        {"shorter than its parameters", [](LetteringFixture&) {}, -(132 + 24 + 50 - 131), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LetteringFixture f;
        f.chars = {{10, 100, std::vector<std::uint8_t>(20, 1), {}}, {5, 80, std::vector<std::uint8_t>(30, 2), {}}};
        c.damage(f);
        std::vector<std::uint8_t> raw = BuildLetteringRecord(f);
        // The length changes after building, so the sizes stated in the record stay as they were.
        // The sum is signed because lengthChange can be negative; added bytes are zeros.
        raw.resize(std::size_t(std::ptrdiff_t(raw.size()) + c.lengthChange));
        tagLetteringRecord r;
        std::vector<tagLetteringRecordChar> chars;
        EXPECT_EQ(ReadLetteringRecord(raw, r, chars), c.reads);
        if (c.reads) {
            ASSERT_EQ(chars.size(), 2u);
            // Still 30 with three more bytes behind it: the glyph's length comes from the size
            // table, not from the end of the block.
            EXPECT_EQ(chars[1].glyph.size(), 30u);
            EXPECT_EQ(chars[1].sizeFactor, 80);
        }
    }
}
