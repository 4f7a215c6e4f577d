/*
 * Checks how CEmbFile writes EMB_FILE_SVP files and reads them back, including damaged ones.
 * SaveSvp is the shared writing path: it builds a small design, sets mark, clock, hoop, parameters
 * and an optional picture, then calls WriteDesign with the nodes to embed. The writer tests look
 * at single fields through ByteReader, or pass the bytes to ReadMemory and recreate the nodes with
 * CreateNode. The reader tests start from an SvpFixture, alter it and let BuildSvp produce the
 * bytes. Together they separate the main part, which must be sound, from optional parts that can
 * be dropped.
 */
#include "files/EditDesigns.h"

#include "model/files/EmbFile.h"
#include "system/ByteReader.h"
#include "testing/DesignWriter.h"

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
using testing_support::BuildCompactImage;
using testing_support::BuildEditDataBlock;
using testing_support::BuildPictureBlock;
using testing_support::BuildPictureParameterBlock;
using testing_support::BuildSvp;
using testing_support::EditDataFixture;
using testing_support::SvpFixture;

namespace {

// Five bytes, so the picture block needs padding: 16 + 5 = 21 is brought up to 24. The last byte
// is not zero, so a picture cut one byte short cannot be mistaken for padding.
constexpr std::uint8_t JPEG[5] = {0xFF, 0xD8, 0xFF, 0xD9, 0x42};

// No two fields share a value, so fields swapped between writing and reading show up. 0.1 has no
// exact binary form and survives an exact comparison only if the full double is stored.
tagPictureParameters SomeParameters()
{
    tagPictureParameters p;
    p.first = 7;
    p.second = 8;
    p.nx = 3;
    p.ny = 2;
    p.unitFlag = 1;
    p.editWidth = 300.5;
    p.editHeight = 200.25;
    p.singleWidth = 100.125;
    p.singleHeight = 0.1;
    return p;
}

// One design of one block (K 1, n 0, W 3): the stitch offset is 88, the words end at 94 and
// two zero bytes bring the main part to 96.
struct tagSvpCase {
    // A nonzero mark is written after the date stamp as '@' and the value. Of the marks tried
    // here, 3 brings an extension block with the picture parameters; 5 is stored without one.
    std::int32_t mark = 0;
    bool picture = false;
};

// design is filled for the caller, which can compare it with what is read back. The picture
// parameters are set whatever the mark is, so it is the writer that decides whether they reach the
// file.
std::vector<std::uint8_t> SaveSvp(const tagSvpCase& c, std::span<const CEmbNode* const> nodes, CEmbData& design)
{
    MakeDesign(design, {0x0101, 0x0202, 0x1080});
    design.SetDesignMark(c.mark);
    CEmbFile file(EMB_FILE_SVP);
    file.SetLocalTimeSource(FixedTime);
    file.SetHoopCode(12);
    file.SetPictureParameters(SomeParameters());
    if (c.picture)
        file.SetPicture(JPEG, -5, 6);
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(file.WriteDesign(out, design, nodes));
    return out;
}

bool SameParameters(const tagPictureParameters& a, const tagPictureParameters& b)
{
    return a.first == b.first && a.second == b.second && a.nx == b.nx && a.ny == b.ny && a.unitFlag == b.unitFlag
        && a.editWidth == b.editWidth && a.editHeight == b.editHeight && a.singleWidth == b.singleWidth
        && a.singleHeight == b.singleHeight;
}

} // namespace

TEST(Svp, WritesTheHeaderAndEachOptionalBlockAtTheOffsetItRecords)
{
    CEmbData node;
    MakeDesign(node, {0x0303, 0x1080});
    const CEmbNode* const nodes[] = {&node};
    struct Case {
        tagSvpCase svp;
        std::uint32_t extensionOffset;
        std::uint32_t pictureOffset;
        std::uint32_t editOffset;
    };
    // The extension block is 68 bytes; the picture block 16 + 5 and 3 zero bytes.
    const Case cases[] = {
        {{0, false}, 0, 0, 96},
        {{3, false}, 96, 0, 96 + 68},
        {{0, true}, 0, 96, 96 + 24},
        {{3, true}, 96, 96 + 68, 96 + 68 + 24},
        {{5, false}, 0, 0, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.svp.mark) + (c.svp.picture ? " with a picture" : ""));
        CEmbData design;
        const std::vector<std::uint8_t> out = SaveSvp(c.svp, nodes, design);
        platform::ByteReader in(out);
        EXPECT_EQ(in.readU32At(0), 88u);
        EXPECT_EQ(in.readU32At(4), 1u);
        EXPECT_EQ(in.readU32At(8), c.extensionOffset);
        EXPECT_EQ(in.readU32At(12), c.pictureOffset);
        EXPECT_EQ(in.readU8At(16), '2');
        EXPECT_EQ(in.readU8At(30), c.svp.mark ? '@' : 0);
        EXPECT_EQ(in.readU8At(31), c.svp.mark);
        EXPECT_EQ(in.readI32At(32), 1);
        EXPECT_EQ(in.readI32At(36), 3);
        EXPECT_EQ(in.readI32At(40), 12);
        EXPECT_EQ(in.readI32At(48), 3); // top: the design reaches 3 up and 3 right
        EXPECT_EQ(in.readI32At(68), 0); // no custom thread
        EXPECT_EQ(in.readU8At(72), 'S');
        EXPECT_EQ(in.readU32At(80), 1u); // version: edit data follows
        EXPECT_EQ(in.readU32At(84), c.editOffset);
        EXPECT_EQ(in.readU16At(88), 0x0101);
        EXPECT_EQ(in.readU16At(94), 0);
        if (c.extensionOffset) {
            const auto head = in.bytesAt(c.extensionOffset, 8);
            EXPECT_EQ(std::string(head.begin(), head.begin() + 7), "ENHANCE");
            EXPECT_EQ(head[7], 1);
            EXPECT_EQ(in.readU32At(c.extensionOffset + 8), 0u);
            // The payload is five 32-bit integers and four doubles, 20 + 32 = 52 bytes; the 16
            // bytes ahead of it make up the 68 of the block. The doubles therefore start at 16 +
            // 20 = 36.
            EXPECT_EQ(in.readU32At(c.extensionOffset + 12), 52u);
            EXPECT_EQ(in.readI32At(c.extensionOffset + 16), 7);
            EXPECT_EQ(in.readF64At(c.extensionOffset + 36), 300.5);
        }
        if (c.pictureOffset) {
            EXPECT_EQ(in.readU32At(c.pictureOffset), 0x00505653u); // "SVP" and a zero byte
            EXPECT_EQ(in.readU32At(c.pictureOffset + 4), 5u);
            EXPECT_EQ(in.readI32At(c.pictureOffset + 8), -5);
            EXPECT_EQ(in.readI32At(c.pictureOffset + 12), 6);
            // The picture begins at 16, so byte 20 is its fifth and last, and 21 to 23 are
            // padding.
            EXPECT_EQ(in.readU8At(c.pictureOffset + 20), 0x42);
            for (std::uint32_t i = 21; i < 24; ++i)
                EXPECT_EQ(in.readU8At(c.pictureOffset + i), 0) << i;
        }
        EXPECT_EQ(in.readU32At(c.editOffset + 4), 1u); // one record
        // The compact image of the node follows the record.
        EXPECT_EQ(in.readU32At(c.editOffset + 16 + 36), 36u + 8);
    }
}

TEST(Svp, RoundTripKeepsMarkParametersPictureAndNodes)
{
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    nodes.push_back(PlacedDesign(100, -50, 150, 30, true, false));
    nodes.push_back(PlacedGroup(0, false, 100));
    // The parameters depend on the mark and the picture does not, so the four cases check that
    // either one comes back without the other.
    for (const tagSvpCase c : {tagSvpCase {0, false}, tagSvpCase {3, false}, tagSvpCase {3, true}, tagSvpCase {0, true}}) {
        SCOPED_TRACE(std::to_string(c.mark) + (c.picture ? " with a picture" : ""));
        CEmbData design;
        const std::vector<std::uint8_t> bytes = SaveSvp(c, Pointers(nodes), design);
        CEmbFile file(EMB_FILE_SVP);
        CEmbData back;
        ASSERT_TRUE(file.ReadMemory(bytes, back));
        EXPECT_EQ(WordsOf(back), WordsOf(design));
        EXPECT_EQ(back.GetDesignMark(), c.mark);
        EXPECT_EQ(file.GetHoopCode(), 12);
        // Without mark 3 the parameters set by SaveSvp are not in the file, and the reader must
        // leave the defaults in place.
        EXPECT_EQ(SameParameters(file.GetPictureParameters(), c.mark == 3 ? SomeParameters() : tagPictureParameters {}),
            true);
        std::vector<std::uint8_t> picture;
        std::int32_t a = 0, b = 0;
        // GetPicture returns the number of picture bytes, 0 when there is none; a and b receive
        // the two numbers given to SetPicture.
        EXPECT_EQ(file.GetPicture(picture, a, b), c.picture ? 5u : 0u);
        if (c.picture) {
            EXPECT_EQ(picture, std::vector<std::uint8_t>(std::begin(JPEG), std::end(JPEG)));
            EXPECT_EQ(a, -5);
            EXPECT_EQ(b, 6);
        }
        ASSERT_EQ(file.GetEditCount(), 2);
        std::vector<std::unique_ptr<CEmbNode>> opened;
        for (int i = 0; i < 2; ++i)
            opened.push_back(file.CreateNode(i));
        // The checks below dereference both nodes, so the test has to stop here if one could not
        // be recreated.
        ASSERT_TRUE(opened[0] && opened[1]);
        EXPECT_EQ(opened[0]->GetCenter(), (POINT {100, -50}));
        EXPECT_EQ(opened[0]->GetScale(), 150);
        EXPECT_EQ(opened[0]->GetAngle(), 30);
        EXPECT_TRUE(opened[0]->IsFlipH());
        EXPECT_EQ(WordsOf(*opened[0]->AsData()), WordsOf(*nodes[0]->AsData()));
        // The group in second place is not compared field by field. Flattening both lists and
        // comparing the sewn points covers it, together with the combined placement of the two
        // nodes.
        CEmbData before, after;
        ASSERT_TRUE(Flatten(Pointers(nodes), before));
        ASSERT_TRUE(Flatten(Pointers(opened), after));
        EXPECT_EQ(SewnPoints(after), SewnPoints(before));
    }
}

TEST(Svp, AGroupWithAnEmptyLetteringKeepsTheEditData)
{
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    nodes.push_back(PlacedDesign(100, -50, 150, 30, true, false));
    nodes.push_back(GroupWithEmptyLettering());
    CEmbData design;
    CEmbFile file(EMB_FILE_SVP);
    CEmbData back;
    ASSERT_TRUE(file.ReadMemory(SaveSvp({}, Pointers(nodes), design), back));
    // An empty lettering in the group must not cost the file its edit data, so both nodes are
    // still counted and the flattened points stay the same.
    ASSERT_EQ(file.GetEditCount(), 2);
    std::vector<std::unique_ptr<CEmbNode>> opened;
    for (int i = 0; i < 2; ++i)
        opened.push_back(file.CreateNode(i));
    ASSERT_TRUE(opened[0] && opened[1]);
    CEmbData before, after;
    ASSERT_TRUE(Flatten(Pointers(nodes), before));
    ASSERT_TRUE(Flatten(Pointers(opened), after));
    EXPECT_EQ(SewnPoints(after), SewnPoints(before));
}

TEST(Svp, WithoutEditDataTheFileStaysValidWithVersionZero)
{
    // This node was given no stitches, so it cannot be embedded. A list holding just such a node
    // must give the same result as an empty list.
    CEmbData unusable;
    const CEmbNode* const broken[] = {&unusable};
    const std::span<const CEmbNode* const> lists[] = {{}, broken};
    for (const std::span<const CEmbNode* const> nodes : lists) {
        SCOPED_TRACE(nodes.size());
        CEmbData design;
        const std::vector<std::uint8_t> out = SaveSvp({3, true}, nodes, design);
        // The file ends right after the picture block, at 188 bytes, so no empty edit block is
        // appended.
        ASSERT_EQ(out.size(), 96u + 68 + 24);
        platform::ByteReader in(out);
        EXPECT_EQ(in.readU32At(80), 0u);
        EXPECT_EQ(in.readU32At(84), 0u);
        CEmbFile file(EMB_FILE_SVP);
        CEmbData back;
        ASSERT_TRUE(file.ReadMemory(out, back));
        EXPECT_EQ(file.GetEditCount(), 0);
        std::vector<std::uint8_t> picture;
        std::int32_t a = 0, b = 0;
        EXPECT_EQ(file.GetPicture(picture, a, b), 5u);
    }
    // Write is the same file without edit data.
    CEmbData design;
    MakeDesign(design, {0x0101, 0x0202, 0x1080});
    CEmbFile file(EMB_FILE_SVP);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(file.Write(out, design));
    EXPECT_EQ(out.size(), 96u);
}

TEST(Svp, ThePreviewReadsPictureParametersForMarkFiveToo)
{
    SvpFixture f;
    f.words = {0x0101, 0x0202, 0x1080};
    testing_support::tagFixturePictureParameters p;
    // The values follow the field order: nx is the third integer, 3, unitFlag the fifth, 1, and
    // singleHeight the fourth size, 40.
    p.integers = {1, 2, 3, 4, 1};
    p.sizes = {10, 20, 30, 40};
    f.extension = BuildPictureParameterBlock(p);
    // The same extension block is supplied for the three marks; mark and profile decide whether it
    // is read. Both profiles read it for mark 3, the preview alone for 5 and neither for 0. A
    // block that is not read leaves unitFlag at -1 and singleHeight at 0.
    for (const std::uint8_t mark : {0, 3, 5}) {
        f.designMark = mark;
        const std::vector<std::uint8_t> bytes = BuildSvp(f);
        for (const tagReaderProfile* profile : {&g_EditorReaderProfile, &g_PreviewReaderProfile}) {
            SCOPED_TRACE(std::to_string(mark) + (profile == &g_PreviewReaderProfile ? " preview" : " editor"));
            CEmbFile file(EMB_FILE_SVP, *profile);
            CEmbData design;
            ASSERT_TRUE(file.ReadMemory(bytes, design));
            EXPECT_EQ(design.GetDesignMark(), mark);
            const bool read = mark == 3 || (mark == 5 && profile == &g_PreviewReaderProfile);
            EXPECT_EQ(file.GetPictureParameters().unitFlag, read ? 1 : -1);
            EXPECT_EQ(file.GetPictureParameters().singleHeight, read ? 40.0 : 0.0);
        }
    }
    // The preview's oml files are read as svp.
    f.designMark = 5;
    // Mark 5 yields parameters under the preview profile, so nx = 3 shows that the oml type takes
    // the same path.
    CEmbFile oml(EMB_FILE_OML, g_PreviewReaderProfile);
    CEmbData design;
    ASSERT_TRUE(oml.ReadMemory(BuildSvp(f), design));
    EXPECT_EQ(oml.GetPictureParameters().nx, 3);
}

TEST(Svp, AFaultInAnOptionalPartDropsOnlyThatPart)
{
    EditDataFixture edit;
    testing_support::StitchImageFixture image;
    image.words = {0x0303, 0x1080};
    edit.records = {{0, {}, 0, 0, 100, 0, 0, 0, 0, BuildCompactImage(image)}};
    struct Case {
        const char* name;
        void (*damage)(SvpFixture&);
        bool parameters;
        bool picture;
        int editCount;
    };
    // Several offsets and sizes sit near the top of their range. For example, 0xFFFFFFF0 + 68
    // wraps round to 52 in 32 bits, which lies inside the file, so a bounds check on such a sum
    // would let it through. Another signature or version costs just the edit data, and a thread
    // count of -1 costs nothing.
    const Case cases[] = {
        {"sound", [](SvpFixture&) {}, true, true, 1},
        {"extension offset past the end", [](SvpFixture& f) { f.extensionOffset = 0xFFFFFFF0; }, false, true, 1},
        {"extension with another signature", [](SvpFixture& f) { f.extension[0] = 'X'; }, false, true, 1},
        {"parameters cut short",
            [](SvpFixture& f) {
                // Of the 68 bytes 40 remain: the 16 ahead of the payload, the five integers and
                // half of the first double. nx is still expected to be 0, so the parameters are
                // taken as a whole or not at all. Picture and edit data are removed because their
                // bytes would otherwise fill in for the missing ones.
                f.extension.resize(40);
                f.picture.clear();
                f.editData.clear();
            },
            false, false, 0},
        {"picture size past the end", [](SvpFixture& f) { f.picture = BuildPictureBlock(JPEG, 1, 2, 0xFFFFFFFF); },
            true, false, 1},
        {"picture of another signature", [](SvpFixture& f) { f.picture[1] = 'X'; }, true, false, 1},
        {"picture offset past the end", [](SvpFixture& f) { f.pictureOffset = 0x7FFFFFFF; }, true, false, 1},
        {"edit offset past the end", [](SvpFixture& f) { f.editOffset = 0xFFFFFFFF; }, true, true, 0},
        {"version 2", [](SvpFixture& f) { f.version = 2; }, true, true, 0},
        {"another signature", [](SvpFixture& f) { f.signature[0] = 's'; }, true, true, 0},
        {"negative thread count", [](SvpFixture& f) { f.threadCount = -1; }, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvpFixture f;
        f.designMark = 3;
        f.words = {0x0101, 0x0202, 0x1080};
        f.extension = BuildPictureParameterBlock({{1, 2, 3, 4, 1}, {5, 6, 7, 8}});
        f.picture = BuildPictureBlock(JPEG, 1, 2);
        f.editData = BuildEditDataBlock(edit);
        // The damage is done to the fixture before BuildSvp lays out the bytes, so it can change
        // sizes and override single header fields.
        c.damage(f);
        CEmbFile file(EMB_FILE_SVP);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(BuildSvp(f), design));
        EXPECT_EQ(WordsOf(design), (std::vector<WORD> {0x0101, 0x0202, 0x1080}));
        EXPECT_EQ(file.GetPictureParameters().unitFlag, c.parameters ? 1 : -1);
        EXPECT_EQ(file.GetPictureParameters().nx, c.parameters ? 3 : 0);
        std::vector<std::uint8_t> picture;
        std::int32_t a = 0, b = 0;
        EXPECT_EQ(file.GetPicture(picture, a, b), c.picture ? 5u : 0u);
        EXPECT_EQ(file.GetEditCount(), c.editCount);
    }
}

TEST(Svp, RefusesAMalformedMainPart)
{
    struct Case {
        const char* name;
        void (*damage)(SvpFixture&);
        std::size_t length; // 0: whole
    };
    // Several cases sit just past a limit. The fixed header is 60 bytes, hence the 59s; one block
    // needs a stitch offset of at least 80 + 8 = 88, hence 87. Two colours need 2 * 2 = 4 words
    // and there are three. The signature starts at 72 and the version at 80, so a cut at 76 falls
    // inside it. The last case lacks the end word 0x1080.
    const Case cases[] = {
        {"a short header", [](SvpFixture&) {}, 59},
        {"stitch offset below the header", [](SvpFixture& f) { f.stitchOffset = 59; }, 0},
        {"stitch offset past the end", [](SvpFixture& f) { f.stitchOffset = 0x7FFFFFF0; }, 0},
        {"no colour", [](SvpFixture& f) { f.colorCount = 0; }, 0},
        {"no word", [](SvpFixture& f) { f.wordCount = 0; }, 0},
        {"stitch offset below 80 + 8K", [](SvpFixture& f) { f.stitchOffset = 87; }, 0},
        {"fewer than two words per colour", [](SvpFixture& f) { f.colorCount = 2; }, 0},
        {"a file cut inside its signature", [](SvpFixture&) {}, 76},
        {"words that do not validate", [](SvpFixture& f) { f.words = {0x0101, 0x0202, 0x0303}; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvpFixture f;
        f.words = {0x0101, 0x0202, 0x1080};
        c.damage(f);
        std::vector<std::uint8_t> bytes = BuildSvp(f);
        // The cut comes after building, so the header still describes the full file.
        if (c.length)
            bytes.resize(c.length);
        CEmbFile file(EMB_FILE_SVP);
        CEmbData design;
        EXPECT_FALSE(file.ReadMemory(bytes, design));
        // A refused read must leave the target without stitches, even when the fault only shows
        // once the words are validated.
        EXPECT_EQ(design.GetStitchCount(), 0);
    }
}
