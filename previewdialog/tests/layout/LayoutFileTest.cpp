/*
 * Checks that a layout file is recognised by its extension, read into its header, picture and
 * designs, and refused with a numbered error when a field is out of range. Layout gives a sound
 * fixture, each test changes what it needs, and BuildEld turns the result into bytes. ErrorOf then
 * reads those bytes and reduces the outcome to one number, with 0 for success. The order of the
 * reader's checks matters, since files with two faults must report the earlier one.
 */
#include "layout/LayoutFile.h"

#include "model/stitch/EmbData.h"
#include "testing/BitmapWriter.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"
#include "testing/LayoutWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <vector>

using testing_support::BuildEld;
using testing_support::EldFixture;

namespace {

// Two entries: a stitch image of two stitches, and one that does not decode.
std::vector<std::uint8_t> TwoDesigns()
{
    testing_support::StitchImageFixture image;
    // 0x1080 is the end word, so the decoded design holds three words for its two stitches.
    image.words = {MakeMove(10, 0), MakeMove(0, 20), 0x1080};
    testing_support::EditDataFixture edit;
    edit.records.resize(2);
    edit.records[0].raw = testing_support::BuildSvdStyleImage(image);
    // Four bytes are too few for an image. The entry must stay in the list as a null pointer, so
    // that the designs after it would keep their index.
    edit.records[1].raw = {1, 2, 3, 4};
    return testing_support::BuildEditDataBlock(edit);
}

EldFixture Layout()
{
    EldFixture f;
    f.picture = testing_support::BuildBitmap({});
    f.picture.resize(f.picture.size() + 4); // one 24-bit pixel and its padding
    f.editData = TwoDesigns();
    return f;
}

int ErrorOf(const std::vector<std::uint8_t>& bytes)
{
    CLayoutFile layout;
    // Bytes in memory carry no path to take the type from, so it is set by hand before Read.
    layout.SetType(LAYOUT_FILE_ELD);
    if (layout.Read(bytes))
        return 0;
    return layout.GetLastError();
}

} // namespace

TEST(LayoutFile, TypeFromTheExtension)
{
    const struct {
        const char* path;
        // Letter case does not matter, but the extension must match whole: "eldx" is no layout, a
        // bare "eld" has no dot, and a dot in a folder name does not count.
        int type;
    } cases[] = {{"/a/sheet.ELD", LAYOUT_FILE_ELD}, {"/a/sheet.eld", LAYOUT_FILE_ELD}, {"x.clf", LAYOUT_FILE_CLF},
        {"x.CLF", LAYOUT_FILE_CLF}, {"x.eldx", LAYOUT_FILE_NONE}, {"x.svd", LAYOUT_FILE_NONE},
        {"eld", LAYOUT_FILE_NONE}, {"/a.eld/sheet", LAYOUT_FILE_NONE}, {"", LAYOUT_FILE_NONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CLayoutFile::GetTypeFromPath(c.path), c.type);
    }
}

TEST(LayoutFile, ReadsTheHeaderPictureAndDesignsKeepingNulls)
{
    const EldFixture f = Layout();
    CLayoutFile layout;
    layout.SetType(LAYOUT_FILE_ELD);
    ASSERT_TRUE(layout.Read(BuildEld(f)));
    // The header says one design while the edit data holds two entries. Both are kept, so the
    // number of designs comes from the edit data and callers must not size by this count.
    EXPECT_EQ(layout.GetDesignCount(), 1);
    EXPECT_EQ(layout.GetMode(), 0);
    EXPECT_EQ(layout.GetSheetWidth(), 2100);
    EXPECT_EQ(layout.GetSheetHeight(), 2970);
    EXPECT_EQ(layout.GetKeptWord(), 7);
    EXPECT_EQ(std::vector<std::uint8_t>(layout.GetBlock().begin(), layout.GetBlock().end()), f.picture);
    ASSERT_EQ(layout.GetDesigns().size(), 2u);
    // Fatal, because the next lines go through the pointer.
    ASSERT_NE(layout.GetDesigns()[0], nullptr);
    EXPECT_EQ(layout.GetDesigns()[0]->Words().size(), 3u);
    EXPECT_TRUE(layout.GetDesigns()[0]->IsUsable());
    EXPECT_EQ(layout.GetDesigns()[1], nullptr);

    // A second read replaces the designs.
    ASSERT_TRUE(layout.Read(BuildEld(f)));
    EXPECT_EQ(layout.GetDesigns().size(), 2u);
}

TEST(LayoutFile, RefusesWithTheErrorOfTheFirstFieldOutOfRange)
{
    // The codes are 1 for the total size or block length, 2 for the design count, 3 for the mode,
    // 4 for the sheet and 5 for the edit data. The cases with two faults fix the order: total
    // size, count, mode, sheet, then block length, although the block length shares code 1 with
    // the first check.
    const struct {
        const char* name;
        void (*damage)(EldFixture&);
        int error;
    } cases[] = {
        {"sound", [](EldFixture&) {}, 0},
        {"total size 31", [](EldFixture& f) { f.totalSize = 31; }, 1},
        {"total size past the file before count 0", [](EldFixture& f) {
             f.totalSize = 1u << 20;
             f.designCount = 0;
         }, 1},
        {"total size past the file", [](EldFixture& f) { f.totalSize = 1u << 20; }, 1},
        {"design count 0", [](EldFixture& f) { f.designCount = 0; }, 2},
        {"design count -1", [](EldFixture& f) { f.designCount = -1; }, 2},
        {"mode 2", [](EldFixture& f) { f.mode = 2; }, 3},
        {"mode -1 before sheet 0", [](EldFixture& f) {
             f.mode = -1;
             f.sheetWidth = 0;
         }, 3},
        {"mode 1", [](EldFixture& f) { f.mode = 1; }, 0},
        {"sheet height 0", [](EldFixture& f) { f.sheetHeight = 0; }, 4},
        {"sheet width -5", [](EldFixture& f) { f.sheetWidth = -5; }, 4},
        {"sheet 0 before a bad block length", [](EldFixture& f) {
             f.sheetWidth = 0;
             f.blockLength = -1;
         }, 4},
        {"block length -1", [](EldFixture& f) { f.blockLength = -1; }, 1},
        {"no edit data", [](EldFixture& f) { f.editData.clear(); }, 5},
        {"edit data cut short", [](EldFixture& f) { f.editData.resize(f.editData.size() - 1); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that one case's damage cannot reach the next.
        EldFixture f = Layout();
        c.damage(f);
        EXPECT_EQ(ErrorOf(BuildEld(f)), c.error);
    }
}

TEST(LayoutFile, BlockLengthMayReachTotalSizeLessFour)
{
    // The total counts the header and picture; the file holds the whole block and the edit data.
    EldFixture f = Layout();
    const std::uint32_t total = std::uint32_t(32 + f.picture.size());
    f.totalSize = total;
    // The picture grows with the stated length, so the file really holds the block and only the
    // limit is tested. With a picture of 58 bytes the total is 90: a block of 86 passes and one of
    // 87 fails.
    f.picture.resize(total - 4);
    f.blockLength = std::int32_t(total - 4);
    EXPECT_EQ(ErrorOf(BuildEld(f)), 0);

    f.blockLength = std::int32_t(total - 3);
    f.picture.resize(total - 3);
    EXPECT_EQ(ErrorOf(BuildEld(f)), 1);

    // A block within the total that the file does not hold whole.
    EldFixture cut = Layout();
    cut.totalSize = std::uint32_t(32 + cut.picture.size());
    cut.blockLength = std::int32_t(cut.picture.size() + 20);
    // The block claims 20 bytes more than the picture has, which is still under the total less
    // four. The edit data has to go, or its bytes would fill the gap and the block would be whole.
    cut.editData.clear();
    EXPECT_EQ(ErrorOf(BuildEld(cut)), 1);
}

TEST(LayoutFile, FewerThan32BytesFailWith1)
{
    std::vector<std::uint8_t> bytes = BuildEld(Layout());
    // One byte short of the 32-byte header, so no field may be read from it.
    bytes.resize(31);
    EXPECT_EQ(ErrorOf(bytes), 1);
    EXPECT_EQ(ErrorOf({}), 1);
}

TEST(LayoutFile, ReadsEldFilesOnly)
{
    const auto folder = testing_support::freshFolder("layout");
    const std::vector<std::uint8_t> bytes = BuildEld(Layout());
    // The bytes are the same each time and only the name differs. A .clf name is a known layout
    // type, yet ReadFile refuses it as it does .svd.
    for (const char* name : {"sheet.Eld", "sheet.clf", "sheet.svd"}) {
        SCOPED_TRACE(name);
        testing_support::writeBytes(folder / name, bytes);
        CLayoutFile layout;
        EXPECT_EQ(layout.ReadFile(folder / name), std::string(name) == "sheet.Eld");
    }
    CLayoutFile layout;
    EXPECT_FALSE(layout.ReadFile(folder / "missing.eld"));
    EXPECT_FALSE(layout.ReadFile(folder));
}
