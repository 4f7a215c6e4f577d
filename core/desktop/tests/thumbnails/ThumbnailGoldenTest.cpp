// The thumbnails of a two-colour design as the browser shows them, small and with information,
// compared with golden images. The caption font is pinned to one the set-up installs.

#include "desktop/thumbnails/ImageMakeThread.h"

#include "GoldenImage.h"
#include "model/files/EmbFile.h"
#include "model/files/FileType.h"
#include "model/stitch/EmbData.h"
#include "model/stitch/StitchWord.h"
#include "system/FileReplace.h"

#include "testing/DesignWriter.h"
#include "testing/TestFolders.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

fs::path Golden(const char* name) { return fs::path(__FILE__).parent_path() / "golden" / name; }

// A pale frame with a darker border, as the browser's frame pictures are.
QImage Frame(int width)
{
    QImage frame(width, 128, QImage::Format_RGB32);
    frame.fill(qRgb(0xEE, 0xF2, 0xF6));
    QPainter painter(&frame);
    painter.setPen(qRgb(0x90, 0xA0, 0xB0));
    painter.drawRect(0, 0, width - 1, 127);
    return frame;
}

// A badge of two coloured bars on white, the colour that the badge is copied without.
QImage Badge(UINT id)
{
    QImage badge(56, 26, QImage::Format_RGB32);
    badge.fill(Qt::white);
    QPainter painter(&badge);
    painter.fillRect(2, 4, 52, 8, id == 340 ? qRgb(0x20, 0x60, 0xC0) : qRgb(0xC0, 0x40, 0x20));
    painter.fillRect(2, 15, 30, 7, qRgb(0x40, 0x40, 0x40));
    return badge;
}

// A 60 x 40 mm outline about the design's centre in one colour and a zigzag across it in a
// second.
std::vector<std::uint16_t> TwoColourWords()
{
    std::vector<std::uint16_t> words;
    const auto repeat = [&words](int count, int dx, int dy) {
        for (int i = 0; i < count; ++i)
            words.push_back(MakeMove(dx, dy));
    };
    for (const auto& [dx, dy] : {std::pair {-100, -100}, std::pair {-100, -100}, std::pair {-100, 0}}) {
        words.push_back(MakeCommand(STITCH_CMD_JUMP));
        words.push_back(MakeMove(dx, dy));
    }
    repeat(15, 40, 0);
    repeat(10, 0, 40);
    repeat(15, -40, 0);
    repeat(10, 0, -40);
    words.push_back(MakeCommand(STITCH_CMD_COLOR));
    words.push_back(MakeMove(0, 0));
    for (int zig = 0; zig < 5; ++zig) {
        repeat(4, 15, 100);
        repeat(4, 15, -100);
    }
    words.push_back(MakeCommand(STITCH_CMD_END));
    return words;
}

} // namespace

TEST(ThumbnailGolden, SmallAndWideWithInformation)
{
    const fs::path folder = testing_support::freshFolder("ThumbnailGolden");
    testing_support::SvdFixture fixture;
    fixture.blocks = {{5, 13}, {28, 13}};
    fixture.words = TwoColourWords();
    fixture.extents = {300, 200, 300, 200};
    ASSERT_EQ(platform::replaceFile(folder / "g.svd", testing_support::BuildSvd(fixture)), platform::FileError::None);
    CEmbData design;
    ASSERT_TRUE(CEmbFile().ReadFile(folder / "g.svd", design));
    const struct {
        int width;
        bool information;
        const char* golden;
    } cases[] = {
        {128, false, "thumbnail_128.png"},
        {256, true, "thumbnail_256_information.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        tagThumbnailSettings settings;
        settings.width = c.width;
        settings.showInformation = c.information;
        settings.frame = Frame(c.width);
        settings.captionFont = {u"DejaVu Sans", 15};
        settings.drawing.m_atNodePosition = true;
        settings.badges = Badge;
        const QImage image = CImageMakeThread::MakeImage(design, EMB_FILE_SVD, settings, std::nullopt);
        EXPECT_EQ(golden_image::CompareWithGolden(image, Golden(c.golden)), "");
    }
}
