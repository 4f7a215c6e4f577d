// Writes the seed corpora of the svd+, svp and CreateNode fuzz targets, as FuzzSeeds.Write does
// for the others:
//   FUZZ_CORPUS_DIR=fuzz/corpus core-model-tests --gtest_also_run_disabled_tests --gtest_filter='FuzzSeeds.*'

#include "files/EditDesigns.h"

#include "model/files/EmbFile.h"
#include "model/lettering/EmbCompData.h"
#include "stitchfont/GlyphBuilder.h"
#include "system/ByteWriter.h"
#include "system/FileReplace.h"
#include "testing/DesignWriter.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace testing_support;
using stitchfont::satinLetter;

namespace {

// One corpus file. The name is its file name inside the folder given to WriteSeeds, so it has to
// be unique within its list.
struct tagSeed {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

// Builds a lettering node from count copies of one glyph. The characters, the kind and the line
// mode are in place before Expand runs, and the position is set last, on the finished lettering.
std::unique_ptr<CEmbCompData> Lettering(int kind, int count)
{
    auto d = std::make_unique<CEmbCompData>();
    for (int i = 0; i < count; ++i) {
        CEmbCompChar c;
        c.SetGlyphData(satinLetter().bytes());
        d->m_chars.push_back(c);
    }
    d->m_kind = kind;
    d->m_lineMode = kind == LETTERING_KIND_TEXT ? 0 : 1;
    d->Expand();
    d->RemoveSeparators();
    d->Recenter();
    d->SetPos(50, -60);
    return d;
}

// A single design, a group and two kinds of lettering. Saving gives each of the four nodes one
// edit entry, the group included, which is where the 4 expected of document.svd+ comes from.
std::vector<std::unique_ptr<CEmbNode>> Document()
{
    std::vector<std::unique_ptr<CEmbNode>> nodes;
    nodes.push_back(files_test::PlacedDesign(100, -50, 150, 30, true, false));
    nodes.push_back(files_test::PlacedGroup(20, true, 120));
    nodes.push_back(Lettering(LETTERING_KIND_TEXT, 2));
    // Must stay ahead of the next push_back, as back() has to be the text node here.
    nodes.back()->SetArcSpacing(3, 20);
    nodes.push_back(Lettering(LETTERING_KIND_TWO_LETTERS, 3));
    return nodes;
}

// Writes the sample document as a file of the given type. WriteDesign gets the stitches flattened
// into one design and also the separate nodes, from which the edit entries are made.
std::vector<std::uint8_t> Saved(int type, std::int32_t mark, bool picture)
{
    // This local owns the nodes and keeps them alive until WriteDesign has used the pointers to
    // them.
    const auto nodes = Document();
    CEmbData flattened;
    files_test::Flatten(files_test::Pointers(nodes), flattened);
    flattened.SetDesignMark(mark);
    CEmbFile file(type);
    // A fixed clock keeps the time of the run out of the saved bytes.
    file.SetLocalTimeSource(files_test::FixedTime);
    const std::uint8_t jpeg[5] = {0xFF, 0xD8, 0xFF, 0xD9, 1};
    if (picture)
        file.SetPicture(jpeg, 3, 4);
    // Filled in for each mark, but a svp with mark 0 does not give the values back.
    // EditDataSeedsReadAsIntended tells the two cases apart by unitFlag.
    tagPictureParameters parameters;
    parameters.nx = 2;
    parameters.ny = 3;
    parameters.unitFlag = 1;
    parameters.editWidth = 123.5;
    file.SetPictureParameters(parameters);
    std::vector<std::uint8_t> out;
    file.WriteDesign(out, flattened, files_test::Pointers(nodes));
    return out;
}

std::vector<tagSeed> SvdPlusSeeds()
{
    std::vector<tagSeed> seeds;
    seeds.push_back({"document.svd+", Saved(EMB_FILE_SVD_PLUS, 0, false)});
    SvdPlusFixture later;
    later.words = {0x0101, 0x1080};
    later.version = 2;
    later.extension = BuildEnhanceBlock(std::vector<tagFixtureEnhanceBlock> {{4, {1, 2, 3, 4}, {}}});
    EditDataFixture edit;
    edit.recordSize = 40;
    // The image has no stitches of its own set, yet this entry must still make a node.
    edit.records = {{0, {}, 0, 0, 100, 0, 0, 0, 0, BuildSvdStyleImage({})}};
    later.editData = BuildEditDataBlock(edit);
    seeds.push_back({"version-two.svd+", BuildSvdPlus(later)});
    std::vector<std::uint8_t> badSum = Saved(EMB_FILE_SVD_PLUS, 0, false);
    // One changed bit in the last byte is enough to lose all four entries, while the file itself
    // still reads.
    badSum.back() ^= 1;
    seeds.push_back({"bad-sum.svd+", badSum});
    return seeds;
}

std::vector<tagSeed> SvpSeeds()
{
    std::vector<tagSeed> seeds;
    seeds.push_back({"document.svp", Saved(EMB_FILE_SVP, 0, false)});
    seeds.push_back({"mark-three-picture.svp", Saved(EMB_FILE_SVP, 3, true)});
    SvpFixture five;
    // The mark is not 0, so reading this seed has to bring back a unitFlag of 1 from the parameter
    // block below.
    five.designMark = 5;
    five.words = {0x0101, 0x1080};
    five.extension = BuildPictureParameterBlock({{1, 2, 3, 4, 1}, {1.5, 2.5, 3.5, 4.5}});
    const std::uint8_t picture[3] = {7, 7, 7};
    five.picture = BuildPictureBlock(picture, 1, 2, 0xFFFF);
    seeds.push_back({"mark-five.svp", BuildSvp(five)});
    return seeds;
}

// Byte 0 the container, byte 1 the kind, x, y, scale, angle, the mirror bytes, the raw block.
std::vector<std::uint8_t> Entry(std::uint8_t container, std::uint8_t kind, std::int32_t scale, std::int32_t angle,
    const std::vector<std::uint8_t>& raw)
{
    // The order and widths must match the reads in EditDataSeedsReadAsIntended. The fields before
    // the raw block take 1 + 1 + 4 * 4 + 1 + 1 = 20 bytes; the block carries no length, so it must
    // come last and runs to the end of the seed.
    platform::ByteWriter out;
    out.writeU8(container);
    out.writeU8(kind);
    out.writeI32(-30);
    out.writeI32(40);
    out.writeI32(scale);
    out.writeI32(angle);
    out.writeU8(1);
    out.writeU8(0);
    out.writeBytes(raw);
    return out.take();
}

std::vector<tagSeed> CreateNodeSeeds()
{
    StitchImageFixture image;
    // Two blocks, because the words below hold one colour change, 0x0180.
    image.blocks = {{3, 13}, {4, 17}};
    image.threads = {{1, FixtureColor(1, 2, 3, 10, 0, "SB")}};
    image.words = {0x0280, 0x0505, 0x0101, 0x0180, 0x0000, 0x0202, 0x1080};
    LetteringFixture letters;
    letters.arc = 4;
    letters.layoutId = 33;
    letters.arcRadius = 300;
    letters.chars = {{10, 100, satinLetter().bytes(), {}}, {12, 90, satinLetter().bytes(), {}}};
    std::vector<tagSeed> seeds;
    // The first number picks the container: 0 svd, 1 svd+, 2 svp. Images need the form of their
    // container, svd-style for 0 and 1 and compact for 2, while one lettering record serves both
    // svd+ and svp.
    seeds.push_back({"svd-hoop-five", Entry(0, 0, 100, 0, BuildSvdStyleImage(image))});
    seeds.push_back({"svd-plus-image", Entry(1, 0, 150, 45, BuildSvdStyleImage(image))});
    seeds.push_back({"svp-image", Entry(2, 0, 100, 270, BuildCompactImage(image))});
    seeds.push_back({"svd-plus-letters", Entry(1, 1, 120, 10, BuildLetteringRecord(letters))});
    seeds.push_back({"svp-letters", Entry(2, 1, 100, 0, BuildLetteringRecord(letters))});
    return seeds;
}

void WriteSeeds(const std::filesystem::path& folder, const std::vector<tagSeed>& seeds)
{
    // An existing folder is fine here; a folder that cannot be made throws. A failed write below
    // ends this call only, so the other corpora are still tried.
    std::filesystem::create_directories(folder);
    for (const tagSeed& seed : seeds)
        ASSERT_EQ(platform::replaceFile(folder / seed.name, seed.bytes), platform::FileError::None) << seed.name;
}

} // namespace

TEST(FuzzSeeds, DISABLED_WriteEditData)
{
    const char* corpus = std::getenv("FUZZ_CORPUS_DIR");
    // GTEST_SKIP returns from the test, so a null pointer never reaches the paths below.
    if (!corpus)
        GTEST_SKIP() << "FUZZ_CORPUS_DIR names the folder of the corpora";
    WriteSeeds(std::filesystem::path(corpus) / "design_file_svdplus", SvdPlusSeeds());
    WriteSeeds(std::filesystem::path(corpus) / "design_file_svp", SvpSeeds());
    WriteSeeds(std::filesystem::path(corpus) / "create_node", CreateNodeSeeds());
}

// The seeds reach the parts they are meant to: edit entries that make nodes, and the damaged
// block that makes none.
TEST(FuzzSeeds, EditDataSeedsReadAsIntended)
{
    // Entry counts in the order of SvdPlusSeeds. A seed added there needs its count here, since
    // the loop indexes this array by seed.
    const int svdPlusEntries[] = {4, 1, 0};
    const auto svdPlus = SvdPlusSeeds();
    for (std::size_t i = 0; i < svdPlus.size(); ++i) {
        SCOPED_TRACE(svdPlus[i].name);
        CEmbFile file(EMB_FILE_SVD_PLUS);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(svdPlus[i].bytes, design));
        EXPECT_EQ(file.GetEditCount(), svdPlusEntries[i]);
        for (int e = 0; e < file.GetEditCount(); ++e)
            EXPECT_TRUE(file.CreateNode(e)) << e;
    }
    for (const tagSeed& seed : SvpSeeds()) {
        SCOPED_TRACE(seed.name);
        CEmbFile file(EMB_FILE_SVP, g_PreviewReaderProfile);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(seed.bytes, design));
        // Exactly one side may hold: mark 0 comes without the flag, and any other mark must bring
        // it.
        EXPECT_NE(design.GetDesignMark() == 0, file.GetPictureParameters().unitFlag == 1);
    }
    for (const tagSeed& seed : CreateNodeSeeds()) {
        SCOPED_TRACE(seed.name);
        platform::ByteReader in(seed.bytes);
        const int types[3] = {EMB_FILE_SVD, EMB_FILE_SVD_PLUS, EMB_FILE_SVP};
        // The first byte of the seed is used as an index without a check, so Entry must be given
        // 0, 1 or 2.
        CEmbFile file(types[in.readU8()]);
        // The svd container makes nodes only under the right hoop code, and 5 is one that works.
        file.SetHoopCode(5);
        ASSERT_TRUE(file.AllocEditData(1));
        CEmbEditData& e = file.EditEntries()[0];
        e.m_kind = in.readU8();
        e.m_x = in.readI32();
        e.m_y = in.readI32();
        e.m_scale = in.readI32();
        e.m_angle = in.readI32();
        e.m_flipH = in.readU8();
        e.m_flipV = in.readU8();
        // Takes what is left after the fixed fields as the raw block.
        const auto raw = in.readBytes(in.remaining());
        e.m_raw.assign(raw.begin(), raw.end());
        file.SetEditCount(1);
        EXPECT_TRUE(file.CreateNode(0));
    }
}
