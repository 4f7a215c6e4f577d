// A view renders its hoop, grid, frame, background picture and a design offscreen at 254 dpi,
// where a pixel is a design unit at zoom 100, and is compared with a golden image.

#include "desktop/ImageSurface.h"
#include "edit/EditFixture.h"
#include "view/JpegFixture.h"
#include "view/ViewFixture.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using view_fixture::CTestView;

namespace {

std::filesystem::path Golden(const char* name) { return std::filesystem::path(__FILE__).parent_path() / "golden" / name; }

// The number of pixels that differ, and where the first one is.
std::string Differences(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return "size differs";
    int count = 0;
    QPoint first;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if ((actual.pixel(x, y) & RGB_MASK) != (expected.pixel(x, y) & RGB_MASK) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels, the first at " + std::to_string(first.x()) + ", " + std::to_string(first.y());
}

} // namespace

TEST(EmbViewGolden, HoopGridFramePictureAndDesign)
{
    CTestView view;
    view.SetAreaExtents(100, 100, 100, 100);
    view.m_gridPitchX = view.m_gridPitchY = 25;
    view.Open(240, 240);
    const auto jpeg = jpeg_fixture::Encoded(jpeg_fixture::Blocks(60, 40, 10000));
    ASSERT_TRUE(view.SetBackgroundImage(jpeg.data(), jpeg.size()));
    view.m_showPicture = true;
    view.m_picturePositionX = -30;
    view.m_picturePositionY = 20;
    CEmbCtrl ctrl;
    ctrl.AppendNode(edit_fixture::Box(30, 20, 30, 20, 20, -20));
    ASSERT_TRUE(ctrl.SelectAt(20, -20));
    view.ctrl = &ctrl;
    view.RedrawBuffer();
    view.widget().grab(); // a paint composes the front buffer
    const QImage& actual = view.GetFrontBuffer()->image();
    if (const char* out = std::getenv("TAVELNOR_GOLDEN_OUT"))
        actual.save(QString::fromUtf8(out));
    const QImage expected(QString::fromStdString(Golden("view_zoom100.png").string()));
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(Differences(actual.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32)),
        "");
}
