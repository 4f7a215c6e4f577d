/*
 * Checks that lettering saved as edit data comes back as an editable lettering object. The full
 * round trip goes from MakeLettering through Flatten, WriteDesign, ReadMemory and CreateNode; then
 * ExpectSameLettering compares the objects, and a second Flatten compares what is sewn. Other
 * tests skip the file and hand a built record to CreateNode through NodeOfRecord, to see which
 * records are refused and how parameters are limited. The last test saves a group and checks that
 * the lettering inside is left as it was.
 */
#include "files/EditDesigns.h"

#include "model/files/EmbFile.h"
#include "model/lettering/EmbCompData.h"
#include "stitchfont/GlyphBuilder.h"
#include "system/ByteReader.h"
#include "testing/DesignWriter.h"

#include <cmath>
#include <gtest/gtest.h>

using files_test::FixedTime;
using files_test::Flatten;
using files_test::PlacedDesign;
using files_test::Pointers;
using files_test::SewnPoints;
using files_test::WordsOf;
using testing_support::BuildEditDataBlock;
using testing_support::BuildLetteringRecord;
using testing_support::FixtureColor;
using testing_support::LetteringFixture;
using testing_support::tagFixtureEditRecord;

namespace {

// The cases below fill this struct by position, so the order of the fields matters.
// {LETTERING_KIND_TEXT, 0, 4, 5, 30, 150, 40, true, true} means line mode 0, four characters, arc
// 5, spacing 30, scale 150, angle 40, mirrored, custom thread. A new field belongs at the end.
struct tagLetters {
    int kind = LETTERING_KIND_TEXT;
    int lineMode = 0;
    int count = 3;
    int arc = 0;
    int spacing = 0;
    int scale = 100;
    int angle = 0;
    bool flipV = false;
    bool custom = false;
};

// A lettering object made as the text controls make one: characters, parameters, stitches,
// then its placement.
std::unique_ptr<CEmbCompData> MakeLettering(const tagLetters& l)
{
    auto d = std::make_unique<CEmbCompData>();
    const std::vector<std::uint8_t> glyph = stitchfont::satinLetter().bytes();
    for (int i = 0; i < l.count; ++i) {
        CEmbCompChar c;
        // The gaps are 10, 15, 20 and so on, so characters that come back in the wrong order are
        // noticed.
        c.m_extraGap = 10 + 5 * i;
        // The condition is (i == 0 && l.lineMode): with a line mode the first character gets 150,
        // and the others stay at 100.
        c.m_sizeFactor = i == 0 && l.lineMode ? 150 : 100;
        c.SetGlyphData(glyph);
        d->m_chars.push_back(c);
    }
    d->m_kind = l.kind;
    d->m_lineMode = l.lineMode;
    d->m_spacing = l.spacing;
    if (l.custom) {
        d->m_paletteIndex = LETTERING_PALETTE_CUSTOM;
        d->m_customThread = FixtureColor(200, 100, 50, 7, 1234, "Amber");
    } else {
        d->m_paletteIndex = 9;
    }
    // Expand works from the characters and parameters, so they must be set by now. The check is an
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(d->Expand());
    d->RemoveSeparators();
    d->Recenter();
    // Arc 0 keeps the straight layout that Expand made. Otherwise the spacing is handed over again
    // with the arc, since both go through one call.
    if (l.arc != 0)
        d->SetArcSpacing(l.arc, l.spacing);
    d->SetPos(-120, 240);
    d->SetScale(l.scale);
    if (l.flipV)
        d->FlipV();
    d->SetAngle(l.angle);
    d->UpdateExtents();
    return d;
}

// The numbers are compared exactly, doubles included, so the file must keep them without rounding.
// A failed ASSERT leaves this helper alone, and the calling test carries on.
void ExpectSameLettering(const CEmbCompData& a, const CEmbCompData& b)
{
    EXPECT_EQ(a.m_kind, b.m_kind);
    EXPECT_EQ(a.m_lineMode, b.m_lineMode);
    EXPECT_EQ(a.m_arc, b.m_arc);
    EXPECT_EQ(a.m_layoutId, b.m_layoutId);
    EXPECT_EQ(a.m_savedLayoutId, b.m_savedLayoutId);
    EXPECT_EQ(a.m_arcRadius, b.m_arcRadius);
    EXPECT_EQ(a.m_startAngle, b.m_startAngle);
    EXPECT_EQ(a.m_xScale, b.m_xScale);
    EXPECT_EQ(a.m_spacing, b.m_spacing);
    EXPECT_EQ(a.m_paletteIndex, b.m_paletteIndex);
    EXPECT_EQ(a.m_customThread, b.m_customThread);
    // Must stop here on a mismatch, because the loop below indexes both lists by the size of the
    // first.
    ASSERT_EQ(a.m_chars.size(), b.m_chars.size());
    for (std::size_t i = 0; i < a.m_chars.size(); ++i) {
        EXPECT_EQ(a.m_chars[i].m_extraGap, b.m_chars[i].m_extraGap);
        EXPECT_EQ(a.m_chars[i].m_sizeFactor, b.m_chars[i].m_sizeFactor);
        EXPECT_TRUE(std::ranges::equal(a.m_chars[i].GlyphData(), b.m_chars[i].GlyphData()));
    }
    EXPECT_EQ(a.GetCenter(), b.GetCenter());
    EXPECT_EQ(a.GetScale(), b.GetScale());
    EXPECT_EQ(a.GetAngle(), b.GetAngle());
    EXPECT_EQ(a.IsFlipV(), b.IsFlipV());
    EXPECT_EQ(WordsOf(a), WordsOf(b));
    ASSERT_EQ(a.GetLayerCount(), b.GetLayerCount());
    EXPECT_EQ(a.Layers()[0].m_paletteIndex, b.Layers()[0].m_paletteIndex);
    EXPECT_EQ(a.Layers()[0].m_blockType, b.Layers()[0].m_blockType);
}

// A record of one character whose glyph the engine can lay out, with changes.
std::vector<std::uint8_t> OneLetterRecord(void (*change)(LetteringFixture&))
{
    // Starts from a record that lays out and applies the change before building. The change is a
    // plain function pointer, so the lambdas passed in cannot capture anything.
    LetteringFixture f;
    f.chars = {{10, 100, stitchfont::satinLetter().bytes(), {}}};
    change(f);
    return BuildLetteringRecord(f);
}

// Makes a node from a raw record without reading a file, by filling the single edit entry by hand.
// Scale and position come from the entry, not from the record. The container is gone when this
// returns, so the node must not depend on it.
std::unique_ptr<CEmbNode> NodeOfRecord(std::vector<std::uint8_t> raw, int scale = 100,
    const tagReaderProfile& profile = g_EditorReaderProfile)
{
    CEmbFile file(EMB_FILE_SVD_PLUS, profile);
    EXPECT_TRUE(file.AllocEditData(1));
    CEmbEditData& e = file.EditEntries()[0];
    e.m_kind = EDIT_KIND_LETTER;
    e.m_scale = scale;
    e.m_x = 40;
    e.m_y = 50;
    e.m_raw = std::move(raw);
    // Taken from e.m_raw because raw has been moved from and its size can no longer be relied on.
    e.m_rawSize = std::uint32_t(e.m_raw.size());
    file.SetEditCount(1);
    return file.CreateNode(0);
}

} // namespace

TEST(LetteringEditData, LetteringAndMonogramsOpenAgainAsTheSameObjects)
{
    struct Case {
        const char* name;
        tagLetters letters;
    };
    const Case cases[] = {
        {"typed lettering", {}},
        {"typed lettering on an arc, scaled and turned", {LETTERING_KIND_TEXT, 0, 4, 5, 30, 150, 40, true, true}},
        {"typed lettering inside an arc", {LETTERING_KIND_TEXT, 0, 3, -2, 0, 100, 0, false, false}},
        {"two-letter monogram", {LETTERING_KIND_TWO_LETTERS, 1, 3, 0, 0, 100, 0, false, false}},
        {"three-letter monogram", {LETTERING_KIND_THREE_LETTERS, 1, 4, 0, 0, 80, 350, false, true}},
        {"kind 3", {LETTERING_KIND_BLOCK_TYPE_17, 0, 2, 0, 0, 100, 0, false, false}},
    };
    for (const int type : {EMB_FILE_SVD_PLUS, EMB_FILE_SVP}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (type == EMB_FILE_SVP ? " in svp" : " in svd+"));
            std::vector<std::unique_ptr<CEmbNode>> nodes;
            nodes.push_back(MakeLettering(c.letters));
            // A plain design beside the lettering shows that both kinds keep their order. It is
            // unscaled, unturned and not mirrored, so it adds nothing to the flags checked below.
            nodes.push_back(PlacedDesign(300, 300, 100, 0, false, false));
            CEmbData flattened;
            ASSERT_TRUE(Flatten(Pointers(nodes), flattened));
            CEmbFile writer(type);
            writer.SetLocalTimeSource(FixedTime);
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(writer.WriteDesign(bytes, flattened, Pointers(nodes)));

            CEmbFile file(type);
            CEmbData design;
            ASSERT_TRUE(file.ReadMemory(bytes, design));
            ASSERT_EQ(file.GetEditCount(), 2);
            EXPECT_EQ(file.EditData()[0].m_kind, EDIT_KIND_LETTER);
            const auto node = file.CreateNode(0);
            ASSERT_TRUE(node && node->AsData() && node->AsData()->AsCompData());
            ExpectSameLettering(*node->AsData()->AsCompData(), *nodes[0]->AsData()->AsCompData());
            const auto second = file.CreateNode(1);
            CEmbData again;
            // Both reopened nodes are flattened again, and the needle positions compared rather
            // than the words, because jumps may be split differently.
            ASSERT_TRUE(Flatten({node.get(), second.get()}, again));
            EXPECT_EQ(SewnPoints(again), SewnPoints(flattened));
            if (type == EMB_FILE_SVD_PLUS) {
                // The head's flags gather the placements; an arc layout sets bit 16.
                platform::ByteReader in(bytes);
                // Three steps: the number at 0 is a position, the four bytes before that position
                // hold the start of the edit block, and the block begins with the flags. If 0 held
                // 500, the block's start would be read at 496.
                const std::uint32_t flags = in.readU32At(in.readU32At(in.readU32At(0) - 4));
                const tagLetters& l = c.letters;
                // The lettering on an arc with scale 150, angle 40 and a vertical flip gives
                // 1+2+8+16 = 27. The three-letter monogram with scale 80 and angle 350 gives 3,
                // and the unchanged one gives 0.
                EXPECT_EQ(flags, (l.scale != 100 ? 1u : 0u) | (l.angle != 0 ? 2u : 0u) | (l.flipV ? 8u : 0u)
                        | (l.arc != 0 ? 16u : 0u));
            }
        }
    }
}

TEST(LetteringEditData, ARecordTheEngineCannotLayOutGivesNoNode)
{
    struct Case {
        const char* name;
        void (*change)(LetteringFixture&);
        int scale;
    };
    // NaN compares false with everything, so a check of the form "below the minimum or above the
    // maximum" lets it through; it needs a test of its own. The scale of 2000000000 still fits an
    // int, but almost any product with it does not.
    const Case cases[] = {
        {"a layout code outside 1..48", [](LetteringFixture& f) { f.layoutId = 99; }, 100},
        {"no base line direction", [](LetteringFixture& f) { f.directionX = 0; }, 100},
        {"a satin spacing of 0", [](LetteringFixture& f) { f.satinSpacing = 0; }, 100},
        {"a gap factor that is not a number", [](LetteringFixture& f) { f.gapFactor = std::nan(""); }, 100},
        {"a glyph without data", [](LetteringFixture& f) { f.chars[0].glyph.clear(); }, 100},
        {"a glyph cut short", [](LetteringFixture& f) { f.chars[0].glyph.resize(20); }, 100},
        {"a huge scale", [](LetteringFixture&) {}, 2000000000},
        {"a scale of 0", [](LetteringFixture&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NodeOfRecord(OneLetterRecord(c.change), c.scale), nullptr);
    }
    // The unchanged record does give a node, so each refusal above comes from the one thing its
    // case changed.
    EXPECT_NE(NodeOfRecord(OneLetterRecord([](LetteringFixture&) {})), nullptr);
}

TEST(LetteringEditData, ParametersAreClampedAsTheSettersClampThem)
{
    const auto node = NodeOfRecord(OneLetterRecord([](LetteringFixture& f) {
        // Out-of-range values do not refuse the record: a spacing of 250 becomes 200, and palette
        // index 99 becomes 0.
        f.spacing = 250;
        f.paletteIndex = 99;
    }));
    ASSERT_TRUE(node);
    const CEmbCompData& l = *node->AsData()->AsCompData();
    EXPECT_EQ(l.m_spacing, 200);
    EXPECT_EQ(l.m_paletteIndex, 0);
    EXPECT_EQ(node->GetCenter(), (POINT {40, 50}));
    EXPECT_EQ(l.GetLayerCount(), 1);

    const auto sb = [](LetteringFixture& f) {
        f.paletteIndex = -1;
        f.customThread = FixtureColor(1, 2, 3, 10, 0, "SB");
    };
    const auto editor = NodeOfRecord(OneLetterRecord(sb));
    const auto preview = NodeOfRecord(OneLetterRecord(sb), 100, g_PreviewReaderProfile);
    ASSERT_TRUE(editor && preview);
    EXPECT_EQ(editor->AsData()->AsCompData()->m_customThread.number, 9999);
    // The number rule has to reach the layer's copy of the thread as well as the lettering's own,
    // or the two would disagree.
    EXPECT_EQ(editor->AsData()->Layers()[0].m_customThread.number, 9999);
    EXPECT_EQ(preview->AsData()->AsCompData()->m_customThread.number, 0);
}

TEST(LetteringEditData, SavingAGroupDoesNotRegenerateItsLettering)
{
    auto group = std::make_unique<CEmbGroup>();
    group->AddChild(MakeLettering({}));
    group->AddChild(PlacedDesign(300, 0, 100, 0, false, false));
    group->UpdateExtents();
    // The group passes its scale down to its children, so the lettering already stands at 150,
    // with m_xScale 1.5, before anything is saved.
    group->SetScale(150);
    group->Rotate(20);
    group->UpdateExtents();
    const CEmbCompData& lettering = *group->Children()[0]->AsData()->AsCompData();
    // A copy, since lettering refers to the live object and would otherwise be compared with
    // itself after the save.
    const std::vector<WORD> words = WordsOf(lettering);
    const double x = lettering.GetX();
    const double y = lettering.GetY();

    const CEmbNode* const nodes[] = {group.get()};
    CEmbData flattened;
    ASSERT_TRUE(Flatten({group.get()}, flattened));
    CEmbFile file(EMB_FILE_SVD_PLUS);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(file.WriteDesign(bytes, flattened, nodes));
    EXPECT_EQ(WordsOf(lettering), words);
    // Compared as unrounded doubles, so even a save that moved the lettering and put it back with
    // a small error would be noticed.
    EXPECT_EQ(lettering.GetX(), x);
    EXPECT_EQ(lettering.GetY(), y);
    EXPECT_EQ(lettering.GetScale(), 150);
    EXPECT_EQ(lettering.m_xScale, 1.5);

    CEmbFile back(EMB_FILE_SVD_PLUS);
    CEmbData design;
    ASSERT_TRUE(back.ReadMemory(bytes, design));
    const auto node = back.CreateNode(0);
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->AsData()->IsCompData()); // a group is saved as one stitch design
    // The group's own scale and angle are stored as the placement of that one design, and are not
    // lost in its stitches.
    EXPECT_EQ(node->GetScale(), 150);
    EXPECT_EQ(node->GetAngle(), 20);
}
