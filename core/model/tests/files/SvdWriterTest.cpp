/*
 * Checks the bytes CEmbFile produces for EMB_FILE_SVD designs and what happens to the output when
 * a write is refused. Designs come from MakeDesign, which also validates them, and several go
 * through WriteSvd, whose stamp comes from FixedTime so that whole outputs can be compared. One
 * test spells out the expected bytes; others describe them in an SvdFixture that BuildSvd
 * serialises, or compare two writer calls with each other. The remaining tests cover the date
 * stamp, unsupported types, WriteDesign and replacing a file on disk.
 */
#include "files/TestDesigns.h"

#include "model/files/EmbFile.h"
#include "system/FileRead.h"
#include "testing/DesignWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

using files_test::FixedTime;
using files_test::MakeDesign;
using testing_support::BuildSvd;
using testing_support::FixtureColor;
using testing_support::SvdFixture;

namespace {

// The hoop code and the clock are set before Write because both end up in the header. The result
// is checked with EXPECT_TRUE, since gtest's fatal ASSERT macros cannot be used in a function that
// returns a value.
std::vector<std::uint8_t> WriteSvd(const CEmbData& design, int hoopCode = 39)
{
    CEmbFile file(EMB_FILE_SVD);
    file.SetHoopCode(hoopCode);
    file.SetLocalTimeSource(FixedTime);
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(file.Write(out, design));
    return out;
}

// A design reaching 300 to each side of its centre.
void MakeCross(CEmbData& design)
{
    // Traced from (0, 0): three steps of 100 left reach x = -300, six right reach 300 and three
    // left return to 0; three up then reach y = 300 and six down end at -300.
    const WORD left = MakeMove(-100, 0), right = MakeMove(100, 0), up = MakeMove(0, 100), down = MakeMove(0, -100);
    MakeDesign(design, {left, left, left, right, right, right, right, right, right, left, left, left, up, up, up, down,
                           down, down, down, down, down, 0x1080});
}

} // namespace

TEST(SvdWriter, WritesTheSmallestDesignAsTheGoldenFile)
{
    // One block, a jump of no length, a stitch of no length and the end: 116 + 8 + 8 bytes.
    const std::uint8_t golden[132] = {
        0x7C, 0, 0, 0, // stitch offset 124
        0x14, 0, 0, 0, // flags 20
        '2', '0', '2', '4', '0', '1', '0', '2', '0', '3', '0', '4', '0', '5', 0, 0, // date stamp
        1, 0, 0, 0, // K
        4, 0, 0, 0, // W
        39, 0, 0, 0, // hoop code
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // extents
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // hoop 0
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // hoop 1
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // hoop 2
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // hoop 2
        1, 0, 0, 0, // palette index
        13, 0, 0, 0, // block type
        0x80, 0x02, 0x00, 0x00, 0x00, 0x00, 0x80, 0x10, // words
    };
    CEmbData design;
    MakeDesign(design, {0x0280, 0x0000, 0x0000, 0x1080});
    EXPECT_EQ(WriteSvd(design), std::vector<std::uint8_t>(std::begin(golden), std::end(golden)));
}

TEST(SvdWriter, HeaderCarriesExtentsAndMarginsToTheSmallHoops)
{
    CEmbData design;
    MakeCross(design);
    design.SetPos(20, -10);
    SvdFixture expected;
    expected.blocks = {{1, 13}};
    expected.words = {design.Words().begin(), design.Words().end()};
    // The rectangle is placed about the centre: 300 each side, shifted by (20, -10).
    expected.extents = {280, 290, 320, 310};
    // A margin is the hoop's reach less the extent on the same side, in the order left, top,
    // right, bottom. The first hoop reaches 550 each way: 550 - 280 = 270, 550 - 290 = 260, 550 -
    // 320 = 230, 550 - 310 = 240. The second reaches 250, less than the design needs, so it has no
    // margin. The last two reach 700 sideways and 1000 up and down, giving 700 - 280 = 420 and
    // 1000 - 290 = 710.
    expected.margins = {{{270, 260, 230, 240}, testing_support::NO_MARGIN, {420, 710, 380, 690}, {420, 710, 380, 690}}};
    EXPECT_EQ(WriteSvd(design), BuildSvd(expected));

    design.SetPos(0, 0);
    expected.extents = {300, 300, 300, 300};
    expected.margins = {{{250, 250, 250, 250}, testing_support::NO_MARGIN, {400, 700, 400, 700}, {400, 700, 400, 700}}};
    EXPECT_EQ(WriteSvd(design), BuildSvd(expected));

    // A design lying wholly right of the hoop centre has no extent to the left, not a negative one.
    design.SetPos(400, 0);
    expected.extents = {0, 300, 700, 300};
    // The right side now reaches 400 + 300 = 700. That equals the reach of the last two hoops, so
    // they still fit with a margin of 0, while 550 and 250 are too small. The extent of 0 on the
    // left leaves the full 700 as margin there.
    expected.margins = {{testing_support::NO_MARGIN, testing_support::NO_MARGIN, {700, 700, 0, 700}, {700, 700, 0, 700}}};
    EXPECT_EQ(WriteSvd(design), BuildSvd(expected));
}

TEST(SvdWriter, CustomThreadsGoIntoAnExtensionBlockAfterThePadding)
{
    CEmbData design;
    // Nine words: the extension block follows two bytes of padding.
    MakeDesign(design, {0x0101, 0x0180, 0x0505, 0x0202, 0x0180, 0x0303, 0x0404, 0x0101, 0x1080}, {5, 6, 7});
    ASSERT_TRUE(design.IsUsable());
    const tagColorData first = FixtureColor(10, 20, 30, 12, 1234, "Ruby");
    const tagColorData third = FixtureColor(40, 50, 60, 10, 9999, "SB");
    design.Layers()[0].m_custom = true;
    design.Layers()[0].m_customThread = first;
    design.Layers()[2].m_custom = true;
    design.Layers()[2].m_customThread = third;
    // Block 1 keeps its palette thread, so the thread records go from index 0 to 2. Its type
    // differs from the default 13, which shows that the type is written per block.
    design.Layers()[1].m_blockType = 17;

    SvdFixture expected;
    expected.blocks = {{5, 13}, {6, 17}, {7, 13}};
    expected.words = files_test::WordsOf(design);
    // The steps add up to 1 + 5 + 2 + 3 + 4 + 1 = 16 to the right and up, with none to the left or
    // down.
    expected.extents = {0, 16, 16, 0};
    expected.margins = {{{550, 534, 534, 550}, {250, 234, 234, 250}, {700, 984, 684, 1000}, {700, 984, 684, 1000}}};
    const testing_support::tagFixtureThread threads[] = {{0, first}, {2, third}};
    const testing_support::tagFixtureEnhanceBlock block[] = {{0, testing_support::BuildThreadInfoBlock(threads), {}}};
    // Three blocks put the words at 116 + 3 * 8 = 140; nine words end at 158, and the padding
    // moves the extension to 160.
    expected.extension = testing_support::BuildEnhanceBlock(block);
    EXPECT_EQ(WriteSvd(design), BuildSvd(expected));
}

TEST(SvdWriter, RefusesDesignsThatAreNotValid)
{
    CEmbData design;
    MakeDesign(design, {0x0101, 0x0101}); // no end
    ASSERT_FALSE(design.IsUsable());
    CEmbFile file(EMB_FILE_SVD);
    // The vector starts filled so that a cleared output can be told from one left alone.
    std::vector<std::uint8_t> out {1, 2, 3};
    EXPECT_FALSE(file.Write(out, design));
    EXPECT_TRUE(out.empty());
}

TEST(SvdWriter, DateStampFallsBackWhenTheClockCannotBeRead)
{
    CEmbData design;
    MakeDesign(design, {0x1080});
    struct Case {
        const char* name;
        LocalTimeSource source;
        const char* stamp;
    };
    // An unreadable clock, a year beyond four digits or a month outside the calendar gives the
    // fixed stamp. A year below 1000 is accepted and padded with a space, so the stamp keeps its
    // 14 characters.
    const Case cases[] = {
        {"fixed", FixedTime, "20240102030405"},
        {"unreadable", [](tagLocalTime&) { return false; }, "20101231235959"},
        {"beyond four digits", [](tagLocalTime& t) { t = {10000, 1, 1, 0, 0, 0}; return true; }, "20101231235959"},
        {"month 13", [](tagLocalTime& t) { t = {2024, 13, 1, 0, 0, 0}; return true; }, "20101231235959"},
        {"year 999", [](tagLocalTime& t) { t = {999, 12, 31, 23, 59, 59}; return true; }, " 9991231235959"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmbFile file(EMB_FILE_SVD);
        file.SetLocalTimeSource(c.source);
        std::vector<std::uint8_t> out;
        ASSERT_TRUE(file.Write(out, design));
        EXPECT_EQ(std::string(out.begin() + 8, out.begin() + 22), c.stamp);
        EXPECT_EQ(out[22], 0);
        EXPECT_EQ(out[23], 0);
    }

    CEmbFile file(EMB_FILE_SVD); // the system clock
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(file.Write(out, design));
    // The real time differs between runs, so only the form is checked. The fallback stamp would
    // pass as well.
    const std::string stamp(out.begin() + 8, out.begin() + 22);
    EXPECT_EQ(stamp.find_first_not_of("0123456789"), std::string::npos) << stamp;
}

TEST(SvdWriter, PlainWriteRefusesTypesThatNeedEditDataOrCannotBeWritten)
{
    CEmbData design;
    MakeDesign(design, {0x1080});
    for (const int type : {EMB_FILE_SVD_PLUS, EMB_FILE_DST, EMB_FILE_NONE}) {
        SCOPED_TRACE(type);
        CEmbFile file(type);
        std::vector<std::uint8_t> out {1};
        EXPECT_FALSE(file.Write(out, design));
        EXPECT_TRUE(out.empty());
    }
}

TEST(SvdWriter, WriteDesignOfHoopFiveReservesTwoEntriesAndWritesNoEmbeddedDesign)
{
    CEmbData design;
    MakeDesign(design, {0x0280, 0x0000, 0x0000, 0x1080});
    CEmbFile file(EMB_FILE_SVD);
    file.SetHoopCode(5);
    file.SetLocalTimeSource(FixedTime);
    std::vector<std::uint8_t> out;
    ASSERT_TRUE(file.WriteDesign(out, design, {}));
    // The two reserved entries do not count as edit data, and the bytes equal those of a plain
    // Write with hoop code 5.
    EXPECT_EQ(file.EditEntries().size(), 2u);
    EXPECT_EQ(file.GetEditCount(), 0);
    EXPECT_EQ(out, WriteSvd(design, 5));
}

TEST(SvdWriter, WriteFileReplacesTheFileAndKeepsItOnFailure)
{
    // The count of folder entries at the end relies on the folder starting out empty.
    const auto folder = testing_support::freshFolder("SvdWriteFile");
    const auto path = folder / "design.svd";
    CEmbData design;
    MakeDesign(design, {0x0280, 0x0000, 0x0000, 0x1080});
    CEmbFile file(EMB_FILE_SVD);
    file.SetHoopCode(39);
    file.SetLocalTimeSource(FixedTime);
    ASSERT_TRUE(file.WriteFile(path, design));
    std::vector<std::uint8_t> onDisk;
    ASSERT_EQ(platform::readWholeFile(path, 1 << 20, onDisk), platform::FileError::None);
    EXPECT_EQ(onDisk, WriteSvd(design));

    CEmbData invalid;
    MakeDesign(invalid, {0x0101});
    EXPECT_FALSE(file.WriteFile(path, invalid));
    std::vector<std::uint8_t> after;
    ASSERT_EQ(platform::readWholeFile(path, 1 << 20, after), platform::FileError::None);
    EXPECT_EQ(after, onDisk);
    // A single entry means that neither the successful nor the refused write left another file
    // beside the design.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}
