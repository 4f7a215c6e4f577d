// Copying the working copy's colours back onto the node, as clicks and Cancel do.

#include "colors/ColorCopy.h"

#include "lettering/EmbCompDataFixture.h"
#include "model/color/BuiltinPalette.h"
#include "model/lettering/EmbCompData.h"
#include "model/stitch/EmbGroup.h"
#include "stitch/StitchFixture.h"
#include "testing/DesignWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace stitch_fixture;
using testing_support::FixtureColor;

namespace {

// Three blocks of a few stitches, validated, placed off the origin.
std::unique_ptr<CEmbData> ThreeBlocks()
{
    auto data = std::make_unique<CEmbData>();
    // Two COLOR words split the list into three blocks of two moves each, matching the block count
    // 3 passed at the end.
    Fill(*data,
        {MakeMove(10, 0), MakeMove(0, 10), COLOR, MakeMove(20, 5), MakeMove(-3, 7), COLOR, MakeMove(-30, 0),
            MakeMove(1, 1), END},
        3);
    // A value of its own in the middle block, so a colour copy that also overwrote the block type
    // would show in the comparison.
    data->Layers()[1].m_blockType = 17;
    EXPECT_TRUE(data->Validate());
    data->SetPosExact(250, -120);
    return data;
}

// What one block holds before or after a copy. The first word and start point stand beside the
// colour fields, so one comparison shows both that the colours arrived and that the layout was
// left alone.
struct tagBlockFields {
    int paletteIndex, blockType;
    bool custom;
    tagColorData record;
    int firstWord, startX, startY;
    friend bool operator==(const tagBlockFields&, const tagBlockFields&) = default;
};

std::vector<tagBlockFields> FieldsOf(const CEmbData& data)
{
    std::vector<tagBlockFields> fields;
    for (const CLayerInfo& b : data.Layers())
        fields.push_back({b.m_paletteIndex, b.m_blockType, b.m_custom, b.m_customThread, b.m_firstWord, b.m_startX,
            b.m_startY});
    return fields;
}

void MakeCustom(CLayerInfo& block, const tagColorData& record)
{
    block.m_custom = true;
    block.m_customThread = record;
}

} // namespace

// The thread record and custom flag are taken over as they are, but the palette row may be
// replaced. For makers 9 and 8 a number found in the built-in palette wins: row 5's number turns
// index 3 into 5. An unknown number such as 123456, another maker or a palette block leaves the
// source's own index, 3 or 7.
TEST(ApplyColorsTo, TakesEachBlocksThreadAndThePaletteRowOfTheMakersOwnLines)
{
    const tagColorData& row5 = g_BuiltinPalette[5];
    struct Case {
        const char* what;
        bool custom;
        int paletteIndex;
        tagColorData record;
        int wantPalette;
    } const cases[] = {
        {"maker 9, a palette number", true, 3, FixtureColor(1, 2, 3, 9, row5.number, "Nine"), 5},
        {"maker 8, a palette number", true, 3, FixtureColor(1, 2, 3, 8, row5.number, "Eight"), 5},
        {"maker 8, no such number", true, 3, FixtureColor(1, 2, 3, 8, 123456, "None"), 3},
        {"maker 21, a palette number", true, 3, FixtureColor(1, 2, 3, 21, row5.number, "Other"), 3},
        {"maker 0", true, 3, FixtureColor(1, 2, 3, 0, row5.number, "Mine"), 3},
        {"a palette block", false, 7, tagColorData {}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto target = ThreeBlocks();
        target->SetAngle(90); // the flattened copy's words and starts differ from the node's
        CEmbData source;
        ASSERT_TRUE(FlattenNodeColors(target.get(), source));
        // Taken after the rotation, so that what follows differs only by the copy.
        const auto before = FieldsOf(*target);
        CLayerInfo& block = source.Layers()[1];
        block.m_custom = c.custom;
        block.m_paletteIndex = c.paletteIndex;
        block.m_customThread = c.record;

        ASSERT_TRUE(ApplyColorsTo(target.get(), &source));
        // Starting from the old fields means the other two blocks, and the middle one's type,
        // first word and start, must come through unchanged.
        auto want = before;
        want[1].paletteIndex = c.wantPalette;
        want[1].custom = c.custom;
        want[1].record = c.record;
        EXPECT_EQ(FieldsOf(*target), want);
    }
}

// Refused are 0 blocks against 3, 1 against 3, and a null on either side. The last check shows
// that no refused call left a partial copy behind.
TEST(ApplyColorsTo, ChangesNothingUnlessTheBlockCountsMatch)
{
    auto target = ThreeBlocks();
    const auto before = FieldsOf(*target);
    CEmbData empty;
    EXPECT_FALSE(ApplyColorsTo(target.get(), &empty));
    auto fewer = std::make_unique<CEmbData>();
    Fill(*fewer, {MakeMove(1, 0), END}, 1);
    ASSERT_TRUE(fewer->Validate());
    EXPECT_FALSE(ApplyColorsTo(target.get(), fewer.get()));
    EXPECT_FALSE(ApplyColorsTo(nullptr, target.get()));
    EXPECT_FALSE(ApplyColorsTo(target.get(), nullptr));
    EXPECT_EQ(FieldsOf(*target), before);
}

TEST(ApplyColorsTo, GroupsAndUnusableNodesFlattenToNothing)
{
    CEmbData working;
    auto group = std::make_unique<CEmbGroup>();
    // The child alone could be flattened, so the refusal is due to the group around it.
    group->AddChild(ThreeBlocks());
    EXPECT_FALSE(FlattenNodeColors(group.get(), working));
    EXPECT_EQ(working.GetLayerCount(), 0);
    CEmbData unusable;
    EXPECT_FALSE(FlattenNodeColors(&unusable, working));
    EXPECT_FALSE(FlattenNodeColors(nullptr, working));
}

// Lettering keeps a colour of its own in m_paletteIndex and m_customThread. A custom block sets
// the index to LETTERING_PALETTE_CUSTOM, even one of maker 9 whose number is in palette row 6,
// whereas a stitch node would take the row itself. A palette block hands over its index, 12 here.
TEST(ApplyColorsTo, LetteringTakesCustomOnlyFromACustomBlock)
{
    const tagColorData mine = FixtureColor(10, 20, 30, 0, -1, "Mine");
    const tagColorData nine = FixtureColor(9, 9, 9, 9, g_BuiltinPalette[6].number, "Row six");
    struct Case {
        const char* what;
        bool custom;
        int paletteIndex;
        tagColorData record;
        int wantLetteringPalette;
        COLORREF wantColor;
    } const cases[] = {
        {"custom maker 0", true, 1, mine, LETTERING_PALETTE_CUSTOM, RGB(10, 20, 30)},
        {"custom maker 9", true, 1, nine, LETTERING_PALETTE_CUSTOM, RGB(9, 9, 9)},
        {"palette block", false, 12, tagColorData {}, 12,
            RGB(g_BuiltinPalette[12].red, g_BuiltinPalette[12].green, g_BuiltinPalette[12].blue)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto text = comp_data_test::ExpandedText(2);
        ASSERT_TRUE(text);
        text->m_paletteIndex = 4;
        CEmbData source;
        ASSERT_TRUE(FlattenNodeColors(text.get(), source));
        ASSERT_EQ(source.GetLayerCount(), 1);
        source.Layers()[0].m_custom = c.custom;
        source.Layers()[0].m_paletteIndex = c.paletteIndex;
        source.Layers()[0].m_customThread = c.record;

        ASSERT_TRUE(ApplyColorsTo(text.get(), &source));
        EXPECT_EQ(text->m_paletteIndex, c.wantLetteringPalette);
        if (c.custom) {
            EXPECT_EQ(text->m_customThread, c.record);
        }
        // The colour is read after a change of scale, so it must hold for the text itself and not
        // just for the blocks as they stood.
        text->SetScale(150);
        ASSERT_EQ(text->GetScale(), 150);
        EXPECT_EQ(text->Layers()[0].GetColor(FALSE), c.wantColor);
    }
}

TEST(ApplyColorsTo, CancelAfterClicksRestoresEveryBlockField)
{
    // The dialog's sequence: flatten, keep a saved copy, recolour the working copy and apply it
    // at each click; Cancel restores the working copy from the saved one and applies that.
    auto data = ThreeBlocks();
    data->SetScale(150);
    // One custom block among palette ones, so the restore has to bring back both kinds.
    data->Layers()[2].m_custom = true;
    data->Layers()[2].m_customThread = FixtureColor(5, 6, 7, 21, 1801, "Kept");
    auto text = comp_data_test::ExpandedText(3);
    ASSERT_TRUE(text);
    text->m_paletteIndex = 4;
    text->SetScale(120);
    // The cast gives both entries the type CEmbData*; without it the braced list has no common
    // element type.
    for (CEmbData* node : {data.get(), static_cast<CEmbData*>(text.get())}) {
        const auto before = FieldsOf(*node);
        CEmbData working;
        CEmbData saved;
        ASSERT_TRUE(FlattenNodeColors(node, working));
        // Saved before the first click; once the working copy is recoloured, the old colours are
        // no longer in it.
        ASSERT_TRUE(saved.Copy(working));
        for (CLayerInfo& block : working.Layers()) {
            MakeCustom(block, FixtureColor(200, 1, 1, 0, -1, "Click"));
            ASSERT_TRUE(ApplyColorsTo(node, &working));
        }
        ASSERT_TRUE(working.Copy(saved));
        ASSERT_TRUE(ApplyColorsTo(node, &working));
        EXPECT_EQ(FieldsOf(*node), before);
    }
    EXPECT_EQ(text->m_paletteIndex, 4);
    // Another change of scale shows that the lettering's own colour, and not just its current
    // blocks, is palette row 4 again.
    text->SetScale(100);
    EXPECT_EQ(text->Layers()[0].m_paletteIndex, 4);
    EXPECT_FALSE(text->Layers()[0].m_custom);
}
