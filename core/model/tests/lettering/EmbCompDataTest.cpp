/*
 * Checks that a lettering object and its per-character records start with known defaults, copy
 * deeply and refuse steps outside their limits. A character owns a glyph buffer next to its plain
 * fields, so its tests change, reset or starve one side of a copy and then look at the other. The
 * object's tests do the same one level up, where the character list and the stitch data must
 * travel with the parameters. Every test builds its own objects, so the order in which the tests
 * run does not matter.
 */
#include "model/lettering/EmbCompData.h"
#include "stitch/AllocationCounter.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace stitch_fixture;

namespace {

// Copies the bytes into a vector, so that glyphs compare by content and the result outlives later
// changes to the character.
std::vector<BYTE> GlyphOf(const CEmbCompChar& c) { return {c.GlyphData().begin(), c.GlyphData().end()}; }

} // namespace

TEST(EmbCompChar, CopiesOwnTheirGlyphData)
{
    CEmbCompChar a;
    EXPECT_EQ(a.m_extraGap, 10);
    EXPECT_EQ(a.m_sizeFactor, 100);
    EXPECT_EQ(a.m_fontIndex, -1);
    EXPECT_EQ(a.m_spaceFlag, 0);
    EXPECT_EQ(a.GlyphSize(), 0u);

    const BYTE glyph[] = {9, 8, 7, 6};
    ASSERT_TRUE(a.SetGlyphData(glyph));
    a.m_extraGap = 3;
    a.m_sizeFactor = 80;
    a.m_fontIndex = 2;
    a.m_spaceFlag = 1;

    auto b = std::make_unique<CEmbCompChar>();
    const BYTE other[] = {1};
    // The target already holds one byte, so the assignment has to replace a buffer and not merely
    // fill an empty one.
    b->SetGlyphData(other);
    *b = a;
    CEmbCompChar c(a);
    // Resetting the source drops its glyph. A copy that shared the buffer would now lose its four
    // bytes or read released memory.
    a = CEmbCompChar();
    for (const CEmbCompChar* copy : {b.get(), &c}) {
        EXPECT_EQ(GlyphOf(*copy), (std::vector<BYTE> {9, 8, 7, 6}));
        EXPECT_EQ(copy->GlyphSize(), 4u);
        EXPECT_EQ(copy->m_extraGap, 3);
        EXPECT_EQ(copy->m_sizeFactor, 80);
        EXPECT_EQ(copy->m_fontIndex, 2);
        EXPECT_EQ(copy->m_spaceFlag, 1);
    }
    // The source is already reset, so this compares the two copies with each other: equal bytes
    // must sit at different addresses.
    EXPECT_NE(b->GlyphData().data(), c.GlyphData().data());
}

TEST(EmbCompChar, SelfAssignmentKeepsTheGlyphAndAFailedCopyHasNone)
{
    CEmbCompChar a;
    const BYTE glyph[] = {1, 2, 3};
    ASSERT_TRUE(a.SetGlyphData(glyph));
    a.m_sizeFactor = 70;
    CEmbCompChar& alias = a;
    a = alias;
    EXPECT_EQ(GlyphOf(a), (std::vector<BYTE> {1, 2, 3}));
    EXPECT_EQ(a.m_sizeFactor, 70);
    // The argument views the very buffer being replaced, so the bytes must be taken before the old
    // storage is released or overwritten.
    ASSERT_TRUE(a.SetGlyphData(a.GlyphData())); // its own bytes
    EXPECT_EQ(GlyphOf(a), (std::vector<BYTE> {1, 2, 3}));

    CEmbCompChar b;
    // Gives the target a glyph of its own, so that size 0 after the failed copy shows the old
    // glyph was dropped and not left beside the new fields.
    b.SetGlyphData(glyph);
    {
        // The guard covers the assignment alone, because GlyphOf below has to allocate. The
        // failure must also stay inside the assignment: an escaping exception would fail the test.
        allocation_counter::FailAllocations fail;
        b = a;
    }
    // The other fields are copied; the glyph buffer could not be.
    EXPECT_EQ(b.m_sizeFactor, 70);
    EXPECT_EQ(b.GlyphSize(), 0u);
    EXPECT_EQ(GlyphOf(a), (std::vector<BYTE> {1, 2, 3}));
}

TEST(EmbCompData, StartsAndInitsWithTheDefaults)
{
    CEmbCompData data;
    // One list of expectations serves both the constructor and Init, so the two cannot drift apart
    // unnoticed.
    const auto expectDefaults = [](const CEmbCompData& d) {
        EXPECT_EQ(d.m_layoutId, 1);
        EXPECT_EQ(d.m_gapFactor, 1.0);
        EXPECT_EQ(d.m_arcRadius, 0.0);
        EXPECT_EQ(d.m_startAngle, 0.0);
        EXPECT_EQ(d.m_xScale, 1.0);
        EXPECT_EQ(d.m_yScale, 1.0);
        EXPECT_EQ(d.m_directionX, 1);
        EXPECT_EQ(d.m_directionY, 0);
        EXPECT_EQ(d.m_satinSpacing, 4.0);
        EXPECT_EQ(d.m_spacing, 0);
        EXPECT_EQ(d.m_paletteIndex, 1);
        EXPECT_EQ(d.m_customThread, tagColorData {});
        EXPECT_TRUE(d.m_chars.empty());
        EXPECT_EQ(d.m_kind, 0);
        EXPECT_EQ(d.m_lineMode, 0);
        EXPECT_EQ(d.m_savedLayoutId, 1);
        EXPECT_EQ(d.m_arc, 0);
    };
    expectDefaults(data);
    EXPECT_TRUE(data.IsCompData());
    EXPECT_EQ(data.AsCompData(), &data);
    EXPECT_EQ(data.GetKind(), EMB_NODE_DATA);

    data.m_layoutId = 37;
    data.m_arc = -3;
    data.m_paletteIndex = -1;
    data.m_customThread.red = 4;
    data.m_chars.resize(3);
    Fill(data, {0x0101, END}, 1);
    data.Init();
    expectDefaults(data);
    EXPECT_EQ(data.GetStitchCount(), 2); // Init leaves the stitch data alone
}

TEST(EmbCompData, CopiesParametersCharactersAndStitches)
{
    CEmbCompData src;
    // Every parameter set here differs from its default, so a field that Copy forgets shows up.
    // The two scales also differ from each other, which would expose a swap.
    src.m_layoutId = 33;
    src.m_gapFactor = 1.5;
    src.m_arcRadius = 250.25;
    src.m_startAngle = 0.5;
    src.m_xScale = 2;
    src.m_yScale = 3;
    src.m_directionX = 0;
    src.m_directionY = -1;
    src.m_satinSpacing = 3.5;
    src.m_spacing = 20;
    src.m_paletteIndex = -1;
    src.m_customThread.number = 42;
    src.m_kind = 2;
    src.m_lineMode = 1;
    src.m_savedLayoutId = 5;
    src.m_arc = 3;
    src.m_chars.resize(2);
    const BYTE glyph[] = {5, 6};
    src.m_chars[1].SetGlyphData(glyph);
    // A new character has an extra gap of 10, so 0 in the copy can only have come from the source.
    src.m_chars[1].m_extraGap = 0;
    Fill(src, {0x0101, END}, 1);
    src.SetDesignMark(3);
    ASSERT_TRUE(src.Validate());
    src.SetPosExact(4, 5);

    auto copy = std::make_unique<CEmbCompData>();
    // Copy must replace the list: appending would leave 7 characters, and overwriting only the
    // first ones would leave 5.
    copy->m_chars.resize(5);
    ASSERT_TRUE(copy->Copy(src));
    EXPECT_EQ(copy->m_layoutId, 33);
    EXPECT_EQ(copy->m_gapFactor, 1.5);
    EXPECT_EQ(copy->m_arcRadius, 250.25);
    EXPECT_EQ(copy->m_startAngle, 0.5);
    EXPECT_EQ(copy->m_xScale, 2);
    EXPECT_EQ(copy->m_yScale, 3);
    EXPECT_EQ(copy->m_directionX, 0);
    EXPECT_EQ(copy->m_directionY, -1);
    EXPECT_EQ(copy->m_satinSpacing, 3.5);
    EXPECT_EQ(copy->m_spacing, 20);
    EXPECT_EQ(copy->m_paletteIndex, -1);
    EXPECT_EQ(copy->m_customThread.number, 42);
    EXPECT_EQ(copy->m_kind, 2);
    EXPECT_EQ(copy->m_lineMode, 1);
    EXPECT_EQ(copy->m_savedLayoutId, 5);
    EXPECT_EQ(copy->m_arc, 3);
    ASSERT_EQ(copy->m_chars.size(), 2u);
    EXPECT_EQ(copy->m_chars[1].m_extraGap, 0);
    EXPECT_EQ(WordsOf(*copy), WordsOf(src));
    EXPECT_EQ(copy->GetDesignMark(), 3);
    EXPECT_EQ(copy->GetCenter(), (POINT {4, 5}));

    src.m_chars.clear(); // the copy's glyphs are its own
    EXPECT_EQ(GlyphOf(copy->m_chars[1]), (std::vector<BYTE> {5, 6}));
    // Copying onto itself must keep both characters; clearing the target before reading the source
    // would lose them.
    EXPECT_TRUE(copy->Copy(*copy));
    EXPECT_EQ(copy->m_chars.size(), 2u);
}

TEST(EmbCompData, AnswersTheArcAndSpacingOperations)
{
    // An arc needs kind 0, at least two characters and a layout outside 17 to 32. The rows at 17,
    // 32 and 33 pin the ends of that range.
    struct Case {
        const char* name;
        int kind;
        int chars;
        int layout;
        bool canArc;
    } const cases[] = {
        {"text", 0, 2, 1, true},
        {"one character", 0, 1, 1, false},
        {"column layout first", 0, 2, 17, false},
        {"column layout last", 0, 2, 32, false},
        {"arc layout", 0, 2, 33, true},
        {"monogram", 1, 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbCompData data;
        data.m_kind = c.kind;
        data.m_chars.resize(std::size_t(c.chars));
        data.m_layoutId = c.layout;
        EXPECT_EQ(data.CanArc(), c.canArc);
        EXPECT_EQ(data.ArcBy(1), c.canArc);
        // Spacing ignores the layout: two characters in layout 17 refuse the arc but accept the
        // spacing.
        EXPECT_EQ(data.SpacingBy(1), c.kind == 0 && c.chars >= 2);
    }

    CEmbCompData data;
    data.m_chars.resize(2);
    // Both values sit at their upper limits. From 20, a step of -30 gives -10 and is accepted,
    // while -31 gives -11 and is refused. Spacing runs from 0 to 200 in the same way.
    data.m_arc = 20;
    data.m_spacing = 200;
    EXPECT_FALSE(data.ArcBy(1));
    EXPECT_TRUE(data.ArcBy(-30));
    EXPECT_FALSE(data.ArcBy(-31));
    EXPECT_FALSE(data.SpacingBy(1));
    EXPECT_TRUE(data.SpacingBy(-200));
    EXPECT_FALSE(data.SpacingBy(-201));
    // The most negative int has no positive counterpart, so a range check that negated the step
    // would overflow.
    EXPECT_FALSE(data.ArcBy(std::numeric_limits<int>::min()));

    int arc = 0, spacing = 0;
    // Still 20 and 200 after the accepted steps: ArcBy and SpacingBy only answer whether a step is
    // possible and store nothing.
    EXPECT_TRUE(data.GetArcSpacing(&arc, &spacing));
    EXPECT_EQ(arc, 20);
    EXPECT_EQ(spacing, 200);

    for (int layout : {32, 33, 40, 41}) {
        data.m_layoutId = layout;
        EXPECT_EQ(data.IsArcLayout(), layout >= 33 && layout <= 40) << layout;
    }
}

TEST(EmbCompData, ReportsItsThread)
{
    CEmbCompData data;
    int index = 0;
    tagColorData thread;
    // Only one of the two getters succeeds at a time, depending on whether the palette index is
    // the custom marker.
    EXPECT_TRUE(data.GetPaletteIndex(&index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(data.GetCustomThread(&thread));

    data.m_paletteIndex = LETTERING_PALETTE_CUSTOM;
    data.m_customThread.green = 99;
    EXPECT_FALSE(data.GetPaletteIndex(&index));
    ASSERT_TRUE(data.GetCustomThread(&thread));
    EXPECT_EQ(thread.green, 99);
}

TEST(EmbCompData, ScaleIsStoredAndNeverBelowOne)
{
    CEmbCompData data;
    data.ScaleBy(50);
    EXPECT_EQ(data.GetScale(), 150);
    // 150 - 150 would give 0, so the step is refused and the scale stays at 150; it is not clamped
    // to 1.
    data.ScaleBy(-150);
    EXPECT_EQ(data.GetScale(), 150);
    data.SetScale(0);
    EXPECT_EQ(data.GetScale(), 150);
}
