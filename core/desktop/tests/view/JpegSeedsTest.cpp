// Writes the seed corpus of the picture header fuzz target. Run by hand after a change:
//   FUZZ_CORPUS_DIR=fuzz/corpus core-desktop-tests --gtest_also_run_disabled_tests --gtest_filter='JpegSeeds.*'

#include "system/FileReplace.h"
#include "view/JpegFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace jpeg_fixture;

// Disabled so that an ordinary test run writes no files. The fixture builders supply the seeds,
// each covering a different header shape, and the files go to the jpeg_density folder.
TEST(JpegSeeds, DISABLED_Write)
{
    const char* corpus = std::getenv("FUZZ_CORPUS_DIR");
    if (!corpus)
        GTEST_SKIP() << "FUZZ_CORPUS_DIR names the folder of the corpora";
    const auto folder = std::filesystem::path(corpus) / "jpeg_density";
    std::filesystem::create_directories(folder);
    Bytes cut = Header({.thumbnailFirst = true});
    // Forty bytes end inside the thumbnail: 2 for the start marker, 18 for the JFIF segment, then
    // 20 of the EXIF segment, whose last four are the letters JFIF. The EXIF length therefore
    // promises more than the file holds.
    cut.resize(40);
    const struct {
        const char* name;
        Bytes bytes;
    } seeds[] = {
        {"inches.jpg", Header({})},
        {"centimetres.jpg", Header({.unit = 2, .densityX = 100, .densityY = 100})},
        {"exif-thumbnail.jpg", Header({.thumbnailFirst = true})},
        {"ratio-only.jpg", Header({.unit = 0})},
        {"no-jfif.jpg", Header({.app0 = false})},
        {"cut.jpg", cut},
        {"bytes-between-segments.jpg", WithBytesBetweenSegments()},
        {"qt-encoded.jpg", Encoded(Blocks(16, 8, 10000))},
    };
    // The assertion ends the test at the first file that cannot be written and names it.
    for (const auto& seed : seeds)
        ASSERT_EQ(platform::replaceFile(folder / seed.name, seed.bytes), platform::FileError::None) << seed.name;
}
