/*
 * Exercises a single design node: allocating its blocks and words, copying it, taking over another
 * design's colours and placement, and answering questions about colour. Blocks hold the thread of
 * each colour section and words hold the stitches; Validate relates the two and sets the status.
 * The tests therefore fill first and validate before they rely on status or on a block's first
 * word. Lettering nodes are included where their own thread takes precedence over that of their
 * block.
 */
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbData.h"
#include "stitch/AllocationCounter.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace stitch_fixture;

TEST(EmbData, NewDataIsEmptyAndUnplaced)
{
    const CEmbData data;
    EXPECT_EQ(data.GetCenter(), (POINT {0, 0}));
    EXPECT_EQ(data.GetAngle(), 0);
    EXPECT_FALSE(data.IsFlipV());
    EXPECT_FALSE(data.IsFlipH());
    EXPECT_EQ(data.GetScale(), 100);
    EXPECT_TRUE(data.IsExtentsDirty());
    EXPECT_EQ(data.GetLayerCount(), 0);
    EXPECT_EQ(data.GetStitchCount(), 0);
    EXPECT_EQ(data.GetStatus(), CEmbData::EMB_STATUS_EMPTY);
    EXPECT_EQ(data.GetDesignMark(), 0);
    EXPECT_FALSE(data.IsCompData());
    int index = 5;
    // Without blocks there is no colour to report.
    EXPECT_FALSE(data.GetPaletteIndex(&index));
    EXPECT_FALSE(data.GetCustomThread(nullptr));
}

TEST(EmbData, AllocatesDefaultBlocksAndZeroedWords)
{
    CEmbData data;
    ASSERT_TRUE(data.AllocLayers(3));
    EXPECT_EQ(data.GetLayerCount(), 3);
    EXPECT_EQ(data.Layers()[2].m_blockType, BLOCK_TYPE_NORMAL);
    // A refused count also drops the three blocks allocated before it.
    EXPECT_FALSE(data.AllocLayers(-1));
    EXPECT_EQ(data.GetLayerCount(), 0);

    Fill(data, {0x0101, END}, 1);
    // Gives the data a valid status first, so the reset made by the next allocation can be seen.
    ASSERT_TRUE(data.Validate());
    ASSERT_TRUE(data.AllocStitches(4));
    EXPECT_EQ(WordsOf(data), (std::vector<WORD> {0, 0, 0, 0}));
    EXPECT_EQ(data.GetStatus(), CEmbData::EMB_STATUS_EMPTY);
    EXPECT_TRUE(data.IsExtentsDirty());
    // Zero words count as a failure and leave the data empty.
    EXPECT_FALSE(data.AllocStitches(0));
    EXPECT_EQ(data.GetStitchCount(), 0);
}

// The source must come through a failed Recenter unchanged, with its words and status intact, and
// the target of the failed calls must stay empty.
TEST(EmbData, AllocationFailuresReturnFalse)
{
    CEmbData src;
    Fill(src, {JUMP, 0x0505, 0x0101, END}, 1);
    ASSERT_TRUE(src.Validate());
    CEmbData data;
    {
        // The scope ends before the checks below, because WordsOf and the expected vectors need
        // memory themselves.
        allocation_counter::FailAllocations failing;
        EXPECT_FALSE(data.AllocLayers(2));
        EXPECT_FALSE(data.AllocStitches(2));
        EXPECT_FALSE(data.Copy(src));
        EXPECT_FALSE(src.Recenter());
    }
    EXPECT_EQ(data.GetLayerCount(), 0);
    EXPECT_EQ(data.GetStitchCount(), 0);
    EXPECT_EQ(WordsOf(src), (std::vector<WORD> {JUMP, 0x0505, 0x0101, END}));
    EXPECT_EQ(src.GetStatus(), CEmbData::EMB_STATUS_JUMP_START);
}

TEST(EmbData, CopyTakesEverythingIncludingTheDesignMark)
{
    CEmbData src;
    Fill(src, {0x0101, COLOR, 0x0202, 0x0303, END}, 2);
    src.Layers()[1].m_custom = true;
    src.Layers()[1].m_customThread.number = 77;
    src.Layers()[1].m_blockType = 17;
    src.SetPosExact(12.25, -3.5);
    src.SetAngle(45);
    // Mirroring reverses the direction of the turn, so 45 becomes 360 - 45 = 315.
    src.FlipV();
    src.SetScale(150);
    src.SetDesignMark(3);
    ASSERT_TRUE(src.Validate());

    CEmbData copy;
    // Starts the target with more blocks than the source, so any that survived the copy would show
    // in its palettes.
    Fill(copy, {0x0505, 0x0505, 0x0505, END}, 3);
    ASSERT_TRUE(copy.Copy(src));
    EXPECT_EQ(copy.GetX(), 12.25);
    EXPECT_EQ(copy.GetY(), -3.5);
    EXPECT_EQ(copy.GetAngle(), 315);
    EXPECT_TRUE(copy.IsFlipV());
    EXPECT_EQ(copy.GetScale(), 150);
    EXPECT_EQ(copy.GetDesignMark(), 3); // an undo snapshot must save what the original saves
    EXPECT_EQ(WordsOf(copy), WordsOf(src));
    EXPECT_EQ(PalettesOf(copy), PalettesOf(src));
    EXPECT_TRUE(copy.Layers()[1].m_custom);
    EXPECT_EQ(copy.Layers()[1].m_customThread.number, 77);
    EXPECT_EQ(copy.Layers()[1].m_blockType, 17);
    EXPECT_EQ(copy.Layers()[1].m_firstWord, 1);
    EXPECT_EQ(copy.GetStatus(), CEmbData::EMB_STATUS_VALID);
    EXPECT_EQ(copy.GetExtents(), src.GetExtents());

    // The copy has its own words; writing to them must not reach the source.
    copy.Words()[0] = 0x0707;
    EXPECT_EQ(src.Words()[0], 0x0101);
    // Copying onto itself succeeds and must not clear the words first.
    EXPECT_TRUE(copy.Copy(copy));
    EXPECT_EQ(copy.Words()[0], 0x0707);
}

TEST(EmbData, CopyFailsWithoutBlocksOrWords)
{
    CEmbData src;
    Fill(src, {0x0101, END}, 0);
    CEmbData copy;
    Fill(copy, {0x0101, END}, 1);
    // The copy held valid data before; a failed copy leaves it with neither blocks nor words.
    EXPECT_FALSE(copy.Copy(src));
    EXPECT_EQ(copy.GetLayerCount(), 0);
    EXPECT_EQ(copy.GetStitchCount(), 0);

    Fill(src, {}, 1);
    EXPECT_FALSE(copy.Copy(src));

    Fill(src, {0x0101}, 1); // copies, but does not validate
    EXPECT_FALSE(copy.Copy(src));
    EXPECT_EQ(copy.GetStatus(), CEmbData::EMB_STATUS_NO_END);
}

TEST(EmbData, InheritsColoursAndPlacementOfTheDesignItReplaces)
{
    CEmbData old;
    Fill(old, {0x0101, COLOR, 0x0202, 0x0303, END}, 2);
    old.Layers()[1].m_custom = true;
    old.Layers()[1].m_customThread.number = 9;
    old.Layers()[1].m_blockType = 17;
    ASSERT_TRUE(old.Validate());
    old.SetPosExact(100.5, -20);
    old.SetAngle(30);
    // Turns the angle of 30 into 330, which is the value inherited below.
    old.FlipH();
    old.SetScale(80);

    CEmbData converted;
    // The first stitch differs from the old design on purpose: the block count has to match, not
    // the words.
    Fill(converted, {0x0A0A, COLOR, 0x0202, 0x0303, END}, 2);
    converted.Layers()[0].m_paletteIndex = 40;
    ASSERT_TRUE(converted.Validate());
    converted.SetScale(120);
    ASSERT_TRUE(converted.InheritPlacement(old));
    EXPECT_EQ(PalettesOf(converted), PalettesOf(old));
    EXPECT_TRUE(converted.Layers()[1].m_custom);
    EXPECT_EQ(converted.Layers()[1].m_customThread.number, 9);
    EXPECT_EQ(converted.Layers()[1].m_blockType, 17);
    EXPECT_EQ(converted.GetX(), 100.5);
    EXPECT_EQ(converted.GetY(), -20);
    EXPECT_TRUE(converted.IsFlipH());
    EXPECT_FALSE(converted.IsFlipV());
    EXPECT_EQ(converted.GetAngle(), 330);
    // Scale is not inherited. Neither the old 80 nor the converted design's own 120 remains, and
    // it goes back to 100.
    EXPECT_EQ(converted.GetScale(), 100);
    EXPECT_FALSE(converted.IsExtentsDirty());
    // The extents are already recalculated for the inherited angle and flip.
    EXPECT_EQ(converted.GetExtents(), converted.CalcExtents(330, FALSE, TRUE, 100));

    CEmbData fewer;
    Fill(fewer, {0x0101, END}, 1);
    ASSERT_TRUE(fewer.Validate());
    // One block cannot take the colours of two, so the call fails and leaves the angle as it was.
    EXPECT_FALSE(fewer.InheritPlacement(old));
    EXPECT_EQ(fewer.GetAngle(), 0);
}

TEST(EmbData, InheritsTheThreadOfLettering)
{
    CEmbCompData lettering;
    Fill(lettering, {0x0101, END}, 1);
    ASSERT_TRUE(lettering.Validate());
    // Set on the lettering itself and not on its block, which shows where the thread is taken
    // from.
    lettering.m_paletteIndex = 7;

    CEmbData converted;
    Fill(converted, {0x0101, END}, 1);
    converted.Layers()[0].m_custom = true;
    ASSERT_TRUE(converted.InheritPlacement(lettering));
    EXPECT_EQ(converted.Layers()[0].m_paletteIndex, 7);
    // An inherited palette colour has to clear the custom flag, or the old custom thread would
    // stay in use.
    EXPECT_FALSE(converted.Layers()[0].m_custom);

    lettering.m_paletteIndex = LETTERING_PALETTE_CUSTOM;
    lettering.m_customThread.number = 555;
    ASSERT_TRUE(converted.InheritPlacement(lettering));
    // A custom lettering thread is stored as palette index 1 with the custom flag set.
    EXPECT_EQ(converted.Layers()[0].m_paletteIndex, 1);
    EXPECT_TRUE(converted.Layers()[0].m_custom);
    EXPECT_EQ(converted.Layers()[0].m_customThread.number, 555);
}

// Index 0 stands for any colour, and only blocks holding it are replaced, so the 3 in the middle
// stays. Valid replacements run from 0 to 78.
TEST(EmbData, ReplacesAnyColour)
{
    struct Case {
        int index;
        std::vector<int> palettes;
    } const cases[] = {
        {5, {5, 3, 5}},
        {0, {0, 3, 0}},
        {78, {78, 3, 78}},
        {79, {0, 3, 0}}, // outside the palette: nothing
        {-1, {0, 3, 0}},
        {-100, {0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CEmbData data;
        Fill(data, {END}, 3);
        data.Layers()[0].m_paletteIndex = 0;
        data.Layers()[1].m_paletteIndex = 3;
        data.Layers()[2].m_paletteIndex = 0;
        data.ReplaceAnyColor(c.index);
        EXPECT_EQ(PalettesOf(data), c.palettes);
    }
}

TEST(EmbData, LetteringTakesItsOwnThreadBeforeReplacingAnyColour)
{
    CEmbCompData lettering;
    Fill(lettering, {END}, 1);
    lettering.m_paletteIndex = 0;
    // This stale block colour would hide the lettering's index 0 if the block were not refreshed
    // before the replacement.
    lettering.Layers()[0].m_paletteIndex = 9;
    lettering.Layers()[0].m_custom = true;
    lettering.ReplaceAnyColor(4);
    EXPECT_EQ(lettering.Layers()[0].m_paletteIndex, 4);
    EXPECT_FALSE(lettering.Layers()[0].m_custom);

    lettering.m_paletteIndex = LETTERING_PALETTE_CUSTOM;
    lettering.m_customThread.red = 200;
    // The refreshed block is custom with index 1, so there is no colour left to replace.
    lettering.ReplaceAnyColor(4);
    EXPECT_EQ(lettering.Layers()[0].m_paletteIndex, 1);
    EXPECT_TRUE(lettering.Layers()[0].m_custom);
    EXPECT_EQ(lettering.Layers()[0].m_customThread.red, 200);
}

TEST(EmbData, AllColoursLightNeedsEveryComponentAt221)
{
    const auto custom = [](BYTE r, BYTE g, BYTE b) {
        CLayerInfo layer;
        layer.m_custom = true;
        layer.m_customThread.red = r;
        layer.m_customThread.green = g;
        layer.m_customThread.blue = b;
        return layer;
    };
    CEmbData data;
    // Data without blocks is not light.
    EXPECT_FALSE(data.AreAllColorsLight());

    Fill(data, {END}, 2);
    data.Layers()[0] = custom(221, 221, 221);
    data.Layers()[1].m_paletteIndex = 2; // White
    EXPECT_TRUE(data.AreAllColorsLight());
    // One component of 220 is enough to make the whole design not light.
    data.Layers()[0] = custom(221, 221, 220);
    EXPECT_FALSE(data.AreAllColorsLight());
    data.Layers()[0] = custom(255, 255, 255);
    data.Layers()[1].m_paletteIndex = 0; // "Any" is shown black
    EXPECT_FALSE(data.AreAllColorsLight());
    data.Layers()[1].m_paletteIndex = 23; // Silver Gray
    EXPECT_TRUE(data.AreAllColorsLight());
}
