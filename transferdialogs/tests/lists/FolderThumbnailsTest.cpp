// The thumbnails of the listed files against golden images at 96 dpi, and the pictures they
// are made of.

#include "lists/FolderListCtrl.h"

#include "GoldenImage.h"
#include "model/stitch/StitchWord.h"
#include "resource/FerrydeskPictures.h"
#include "system/Utf16.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"
#include "testing/StitchPatternWriter.h"
#include "testing/TestFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Sets up just the mode and the image lists. The tests add thumbnails to it directly, without a
// folder fill, so the first one lands at FIRST_FILE_IMAGE.
class CThumbnailList : public CFolderListCtrl {
public:
    explicit CThumbnailList(int listMode)
    {
        m_listMode = listMode;
        CreateImageLists();
    }
};

// A star of eight rays, 12 mm across, in one palette colour.
std::vector<std::uint8_t> Star(int paletteIndex, int reach = 60)
{
    // Each ray goes out and back in moves of 20 units, a tenth of a millimetre each. The default
    // reach of 60 takes 3 moves out and 3 back, so the star has 8 * 6 = 48 moves and ends at its
    // centre. The division drops a remainder, so a reach should be a multiple of 20.
    testing_support::SvdFixture f;
    f.blocks = {{paletteIndex}};
    // Removes whatever stitch words the fixture starts with, since the loops append to the list.
    f.words.clear();
    const int rays[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto& r : rays) {
        for (int step = 0; step < reach / 20; ++step)
            f.words.push_back(MakeMove(20 * r[0], 20 * r[1]));
        for (int step = 0; step < reach / 20; ++step)
            f.words.push_back(MakeMove(-20 * r[0], -20 * r[1]));
    }
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

// Six stitches swing 30 to the right and back while climbing 15 each: the pattern is 30 wide and
// 90 high and ends below or above its start, not beside it.
std::vector<std::uint8_t> Zigzag()
{
    testing_support::StxFixture f;
    for (int i = 0; i < 6; ++i)
        f.records.push_back(testing_support::StxStitch(i % 2 ? -30 : 30, 15));
    f.records.push_back(testing_support::StxControl(0));
    return testing_support::BuildStx(f);
}

// The golden images lie beside this source file. The path comes from __FILE__, so the source
// folder must still be reachable when the test runs.
fs::path Golden(const char* name) { return fs::path(__FILE__).parent_path() / "golden" / name; }

TEST(FolderThumbnails, GoldenPairsOfDesignsAndStitchPatterns)
{
    const auto folder = testing_support::freshFolder("FolderThumbnails");
    testing_support::writeBytes(folder / "dark.svd", Star(12));
    testing_support::writeBytes(folder / "light.svd", Star(2));
    testing_support::writeBytes(folder / "wave.stx", Zigzag());
    const struct {
        const char* file;
        int listMode;
        bool boxes;
        // Without boxes the two modes differ. The second image of a design is still the ticked
        // one, the same as with boxes, while a stitch pattern shows its plain picture in both
        // places.
        const char* unchecked;
        const char* checked;
    } cases[] = {
        {"dark.svd", LIST_MODE_DESIGNS, true, "dark_boxes_unchecked.png", "dark_boxes_checked.png"},
        {"dark.svd", LIST_MODE_DESIGNS, false, "dark_plain.png", "dark_boxes_checked.png"},
        {"light.svd", LIST_MODE_DESIGNS, true, "light_boxes_unchecked.png", "light_boxes_checked.png"},
        {"wave.stx", LIST_MODE_STITCH_PATTERNS, true, "stx_boxes_unchecked.png", "stx_boxes_checked.png"},
        {"wave.stx", LIST_MODE_STITCH_PATTERNS, false, "stx_plain.png", "stx_plain.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file + std::string(c.boxes ? " with boxes" : " without"));
        // A new list per case keeps the expected index at FIRST_FILE_IMAGE.
        CThumbnailList list(c.listMode);
        const std::u16string path = platform::utf8ToUtf16((folder / c.file).string());
        const int index = c.listMode == LIST_MODE_DESIGNS ? list.AddDesignThumbnail(path, c.boxes)
                                                          : list.AddStxThumbnail(path, c.boxes);
        ASSERT_EQ(index, FIRST_FILE_IMAGE);
        // The comparison returns a description of the difference, so an empty string means the
        // images agree.
        EXPECT_EQ(golden_image::CompareWithGolden(list.GetLargeImages()->image(index), Golden(c.unchecked)), "");
        EXPECT_EQ(golden_image::CompareWithGolden(list.GetLargeImages()->image(index + 1), Golden(c.checked)), "");
    }
}

TEST(FolderThumbnails, AHugeDesignIsDrawnOnABoundedSquareWithTheSameLook)
{
    const auto folder = testing_support::freshFolder("FolderThumbnailsHuge");
    // Half-extents of 6 mm and of 6 m: squares of 23 and of 22,677 pixels before the bound.
    testing_support::writeBytes(folder / "small.svd", Star(12));
    // A reach of 60,000 units is 6 m, built from 3,000 moves out and 3,000 back on each ray. Drawn
    // at the scale of the small star, it would need the square of 22,677 pixels.
    testing_support::writeBytes(folder / "huge.svd", Star(12, 60000));
    CThumbnailList list(LIST_MODE_DESIGNS);
    const int small = list.AddDesignThumbnail(platform::utf8ToUtf16((folder / "small.svd").string()), false);
    const int huge = list.AddDesignThumbnail(platform::utf8ToUtf16((folder / "huge.svd").string()), false);
    ASSERT_GE(small, 0);
    ASSERT_GE(huge, 0);
    // Both stars reach 40 % of the thumbnail from its centre: their tips lie in the same rows.
    const auto rows = [&](int index) {
        // Finds the first and the last row with a dark pixel. The outermost pixels are skipped so
        // that a border isn't taken for a part of the star, and a grey value below 200 counts as
        // dark.
        const QImage image = list.GetLargeImages()->image(index).convertToFormat(QImage::Format_RGB32);
        int top = -1;
        int bottom = -1;
        for (int y = 1; y < image.height() - 1; ++y)
            for (int x = 1; x < image.width() - 1; ++x)
                if (qGray(image.pixel(x, y)) < 200) {
                    top = top < 0 ? y : top;
                    bottom = y;
                }
        return std::pair(top, bottom);
    };
    const auto [smallTop, smallBottom] = rows(small);
    const auto [hugeTop, hugeBottom] = rows(huge);
    // One row of tolerance allows for rounding, as the two stars are scaled down from squares of
    // different size.
    EXPECT_NEAR(hugeTop, smallTop, 1);
    EXPECT_NEAR(hugeBottom, smallBottom, 1);
}

// The strips hold square cells side by side: 256 / 16 and 768 / 48 both give 16 cells, so one cell
// index fits the small and the large strip.
TEST(FerrydeskPictures, EveryPictureHasItsSize)
{
    const struct {
        UINT id;
        int width;
        int height;
    } bitmaps[] = {{IDB_UNCHECKED, 16, 16}, {IDB_CHECKED, 16, 16}, {IDB_LIST_SMALL, 256, 16}, {IDB_LIST_LARGE, 768, 48}};
    for (const auto& b : bitmaps) {
        SCOPED_TRACE(b.id);
        EXPECT_EQ(LoadFerrydeskBitmap(b.id).size(), QSize(b.width, b.height));
    }
    // An unknown id gives a null image and no failure, here and for the icons below.
    EXPECT_TRUE(LoadFerrydeskBitmap(3003).isNull());
    for (UINT id : {IDI_MACHINE, IDI_PC, IDI_RECEIVE, IDI_SEND, IDI_DELETE, IDI_OPEN, IDI_UP, IDI_STYLE_ICONS,
             IDI_STYLE_DETAILS, IDI_FLASH_DRIVE, IDI_MAKE_FOLDER, IDI_MACHINE_AND_DRIVE}) {
        SCOPED_TRACE(id);
        const QImage icon = LoadFerrydeskIcon(id);
        ASSERT_EQ(icon.size(), QSize(ICON_SIZE, ICON_SIZE));
        // An icon counts as blank when its centre and the pixel at (8, 8) are both 0, that is,
        // fully transparent. One drawn pixel of the two is enough to pass.
        EXPECT_NE(icon.pixel(ICON_SIZE / 2, ICON_SIZE / 2) == 0 && icon.pixel(8, 8) == 0, true) << "not blank";
    }
    EXPECT_TRUE(LoadFerrydeskIcon(3011).isNull());
    // Each cell of the list bitmaps differs from every other.
    const QImage strip = LoadFerrydeskBitmap(IDB_LIST_SMALL);
    // The inner loop starts behind the outer one, so a pair of cells is compared once and no cell
    // with itself.
    for (int a = 0; a < LIST_IMAGE_CELLS; ++a)
        for (int b = a + 1; b < LIST_IMAGE_CELLS; ++b)
            EXPECT_NE(strip.copy(a * 16, 0, 16, 16), strip.copy(b * 16, 0, 16, 16)) << a << " and " << b;
}

} // namespace
