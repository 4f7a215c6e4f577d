// Writes the seed corpora of the layout and bitmap fuzz targets. Run by hand after a format change:
//   FUZZ_CORPUS_DIR=fuzz/corpus peekwell-preview-tests --gtest_also_run_disabled_tests --gtest_filter='PreviewFuzzSeeds.*'

#include "model/stitch/StitchWord.h"
#include "system/FileReplace.h"
#include "testing/BitmapWriter.h"
#include "testing/DesignWriter.h"
#include "testing/LayoutWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// One corpus file: its name inside the target's folder and its whole content.
struct tagSeed {
    const char* name;
    std::vector<std::uint8_t> bytes;
};

void WriteSeeds(const std::filesystem::path& folder, const std::vector<tagSeed>& seeds)
{
    std::filesystem::create_directories(folder);
    // ASSERT_EQ returns from this helper only, so a failed write ends the seeds of its own folder
    // while the test goes on to the next corpus.
    for (const tagSeed& seed : seeds)
        ASSERT_EQ(platform::replaceFile(folder / seed.name, seed.bytes), platform::FileError::None) << seed.name;
}

std::vector<tagSeed> BitmapSeeds()
{
    testing_support::BitmapFixture rgb;
    rgb.width = 3;
    rgb.height = -2;
    // Three pixels of 24 bits take 9 bytes, padded to 12, and two rows make 24.
    rgb.pixels.assign(24, 0x7F);
    testing_support::BitmapFixture indexed;
    indexed.bitCount = 4;
    indexed.width = 5;
    indexed.height = 2;
    indexed.colorsUsed = 3;
    indexed.colors = {0xFF0000, 0x00FF00, 0x0000FF};
    // Five 4-bit pixels need 3 bytes, padded to 4, so these are two rows. The indexes used are 0,
    // 1 and 2, all inside the table of three colours.
    indexed.pixels = {0x01, 0x20, 0x10, 0, 0x22, 0x11, 0x00, 0};
    testing_support::BitmapFixture masked;
    masked.bitCount = 16;
    masked.compression = 3;
    masked.width = 2;
    masked.masks = {0xF800, 0x07E0, 0x001F};
    // Little-endian 0x07E0 and 0xF800: under the masks above, a green pixel and then a red one.
    masked.pixels = {0xE0, 0x07, 0x00, 0xF8};
    return {{"rgb-top-down.bmp", BuildBitmap(rgb)}, {"indexed.bmp", BuildBitmap(indexed)},
        {"bit-fields.bmp", BuildBitmap(masked)}};
}

std::vector<tagSeed> LayoutSeeds()
{
    testing_support::StitchImageFixture image;
    image.words = {MakeMove(10, 0), MakeMove(0, 20), 0x1080};
    testing_support::EditDataFixture edit;
    edit.records.resize(2);
    // Both records carry the same stitches and differ in placement: the first is moved, the second
    // turned.
    edit.records[0].raw = testing_support::BuildSvdStyleImage(image);
    edit.records[0].x = 100;
    edit.records[1].raw = testing_support::BuildSvdStyleImage(image);
    edit.records[1].angle = 90;
    testing_support::EldFixture eld;
    testing_support::BitmapFixture sheet;
    sheet.width = 2;
    // Two pixels of 3 bytes are padded to one row of 8.
    sheet.pixels.assign(8, 0x40);
    eld.picture = BuildBitmap(sheet);
    eld.designCount = 2;
    eld.editData = testing_support::BuildEditDataBlock(edit);
    // The copy keeps its designCount of 2 although its edit data is cleared.
    testing_support::EldFixture empty = eld;
    empty.editData.clear();
    return {{"two-designs.eld", BuildEld(eld)}, {"no-edit-data.eld", BuildEld(empty)}};
}

} // namespace

TEST(PreviewFuzzSeeds, DISABLED_Write)
{
    const char* corpus = std::getenv("FUZZ_CORPUS_DIR");
    // A null pointer must not reach the path constructor below, so without the variable the test
    // ends here as skipped.
    if (corpus == nullptr)
        GTEST_SKIP() << "FUZZ_CORPUS_DIR names the folder of the corpora";
    WriteSeeds(std::filesystem::path(corpus) / "dib_read", BitmapSeeds());
    WriteSeeds(std::filesystem::path(corpus) / "layout_file_eld", LayoutSeeds());
}
