/*
 * Checks that a group carries its children along: moving, turning, mirroring or scaling it
 * rewrites each child's own position and transform. Children hold absolute positions, so the tests
 * read the results from them directly. The turning and mirroring tests first call UpdateExtents,
 * which places the group's centre on its children and fixes the point they move about. Ownership,
 * parent links, deep copies and the colour query are covered for nested groups or lettering as
 * well.
 */
#include "model/lettering/EmbCompData.h"
#include "model/stitch/Angle.h"
#include "model/stitch/EmbGroup.h"
#include "stitch/StitchFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace stitch_fixture;

namespace {

// The default single stitch moves nothing, so the node occupies just its position and the expected
// centres are easy to work out.
std::unique_ptr<CEmbData> DataAt(double x, double y, std::initializer_list<WORD> words = {0x0000, END})
{
    auto data = std::make_unique<CEmbData>();
    Fill(*data, words, 1);
    EXPECT_TRUE(data->Validate());
    data->SetPosExact(x, y);
    return data;
}

// A group of two stitched children at (100, 0) and (-100, 0), centred at (0, 0).
std::unique_ptr<CEmbGroup> Pair()
{
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(DataAt(100, 0));
    group->AddChild(DataAt(-100, 0));
    // Sets the centre that the group's transforms use.
    group->UpdateExtents();
    return group;
}

// Rotation goes through sine and cosine, so positions are compared with a tolerance.
void ExpectAt(const CEmbNode& node, double x, double y)
{
    EXPECT_NEAR(node.GetX(), x, 1e-6);
    EXPECT_NEAR(node.GetY(), y, 1e-6);
}

} // namespace

TEST(EmbGroup, RotatesChildrenClockwiseAboutItsCentre)
{
    auto group = Pair();
    ExpectAt(*group, 0, 0);
    // With y pointing up, a clockwise quarter turn takes (100, 0) to (0, -100).
    group->Rotate(90);
    ExpectAt(*group->Children()[0], 0, -100);
    ExpectAt(*group->Children()[1], 0, 100);
    EXPECT_EQ(group->Children()[0]->GetAngle(), 90);
    EXPECT_EQ(group->Children()[1]->GetAngle(), 90);
    EXPECT_EQ(group->GetAngle(), 90);

    // -450 + 360 = -90, which undoes the first turn in both the positions and the angles.
    group->Rotate(-450); // reduced to -90
    ExpectAt(*group->Children()[0], 100, 0);
    EXPECT_EQ(group->GetAngle(), 0);
    EXPECT_EQ(group->Children()[0]->GetAngle(), 0);
}

TEST(EmbGroup, SetAngleKeepsEveryAngleInRange)
{
    // The turn from 300 to -300 is -600 degrees; a child at 0 ends at 120, not at -240.
    auto group = Pair();
    group->SetAngle(300);
    // Resets the children alone, so that their angles no longer agree with the group's while their
    // positions stay turned.
    for (const auto& child : group->Children())
        child->SetAngle(0);
    // The group ends at -300 + 360 = 60. A child gets 0 - 600 + 720 = 120, so one added full
    // circle would not be enough.
    group->SetAngle(-300);
    EXPECT_EQ(group->GetAngle(), 60);
    for (const auto& child : group->Children()) {
        EXPECT_EQ(child->GetAngle(), 120);
        child->UpdateExtents();
        EXPECT_EQ(child->GetExtents(), child->CalcExtents(120, FALSE, FALSE, 100));
    }
    // Turned by 300, then by -600.
    ExpectAt(*group->Children()[0], 100 * std::cos(DegreesToRadians(-300)), -100 * std::sin(DegreesToRadians(-300)));
}

TEST(EmbGroup, MirrorsChildrenAboutItsCentre)
{
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(DataAt(10, 20));
    group->AddChild(DataAt(-10, -10));
    group->UpdateExtents();
    ExpectAt(*group, 0, 5);
    // Mirrors about y = 5: a child at y goes to 2 * 5 - y, which takes 20 to -10 and -10 to 20.
    group->FlipV();
    ExpectAt(*group->Children()[0], 10, -10);
    ExpectAt(*group->Children()[1], -10, 20);
    EXPECT_TRUE(group->Children()[0]->IsFlipV());
    EXPECT_TRUE(group->IsFlipV());
    group->FlipH();
    ExpectAt(*group->Children()[0], -10, -10);
    EXPECT_TRUE(group->Children()[0]->IsFlipH());
}

// ScaleBy adds percentage points to each child's scale, and a child's offset grows by the ratio of
// its own new scale to its old one.
TEST(EmbGroup, ScalesChildOffsetsByTheirOwnScale)
{
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(DataAt(100, 0));
    auto half = DataAt(-50, 0);
    half->SetScale(50);
    group->AddChild(std::move(half));
    // The first child goes from 100 to 150, so its offset is 100 * 150 / 100 = 150. The second
    // goes from 50 to 100, and -50 doubles to -100.
    group->ScaleBy(50);
    ExpectAt(*group->Children()[0], 150, 0);
    EXPECT_EQ(group->Children()[0]->GetScale(), 150);
    ExpectAt(*group->Children()[1], -100, 0);
    EXPECT_EQ(group->Children()[1]->GetScale(), 100);
    EXPECT_EQ(group->GetScale(), 150);

    // Going from 150 to 100 takes 50 points from the children too, which puts the second one back
    // at 50.
    group->SetScale(100);
    EXPECT_EQ(group->GetScale(), 100);
    EXPECT_EQ(group->Children()[1]->GetScale(), 50);
}

// A child's scale may not fall below 1, however deep it is nested. The check has to cover the
// whole tree before anything changes, or the first child would already be scaled when the nested
// one is refused.
TEST(EmbGroup, RefusesAScaleThatWouldLeaveAChildBelowOne)
{
    auto inner = std::make_unique<CEmbGroup>();
    auto tiny = DataAt(40, 0);
    tiny->SetScale(1);
    inner->AddChild(std::move(tiny));
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(DataAt(100, 0));
    group->AddChild(std::move(inner));

    group->ScaleBy(-1);
    // Also a step of -1 from 100, so it is refused in the same way.
    group->SetScale(99);
    EXPECT_EQ(group->GetScale(), 100);
    ExpectAt(*group->Children()[0], 100, 0);
    EXPECT_EQ(group->Children()[0]->GetScale(), 100);
    const CEmbNode& nested = *group->Children()[1]->AsGroup()->Children()[0];
    EXPECT_EQ(nested.GetScale(), 1);
    ExpectAt(nested, 40, 0);
}

TEST(EmbGroup, UpdateExtentsCentresOnTheChildren)
{
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(DataAt(0, 0, {MakeMove(-5, 4), END}));
    group->AddChild(DataAt(0, 0, {MakeMove(10, -3), END}));
    group->UpdateExtents();
    // The children span x from -5 to 10 and y from -3 to 4, with midpoints 2.5 and 0.5; the centre
    // becomes (2, 1).
    ExpectAt(*group, 2, 1); // the odd height's half step goes toward the top
    // Extents are distances from the centre in the order left, top, right, bottom: 2 + 5, 4 - 1,
    // 10 - 2 and 1 + 3.
    EXPECT_EQ(group->GetExtents(), (RECT {7, 3, 8, 4}));
    EXPECT_EQ(group->GetRect(), (RECT {-5, 4, 10, -3}));
    // Recentring moves the group's own position and leaves the children where they are.
    ExpectAt(*group->Children()[0], 0, 0);

    EXPECT_EQ(group->CalcRect(0, FALSE, FALSE, 100), (RECT {-5, 4, 10, -3}));
    EXPECT_EQ(group->CalcExtents(0, FALSE, FALSE, 100), (RECT {7, 3, 8, 4}));
    EXPECT_EQ(group->CalcRect(0, FALSE, FALSE, 200), (RECT {-10, 8, 20, -6}));
}

TEST(EmbGroup, MovesChildrenWithItself)
{
    auto group = Pair();
    // The group starts at (0, 0), so its children shift by (10, 20).
    group->SetPos(10, 20);
    ExpectAt(*group, 10, 20);
    ExpectAt(*group->Children()[0], 110, 20);
    // The shift is the difference from the current position, (-9.5, -20), which takes the second
    // child from (-90, 20) to (-99.5, 0).
    group->SetPosExact(0.5, 0);
    ExpectAt(*group->Children()[1], -99.5, 0);
    group->Offset(1, 1);
    group->OffsetExact(0.25, 0);
    ExpectAt(*group->Children()[1], -98.25, 1);
    ExpectAt(*group, 1.75, 1);
}

TEST(EmbGroup, OwnsAndLinksItsChildren)
{
    auto group = Pair();
    CEmbNode* first = group->Children()[0].get();
    EXPECT_EQ(first->GetParent(), group.get());
    // The end command counts too: two children with two words each.
    EXPECT_EQ(group->GetStitchCount(), 4);
    EXPECT_EQ(group->GetLayerCount(), 2);

    CEmbData stranger;
    EXPECT_EQ(group->RemoveChild(&stranger), nullptr);
    // Clears the dirty mark, so that the removal can be seen to set it again.
    group->UpdateExtents();
    // Ownership passes to the caller, and the parent link is cleared so that the child does not
    // point back at a group that no longer holds it.
    std::unique_ptr<CEmbNode> taken = group->RemoveChild(first);
    ASSERT_EQ(taken.get(), first);
    EXPECT_EQ(taken->GetParent(), nullptr);
    EXPECT_TRUE(group->IsExtentsDirty());
    EXPECT_EQ(group->Children().size(), 1u);

    auto rest = group->RemoveAll();
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0]->GetParent(), nullptr);
    EXPECT_TRUE(group->Children().empty());
}

// Covers the three kinds of child, plain data, lettering and a nested group, since a copy that
// kept only the common part would lose glyphs or grandchildren.
TEST(EmbGroup, CopiesDeeply)
{
    auto lettering = std::make_unique<CEmbCompData>();
    Fill(*lettering, {0x0101, END}, 1);
    lettering->m_chars.resize(2);
    const BYTE glyph[] = {1, 2, 3};
    lettering->m_chars[0].SetGlyphData(glyph);
    lettering->m_arc = 4;
    ASSERT_TRUE(lettering->Validate());
    lettering->SetPosExact(-30, 5);

    auto inner = std::make_unique<CEmbGroup>();
    inner->AddChild(DataAt(7, 7));
    inner->UpdateExtents();

    auto src = std::make_unique<CEmbGroup>();
    src->AddChild(DataAt(100, 0, {0x0A0A, END}));
    src->AddChild(std::move(lettering));
    src->AddChild(std::move(inner));
    src->UpdateExtents();
    src->Rotate(10);

    CEmbGroup copy;
    ASSERT_TRUE(copy.Copy(*src));
    ASSERT_EQ(copy.Children().size(), 3u);
    EXPECT_EQ(copy.GetAngle(), 10);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(copy.Children()[i].get(), src->Children()[i].get());
        EXPECT_EQ(copy.Children()[i]->GetParent(), &copy);
        EXPECT_EQ(copy.Children()[i]->GetCenter(), src->Children()[i]->GetCenter());
        EXPECT_EQ(copy.Children()[i]->GetAngle(), src->Children()[i]->GetAngle());
    }
    // A null result here shows that plain data did not turn into lettering.
    EXPECT_EQ(copy.Children()[0]->AsData()->AsCompData(), nullptr);
    const CEmbCompData* letteringCopy = copy.Children()[1]->AsData()->AsCompData();
    ASSERT_NE(letteringCopy, nullptr);
    EXPECT_EQ(letteringCopy->m_arc, 4);
    ASSERT_EQ(letteringCopy->m_chars.size(), 2u);
    ASSERT_NE(copy.Children()[2]->AsGroup(), nullptr);
    EXPECT_EQ(copy.Children()[2]->AsGroup()->Children().size(), 1u);
    // The source was turned after its last update, so its rectangle is refreshed before the
    // comparison.
    src->UpdateExtents();
    EXPECT_EQ(copy.GetRect(), src->GetRect());

    src.reset(); // the copy owns everything it holds
    EXPECT_EQ(std::vector<BYTE>(letteringCopy->m_chars[0].GlyphData().begin(), letteringCopy->m_chars[0].GlyphData().end()),
        (std::vector<BYTE> {1, 2, 3}));
    EXPECT_EQ(copy.Children()[0]->AsData()->Words()[0], 0x0A0A);
}

TEST(EmbGroup, CopyOfAnEmptyGroupKeepsTheTransform)
{
    CEmbGroup src;
    src.SetPosExact(30, 40);
    src.SetAngle(20);
    // Turns the angle from 20 into 340, as it does for a single design.
    src.FlipH();
    CEmbGroup copy;
    copy.AddChild(DataAt(5, 5));
    ASSERT_TRUE(copy.Copy(src));
    EXPECT_TRUE(copy.Children().empty());
    EXPECT_EQ(copy.GetAngle(), 340);
    EXPECT_TRUE(copy.IsFlipH());
    // Angle and flip are taken over, but the position is not: without children there is nothing to
    // centre on, and the group ends at (0, 0) with empty extents.
    ExpectAt(copy, 0, 0);
    EXPECT_EQ(copy.GetExtents(), RECT {});
    EXPECT_TRUE(copy.Copy(copy));
}

// A failed copy is not rolled back. The child that cannot be copied is left out and the later ones
// are still added, so a caller has to check the result before using the group.
TEST(EmbGroup, CopyFailsWhenAChildCannotBeCopied)
{
    CEmbGroup src;
    src.AddChild(DataAt(1, 1));
    src.AddChild(std::make_unique<CEmbData>()); // no blocks: its copy fails
    src.AddChild(DataAt(2, 2));
    CEmbGroup copy;
    EXPECT_FALSE(copy.Copy(src));
    ASSERT_EQ(copy.Children().size(), 2u);
    ExpectAt(*copy.Children()[1], 2, 2);
}

TEST(EmbGroup, AllColoursLightOnlyWhenEveryChildIs)
{
    const auto light = [](double x) {
        auto data = DataAt(x, 0);
        data->Layers()[0].m_paletteIndex = 2; // White
        return data;
    };
    CEmbGroup empty;
    EXPECT_FALSE(empty.AreAllColorsLight());

    CEmbGroup group;
    group.AddChild(light(0));
    auto inner = std::make_unique<CEmbGroup>();
    inner->AddChild(light(1));
    // Ownership moves into the outer group next, and the raw pointer stays valid because the
    // object itself does not move.
    CEmbGroup* innerGroup = inner.get();
    group.AddChild(std::move(inner));
    EXPECT_TRUE(group.AreAllColorsLight());

    auto dark = light(2);
    dark->Layers()[0].m_paletteIndex = 12; // Blue
    // One dark design inside the nested group decides the answer for the outer one.
    innerGroup->AddChild(std::move(dark));
    EXPECT_FALSE(group.AreAllColorsLight());

    innerGroup->RemoveAll();
    EXPECT_FALSE(group.AreAllColorsLight()); // an empty nested group is not light
}
