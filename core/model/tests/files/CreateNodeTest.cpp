/*
 * Tests how CEmbFile::CreateNode turns a stored edit entry into a placed design node, and when it
 * gives null instead. The first three tests put entries straight into a CEmbFile with Fill, so
 * placement, kind, index and container type can be varied without a file around them. The last two
 * read a whole svd or svd+ file from memory first, so there the entries come from the reader.
 * Corner supplies a lopsided design whose unequal reach shows which way a turn or a mirror went.
 */
#include "files/TestDesigns.h"

#include "model/files/EmbFile.h"
#include "model/stitch/EmbData.h"
#include "testing/DesignWriter.h"

#include <gtest/gtest.h>
#include <limits>

using files_test::WordsOf;
using testing_support::BuildCompactImage;
using testing_support::BuildEditDataBlock;
using testing_support::BuildEnhanceBlock;
using testing_support::BuildSvd;
using testing_support::BuildSvdPlus;
using testing_support::BuildSvdStyleImage;
using testing_support::EditDataFixture;
using testing_support::StitchImageFixture;
using testing_support::SvdFixture;
using testing_support::SvdPlusFixture;
using testing_support::tagFixtureEditRecord;
using testing_support::tagFixtureEnhanceBlock;

namespace {

// A container of the type holding the entries as a reader leaves them.
void Fill(CEmbFile& file, const std::vector<tagFixtureEditRecord>& records)
{
    // The entries must be allocated before EditEntries is indexed. A failed ASSERT_TRUE returns
    // from Fill alone, and the calling test goes on.
    ASSERT_TRUE(file.AllocEditData(int(records.size())));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const tagFixtureEditRecord& r = records[i];
        CEmbEditData& e = file.EditEntries()[i];
        e.m_kind = r.kind;
        e.m_x = r.x;
        e.m_y = r.y;
        e.m_scale = r.scale;
        e.m_angle = r.angle;
        e.m_flipH = r.flipH;
        e.m_flipV = r.flipV;
        e.m_raw = r.raw;
        // Taken from the vector, so the size and the bytes agree in the entries made here.
        e.m_rawSize = std::uint32_t(r.raw.size());
    }
    file.SetEditCount(int(records.size()));
}

// A design reaching 10 right and 20 up of its centre.
StitchImageFixture Corner()
{
    StitchImageFixture image;
    // The needle goes to (10, 0), then to (10, 20), and 0x1080 ends the design. As left, top,
    // right, bottom the extents are therefore 0, 20, 10, 0.
    image.words = {MakeMove(10, 0), MakeMove(0, 20), 0x1080};
    return image;
}

} // namespace

TEST(CreateNode, AppliesThePlacementInItsOrder)
{
    struct Case {
        int scale;
        int angle;
        BOOL flipH;
        BOOL flipV;
        // The angle wrapped to a value from 0 up: -90 gives 270. The smallest int is -5965233 *
        // 360 + 232, so it gives 232; negating it first would overflow.
        int wantAngle;
        // Distances from the centre, not coordinates. A turn of 90 takes the 20 up to 20 right and
        // the 10 right to 10 below, which gives {0, 0, 20, 10}. Left empty where the extents are
        // not compared.
        RECT wantExtents;
    };
    // The mirrors come before the angle: a mirror of angle 0 stays 0, so the stored angle is
    // the node's angle whatever its mirrors.
    const Case cases[] = {
        {100, 0, FALSE, FALSE, 0, {0, 20, 10, 0}},
        {200, 0, FALSE, FALSE, 0, {0, 40, 20, 0}},
        {100, 90, FALSE, FALSE, 90, {0, 0, 20, 10}},
        {100, 30, FALSE, TRUE, 30, {}},
        {100, 30, TRUE, TRUE, 30, {}},
        {100, 0, TRUE, FALSE, 0, {10, 20, 0, 0}},
        {100, -90, FALSE, FALSE, 270, {20, 10, 0, 0}},
        {100, std::numeric_limits<int>::min(), FALSE, FALSE, 232, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        CEmbFile file(EMB_FILE_SVD_PLUS);
        Fill(file, {{0, {}, 25, -7, c.scale, c.angle, c.flipH, c.flipV, 0, BuildSvdStyleImage(Corner())}});
        const auto node = file.CreateNode(0);
        ASSERT_TRUE(node);
        // The centre stays as stored under each scale, turn and mirror of the table.
        EXPECT_EQ(node->GetCenter(), (POINT {25, -7}));
        EXPECT_EQ(node->GetScale(), c.scale);
        EXPECT_EQ(node->GetAngle(), c.wantAngle);
        EXPECT_EQ(node->IsFlipH(), c.flipH);
        EXPECT_EQ(node->IsFlipV(), c.flipV);
        // The extents must be up to date when CreateNode returns, without a recalculation by the
        // caller.
        EXPECT_FALSE(node->IsExtentsDirty());
        if (c.wantExtents != RECT {}) {
            EXPECT_EQ(node->GetExtents(), c.wantExtents);
        }
    }
}

TEST(CreateNode, AnEntryWithoutASizeOrOfAnotherKindGivesNoNode)
{
    // A scale of 100 is the design's own size. Zero leaves no size, and a negative scale is
    // refused rather than taken as a mirror.
    for (const int scale : {0, -100, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(scale);
        CEmbFile file(EMB_FILE_SVD_PLUS);
        Fill(file, {{0, {}, 0, 0, scale, 0, 0, 0, 0, BuildSvdStyleImage(Corner())}});
        EXPECT_EQ(file.CreateNode(0), nullptr);
    }
    CEmbFile file(EMB_FILE_SVD_PLUS);
    const int huge = std::numeric_limits<int>::max();
    // Each entry fails or passes for one reason: the first has a good image but kind 2, the second
    // sits at the limits of int, the third holds the other image form.
    Fill(file, {{2, {}, 0, 0, 100, 0, 0, 0, 0, BuildSvdStyleImage(Corner())},
                   {0, {}, huge, -huge, huge, 0, 0, 0, 0, BuildSvdStyleImage(Corner())},
                   {0, {}, 0, 0, 100, 0, 0, 0, 0, BuildCompactImage(Corner())}});
    EXPECT_EQ(file.CreateNode(0), nullptr);
    // Huge placements are kept as they are: the document refuses what leaves the hoop.
    const auto far = file.CreateNode(1);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->GetCenter(), (POINT {huge, -huge}));
    // The centre is already at the largest int, so adding the right extent must stop there instead
    // of wrapping to a negative edge.
    EXPECT_EQ(far->GetRect().right, huge);
    // A compact image in a svd+ file does not decode as a svd-style one.
    EXPECT_EQ(file.CreateNode(2), nullptr);
    // One before the first entry, one past the last of the three, and far outside: each gives
    // null.
    for (const int index : {-1, 3, std::numeric_limits<int>::max()})
        EXPECT_EQ(file.CreateNode(index), nullptr) << index;
}

TEST(CreateNode, EachFileTypeDecodesItsOwnImages)
{
    struct Case {
        int type;
        int hoopCode;
        bool compact;
        bool makes;
    };
    // The container type picks the decoder, and for svd the hoop code decides as well: the same
    // image makes a node under code 5 and none under 39. Dst and svb make none, even with the code
    // and the image that svd accepts.
    const Case cases[] = {
        {EMB_FILE_SVD_PLUS, 39, false, true},
        {EMB_FILE_SVP, 39, true, true},
        {EMB_FILE_SVD, 5, false, true},
        {EMB_FILE_SVD, 39, false, false},
        {EMB_FILE_DST, 5, false, false},
        {EMB_FILE_SVB, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CEmbFile file(c.type);
        file.SetHoopCode(c.hoopCode);
        const std::vector<std::uint8_t> raw = c.compact ? BuildCompactImage(Corner()) : BuildSvdStyleImage(Corner());
        Fill(file, {{0, {}, 0, 0, 100, 0, 0, 0, 0, raw}});
        const auto node = file.CreateNode(0);
        EXPECT_EQ(node != nullptr, c.makes);
        if (node) {
            // Both image forms must come back as the same three words.
            EXPECT_EQ(WordsOf(*node->AsData()), (std::vector<WORD> {MakeMove(10, 0), MakeMove(0, 20), 0x1080}));
        }
    }
}

TEST(CreateNode, ASvdOfHoopCodeFiveGivesItsTwoEmbeddedDesigns)
{
    SvdFixture f;
    f.hoopCode = 5;
    // These stitches differ from those of Corner, so a node with Corner's words cannot have been
    // made from the file's main design.
    f.words = {0x0101, 0x0202, 0x1080};
    StitchImageFixture lower = Corner();
    // Only the lower design gets a palette row and a custom thread, so the checks on its layer 0
    // would fail if the two designs were swapped.
    lower.blocks = {{7, 13}};
    lower.threads = {{0, testing_support::FixtureColor(1, 2, 3, 10, 0, "SB")}};
    // Blocks 1 and 2 carry the upper and the lower design. Block 9 between them is no embedded
    // design and must be passed over, so three blocks give two entries.
    f.extension = BuildEnhanceBlock(std::vector<tagFixtureEnhanceBlock> {
        {1, BuildSvdStyleImage(Corner()), {}}, {9, {1, 2, 3, 4}, {}}, {2, BuildSvdStyleImage(lower), {}}});
    CEmbFile file;
    file.SetFileType(EMB_FILE_SVD);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
    ASSERT_EQ(file.GetEditCount(), 2);
    const auto upper = file.CreateNode(0);
    const auto bottom = file.CreateNode(1);
    ASSERT_TRUE(upper && bottom);
    // The images hold no placement; the centre follows from the block, 400 up for block 1 and 400
    // down for block 2.
    EXPECT_EQ(upper->GetCenter(), (POINT {0, 400}));
    EXPECT_EQ(bottom->GetCenter(), (POINT {0, -400}));
    EXPECT_EQ(WordsOf(*upper->AsData()), (std::vector<WORD> {MakeMove(10, 0), MakeMove(0, 20), 0x1080}));
    EXPECT_EQ(bottom->AsData()->Layers()[0].m_paletteIndex, 7);
    EXPECT_EQ(bottom->AsData()->Layers()[0].m_customThread.number, 9999);
    EXPECT_EQ(upper->GetExtents(), (RECT {0, 20, 10, 0}));
}

TEST(CreateNode, ReadsTheNodesOfAWholeSvdPlusFile)
{
    EditDataFixture edit;
    // The three bytes of the middle record are no image. The file still reads with all three
    // entries, so the damage shows only once CreateNode decodes that entry.
    edit.records = {{0, {}, 100, 200, 100, 0, 0, 0, 0, BuildSvdStyleImage(Corner())},
        {0, {}, -5, -6, 100, 0, 0, 0, 0, {1, 2, 3}}, {0, {}, 0, 0, 100, 0, 0, 0, 0, BuildSvdStyleImage(Corner())}};
    SvdPlusFixture f;
    f.words = {0x0101, 0x1080};
    f.editData = BuildEditDataBlock(edit);
    CEmbFile file(EMB_FILE_SVD_PLUS);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(BuildSvdPlus(f), design));
    ASSERT_EQ(file.GetEditCount(), 3);
    EXPECT_TRUE(file.CreateNode(0));
    EXPECT_FALSE(file.CreateNode(1)); // a damaged image gives no node; the others still do
    EXPECT_TRUE(file.CreateNode(2));
}
