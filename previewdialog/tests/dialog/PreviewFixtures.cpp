/*
 * Builds small sample files in memory with the shared test writers, then stores them in one folder
 * for a test to open. Each builder in the unnamed namespace fills a fixture struct and returns
 * finished bytes without touching the disk. WriteFiles alone picks the file names and does the
 * writing.
 */
#include "PreviewFixtures.h"

#include "model/stitch/StitchWord.h"
#include "testing/BitmapWriter.h"
#include "testing/DesignWriter.h"
#include "testing/FileBytes.h"
#include "testing/LayoutWriter.h"
#include "testing/StitchPatternWriter.h"
#include "testing/TestFolders.h"

namespace preview_fixtures {

namespace {

std::vector<std::uint8_t> Rose()
{
    testing_support::SvdFixture svd;
    svd.hoopCode = 99; // no hoop: the design's rectangle
    svd.blocks = {{1, 13}, {5, 13}};
    // The move after the colour command belongs to the command, so it is no stitch: two moves
    // before and two after make four. The needle stays within x 0 to 100 and y 0 to 200.
    svd.words = {MakeMove(100, 0), MakeMove(0, 100), MakeCommand(STITCH_CMD_COLOR), MakeMove(0, 100),
        MakeMove(-100, 0), MakeMove(0, -50), STITCH_WORD_END};
    return testing_support::BuildSvd(svd);
}

std::vector<std::uint8_t> Sheet()
{
    testing_support::BitmapFixture picture;
    picture.width = 2;
    picture.height = 1;
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and a row is padded to a
    // multiple of 4, hence 8.
    picture.pixels = {0, 0, 255, 255, 0, 0, 0, 0}; // red, blue, padding
    testing_support::StitchImageFixture image;
    image.words = {MakeMove(10, 0), MakeMove(0, 20), STITCH_WORD_END};
    testing_support::EditDataFixture edit;
    edit.records.resize(2);
    for (auto& record : edit.records)
        record.raw = testing_support::BuildSvdStyleImage(image);
    testing_support::EldFixture eld;
    eld.designCount = 2;
    eld.picture = testing_support::BuildBitmap(picture);
    eld.editData = testing_support::BuildEditDataBlock(edit);
    return testing_support::BuildEld(eld);
}

std::vector<std::uint8_t> Zigzag()
{
    testing_support::StxFixture stx;
    stx.swingNumerator = 920; // an automatic width of 9.00 mm
    stx.feedNumerator = 250;
    for (int i = 0; i < 6; ++i)
        stx.records.push_back(testing_support::StxStitch(i % 2 ? 40 : -40, 10));
    return testing_support::BuildStx(stx);
}

std::vector<std::uint8_t> MultipleDesign()
{
    testing_support::tagFixturePictureParameters parameters;
    // The counts 2 and 3 fit the sizes below: 2 x 100 gives the editing width 200, and 3 x 100 the
    // height 300.
    parameters.integers = {100, 100, 2, 3, 1};
    parameters.sizes = {200, 300, 100, 100};
    testing_support::SvpFixture svp;
    svp.designMark = 3;
    svp.words = {MakeMove(50, 50), STITCH_WORD_END};
    svp.extension = testing_support::BuildPictureParameterBlock(parameters);
    return testing_support::BuildSvp(svp);
}

} // namespace

std::filesystem::path WriteFiles(const char* folderName)
{
    const std::filesystem::path folder = testing_support::freshFolder(folderName);
    testing_support::writeBytes(folder / "rose.svd", Rose());
    testing_support::writeBytes(folder / "sheet.eld", Sheet());
    testing_support::writeBytes(folder / "zigzag.stx", Zigzag());
    // The content is a sound design, so only the extension can keep it from being previewed.
    testing_support::writeBytes(folder / "plan.clf", Rose());
    testing_support::writeBytes(folder / "mark3.svp", MultipleDesign());
    return folder;
}

} // namespace preview_fixtures
