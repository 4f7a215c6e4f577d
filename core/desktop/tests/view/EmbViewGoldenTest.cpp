// A view renders its hoop, grid, frame, background picture and a design offscreen at 254 dpi,
// where a pixel is a design unit at zoom 100, and is compared with a golden image.

#include "GoldenImage.h"
#include "desktop/ImageSurface.h"
#include "edit/EditFixture.h"
#include "view/JpegFixture.h"
#include "view/ViewFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using view_fixture::CTestView;

namespace {

std::filesystem::path Golden(const char* name) { return std::filesystem::path(__FILE__).parent_path() / "golden" / name; }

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
    EXPECT_EQ(golden_image::CompareWithGolden(view.GetFrontBuffer()->image(), Golden("view_zoom100.png")), "");
}
