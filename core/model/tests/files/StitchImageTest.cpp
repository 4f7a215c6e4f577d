/*
 * Checks that one design can be packed into a byte image and unpacked again, in the Svd and the
 * Compact style. The layout tests write the TwoBlocks design and read fields back at fixed
 * offsets, which pins the stored format itself; the round trip compares only the decoded design.
 * The damaged inputs for reading come from fixture builders, which can store counts and offsets
 * that disagree with the data. Decoding and refusal must give the same results in both styles.
 */
#include "files/TestDesigns.h"

#include "model/files/StitchImage.h"
#include "system/ByteReader.h"
#include "testing/DesignWriter.h"

#include <gtest/gtest.h>

using files_test::FixedTime;
using files_test::MakeDesign;
using files_test::WordsOf;
using testing_support::BuildCompactImage;
using testing_support::BuildSvdStyleImage;
using testing_support::FixtureColor;
using testing_support::StitchImageFixture;

namespace {

// Two blocks, the second with a custom thread, reaching 30 right and 20 up of its centre.
void TwoBlocks(CEmbData& design)
{
    // The 0x0180 word starts the second block. Moves add up from the centre, to (30, 20) and then
    // to (20, 15), so the extents are 0 to 30 across and 0 to 20 up, the values the layout tests
    // look for.
    MakeDesign(design, {0x0280, 0x0000, MakeMove(30, 20), 0x0180, 0x0000, MakeMove(-10, -5), 0x1080}, {5, 12});
    design.Layers()[1].m_custom = true;
    design.Layers()[1].m_customThread = FixtureColor(10, 20, 30, 4, 321, "Teal");
    design.SetPos(500, 500); // a node's own extents do not depend on its position
}

// Uses EXPECT because a gtest ASSERT needs a function returning void; after a failed write the
// test goes on with whatever bytes there are.
std::vector<std::uint8_t> Image(const CEmbData& design, StitchImageStyle style)
{
    platform::ByteWriter out;
    EXPECT_TRUE(WriteStitchImage(out, design, style, 27, FixedTime));
    return out.take();
}

} // namespace

TEST(StitchImage, SvdStyleImageHasAHeaderOfItsOwnExtents)
{
    CEmbData design;
    TwoBlocks(design);
    const std::vector<std::uint8_t> raw = Image(design, StitchImageStyle::Svd);
    // 120 + 8K + 44n, then 7 words and 2 zero bytes.
    ASSERT_EQ(raw.size(), 120u + 16 + 44 + 14 + 2);
    platform::ByteReader in(raw);
    // The stitch offset: 120 + 16 for two blocks + 44 for one custom thread = 180.
    EXPECT_EQ(in.readU32At(0), 180u);
    EXPECT_EQ(in.readI32At(4), 21);
    EXPECT_EQ(in.readU8At(8), '2');
    EXPECT_EQ(in.readI32At(24), 2);
    EXPECT_EQ(in.readI32At(28), 7);
    EXPECT_EQ(in.readI32At(32), 27);
    // Left, top, right, bottom, with y counted upwards.
    const std::int32_t extents[4] = {0, 20, 30, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(in.readI32At(36 + 4 * std::uint64_t(i)), extents[i]) << i;
    // Both margins are 550 less an extent: 550 - 0 on the left and 550 - 20 at the top.
    EXPECT_EQ(in.readI32At(52), 550); // margins to hoop 0
    EXPECT_EQ(in.readI32At(56), 530);
    EXPECT_EQ(in.readI32At(116), 5);
    // The table holds the palette indices of all blocks before their types, so with two blocks the
    // first type is at 116 + 2 * 4 = 124.
    EXPECT_EQ(in.readI32At(124), 13);
    EXPECT_EQ(in.readI32At(132), 1); // one custom thread, for block 1
    EXPECT_EQ(in.readI32At(136), 1);
    EXPECT_EQ(in.readU16At(180), 0x0280);
    // The seventh and last word is at 180 + 6 * 2 = 192; the closing zero bytes follow at 194.
    EXPECT_EQ(in.readU16At(192), 0x1080);
    EXPECT_EQ(in.readU16At(194), 0);
}

TEST(StitchImage, CompactImageHoldsTheCountsAndExtentsOnly)
{
    CEmbData design;
    TwoBlocks(design);
    const std::vector<std::uint8_t> raw = Image(design, StitchImageStyle::Compact);
    ASSERT_EQ(raw.size(), 36u + 16 + 44 + 14 + 2);
    platform::ByteReader in(raw);
    // 36 + 16 + 44 = 96: the same tables as in the Svd style behind a head 84 bytes shorter.
    EXPECT_EQ(in.readU32At(0), 96u);
    EXPECT_EQ(in.readU32At(4), 0u);
    EXPECT_EQ(in.readI32At(8), 2);
    EXPECT_EQ(in.readI32At(12), 7);
    EXPECT_EQ(in.readI32At(20), 20);
    EXPECT_EQ(in.readI32At(24), 30);
    EXPECT_EQ(in.readI32At(32), 5);
    EXPECT_EQ(in.readI32At(44), 13);
    EXPECT_EQ(in.readI32At(48), 1);
    EXPECT_EQ(in.readU16At(96), 0x0280);
}

TEST(StitchImage, ReadsBackWhatItWrites)
{
    CEmbData design;
    TwoBlocks(design);
    for (const StitchImageStyle style : {StitchImageStyle::Svd, StitchImageStyle::Compact}) {
        SCOPED_TRACE(int(style));
        CEmbData back;
        ASSERT_TRUE(ReadStitchImage(Image(design, style), style, g_EditorReaderProfile, back));
        EXPECT_EQ(WordsOf(back), WordsOf(design));
        ASSERT_EQ(back.GetLayerCount(), 2);
        EXPECT_EQ(back.Layers()[0].m_paletteIndex, 5);
        EXPECT_FALSE(back.Layers()[0].m_custom);
        EXPECT_TRUE(back.Layers()[1].m_custom);
        EXPECT_EQ(back.Layers()[1].m_customThread, design.Layers()[1].m_customThread);
        // The design opens with a 0x0280 word, hence this status and not EMB_STATUS_VALID.
        EXPECT_EQ(back.GetStatus(), CEmbData::EMB_STATUS_JUMP_START);
    }
}

TEST(StitchImage, RefusesToPackUnusableDesigns)
{
    CEmbData design;
    design.AllocLayers(1);
    design.AllocStitches(1); // never validated
    platform::ByteWriter out;
    EXPECT_FALSE(WriteStitchImage(out, design, StitchImageStyle::Svd, 39, FixedTime));
    // A refused design must not leave part of a header in the writer.
    EXPECT_EQ(out.size(), 0u);
}

TEST(StitchImage, DecodingStoresOutOfRangeIndicesAndThreadsAsTheSvdReaderDoes)
{
    StitchImageFixture f;
    // 79 and -1 lie just outside the palette's 0 to 78 and decode as 0, while the block type
    // stored beside a bad index is kept.
    f.blocks = {{79, 13}, {-1, 17}};
    f.words = {0x0101, 0x0180, 0x0000, 0x0202, 0x1080};
    // Thread 7 names no block and is passed over without failing the read.
    f.threads = {{7, FixtureColor(1, 1, 1, 3, 3, "Nowhere")}, {1, FixtureColor(1, 2, 3, 10, 0, "SB")}};
    for (const StitchImageStyle style : {StitchImageStyle::Svd, StitchImageStyle::Compact}) {
        SCOPED_TRACE(int(style));
        const std::vector<std::uint8_t> raw = style == StitchImageStyle::Svd ? BuildSvdStyleImage(f) : BuildCompactImage(f);
        CEmbData editor;
        ASSERT_TRUE(ReadStitchImage(raw, style, g_EditorReaderProfile, editor));
        EXPECT_EQ(editor.Layers()[0].m_paletteIndex, 0);
        EXPECT_EQ(editor.Layers()[1].m_paletteIndex, 0);
        EXPECT_EQ(editor.Layers()[1].m_blockType, 17);
        EXPECT_FALSE(editor.Layers()[0].m_custom);
        EXPECT_EQ(editor.Layers()[1].m_customThread.number, 9999);
        CEmbData preview;
        ASSERT_TRUE(ReadStitchImage(raw, style, g_PreviewReaderProfile, preview));
        EXPECT_EQ(preview.Layers()[1].m_customThread.number, 0);
    }
}

TEST(StitchImage, RefusesCountsAndOffsetsOutsideTheImage)
{
    // The damage is done to the fixture before the image is built, and the cut then takes bytes
    // off the finished image, so a case can break a stored field or the length.
    struct Case {
        const char* name;
        void (*damage)(StitchImageFixture&);
        std::size_t cut;
    };
    const Case cases[] = {
        {"no colour", [](StitchImageFixture& f) { f.colorCount = 0; }, 0},
        {"no word", [](StitchImageFixture& f) { f.wordCount = 0; }, 0},
        {"tables past the end", [](StitchImageFixture& f) { f.colorCount = 0x7FFFFFFF; }, 0},
        {"words past the end", [](StitchImageFixture& f) { f.wordCount = 0x7FFFFFFF; }, 0},
        {"stitch offset past the end", [](StitchImageFixture& f) { f.stitchOffset = 0xFFFFFFF0; }, 0},
        {"words cut short", [](StitchImageFixture&) {}, 5},
        {"shorter than its head", [](StitchImageFixture&) {}, 1000},
        {"words that do not validate", [](StitchImageFixture& f) { f.words = {0x0101, 0x0202}; }, 0},
        {"blocks that do not match", [](StitchImageFixture& f) { f.blocks.push_back({}); }, 0},
    };
    for (const StitchImageStyle style : {StitchImageStyle::Svd, StitchImageStyle::Compact}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (style == StitchImageStyle::Svd ? " (svd)" : " (compact)"));
            StitchImageFixture f;
            f.words = {0x0101, 0x0202, 0x0303, 0x1080};
            c.damage(f);
            std::vector<std::uint8_t> raw = style == StitchImageStyle::Svd ? BuildSvdStyleImage(f) : BuildCompactImage(f);
            // A cut larger than the image leaves it empty; a plain subtraction would wrap around
            // to a huge size.
            raw.resize(raw.size() > c.cut ? raw.size() - c.cut : 0);
            CEmbData design;
            EXPECT_FALSE(ReadStitchImage(raw, style, g_EditorReaderProfile, design));
        }
    }
}
