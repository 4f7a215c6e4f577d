/*
 * Checks the svd+ format, which holds a flattened design for sewing followed by edit data with one
 * record for each node of the document. The tests build nodes, flatten them, save both through
 * CEmbFile, read the bytes back and recreate nodes with CreateNode, then flatten those again to
 * see that the same points are sewn. Damaged files come from the fixture writer. A bad main part
 * must fail the whole read, while bad edit data costs only the edit entries; when writing, a node
 * that cannot be packed refuses the save.
 */
#include "files/EditDesigns.h"

#include "model/files/EmbFile.h"
#include "system/ByteReader.h"
#include "system/FileRead.h"
#include "system/FileReplace.h"
#include "testing/DesignWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

using files_test::FixedTime;
using files_test::GroupWithEmptyLettering;
using files_test::Flatten;
using files_test::MakeDesign;
using files_test::PlacedDesign;
using files_test::PlacedGroup;
using files_test::Pointers;
using files_test::SewnPoints;
using files_test::WordsOf;
using testing_support::BuildEditDataBlock;
using testing_support::BuildSvdPlus;
using testing_support::BuildSvdStyleImage;
using testing_support::EditDataFixture;
using testing_support::FixtureColor;
using testing_support::SvdPlusFixture;

namespace {

// Owns the nodes and keeps their flattened design beside them. The two must match when saved, so
// flattened has to be made again after a change to nodes that is meant to reach the main part.
struct tagDocument {
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    CEmbData flattened;
};

// Has a scaled, turned and mirrored design, a group, and a design mirrored the other way, so that
// a lost or swapped placement field shows up. A failed ASSERT leaves only this helper; the calling
// test carries on.
void MakeDocument(tagDocument& doc)
{
    doc.nodes.push_back(PlacedDesign(100, -50, 150, 30, true, false));
    doc.nodes.push_back(PlacedGroup(0, true, 100));
    doc.nodes.push_back(PlacedDesign(-300, 0, 100, 0, false, true));
    ASSERT_TRUE(Flatten(Pointers(doc.nodes), doc.flattened));
}

std::vector<std::uint8_t> Save(const tagDocument& doc, int hoopCode = 27)
{
    CEmbFile file(EMB_FILE_SVD_PLUS);
    file.SetHoopCode(hoopCode);
    file.SetLocalTimeSource(FixedTime);
    std::vector<std::uint8_t> out;
    // These pointers are borrowed from doc, which must outlive the write.
    const auto nodes = Pointers(doc.nodes);
    EXPECT_TRUE(file.WriteDesign(out, doc.flattened, nodes));
    return out;
}

// A design of two blocks, one custom, and an edit-data block of one stitch record.
SvdPlusFixture SmallFile()
{
    SvdPlusFixture f;
    // The main part and the edit record carry different words, so a test can tell which of the two
    // it has read.
    f.blocks = {{3, 13}, {4, 13}};
    f.threads = {{1, FixtureColor(1, 2, 3, 10, 0, "SB")}};
    f.words = {0x0101, 0x0180, 0x0000, 0x0202, 0x1080};
    testing_support::StitchImageFixture image;
    image.words = {0x0303, 0x1080};
    EditDataFixture edit;
    // The record is placed at (40, -40) with scale 100, and its stitches are a complete svd-style
    // image of their own.
    edit.records = {{0, {}, 40, -40, 100, 0, 0, 0, 0, BuildSvdStyleImage(image)}};
    f.editData = BuildEditDataBlock(edit);
    return f;
}

} // namespace

TEST(SvdPlus, WritesTheMainPartBeforeTheEditData)
{
    CEmbData design;
    MakeDesign(design, {0x0101, 0x0180, 0x0000, 0x0202, 0x1080}, {3, 4});
    design.Layers()[0].m_custom = true;
    design.Layers()[0].m_customThread = FixtureColor(1, 2, 3, 5, 9001, "Thread");
    design.Validate();
    CEmbData node;
    ASSERT_TRUE(node.Copy(design));
    const CEmbNode* const nodes[] = {&node};
    CEmbFile file(EMB_FILE_SVD_PLUS);
    file.SetLocalTimeSource(FixedTime);
    file.SetHoopCode(41);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(file.WriteDesign(out, design, nodes));

    // 140 + 8K + 44n, then 5 words and 2 zero bytes.
    const std::uint32_t stitchOffset = 140 + 16 + 44;
    // With two blocks and one custom thread the words start at 200; 10 bytes of words and 2 zero
    // bytes put the edit data at 212.
    const std::uint32_t editOffset = stitchOffset + 10 + 2;
    platform::ByteReader in(out);
    EXPECT_EQ(in.readU32At(0), stitchOffset);
    EXPECT_EQ(in.readI32At(4), 1);
    EXPECT_EQ(in.readU8At(8), '2');
    EXPECT_EQ(in.readI32At(24), 2);
    EXPECT_EQ(in.readI32At(28), 5);
    EXPECT_EQ(in.readI32At(32), 41);
    EXPECT_EQ(in.readI32At(116), 3);
    EXPECT_EQ(in.readI32At(132), 1); // thread-info block
    EXPECT_EQ(in.readI32At(136), 0);
    // The 20 bytes that svd+ has beyond the svd tables lie between the thread records and the
    // words: a zero at 180, the signature at 184, the version at 192 and the edit offset at 196,
    // ending at 200.
    EXPECT_EQ(in.readU32At(120 + 16 + 44), 0u);
    const std::uint8_t sorvel[8] = {'S', 'O', 'R', 'V', 'E', 'L', 0, 0};
    const auto signature = in.bytesAt(124 + 16 + 44, 8);
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), sorvel));
    EXPECT_EQ(in.readU32At(132 + 16 + 44), 1u);
    EXPECT_EQ(in.readU32At(136 + 16 + 44), editOffset);
    EXPECT_EQ(in.readU16At(stitchOffset), 0x0101);
    EXPECT_EQ(in.readU16At(stitchOffset + 8), 0x1080);
    EXPECT_EQ(in.readU16At(stitchOffset + 10), 0);

    // The edit data: flags, one record of 36 bytes, the sum, and the svd-style image.
    EXPECT_EQ(in.readU32At(editOffset), 0u);
    EXPECT_EQ(in.readU32At(editOffset + 4), 1u);
    EXPECT_EQ(in.readU32At(editOffset + 8), 36u);
    // The record begins at editOffset + 16, right after four 32-bit fields, and its second field
    // is the size of the image.
    const std::uint32_t rawSize = in.readU32At(editOffset + 20);
    // 120 + 16 + 44 + 12 = 192 bytes. The embedded image repeats the block table and the custom
    // thread, so the node can be rebuilt without the main part.
    EXPECT_EQ(rawSize, 120u + 16 + 44 + 12);
    const auto raw = in.bytesAt(editOffset + 16 + 36, rawSize);
    std::uint32_t sum = 0;
    for (const std::uint8_t b : raw)
        sum += b;
    // The sum covers the bytes of the image but not the 36-byte record in front of it.
    EXPECT_EQ(in.readU32At(editOffset + 12), sum);
    // Nothing may follow the image: 212 + 16 + 36 + 192 = 456 bytes in all.
    EXPECT_EQ(out.size(), editOffset + 16 + 36 + rawSize);
    EXPECT_EQ(in.readI32At(editOffset + 16 + 36 + 4), 21); // the image's flags
}

TEST(SvdPlus, RoundTripKeepsPlacementColoursAndStitches)
{
    tagDocument doc;
    MakeDocument(doc);
    const std::vector<std::uint8_t> bytes = Save(doc);

    CEmbFile file(EMB_FILE_SVD_PLUS);
    CEmbData design;
    // One read fills both the design and the edit entries kept in file, which CreateNode draws on
    // below.
    ASSERT_TRUE(file.ReadMemory(bytes, design));
    EXPECT_EQ(file.GetHoopCode(), 27);
    EXPECT_EQ(WordsOf(design), WordsOf(doc.flattened));
    ASSERT_EQ(design.GetLayerCount(), doc.flattened.GetLayerCount());
    for (int i = 0; i < design.GetLayerCount(); ++i) {
        SCOPED_TRACE(i);
        const CLayerInfo& a = design.Layers()[std::size_t(i)];
        const CLayerInfo& b = doc.flattened.Layers()[std::size_t(i)];
        EXPECT_EQ(a.m_paletteIndex, b.m_paletteIndex);
        EXPECT_EQ(a.m_custom, b.m_custom);
        EXPECT_EQ(a.m_customThread, b.m_customThread);
    }

    // Three nodes went in and three entries come out; the group counts as one, whatever it holds.
    ASSERT_EQ(file.GetEditCount(), 3);
    std::vector<std::unique_ptr<CEmbNode>> opened;
    for (int i = 0; i < 3; ++i) {
        opened.push_back(file.CreateNode(i));
        ASSERT_TRUE(opened.back()) << i;
    }
    const CEmbData* first = opened[0]->AsData();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetCenter(), (POINT {100, -50}));
    EXPECT_EQ(first->GetScale(), 150);
    EXPECT_EQ(first->GetAngle(), 30);
    EXPECT_TRUE(first->IsFlipH());
    EXPECT_FALSE(first->IsFlipV());
    // The words are stored as they were before scaling and turning, and the placement lives in the
    // record. Applying it to the words as well would place the design twice when it is opened.
    EXPECT_EQ(WordsOf(*first), WordsOf(*doc.nodes[0]->AsData()));
    EXPECT_EQ(first->Layers()[1].m_customThread, doc.nodes[0]->AsData()->Layers()[1].m_customThread);
    EXPECT_EQ(first->GetExtents(), doc.nodes[0]->GetExtents());
    EXPECT_TRUE(opened[2]->AsData()->IsFlipV());
    // The document opens again with the same stitches.
    CEmbData again;
    ASSERT_TRUE(Flatten(Pointers(opened), again));
    // Compares the points that are sewn and not the words, since the group has come back as a
    // single design.
    EXPECT_EQ(SewnPoints(again), SewnPoints(doc.flattened));
}

TEST(SvdPlus, AGroupIsSavedAsOneDesignAndIsNotChangedBySaving)
{
    struct Case {
        int angle;
        int scale;
        int tolerance; // of the sewn points: the group's children were placed one by one
    };
    // At angle 0 and scale 100 nothing needs rounding, so the points must match exactly. The
    // turned and scaled cases may be one unit off, because the children were rounded one by one
    // and the saved design is rounded as a whole.
    for (const Case& c : {Case {0, 100, 0}, Case {90, 150, 1}, Case {33, 70, 1}}) {
        SCOPED_TRACE(c.angle);
        tagDocument doc;
        doc.nodes.push_back(PlacedGroup(c.angle, true, c.scale));
        ASSERT_TRUE(Flatten(Pointers(doc.nodes), doc.flattened));
        const CEmbGroup& group = *doc.nodes[0]->AsGroup();
        const int groupAngle = group.GetAngle();
        // Taken before Save, so that a save which moves the children, even for a moment, is caught
        // by the comparison below.
        std::vector<std::pair<double, double>> before;
        for (const auto& child : group.Children())
            before.emplace_back(child->GetX(), child->GetY());

        CEmbFile file(EMB_FILE_SVD_PLUS);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(Save(doc), design));

        std::vector<std::pair<double, double>> after;
        for (const auto& child : group.Children())
            after.emplace_back(child->GetX(), child->GetY());
        EXPECT_EQ(after, before); // exactly: no drift from turning there and back
        EXPECT_EQ(group.GetAngle(), groupAngle);
        EXPECT_EQ(group.GetScale(), c.scale);

        ASSERT_EQ(file.GetEditCount(), 1);
        // The entry is a plain stitch design: the division into children does not survive a save,
        // though the placement of the group as a whole does.
        EXPECT_EQ(file.EditData()[0].m_kind, EDIT_KIND_STITCH);
        const auto node = file.CreateNode(0);
        ASSERT_TRUE(node && node->AsData());
        EXPECT_EQ(node->GetCenter(), group.GetCenter());
        EXPECT_EQ(node->GetAngle(), groupAngle);
        EXPECT_EQ(node->IsFlipH(), group.IsFlipH());
        EXPECT_EQ(node->IsFlipV(), group.IsFlipV());
        EXPECT_EQ(node->GetScale(), c.scale);
        EXPECT_EQ(node->GetLayerCount(), group.GetLayerCount());

        const std::vector<const CEmbNode*> opened = {node.get()};
        CEmbData again;
        ASSERT_TRUE(Flatten(opened, again));
        const std::vector<POINT> want = SewnPoints(doc.flattened);
        const std::vector<POINT> got = SewnPoints(again);
        // Must stop the test on a mismatch, since the loop below indexes want by the length of
        // got.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, c.tolerance) << i;
            EXPECT_NEAR(got[i].y, want[i].y, c.tolerance) << i;
        }
    }
}

TEST(SvdPlus, AGroupSavesWithoutTheChildrenThatSewNothing)
{
    tagDocument doc;
    // The empty child adds nothing to the flattened design, so leaving it out of the edit data
    // must not change the sewn points.
    doc.nodes.push_back(GroupWithEmptyLettering());
    ASSERT_TRUE(Flatten(Pointers(doc.nodes), doc.flattened));
    CEmbFile file(EMB_FILE_SVD_PLUS);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(Save(doc), design));
    ASSERT_EQ(file.GetEditCount(), 1);
    const auto node = file.CreateNode(0);
    ASSERT_TRUE(node);
    const std::vector<const CEmbNode*> opened = {node.get()};
    CEmbData again;
    ASSERT_TRUE(Flatten(opened, again));
    EXPECT_EQ(SewnPoints(again), SewnPoints(doc.flattened));

    // A child that cannot be copied for another reason still fails the save.
    class CForeignNode : public CEmbNode {
    public:
        // A node of a kind the writer has no way to copy.
        CForeignNode() : CEmbNode(7) {}
    };
    // Added after flattening, so doc.flattened is still sound and the refusal can come only from
    // the node list.
    doc.nodes[0]->AsGroup()->AddChild(std::make_unique<CForeignNode>());
    CEmbFile refusing(EMB_FILE_SVD_PLUS);
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(refusing.WriteDesign(out, doc.flattened, Pointers(doc.nodes)));
}

TEST(SvdPlus, FailedEditDataLeavesTheOldFileWhole)
{
    tagDocument doc;
    MakeDocument(doc);
    const auto folder = testing_support::freshFolder("SvdPlusAtomic");
    const auto path = folder / "design.svd+";
    // Three bytes that are no design at all: if they are still there afterwards, the failed save
    // never replaced the file.
    const std::vector<std::uint8_t> old = {1, 2, 3};
    ASSERT_EQ(platform::replaceFile(path, old), platform::FileError::None);

    CEmbData unusable; // never validated: it cannot be packed
    std::vector<const CEmbNode*> nodes = Pointers(doc.nodes);
    // Placed last, behind three nodes that can be packed, so the failure comes with part of the
    // edit data already prepared.
    nodes.push_back(&unusable);
    // Four nodes with an unusable one, an empty list, and a list holding one null pointer. The
    // main design is sound in each case, so the refusal is due to the list.
    const std::vector<const CEmbNode*> cases[] = {nodes, {}, {nullptr}};
    for (const auto& list : cases) {
        SCOPED_TRACE(list.size());
        CEmbFile file(EMB_FILE_SVD_PLUS);
        // Starts with a byte in it, so the check for empty proves that a failed write clears the
        // caller's buffer and does not merely leave it alone.
        std::vector<std::uint8_t> out {9};
        EXPECT_FALSE(file.WriteDesign(out, doc.flattened, list));
        EXPECT_TRUE(out.empty());
        // No entry of the nodes packed before the failure may stay behind in the container.
        EXPECT_TRUE(file.EditEntries().empty());
        EXPECT_FALSE(file.WriteDesignFile(path, doc.flattened, list));
        std::vector<std::uint8_t> now;
        ASSERT_EQ(platform::readWholeFile(path, 1000, now), platform::FileError::None);
        EXPECT_EQ(now, old);
    }
    // Write (without nodes) never writes svd+.
    CEmbFile file(EMB_FILE_SVD_PLUS);
    std::vector<std::uint8_t> out;
    EXPECT_FALSE(file.Write(out, doc.flattened));
}

TEST(SvdPlus, ReadsAFileOfTheFixtureWriter)
{
    CEmbFile file(EMB_FILE_SVD_PLUS);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(BuildSvdPlus(SmallFile()), design));
    EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0101, 0x0180, 0x0000, 0x0202, 0x1080}));
    // The stored number is 0; a container made without a reader profile turns it into 9999, as the
    // editor profile does.
    EXPECT_EQ(design.Layers()[1].m_customThread.number, 9999);
    EXPECT_EQ(file.GetHoopCode(), 39);
    ASSERT_EQ(file.GetEditCount(), 1);
    const auto node = file.CreateNode(0);
    ASSERT_TRUE(node);
    EXPECT_EQ(WordsOf(*node->AsData()), (std::vector<WORD> {0x0303, 0x1080}));
    EXPECT_EQ(node->GetCenter(), (POINT {40, -40}));
}

TEST(SvdPlus, OptionalPartsFailQuietlyAndTheMainPartWithAnError)
{
    // reads tells whether the main part must open, and editCount how many edit entries must be
    // left. The cases with true and 0 are the quiet failures: the design opens, but without
    // editable nodes.
    struct Case {
        const char* name;
        void (*damage)(SvdPlusFixture&);
        bool reads;
        int editCount;
    };
    const Case cases[] = {
        {"sound", [](SvdPlusFixture&) {}, true, 1},
        {"another signature", [](SvdPlusFixture& f) { f.signature[6] = 'X'; }, true, 0},
        {"version 0", [](SvdPlusFixture& f) { f.version = 0; }, true, 0},
        {"edit offset 0", [](SvdPlusFixture& f) { f.editOffset = 0; }, true, 0},
        {"edit offset past the end", [](SvdPlusFixture& f) { f.editOffset = 0xFFFFFF00; }, true, 0},
        {"byte sum off by one",
            [](SvdPlusFixture& f) {
                // Offset 12 is the low byte of the stored sum. The cast lets 255 wrap to 0, which
                // still differs from the right value.
                f.editData[12] = std::uint8_t(f.editData[12] + 1);
            },
            true, 0},
        {"version 2 with an extension block",
            [](SvdPlusFixture& f) {
                // A newer version with an extension block of an unknown kind must still give its
                // edit entry.
                f.version = 2;
                f.extension = testing_support::BuildEnhanceBlock(
                    std::vector<testing_support::tagFixtureEnhanceBlock> {{5, {1, 2, 3, 4}, {}}});
            },
            true, 1},
        {"stitch offset below 140 + 8K", [](SvdPlusFixture& f) { f.stitchOffset = 155; }, false, 0},
        {"negative thread count", [](SvdPlusFixture& f) { f.threadCount = -1; }, false, 0},
        {"thread records past the end", [](SvdPlusFixture& f) { f.threadCount = 1000000; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built afresh for each case, so one damage does not carry over into the next. With its
        // two blocks the lowest stitch offset is 140 + 16 = 156, which makes 155 the first value
        // refused.
        SvdPlusFixture f = SmallFile();
        c.damage(f);
        CEmbFile file(EMB_FILE_SVD_PLUS);
        CEmbData design;
        EXPECT_EQ(file.ReadMemory(BuildSvdPlus(f), design), c.reads);
        EXPECT_EQ(file.GetEditCount(), c.editCount);
        // SmallFile has five words in its main part; a failed read must leave the design with
        // none.
        EXPECT_EQ(design.GetStitchCount(), c.reads ? 5 : 0);
    }
}
