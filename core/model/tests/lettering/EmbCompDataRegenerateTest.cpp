// A lettering object makes its stitches again when its scale, arc or spacing changes, and puts
// everything back when the change cannot be laid out.

#include "EmbCompDataFixture.h"
#include "stitch/StitchFixture.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

using namespace comp_data_test;
using namespace stitch_fixture;

namespace {

// Everything that a failed change must leave as it was.
struct Snapshot {
    int scale, arc, spacing, layoutId;
    double xScale, yScale, arcRadius, startAngle, x, y;
    // A copy of the words, so that a change to the object's own data cannot alter what it is
    // compared with.
    std::vector<WORD> words;
    int layers;
    CEmbData::status_code status;

    explicit Snapshot(const CEmbCompData& t)
        : scale(t.GetScale())
        , arc(t.m_arc)
        , spacing(t.m_spacing)
        , layoutId(t.m_layoutId)
        , xScale(t.m_xScale)
        , yScale(t.m_yScale)
        , arcRadius(t.m_arcRadius)
        , startAngle(t.m_startAngle)
        , x(t.GetX())
        , y(t.GetY())
        , words(WordsOf(t))
        , layers(t.GetLayerCount())
        , status(t.GetStatus())
    {
    }

    void ExpectSame(const CEmbCompData& t) const
    {
        // The doubles are compared exactly because a failed change must put the old values back,
        // not compute them again with a rounding error. EXPECT rather than ASSERT lets one run
        // report every field that differs.
        EXPECT_EQ(t.GetScale(), scale);
        EXPECT_EQ(t.m_arc, arc);
        EXPECT_EQ(t.m_spacing, spacing);
        EXPECT_EQ(t.m_layoutId, layoutId);
        EXPECT_EQ(t.m_xScale, xScale);
        EXPECT_EQ(t.m_yScale, yScale);
        EXPECT_EQ(t.m_arcRadius, arcRadius);
        EXPECT_EQ(t.m_startAngle, startAngle);
        EXPECT_EQ(t.GetX(), x);
        EXPECT_EQ(t.GetY(), y);
        EXPECT_EQ(WordsOf(t), words);
        EXPECT_EQ(t.GetLayerCount(), layers);
        EXPECT_EQ(t.GetStatus(), status);
    }
};

int Width(const CEmbData& data)
{
    const RECT e = data.CalcExtents(0, FALSE, FALSE, 100);
    // The extents are distances from the object's origin to each side, so the width is the sum of
    // left and right and not their difference.
    return e.left + e.right;
}

int Height(const CEmbData& data)
{
    const RECT e = data.CalcExtents(0, FALSE, FALSE, 100);
    return e.top + e.bottom;
}

} // namespace

TEST(EmbCompDataRegenerate, ScaleResizesTheTextAboutItsCentre)
{
    auto text = ExpandedText(3);
    ASSERT_TRUE(text);
    text->SetPosExact(100.25, -40);
    text->UpdateExtents();
    const int width = Width(*text);
    const int height = Height(*text);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 100);

    // 200 per cent becomes a factor of 2.0 in both directions, and three boxes of 100 grow from
    // 300 to 600. The position must not move, and the new words must be free of separators like
    // those they replace.
    text->SetScale(200);
    EXPECT_EQ(text->GetScale(), 200);
    EXPECT_EQ(text->m_xScale, 2.0);
    EXPECT_EQ(text->m_yScale, 2.0);
    EXPECT_EQ(Width(*text), 600);
    EXPECT_EQ(Height(*text), 200);
    EXPECT_EQ(text->GetX(), 100.25);
    EXPECT_EQ(text->GetY(), -40);
    EXPECT_EQ(CountCommands(text->Words(), STITCH_CMD_SEPARATOR), 0);
    EXPECT_TRUE(text->IsUsable());
    // The scale is in the stitches: the extents treat it as 100.
    text->UpdateExtents();
    EXPECT_EQ(text->GetExtents().left + text->GetExtents().right, 600);

    // The step is added to the current scale: 200 - 150 = 50. The width is then half of the
    // original 300, not half of the 600 before.
    text->ScaleBy(-150);
    EXPECT_EQ(text->GetScale(), 50);
    EXPECT_EQ(Width(*text), 150);
}

TEST(EmbCompDataRegenerate, AScaleThatCannotBeLaidOutChangesNothing)
{
    auto text = ExpandedText(3);
    ASSERT_TRUE(text);
    text->SetPosExact(3.5, 4.5);
    text->m_arcRadius = 1234.5678; // as a file holds it
    // Taken after the position and radius are set, so both must survive. The radius is one that
    // this straight text would not produce by itself, which exposes any recalculation.
    const Snapshot before(*text);
    // At 1,500,000 per cent the glyphs leave the range the engine works in.
    text->SetScale(150000000);
    before.ExpectSame(*text);
    text->SetScale(0);
    before.ExpectSame(*text);
}

TEST(EmbCompDataRegenerate, ArcPicksItsLayoutAndStartAngle)
{
    auto text = ExpandedText(8);
    ASSERT_TRUE(text);
    text->m_savedLayoutId = text->m_layoutId = 3;
    const std::vector<WORD> straight = WordsOf(*text);

    // The rows run in this order on one object, each starting from the arc before it. The last one
    // returns to arc 0 and must bring back the saved layout 3 and the straight stitches.
    struct Case {
        int arc;
        int wantArc;
        int wantLayout;
        double wantAngle;
    } const cases[] = {
        {1, 1, LETTERING_LAYOUT_ARC_OUTSIDE, 0},
        {-1, -1, LETTERING_LAYOUT_ARC_INSIDE, std::numbers::pi},
        {5, 5, LETTERING_LAYOUT_ARC_OUTSIDE, 0},
        {-15, -10, LETTERING_LAYOUT_ARC_INSIDE, std::numbers::pi},
        {0, 0, 3, 0},
    };
    double radius = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arc);
        text->SetArcSpacing(c.arc, 0);
        EXPECT_EQ(text->m_arc, c.wantArc);
        EXPECT_EQ(text->m_layoutId, c.wantLayout);
        // The tolerance covers a pi cut to twelve decimals, as in the radius below, which differs
        // from std::numbers::pi by about 8e-13.
        EXPECT_NEAR(text->m_startAngle, c.wantAngle, 1e-11);
        EXPECT_TRUE(text->IsUsable());
        EXPECT_EQ(text->IsArcLayout(), c.wantArc != 0);
        if (c.wantArc != 0) {
            // The eight boxes measure 800 straight.
            EXPECT_DOUBLE_EQ(text->m_arcRadius, 800 / (std::abs(c.wantArc) * 36 * 3.141592653589 / 180));
            EXPECT_NE(WordsOf(*text), straight);
            radius = text->m_arcRadius;
        } else {
            EXPECT_EQ(text->m_arcRadius, radius); // not computed for a straight layout
            EXPECT_EQ(WordsOf(*text), straight);
        }
    }
}

TEST(EmbCompDataRegenerate, SpacingIsClampedAndWidensTheText)
{
    auto text = ExpandedText(3);
    ASSERT_TRUE(text);
    struct Case {
        int spacing;
        int want;
    } const cases[] = {{10, 10}, {250, 200}, {-5, 0}};
    // Three glyphs have two gaps, so spacing 10 gives 320 and the clamped 200 gives 700. The last
    // row leaves the spacing at 0, which is why SpacingBy(30) below ends at 30 and a width of 360.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        text->SetArcSpacing(0, c.spacing);
        EXPECT_EQ(text->m_spacing, c.want);
        EXPECT_EQ(Width(*text), 300 + 2 * c.want); // after each glyph that is not the last
    }
    EXPECT_TRUE(text->SpacingBy(30));
    EXPECT_EQ(Width(*text), 360);
    EXPECT_TRUE(text->ArcBy(2));
    EXPECT_EQ(text->m_arc, 2);
    EXPECT_EQ(text->m_layoutId, LETTERING_LAYOUT_ARC_OUTSIDE);
    EXPECT_EQ(text->m_spacing, 30);
}

TEST(EmbCompDataRegenerate, AnArcThatCannotBeLaidOutChangesNothing)
{
    auto text = ExpandedText(4);
    ASSERT_TRUE(text);
    text->SetPosExact(-20, 30.75);
    // A first arc that works gives the object a layout, radius and start angle other than those of
    // straight text, so the failed changes have more to put back.
    ASSERT_TRUE(text->ArcBy(3));
    ASSERT_EQ(text->m_arc, 3);
    const Snapshot before(*text);
    // Twenty tenths of a circle: the text would wrap twice around it.
    EXPECT_TRUE(text->ArcBy(17));
    before.ExpectSame(*text);
    text->SetArcSpacing(20, 100);
    before.ExpectSame(*text);
}

TEST(EmbCompDataRegenerate, OnlyTextTakesArcAndSpacing)
{
    auto monogram = ExpandedText(3);
    ASSERT_TRUE(monogram);
    monogram->m_kind = LETTERING_KIND_THREE_LETTERS;
    const Snapshot before(*monogram);
    monogram->SetArcSpacing(3, 50);
    before.ExpectSame(*monogram);

    // Unchanged values regenerate nothing.
    auto text = ExpandedText(3);
    ASSERT_TRUE(text);
    // Expanding without characters would clear the stitches, so an object that is still usable
    // proves that equal values returned early.
    text->m_chars.clear();
    text->SetArcSpacing(0, 0);
    EXPECT_TRUE(text->IsUsable());
}

TEST(EmbCompDataRegenerate, CopiesAreIndependentOfTheirSource)
{
    auto text = ExpandedText(3);
    ASSERT_TRUE(text);
    auto copy = std::make_unique<CEmbCompData>();
    ASSERT_TRUE(copy->Copy(*text));
    const std::vector<WORD> words = WordsOf(*copy);
    for (std::size_t i = 0; i < text->m_chars.size(); ++i)
        EXPECT_NE(copy->m_chars[i].GlyphData().data(), text->m_chars[i].GlyphData().data());
    // The source goes before the copy is used again, so a glyph buffer still shared with it would
    // be read after its release.
    text.reset();
    // The copy still makes the same stitches from its own glyphs.
    ASSERT_TRUE(copy->Expand());
    // The words were taken after separators were removed and the text was centred, so both steps
    // must follow Expand in the same order before they can match.
    copy->RemoveSeparators();
    copy->Recenter();
    EXPECT_EQ(WordsOf(*copy), words);
    copy->SetScale(150);
    EXPECT_EQ(Width(*copy), 450);
}
