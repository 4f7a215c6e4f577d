/*
 * Checks reading of svd files: a header, the block table, the stitch words and an optional
 * extension block after padding. Fixtures are changed one field at a time and built into bytes,
 * then read through CEmbFile, or through ReadSvd directly where the exact error code matters.
 * Faults in the main part fail the read and empty the target, while faults in the extension end
 * only the extension. What a read leaves in the container, such as the hoop code and the edit
 * entries, is checked too, as is writing a design back to identical bytes.
 */
#include "files/TestDesigns.h"

#include "model/files/EmbFile.h"
#include "model/files/SvdReader.h"
#include "testing/DesignWriter.h"

#include <cstring>
#include <gtest/gtest.h>

using files_test::MakeDesign;
using files_test::WordsOf;
using testing_support::BuildEnhanceBlock;
using testing_support::BuildSvd;
using testing_support::BuildThreadInfoBlock;
using testing_support::FixtureColor;
using testing_support::SvdFixture;
using testing_support::tagFixtureEnhanceBlock;
using testing_support::tagFixtureThread;

namespace {

// Runs the reader on a fresh container and target, so no state passes from one case to the next,
// and returns its error code, 0 for success.
int SvdError(const std::vector<std::uint8_t>& bytes)
{
    CEmbFile file(EMB_FILE_SVD);
    CEmbData target;
    return files_test::ReadError(ReadSvd, bytes, file, target);
}

// A sound file of two blocks.
SvdFixture TwoBlocks()
{
    SvdFixture f;
    f.blocks = {{3, 13}, {4, 17}};
    // Five words for two blocks, one more than the least of two words a block, with 0x0180 as the
    // one colour change and 0x1080 as the end.
    f.words = {0x0101, 0x0180, 0x0000, 0x0202, 0x1080};
    return f;
}

std::vector<std::uint8_t> ThreadBlockBytes(std::initializer_list<tagFixtureThread> threads)
{
    const std::vector<tagFixtureThread> list(threads);
    // Kind 0 is the thread list. The empty last member lets the builder state the true size of the
    // block; other tests give a false size there.
    const tagFixtureEnhanceBlock block[] = {{0, BuildThreadInfoBlock(list), {}}};
    return BuildEnhanceBlock(block);
}

} // namespace

TEST(SvdReader, ReadsTheDesignItsBlocksAndTheHoopCode)
{
    SvdFixture f = TwoBlocks();
    f.hoopCode = 27;
    CEmbFile file(EMB_FILE_SVD);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
    EXPECT_EQ(WordsOf(design), f.words);
    ASSERT_EQ(design.GetLayerCount(), 2);
    EXPECT_EQ(design.Layers()[0].m_paletteIndex, 3);
    EXPECT_EQ(design.Layers()[1].m_paletteIndex, 4);
    // The fixture gives its blocks different types, 13 and 17, so reading the type of the wrong
    // block would show.
    EXPECT_EQ(design.Layers()[1].m_blockType, 17);
    // The second block counts from its colour change, word 1, and not from the first stitch after
    // it.
    EXPECT_EQ(design.Layers()[1].m_firstWord, 1);
    EXPECT_FALSE(design.Layers()[0].m_custom);
    EXPECT_EQ(design.GetStatus(), CEmbData::EMB_STATUS_VALID);
    EXPECT_EQ(file.GetHoopCode(), 27);
    // Without embedded designs an svd file yields nothing to edit.
    EXPECT_EQ(file.GetEditCount(), 0);
}

TEST(SvdReader, EachMalformedMainPartGivesItsError)
{
    struct Case {
        const char* name;
        SvdFixture fixture;
        std::size_t truncateTo; // 0: whole
        int error;
    };
    // Returns a changed copy of the sound file, so each case differs from it only in what its
    // lambda sets.
    auto with = [](auto change) {
        SvdFixture f = TwoBlocks();
        change(f);
        return f;
    };
    // The header is 116 bytes, so a length or an offset of 115 is one short. Two blocks need
    // tables up to 116 + 16 = 132, so 131 is refused, and they need four words, so three are
    // refused. The last case has three blocks and six words, which meets the count of two a block
    // and leaves the missing colour change for the analysis to find.
    const Case cases[] = {
        {"header cut short", TwoBlocks(), 115, CEmbFile::FILE_ERR_HEADER},
        {"offset inside the header", with([](SvdFixture& f) { f.stitchOffset = 115; }), 0, CEmbFile::FILE_ERR_HEADER},
        {"offset past the end", with([](SvdFixture& f) { f.stitchOffset = 10000; f.trailing = {}; }), 200,
            CEmbFile::FILE_ERR_HEADER},
        {"no colours", with([](SvdFixture& f) { f.colorCount = 0; }), 0, CEmbFile::FILE_ERR_NO_COLORS},
        {"negative colours", with([](SvdFixture& f) { f.colorCount = -1; }), 0, CEmbFile::FILE_ERR_NO_COLORS},
        {"no words", with([](SvdFixture& f) { f.wordCount = 0; }), 0, CEmbFile::FILE_ERR_NO_STITCHES},
        {"offset leaves no room for the tables", with([](SvdFixture& f) { f.stitchOffset = 131; }), 0,
            CEmbFile::FILE_ERR_HEADER},
        {"fewer than two words a colour", with([](SvdFixture& f) { f.wordCount = 3; }), 0, CEmbFile::FILE_ERR_HEADER},
        // 8K and 2K wrap to 0 and to a negative number in 32 bits.
        {"8K beyond 32 bits", with([](SvdFixture& f) { f.colorCount = 0x20000000; f.wordCount = 0x40000000; }), 0,
            CEmbFile::FILE_ERR_HEADER},
        {"2K beyond 32 bits", with([](SvdFixture& f) { f.colorCount = 0x40000000; }), 0, CEmbFile::FILE_ERR_HEADER},
        {"words past the end", with([](SvdFixture& f) { f.wordCount = 7; }), 0, CEmbFile::FILE_ERR_STITCH_DATA},
        {"a small file claiming gigabytes of words", with([](SvdFixture& f) { f.wordCount = 0x7FFFFFFF; }), 0,
            CEmbFile::FILE_ERR_STITCH_DATA},
        {"words without an end", with([](SvdFixture& f) { f.words = {0x0101, 0x0180, 0x0000, 0x0202, 0x0202}; }), 0,
            CEmbFile::FILE_ERR_ANALYSIS},
        {"a block without its colour change",
            with([](SvdFixture& f) { f.blocks.push_back({}); f.words = {0x0101, 0x0180, 0x0000, 0x0202, 0x0101, 0x1080}; }), 0,
            CEmbFile::FILE_ERR_ANALYSIS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = BuildSvd(c.fixture);
        // The cut is made on the finished bytes. For the offset of 10000 it leaves a complete
        // header of a file that ends at 200.
        if (c.truncateTo)
            bytes.resize(c.truncateTo);
        EXPECT_EQ(SvdError(bytes), c.error);
    }
    // The minimum that passes every check.
    EXPECT_EQ(SvdError(BuildSvd(TwoBlocks())), 0);
}

TEST(SvdReader, AFailedReadLeavesTheTargetEmptyAndTheContainerReset)
{
    CEmbFile file(EMB_FILE_SVD);
    file.SetHoopCode(12);
    CEmbData design;
    // The target starts with stitches, a position and an angle, so the checks below prove that it
    // was emptied and not just left unfilled.
    MakeDesign(design, {0x0101, 0x1080});
    design.SetPos(50, 60);
    design.SetAngle(30);
    const std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    ASSERT_TRUE(file.SetPicture(jpeg, 1, 2));

    SvdFixture bad = TwoBlocks();
    bad.words.back() = 0x0202; // no end: fails only after the words were read
    EXPECT_FALSE(file.ReadMemory(BuildSvd(bad), design));
    EXPECT_EQ(design.GetLayerCount(), 0);
    EXPECT_EQ(design.GetStitchCount(), 0);
    EXPECT_EQ(design.GetX(), 0);
    EXPECT_EQ(design.GetAngle(), 0);
    // The hoop code set before the read stays; a failed read does not bring in the one from the
    // file.
    EXPECT_EQ(file.GetHoopCode(), 12);
    std::vector<std::uint8_t> picture;
    std::int32_t a = 9, b = 9;
    // The picture set above is dropped even though the read failed.
    EXPECT_EQ(file.GetPicture(picture, a, b), 0u);
}

TEST(SvdReader, PaletteIndexesOutsideThePaletteReadAsAny)
{
    SvdFixture f = TwoBlocks();
    // 78 is the last valid index and is kept; its neighbour 79, the negative value and the huge
    // one all become 0.
    const std::int32_t stored[] = {79, -1, 78, 1000000};
    CEmbFile file(EMB_FILE_SVD);
    for (const std::int32_t index : stored) {
        SCOPED_TRACE(index);
        f.blocks[0].paletteIndex = index;
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
        EXPECT_EQ(design.Layers()[0].m_paletteIndex, index == 78 ? 78 : 0);
    }
}

TEST(SvdReader, ReadsCustomThreadsOfTheExtensionBlock)
{
    SvdFixture f = TwoBlocks();
    const tagColorData ruby = FixtureColor(200, 10, 20, 12, 1147, "Ruby");
    const tagColorData sb = FixtureColor(1, 2, 3, 10, 0, "SB");
    // The records name their block by index and are not in block order. The two that name no block
    // stand before the one for block 0, so the reader has to pass over them and go on.
    f.extension = ThreadBlockBytes({{1, ruby}, {5, ruby}, {-1, ruby}, {0, sb}}); // 5 and -1 name no block
    const std::vector<std::uint8_t> bytes = BuildSvd(f);

    // Holds the profile by reference, which is fine for the global profiles used here; a temporary
    // would be gone before the loop runs.
    struct Case {
        const char* name;
        const tagReaderProfile& profile;
        std::int32_t sbNumber;
    };
    const Case cases[] = {{"editor", g_EditorReaderProfile, 9999}, {"preview", g_PreviewReaderProfile, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbFile file(EMB_FILE_SVD, c.profile);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(bytes, design));
        EXPECT_TRUE(design.Layers()[1].m_custom);
        EXPECT_EQ(design.Layers()[1].m_customThread, ruby);
        EXPECT_TRUE(design.Layers()[0].m_custom);
        // Only the stored number 0 is treated differently by the two profiles; the maker id comes
        // through unchanged in both.
        EXPECT_EQ(design.Layers()[0].m_customThread.number, c.sbNumber);
        EXPECT_EQ(design.Layers()[0].m_customThread.makerId, 10);
    }
}

TEST(SvdReader, ReadsTheExtensionOnlyForFlagsOfTwentyOrMore)
{
    const tagColorData ruby = FixtureColor(200, 10, 20, 12, 1147, "Ruby");
    struct Case {
        std::int32_t flags;
        bool custom;
    };
    // 19 and 20 stand on either side of the limit. The extension itself is sound in every case, so
    // only the flags decide whether its thread is used.
    for (const Case c : {Case {19, false}, Case {20, true}, Case {21, true}, Case {1, false}}) {
        SCOPED_TRACE(c.flags);
        SvdFixture f = TwoBlocks();
        f.flags = c.flags;
        f.extension = ThreadBlockBytes({{0, ruby}});
        CEmbFile file(EMB_FILE_SVD);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
        EXPECT_EQ(design.Layers()[0].m_custom, c.custom);
    }
}

TEST(SvdReader, DamagedExtensionBlocksEndOnlyTheExtension)
{
    const tagColorData ruby = FixtureColor(200, 10, 20, 12, 1147, "Ruby");
    const std::vector<tagFixtureThread> one = {{0, ruby}};
    const std::vector<tagFixtureThread> two = {{0, ruby}, {1, ruby}};
    // The two flags show how far the reader got: firstCustom alone means it stopped after the list
    // named one, and both mean it reached the list named two.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> extension;
        bool firstCustom;
        bool secondCustom;
    };
    // The optional count overrides the number of blocks stated in the head, so that the head can
    // claim none while a block follows.
    auto blocks = [](std::vector<tagFixtureEnhanceBlock> list, std::optional<std::uint8_t> count = {}) {
        return BuildEnhanceBlock(list, count);
    };
    std::vector<std::uint8_t> wrongSignature = ThreadBlockBytes({{0, ruby}});
    // The signature is compared by case: a small first letter makes the whole extension unknown.
    wrongSignature[0] = 'e';
    std::vector<std::uint8_t> shortDirectory = blocks({{0, BuildThreadInfoBlock(one), {}}});
    shortDirectory.resize(12);
    // A record count that is too large still gives the records that are there, but a negative one
    // gives none. For the short block, the thread list takes 4 bytes of count and 44 of record.
    // Its stated size of 4 and the 44 of the empty block after it add up to those 48 bytes, so the
    // third block is found at its real start.
    const Case cases[] = {
        {"unknown kind skipped by its size", blocks({{7, {1, 2, 3, 4, 5}, {}}, {0, BuildThreadInfoBlock(one), {}}}), true, false},
        {"wrong signature", wrongSignature, false, false},
        {"no blocks", blocks({{0, BuildThreadInfoBlock(one), {}}}, 0), false, false},
        {"directory cut short", shortDirectory, false, false},
        {"negative record count", blocks({{0, BuildThreadInfoBlock(one, -1), {}}}), false, false},
        {"record count beyond the file", blocks({{0, BuildThreadInfoBlock(one, 0x7FFFFFFF), {}}}), true, false},
        {"block announced past the end", blocks({{0, BuildThreadInfoBlock(one), 100000}, {0, BuildThreadInfoBlock(two), {}}}),
            true, false},
        // A block stated smaller than its records: the records read, then the next block starts
        // where the size says.
        {"records past a short block", blocks({{0, BuildThreadInfoBlock(one), 4}, {7, {}, 44}, {0, BuildThreadInfoBlock(two), {}}}),
            true, true},
        {"cut inside the head", {'E', 'N', 'H'}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvdFixture f = TwoBlocks();
        f.extension = c.extension;
        CEmbFile file(EMB_FILE_SVD);
        CEmbData design;
        // The read succeeds with all its words, whatever the damage, because the extension is
        // optional.
        ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
        EXPECT_EQ(WordsOf(design), f.words);
        EXPECT_EQ(design.Layers()[0].m_custom, c.firstCustom);
        EXPECT_EQ(design.Layers()[1].m_custom, c.secondCustom);
    }
}

TEST(SvdReader, PaddingBringsThePositionUpToAMultipleOfFour)
{
    // An odd stitch offset leaves the words' end at 1 mod 4: three bytes of padding, not one.
    const tagColorData ruby = FixtureColor(200, 10, 20, 12, 1147, "Ruby");
    struct Case {
        std::uint32_t offset;
        std::uint32_t padding;
    };
    // With an offset of 125 the words end at 129, and three bytes bring the position to 132; 126
    // ends at 130 and needs two, 127 ends at 131 and needs one, and 124 ends at 128 and needs
    // none.
    for (const Case c : {Case {125, 3}, Case {126, 2}, Case {127, 1}, Case {124, 0}}) {
        SCOPED_TRACE(c.offset);
        SvdFixture f;
        f.words = {0x0101, 0x1080}; // the words end at offset + 4
        f.stitchOffset = c.offset;
        f.padding = c.padding;
        f.extension = ThreadBlockBytes({{0, ruby}});
        CEmbFile file(EMB_FILE_SVD);
        CEmbData design;
        ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
        EXPECT_EQ(WordsOf(design), f.words);
        // The thread is found only if the reader skips exactly the padding; a byte too few or too
        // many would miss the signature.
        EXPECT_TRUE(design.Layers()[0].m_custom);
    }
}

TEST(SvdReader, EmbeddedDesignsBecomeEditEntriesOnlyInHoopFive)
{
    SvdFixture upper;
    upper.flags = 21;
    upper.words = {0x0101, 0x1080};
    // Copied after the flags are set, so both images share them and differ only in their words.
    SvdFixture lower = upper;
    lower.words = {0x0202, 0x0303, 0x1080};
    const std::vector<std::uint8_t> upperImage = BuildSvd(upper);
    const std::vector<std::uint8_t> lowerImage = BuildSvd(lower);
    const tagColorData ruby = FixtureColor(200, 10, 20, 12, 1147, "Ruby");
    const std::vector<tagFixtureThread> threads = {{1, ruby}};

    SvdFixture f = TwoBlocks();
    // The lower design stands before the upper one and an unknown kind lies between them, to show
    // that entries follow the directory and not the kind. The thread list comes last, so it is
    // reached only if all three are stepped over correctly.
    f.extension = BuildEnhanceBlock(std::vector<tagFixtureEnhanceBlock> {
        {2, lowerImage, {}}, {9, {0, 0}, {}}, {1, upperImage, {}}, {0, BuildThreadInfoBlock(threads), {}}});

    // In any hoop but 5 the embedded designs are skipped and give no entries.
    f.hoopCode = 39;
    CEmbFile file(EMB_FILE_SVD);
    CEmbData design;
    ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
    EXPECT_EQ(file.GetEditCount(), 0);
    EXPECT_TRUE(design.Layers()[1].m_custom); // the blocks after them are still read

    f.hoopCode = 5;
    ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
    ASSERT_EQ(file.GetEditCount(), 2);
    const CEmbEditData& first = file.EditData()[0];
    const CEmbEditData& second = file.EditData()[1];
    EXPECT_EQ(first.m_raw, lowerImage); // directory order
    EXPECT_EQ(first.m_rawSize, lowerImage.size());
    // Kind 2 is placed 400 below the centre with flag 1 and kind 1 is placed 400 above it with
    // flag 0, whichever is read first.
    EXPECT_EQ(first.m_y, -400);
    EXPECT_EQ(first.m_positionFlag, 1);
    EXPECT_EQ(second.m_raw, upperImage);
    EXPECT_EQ(second.m_y, 400);
    EXPECT_EQ(second.m_positionFlag, 0);
    for (const CEmbEditData& e : file.EditData()) {
        EXPECT_EQ(e.m_kind, EDIT_KIND_STITCH);
        EXPECT_EQ(e.m_x, 0);
        EXPECT_EQ(e.m_scale, 100);
        EXPECT_EQ(e.m_angle, 0);
        EXPECT_FALSE(e.m_flipH);
        EXPECT_FALSE(e.m_flipV);
    }
    EXPECT_TRUE(design.Layers()[1].m_custom);

    // An embedded design cut short by the end of the file is dropped; the design still reads.
    std::vector<std::uint8_t> cut = BuildSvd(f);
    // Takes off the whole thread list and ten bytes more, which reach into the upper image. The
    // lower image lies before the cut and stays whole.
    cut.resize(cut.size() - BuildThreadInfoBlock(threads).size() - 10);
    ASSERT_TRUE(file.ReadMemory(cut, design));
    EXPECT_EQ(file.GetEditCount(), 1);
    EXPECT_EQ(file.EditData()[0].m_raw, lowerImage);

    // The entries of a read do not survive into the next.
    f.extension.clear();
    // The hoop code is still 5 here, so the count of 0 comes from the missing extension and shows
    // that the container was cleared before reading.
    ASSERT_TRUE(file.ReadMemory(BuildSvd(f), design));
    EXPECT_EQ(file.GetEditCount(), 0);
}

TEST(SvdReader, ADesignReadsBackEqualAndWritesTheSameBytes)
{
    CEmbData design;
    // Two 0x0180 words divide the words into three blocks, one for each palette index; the indices
    // include both ends of the palette, 0 and 78.
    MakeDesign(design, {0x0280, 0x7F7F, 0x0280, 0x0A0A, 0x0000, 0x0101, 0x0180, 0x0505, 0x0202, 0x0480, 0x8181, 0x0303,
                           0x0180, 0x0000, 0x0404, 0x1080},
        {0, 78, 12});
    design.Layers()[1].m_custom = true;
    // The name must come back whole, since the threads are compared as a whole below.
    design.Layers()[1].m_customThread = FixtureColor(1, 2, 3, 36, 77, "Thirty-one characters of name..");
    // Set to something other than the usual 13, so that a reader or writer that ignores the type
    // is caught.
    design.Layers()[2].m_blockType = 17;
    ASSERT_TRUE(design.IsUsable());
    CEmbFile file(EMB_FILE_SVD);
    file.SetHoopCode(45);
    // Both writes take the same fixed time; with a running clock the two files could differ in the
    // time they store.
    file.SetLocalTimeSource(files_test::FixedTime);
    std::vector<std::uint8_t> first;
    ASSERT_TRUE(file.Write(first, design));

    CEmbFile reader(EMB_FILE_SVD);
    CEmbData back;
    ASSERT_TRUE(reader.ReadMemory(first, back));
    EXPECT_EQ(reader.GetHoopCode(), 45);
    EXPECT_EQ(WordsOf(back), WordsOf(design));
    ASSERT_EQ(back.GetLayerCount(), design.GetLayerCount());
    for (int i = 0; i < back.GetLayerCount(); ++i) {
        SCOPED_TRACE(i);
        const CLayerInfo& a = design.Layers()[std::size_t(i)];
        const CLayerInfo& b = back.Layers()[std::size_t(i)];
        EXPECT_EQ(b.m_paletteIndex, a.m_paletteIndex);
        EXPECT_EQ(b.m_blockType, a.m_blockType);
        EXPECT_EQ(b.m_custom, a.m_custom);
        EXPECT_EQ(b.m_customThread, a.m_customThread);
        EXPECT_EQ(b.m_firstWord, a.m_firstWord);
    }
    EXPECT_EQ(back.GetExtents(), design.GetExtents());

    reader.SetLocalTimeSource(files_test::FixedTime);
    std::vector<std::uint8_t> second;
    // No hoop code is set on reader: the 45 it took from the file has to go into the second write
    // for the bytes to be equal.
    ASSERT_TRUE(reader.Write(second, back));
    // Comparing bytes also covers stored fields that the checks on the design above do not look
    // at.
    EXPECT_EQ(second, first);
}
